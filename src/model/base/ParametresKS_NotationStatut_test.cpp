/*
 * Exercises four parameter sets of a base: grading, teacher status, properties and translation
 * modification. Tables of setter calls are checked against the number and argument name each one
 * records, then the defaults of a freshly initialised base are read back. Two tests carry a
 * recorded change from a server side, through its bytes, to a separate client side that replays
 * it. Others compare the stored image with the rollback image, read grading and status values
 * through the base's models, and check the SQL tables. Apart from the setter tables, tests call
 * InitialiserParametresNouvelleBase before they touch a set, so expected values start from known
 * defaults.
 */
#include "model/parametres/ParametresKS_NotationStatut.h"

#include <gtest/gtest.h>

#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/testing/SettersKSEssai.h"

namespace ks {
namespace {

using test::CasSetterKS;
using test::CoteParametresKS;

template <class I>
I& InterfaceNotation(TParametresBase& ASet) {
  return *dynamic_cast<I*>(&ASet);
}

// None of these setters announces anything.
TEST(ParametresKS_NotationStatut, ChaqueSetterEnregistreSonNumeroEtSonArgumentSansEvenement) {
  // A reference to one instantiation of the template, which keeps the table rows short. The
  // lambdas capture it by reference, so they must run before this test body ends.
  IParametresNotationRW& (*n)(TParametresBase&) = InterfaceNotation<IParametresNotationRW>;
  // Each row holds the setter call, the number it must record and the argument names it must
  // record. Every value differs from the new-base default checked in the next test, for instance
  // 10 against a scale of 20, or true for the one flag that starts false.
  const CasSetterKS notation[] = {
      {[&](TParametresBase& p) { n(p).SetBaremeNotation(10); }, 0, {"ABaremeNotation"}, nullptr},
      {[&](TParametresBase& p) { n(p).SetProfService(false); }, 1, {"AProfService"}, nullptr},
      {[&](TParametresBase& p) { n(p).SetMoyenneMatiere(false); }, 2, {"AMoyenneMatiere"}, nullptr},
      {[&](TParametresBase& p) { n(p).SetAvecSousService(false); }, 3, {"AAvecSousService"}, nullptr},
      {[&](TParametresBase& p) { n(p).SetMoyenneSousService(false); }, 4, {"AMoyenneSousService"}, nullptr},
      {[&](TParametresBase& p) { n(p).SetAppreciationSousService(true); }, 5, {"AAppreciationSousService"}, nullptr},
      {[&](TParametresBase& p) { n(p).SetProfSousService(false); }, 6, {"AProfSousService"}, nullptr},
      {[&](TParametresBase& p) { n(p).SetMatiereSousService(false); }, 7, {"AMatiereSousService"}, nullptr},
      {[&](TParametresBase& p) { n(p).SetHintRattrapage("h"); }, 8, {"AHintRattrapage"}, nullptr},
  };
  test::VerifierSettersKS(TypeParametresKS::pkNotation, notation);

  IParametresStatutProfesseurRW& (*st)(TParametresBase&) = InterfaceNotation<IParametresStatutProfesseurRW>;
  // Numbering starts at 2 in this set, so a row's number is not its position in the table. A
  // number of -1 with an empty name list stands for a setter that records no modification.
  const CasSetterKS statut[] = {
      {[&](TParametresBase& p) { st(p).SetNbMoisParDefaut(10); }, 2, {"ANbMoisParDefaut"}, nullptr},
      {[&](TParametresBase& p) { st(p).SetT3MinParDefaut(600); }, 3, {"AT3MinParDefaut"}, nullptr},
      {[&](TParametresBase& p) { st(p).SetCycleT1(2); }, 4, {"ACycleT1"}, nullptr},
      {[&](TParametresBase& p) { st(p).SetSeuilHSS(90); }, 5, {"ASeuilHSS"}, nullptr},
      {[&](TParametresBase& p) { st(p).SetMaxHSS(60); }, 6, {"AMaxHSS"}, nullptr},
      {[&](TParametresBase& p) { st(p).SetSeuilHSA(100); }, 7, {"ASeuilHSA"}, nullptr},
      {[&](TParametresBase& p) { st(p).SetMaxHSA(30); }, 8, {"AMaxHSA"}, nullptr},
      // Kept for the clients: only the rollback image knows of them.
      {[&](TParametresBase& p) { st(p).SetAncienApportEnAnnuel(false); }, -1, {}, nullptr},
      {[&](TParametresBase& p) { st(p).SetAncienApportParDefautProfesseur(45); }, -1, {}, nullptr},
  };
  test::VerifierSettersKS(TypeParametresKS::pkStatutProfesseur, statut);

  IParametresProprietesRW& (*pr)(TParametresBase&) = InterfaceNotation<IParametresProprietesRW>;
  // The date and the identity card are the unrecorded setters here, hence -1. They still change
  // the set, as the rollback image in a later test shows.
  const CasSetterKS proprietes[] = {
      {[&](TParametresBase& p) { pr(p).SetVersionHebergee(true); }, 0, {"AVersionHebergee"}, nullptr},
      {[&](TParametresBase& p) { pr(p).SetOptionsVS({TypeOptionVS::OVS_VieScolaire}); }, 1, {"AOptionsVS"}, nullptr},
      {[&](TParametresBase& p) { pr(p).SetVerificationBaseNecessaire(false); }, 2, {"AVerificationBaseNecessaire"},
       nullptr},
      {[&](TParametresBase& p) { pr(p).SetDateDerniereModification(45000.25); }, -1, {}, nullptr},
      {[&](TParametresBase& p) { pr(p).SetCarteIdentite("<Carte/>"); }, -1, {}, nullptr},
  };
  test::VerifierSettersKS(TypeParametresKS::pkProprietes, proprietes);

  // With a single setter, the cast is written inside the lambda rather than through a function
  // reference.
  const CasSetterKS traduction[] = {
      {[&](TParametresBase& p) {
         InterfaceNotation<IParametresModificationTraductionRW>(p).SetAvecRemplacement(false);
       },
       0, {"AAvecRemplacement"}, nullptr},
  };
  test::VerifierSettersKS(TypeParametresKS::pkModificationTraduction, traduction);
}

TEST(ParametresKS_NotationStatut, LesDefautsDUneNouvelleBaseEtLeBaremeDuPays) {
  // The scale is the one default checked here against the country: 20 for France, 30 for Italy and
  // Belgium. The other grading defaults must be the same for all three.
  const std::pair<TypePaysDistribution, int32_t> cas[] = {{TypePaysDistribution::FRANCE, 20},
                                                          {TypePaysDistribution::ITALIE, 30},
                                                          {TypePaysDistribution::BELGIQUE, 30}};
  for (const auto& [pays, bareme] : cas) {
    SCOPED_TRACE(bareme);
    // The country is given at construction, so each pass needs its own side, initialised
    // afterwards.
    CoteParametresKS cote(pays);
    cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    TParametresNotation& n = *cote.Jeu<TParametresNotation>(TypeParametresKS::pkNotation);
    EXPECT_EQ(n.GetBaremeNotation(), bareme);
    EXPECT_TRUE(n.GetProfService() && n.GetMoyenneMatiere() && n.GetAvecSousService() && n.GetMoyenneSousService() &&
                n.GetProfSousService() && n.GetMatiereSousService());
    EXPECT_FALSE(n.GetAppreciationSousService());
    EXPECT_EQ(n.GetHintRattrapage(), "ECTS accordés sur la base de la moyenne générale");
  }
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresStatutProfesseur& s = *cote.Jeu<TParametresStatutProfesseur>(TypeParametresKS::pkStatutProfesseur);
  EXPECT_EQ(s.GetNbMoisParDefaut(), 12);
  EXPECT_EQ(s.GetT3MinParDefaut(), 11090);
  EXPECT_EQ(s.GetCycleT1(), 3);
  EXPECT_EQ(s.GetSeuilHSS(), 2100);
  EXPECT_EQ(s.GetMaxHSS(), 180);
  EXPECT_EQ(s.GetSeuilHSA(), 86100);
  EXPECT_EQ(s.GetMaxHSA(), 7800);
  EXPECT_TRUE(s.GetAncienApportEnAnnuel());
  EXPECT_EQ(s.GetAncienApportParDefautProfesseur(), 0);
  TParametresProprietes& p = *cote.Jeu<TParametresProprietes>(TypeParametresKS::pkProprietes);
  EXPECT_FALSE(p.GetVersionHebergee());
  EXPECT_TRUE(p.GetOptionsVS().EstVide());
  EXPECT_TRUE(p.GetVerificationBaseNecessaire());
  EXPECT_EQ(double(p.GetDateDerniereModification()), 0.0);
  EXPECT_EQ(p.GetCarteIdentite(), "");
  EXPECT_TRUE(cote.Jeu<TParametresModificationTraduction>(TypeParametresKS::pkModificationTraduction)->GetAvecRemplacement());
  // Filling in the defaults must not announce anything either.
  EXPECT_TRUE(cote.evenements.Recus.isEmpty());
}

// Teacher-status commands carry the numbers 2 to 8: 0, 1 and 9 do nothing.
TEST(ParametresKS_NotationStatut, UnMPDeStatutNumeroteDeDeuxAHuitOctetParOctetEtRejoue) {
  CoteParametresKS serveur;
  serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  serveur.Jeu<TParametresStatutProfesseur>(TypeParametresKS::pkStatutProfesseur)->SetNbMoisParDefaut(10);
  const auto& modifications = serveur.Modifications(TypeParametresKS::pkStatutProfesseur);
  // One entry proves that initialisation left nothing recorded for this set and that the setter
  // recorded exactly once. The assertion also guards the access to element 0 below.
  ASSERT_EQ(modifications.size(), 1u);
  const TByteDynArray ecrits = serveur.Octets(serveur.Commande(modifications[0], QStringLiteral("STPR")).get());
  // fromHex skips the spaces, so they only separate fields. Integers take four bytes, low byte
  // first, and each text is preceded by its length: 09000000 comes before the nine characters of
  // PARAMBASE. The last field is the value itself, 0A000000 for 10.
  const QByteArray attendu = QByteArray::fromHex(
      "02000000 4D50"                                  // "MP"
      "09000000 504152414D42415345"                    // "PARAMBASE"
      "04000000 53545052"                              // "STPR"
      "02000000"                                       // setter 2
      "01000000"                                       // one parameter
      "10000000 414E624D6F6973506172446566617574"      // "ANbMoisParDefaut"
      "11000000 54504152414D45545245494E5445474552"    // "TPARAMETREINTEGER"
      "0A000000");                                     // 10
  const QByteArray octets(reinterpret_cast<const char*>(ecrits.data()), qsizetype(ecrits.size()));
  // Comparing spaced hexadecimal text makes a failure show which byte differs.
  EXPECT_EQ(octets.toHex(' ').toUpper(), attendu.toHex(' ').toUpper());

  // The 2 leaves the command as it was and proves that the replay works. Without it, the three
  // ignored numbers would pass even if nothing were ever applied.
  for (const int numero : {2, 0, 1, 9}) {
    SCOPED_TRACE(numero);
    QByteArray autre = octets;
    // The offset skips the length and text of MP (4 + 2), of PARAMBASE (4 + 9) and of STPR (4 +
    // 4), landing on byte 27, the low byte of the setter number. The other three bytes are already
    // zero, so one byte is enough to change the number.
    autre[4 + 2 + 4 + 9 + 4 + 4] = char(numero);
    CoteParametresKS client;
    client.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    // The result is false for the ignored numbers as well as for the valid one, so only the value
    // read next tells whether the command was applied.
    EXPECT_FALSE(client.lecteur->LireCommandes(TByteDynArray(autre.begin(), autre.end())));
    EXPECT_EQ(client.Jeu<TParametresStatutProfesseur>(TypeParametresKS::pkStatutProfesseur)->GetNbMoisParDefaut(),
              numero == 2 ? 10 : 12);
  }
}

// The values kept for the clients are in the rollback image only.
TEST(ParametresKS_NotationStatut, LesImagesEtLeRollbackDesValeursNonEnregistrees) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresStatutProfesseur& s = *cote.Jeu<TParametresStatutProfesseur>(TypeParametresKS::pkStatutProfesseur);
  // 258 is 0x0102, so its bytes 02 01 00 00 are easy to spot and show the byte order.
  s.SetAncienApportParDefautProfesseur(258);
  // Seven four-byte integers in setter order, from 0C for 12 months to 78 1E for 7800. The 258 set
  // above must not appear.
  EXPECT_EQ(test::OctetsEcrits(s).toHex(' ').toUpper(),
            "0C 00 00 00 52 2B 00 00 03 00 00 00 34 08 00 00 B4 00 00 00 54 50 01 00 78 1E 00 00");
  // The same 28 bytes, followed by one byte for the flag and four for 258.
  EXPECT_EQ(test::ImageRollbackKS(s).toHex(' ').toUpper(),
            "0C 00 00 00 52 2B 00 00 03 00 00 00 34 08 00 00 B4 00 00 00 54 50 01 00 78 1E 00 00 "
            "01 02 01 00 00");

  Ptr<ITransactionBase> t;
  // The transaction has to be open before the two setters run, since the rollback must bring back
  // the values held at this point. One setter is unrecorded and the other recorded, so both kinds
  // are covered.
  cote.transactions->CreerTransaction(false, t);
  s.SetAncienApportEnAnnuel(false);
  s.SetCycleT1(5);
  t->Rollback();
  EXPECT_TRUE(s.GetAncienApportEnAnnuel()) << "restored, though neither recorded nor stored";
  EXPECT_EQ(s.GetCycleT1(), 3);

  TParametresNotation& n = *cote.Jeu<TParametresNotation>(TypeParametresKS::pkNotation);
  n.SetHintRattrapage(QStringLiteral("é"));
  // The scale 20 is 14 in hexadecimal, then come seven one-byte flags, the fifth being the only
  // false one. The text length counts UTF-8 bytes, not characters: é gives 2, then C3 A9.
  EXPECT_EQ(test::ImageRollbackKS(n).toHex(' ').toUpper(), "14 00 00 00 01 01 01 01 00 01 01 02 00 00 00 C3 A9");

  TParametresProprietes& p = *cote.Jeu<TParametresProprietes>(TypeParametresKS::pkProprietes);
  p.SetOptionsVS({TypeOptionVS::OVS_EmploiDuTemps, TypeOptionVS::OVS_VieScolaire});
  p.SetDateDerniereModification(0.5);
  p.SetCarteIdentite(QStringLiteral("c"));
  // One byte for the hosted flag, four for the options, one for the verification flag. The date
  // and the card are absent although both were just set.
  EXPECT_EQ(test::OctetsEcrits(p).toHex(' ').toUpper(), "00 03 00 00 00 01");
  // The rollback image adds the date as an eight-byte double, where 0.5 ends in E0 3F, then the
  // card as a length of 1 and the byte 63 for "c".
  EXPECT_EQ(test::ImageRollbackKS(p).toHex(' ').toUpper(), "00 03 00 00 00 01 00 00 00 00 00 00 E0 3F 01 00 00 00 63");
  EXPECT_EQ(test::ImageRollbackKS(*cote.base->Parametres(TypeParametresKS::pkModificationTraduction)).toHex(), "01");
}

// The options travel as a Cardinal: both options are 3.
TEST(ParametresKS_NotationStatut, LesOptionsVSSeRejouentEnCardinalEtLaDateNEstPasEnregistree) {
  CoteParametresKS serveur;
  serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresProprietes& p = *serveur.Jeu<TParametresProprietes>(TypeParametresKS::pkProprietes);
  // The date is set first: had it been recorded, the count below would be 2 and element 0 would
  // not be the options.
  p.SetDateDerniereModification(45000.5);
  p.SetOptionsVS({TypeOptionVS::OVS_EmploiDuTemps, TypeOptionVS::OVS_VieScolaire});
  const auto& modifications = serveur.Modifications(TypeParametresKS::pkProprietes);
  ASSERT_EQ(modifications.size(), 1u) << "the date records nothing";
  Ptr<IParametreCardinal> cardinal = Supports<IParametreCardinal>(modifications[0].Parametres[0].get());
  ASSERT_TRUE(cardinal);
  EXPECT_EQ(cardinal->GetValeur(), 3u);
  const TByteDynArray ecrits = serveur.Octets(serveur.Commande(modifications[0], QStringLiteral("PROPRIETES")).get());
  CoteParametresKS client;
  client.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  EXPECT_FALSE(client.lecteur->LireCommandes(ecrits));
  EXPECT_EQ(client.Jeu<TParametresProprietes>(TypeParametresKS::pkProprietes)->GetOptionsVS(),
            (TypeOptionsVS{TypeOptionVS::OVS_EmploiDuTemps, TypeOptionVS::OVS_VieScolaire}));
  // The server's 45000.5 is not part of the command, so the client keeps the default of a new
  // base.
  EXPECT_EQ(double(client.Jeu<TParametresProprietes>(TypeParametresKS::pkProprietes)->GetDateDerniereModification()),
            0.0);
}

// The tables read the scale and a new teacher's months from the base's real
// sets, at each call.
TEST(ParametresKS_NotationStatut, LesTablesLisentLeBaremeEtLesMoisDesJeuxDeLaBase) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  ASSERT_TRUE(cote.base->NotationModele());
  ASSERT_TRUE(cote.base->StatutProfesseurModele());
  cote.Jeu<TParametresNotation>(TypeParametresKS::pkNotation)->SetBaremeNotation(40);
  cote.Jeu<TParametresStatutProfesseur>(TypeParametresKS::pkStatutProfesseur)->SetNbMoisParDefaut(9);
  // The models are asked for again after the setters. Values copied at the first request would
  // still be the defaults, 20 and 12.
  EXPECT_EQ(cote.base->NotationModele()->BaremeNotation(), 40);
  EXPECT_EQ(cote.base->StatutProfesseurModele()->NbMoisParDefaut(), 9);
}

TEST(ParametresKS_NotationStatut, LesTablesSQL) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  struct Cas {
    TypeParametresKS Slot;
    const char* Table;
    QStringList Colonnes;
  };
  // Columns are listed in setter order, and the comparison below depends on that order. The two
  // unrecorded status values have no column.
  const Cas cas[] = {
      {TypeParametresKS::pkNotation,
       "KAL_PARAM_BASES_NOTATION",
       {"BAREMENOTATION", "PROFSERVICE", "MOYENNEMATIERE", "AVECSOUSSERVICE", "MOYENNESOUSSERVICE",
        "APPRECIATIONSOUSSERVICE", "PROFSOUSSERVICE", "MATIERESOUSSERVICE", "HINTRATTRAPAGE"}},
      {TypeParametresKS::pkStatutProfesseur,
       "KAL_PARAM_BASES_STATUTENS",
       {"NBMOISPARDEFAUT", "T3MIN", "CYCLET1", "SEUILHSS", "MAXHSS", "SEUILHSA", "MAXHSA"}},
      {TypeParametresKS::pkModificationTraduction, "KAL_PARAM_BASES_MODIFTRADUC", {"AVECREMPLACEMENT"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Table);
    Ptr<IGestionStructureParam> sql = Supports<IGestionStructureParam>(cote.base->Parametres(c.Slot));
    ASSERT_TRUE(sql);
    TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
    ASSERT_TRUE(sql->DeclarerStructureSQL({}, &table));
    EXPECT_EQ(table.NomTable(), c.Table);
    EXPECT_EQ(sql->NombreLignesSQL(), 1);
    QStringList noms;
    // The dictionary is given the table's own fields, so what RemplirValeursSQL writes through it
    // can be read back from the table by name.
    TDictionnaireStructureChamp colonnes;
    for (int32_t i = 0; i < table.NombreChamps(); ++i) {
      noms << table.GetChampDepuisIndex(i)->Nom();
      colonnes.Add(table.GetChampDepuisIndex(i));
    }
    EXPECT_EQ(noms, c.Colonnes);
    sql->RemplirValeursSQL(colonnes, 1);
    if (c.Slot == TypeParametresKS::pkStatutProfesseur) {
      // Field values come back as text, even for integers.
      EXPECT_EQ(table.GetChampDepuisNom("SEUILHSA")->GetValeur(), "86100");
    }
    if (c.Slot == TypeParametresKS::pkNotation) {
      EXPECT_EQ(table.GetChampDepuisNom("BAREMENOTATION")->GetValeur(), "20");
    }
  }
  // The properties have no table in the SQL export.
  Ptr<IGestionStructureParam> proprietes =
      Supports<IGestionStructureParam>(cote.base->Parametres(TypeParametresKS::pkProprietes));
  ASSERT_TRUE(proprietes);
  TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  // The refusal shows in the false result and the absence of fields. The row count is still 1, so
  // it cannot be used to tell whether a set has a table.
  EXPECT_FALSE(proprietes->DeclarerStructureSQL({}, &table));
  EXPECT_EQ(table.NombreChamps(), 0);
  EXPECT_EQ(proprietes->NombreLignesSQL(), 1);
}

}  // namespace
}  // namespace ks
