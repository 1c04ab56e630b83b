/*
 * Checks the six import and export parameter sets: ICAL, text, SQL and Velmara exports, SQL and
 * text imports. Four of them hold one value per kind, so their setters take the kind first; the
 * Velmara and SQL exports hold single values. The tests follow a change from the setter to the
 * recorded arguments and the event, then to the command replayed on a second side, the binary
 * image and the SQL rows. The kind's position in its enumeration matters throughout: it is the
 * integer in the command, the place in the image and, plus one, the SQL row number.
 */
#include "model/parametres/ParametresKS_Exports.h"

#include <gtest/gtest.h>

#include "model/parametres/ParametresKS_Imports.h"
#include "model/testing/SettersKSEssai.h"

namespace ks {
namespace {

using test::CasSetterKS;
using test::CoteParametresKS;
using GenreICALEssai = TypeGenreRessourceImp;
using GenreTexteEssai = TypeExportAsciiAutomatique;
using GenreImportEssai = TypeImportAsciiAutomatique;
using FrequenceEssai = TypeFrequenceImportExport;

// Keeps the address an event carries.
struct AdresseEcouteeExport {
  // Null until an event arrives, which lets the test tell that nothing was published. The address
  // points into the parameter set, so it may be read only while that set is alive.
  const void* Adresse = nullptr;
  // Keeps the address alone, and a later event overwrites it; the listener is therefore subscribed
  // around a single change.
  void Recevoir(TPublisher*, std::span<const QString>, void* AValeur) { Adresse = AValeur; }
  // The callback is bound to this object, which must stay alive and in place for as long as it is
  // subscribed.
  TypeCallbackNotification Callback() { return Methode<&AdresseEcouteeExport::Recevoir>(this); }
};

// Goes from the common base class to the setter interface of one set. The pointer cast yields null
// when the set does not implement I, so the caller has to pass the set that belongs to the
// interface.
template <class I>
I& InterfaceExport(TParametresBase& ASet) {
  return *dynamic_cast<I*>(&ASet);
}

// Each case gives the call, the expected setter number, the argument names in recorded order and
// the event key. The kind is recorded as an argument of its own ahead of the value, since a replay
// needs both to find the element.
TEST(ParametresKS_Exports, ChaqueSetterParGenreEnregistreLeGenrePuisLaValeurEtPublieSaCle) {
  using I = IParametresExportICALRW;
  I& (*ical)(TParametresBase&) = InterfaceExport<I>;
  // Numbers restart at 0 in each set and follow its own list of setters. The values differ from
  // the new-base defaults, for example 0.5 against 0.75 for the hour and 2 against 12 for the
  // interval, so that each call is a real change.
  const CasSetterKS casICAL[] = {
      {[&](TParametresBase& p) { ical(p).SetRepertoire(GenreICALEssai::SalleImp, "/x"); }, 0, {"ATypeRepertoire", "ARepertoire"}, "REPERTOIRE"},
      {[&](TParametresBase& p) { ical(p).SetNomFichier(GenreICALEssai::SalleImp, "f"); }, 1, {"ATypeNomFichier", "ANomFichier"}, "NOMFICHIER"},
      {[&](TParametresBase& p) { ical(p).SetExtension(GenreICALEssai::SalleImp, ".ical"); }, 2, {"ATypeExtension", "AExtension"}, "EXTENSION"},
      {[&](TParametresBase& p) { ical(p).SetActif(GenreICALEssai::SalleImp, true); }, 3, {"ATypeActif", "AActif"}, "ACTIF"},
      {[&](TParametresBase& p) { ical(p).SetFrequence(GenreICALEssai::SalleImp, FrequenceEssai::FE_HeureFixe); }, 4, {"ATypeFrequence", "AFrequence"}, "FREQUENCE"},
      {[&](TParametresBase& p) { ical(p).SetHeure(GenreICALEssai::SalleImp, 0.5); }, 5, {"ATypeHeure", "AHeure"}, "HEURE"},
      {[&](TParametresBase& p) { ical(p).SetIntervalle(GenreICALEssai::SalleImp, 2); }, 6, {"ATypeIntervalle", "AIntervalle"}, "INTERVALLE"},
      {[&](TParametresBase& p) { ical(p).SetNomFichierAvecUID(GenreICALEssai::AucunImp, true); }, 7,
       {"ATypeNomFichierAvecUID", "ANomFichierAvecUID"}, "NOMFICHIERAVECUID"},
      {[&](TParametresBase& p) { ical(p).SetNomFichierAvecCleUnique(GenreICALEssai::ProfesseurImp, false); }, 8,
       {"ATypeNomFichierAvecCleUnique", "ANomFichierAvecCleUnique"}, "NOMFICHIERAVECCLEUNIQUE"},
  };
  test::VerifierSettersKS(TypeParametresKS::pkExportICAL, casICAL);

  IParametresExportTexteRW& (*texte)(TParametresBase&) = InterfaceExport<IParametresExportTexteRW>;
  // NomFormat comes first here and moves the others by one: SetHeure is 6, against 5 in the ICAL
  // set. A number means nothing without the set it belongs to. The TEX prefix likewise keeps these
  // event keys apart from the ICAL ones.
  const CasSetterKS casTexte[] = {
      {[&](TParametresBase& p) { texte(p).SetNomFormat(GenreTexteEssai::teaStage, "f.xml"); }, 0, {"ATypeNomFormat", "ANomFormat"}, "TEXNOMFORMAT"},
      {[&](TParametresBase& p) { texte(p).SetRepertoire(GenreTexteEssai::teaStage, "/t"); }, 1, {"ATypeRepertoire", "ARepertoire"}, "TEXREPERTOIRE"},
      {[&](TParametresBase& p) { texte(p).SetNomFichier(GenreTexteEssai::teaStage, "n"); }, 2, {"ATypeNomFichier", "ANomFichier"}, "TEXNOMFICHIER"},
      {[&](TParametresBase& p) { texte(p).SetExtension(GenreTexteEssai::teaStage, ".csv"); }, 3, {"ATypeExtension", "AExtension"}, "TEXEXTENSION"},
      {[&](TParametresBase& p) { texte(p).SetActif(GenreTexteEssai::teaStage, true); }, 4, {"ATypeActif", "AActif"}, "TEXACTIF"},
      {[&](TParametresBase& p) { texte(p).SetFrequence(GenreTexteEssai::teaStage, FrequenceEssai::FE_Enregistrement); }, 5, {"ATypeFrequence", "AFrequence"}, "TEXFREQUENCE"},
      {[&](TParametresBase& p) { texte(p).SetHeure(GenreTexteEssai::teaStage, 0.5); }, 6, {"ATypeHeure", "AHeure"}, "TEXHEURE"},
      {[&](TParametresBase& p) { texte(p).SetIntervalle(GenreTexteEssai::teaStage, 3); }, 7, {"ATypeIntervalle", "AIntervalle"}, "TEXINTERVALLE"},
  };
  test::VerifierSettersKS(TypeParametresKS::pkExportTexte, casTexte);

  IParametresImportSQLRW& (*isql)(TParametresBase&) = InterfaceExport<IParametresImportSQLRW>;
  // This set has no folder, file name or extension, so SetHeure is number 3. On a new base its
  // values are zeros rather than the usual defaults, and 0.5 and 5 differ from both.
  const CasSetterKS casImportSQL[] = {
      {[&](TParametresBase& p) { isql(p).SetNomFormat(GenreImportEssai::tiaLienTDOptions, "s.xml"); }, 0, {"ATypeNomFormat", "ANomFormat"}, "SQLNOMFORMAT"},
      {[&](TParametresBase& p) { isql(p).SetActif(GenreImportEssai::tiaLienTDOptions, true); }, 1, {"ATypeActif", "AActif"}, "SQLACTIF"},
      {[&](TParametresBase& p) { isql(p).SetFrequence(GenreImportEssai::tiaLienTDOptions, FrequenceEssai::FE_HeureFixe); }, 2, {"ATypeFrequence", "AFrequence"}, "SQLFREQUENCE"},
      {[&](TParametresBase& p) { isql(p).SetHeure(GenreImportEssai::tiaLienTDOptions, 0.5); }, 3, {"ATypeHeure", "AHeure"}, "SQLHEURE"},
      {[&](TParametresBase& p) { isql(p).SetIntervalle(GenreImportEssai::tiaLienTDOptions, 5); }, 4, {"ATypeIntervalle", "AIntervalle"}, "SQLINTERVALLE"},
  };
  test::VerifierSettersKS(TypeParametresKS::pkImportSQL, casImportSQL);

  IParametresImportTexteRW& (*itxt)(TParametresBase&) = InterfaceExport<IParametresImportTexteRW>;
  // A folder but no file name or extension: SetHeure falls on number 4.
  const CasSetterKS casImportTexte[] = {
      {[&](TParametresBase& p) { itxt(p).SetNomFormat(GenreImportEssai::tiaStage, "s.xml"); }, 0, {"ATypeNomFormat", "ANomFormat"}, "TIMNOMFORMAT"},
      {[&](TParametresBase& p) { itxt(p).SetRepertoire(GenreImportEssai::tiaStage, "/i"); }, 1, {"ATypeRepertoire", "ARepertoire"}, "TIMREPERTOIRE"},
      {[&](TParametresBase& p) { itxt(p).SetActif(GenreImportEssai::tiaStage, true); }, 2, {"ATypeActif", "AActif"}, "TIMACTIF"},
      {[&](TParametresBase& p) { itxt(p).SetFrequence(GenreImportEssai::tiaStage, FrequenceEssai::FE_HeureFixe); }, 3, {"ATypeFrequence", "AFrequence"}, "TIMFREQUENCE"},
      {[&](TParametresBase& p) { itxt(p).SetHeure(GenreImportEssai::tiaStage, 0.5); }, 4, {"ATypeHeure", "AHeure"}, "TIMHEURE"},
      {[&](TParametresBase& p) { itxt(p).SetIntervalle(GenreImportEssai::tiaStage, 5); }, 5, {"ATypeIntervalle", "AIntervalle"}, "TIMINTERVALLE"},
  };
  test::VerifierSettersKS(TypeParametresKS::pkImportTexte, casImportTexte);
}

// These two sets have no kinds, so a setter records its value as the sole argument.
TEST(ParametresKS_Exports, ChaqueSetterSimpleEnregistreSonArgumentEtPublieSaCle) {
  IParametresExportVelmaraRW& (*vm)(TParametresBase&) = InterfaceExport<IParametresExportVelmaraRW>;
  const CasSetterKS casVelmara[] = {
      {[&](TParametresBase& p) { vm(p).SetRepertoire("/v"); }, 0, {"ARepertoire"}, "PEXNREPERTOIRE"},
      {[&](TParametresBase& p) { vm(p).SetActif(true); }, 1, {"AActif"}, "EXVMECTIF"},
      {[&](TParametresBase& p) { vm(p).SetFrequence(FrequenceEssai::FE_IntervalleRegulier); }, 2, {"AFrequence"}, "EXVMFREQUENCE"},
      {[&](TParametresBase& p) { vm(p).SetHeure(0.5); }, 3, {"AHeure"}, "EXVMHEURE"},
      {[&](TParametresBase& p) { vm(p).SetIntervalle(1); }, 4, {"AIntervalle"}, "EXVMINTERVALLE"},
      {[&](TParametresBase& p) { vm(p).SetGestionGroupe(TypeGestionGroupeExportVersVelmara::GGEP_Suppression); }, 5,
       {"AGestionGroupe"}, "EXVMGESTIONGROUPE"},
  };
  test::VerifierSettersKS(TypeParametresKS::pkExportVelmara, casVelmara);

  IParametresExportSQLRW& (*sql)(TParametresBase&) = InterfaceExport<IParametresExportSQLRW>;
  // Format, NomFichier and Encodage come after the five settings shared with the Velmara export,
  // so numbers 0 to 4 mean the same in both sets and differ from 5 on.
  const CasSetterKS casSQL[] = {
      {[&](TParametresBase& p) { sql(p).SetRepertoire("/q"); }, 0, {"ARepertoire"}, "SQLEXREPERTOIRE"},
      {[&](TParametresBase& p) { sql(p).SetActif(true); }, 1, {"AActif"}, "SQLEXACTIF"},
      {[&](TParametresBase& p) { sql(p).SetFrequence(FrequenceEssai::FE_HeureFixe); }, 2, {"AFrequence"}, "SQLEXFREQUENCE"},
      {[&](TParametresBase& p) { sql(p).SetHeure(0.5); }, 3, {"AHeure"}, "SQLEXHEURE"},
      {[&](TParametresBase& p) { sql(p).SetIntervalle(1); }, 4, {"AIntervalle"}, "SQLEXINTERVALLE"},
      {[&](TParametresBase& p) { sql(p).SetFormat(TypeFormatSpecifiqueSQL::FSSQL_Oracle); }, 5, {"AFormat"}, "SQLEXFORMAT"},
      {[&](TParametresBase& p) { sql(p).SetNomFichier("x.sql"); }, 6, {"ANomFichier"}, "SQLEXNOMFICHIER"},
      {[&](TParametresBase& p) { sql(p).SetEncodage(TypeEncodageFichier::TEF_ANSI); }, 7, {"AEncodage"}, "SQLEXENCODAGE"},
  };
  test::VerifierSettersKS(TypeParametresKS::pkExportSQL, casSQL);
}

TEST(ParametresKS_Exports, LesDefautsDUneNouvelleBaseSaufLesImportsSQL) {
  CoteParametresKS cote;
  // Has to be set before the initialisation, which derives the ICAL folder from it:
  // "/srv/bases/Lycee.kal" gives "/srv/bases/ICAL".
  cote.persistances.at(TypeParametresKS::pkExportICAL)->Fichier = QStringLiteral("/srv/bases/Lycee.kal");
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());

  TParametresExportICAL& ical = *cote.Jeu<TParametresExportICAL>(TypeParametresKS::pkExportICAL);
  // Goes through all 19 kinds, because the defaults must be written to each element and not just
  // to the first.
  for (std::size_t k = 0; k < 19; ++k) {
    TParametresExportAutoICAL r;
    ical.GetRec(GenreICALEssai(k), r);
    EXPECT_EQ(r.Repertoire, "/srv/bases/ICAL") << "a folder of the host, next to the base";
    EXPECT_EQ(r.NomFichier, "");
    EXPECT_EQ(r.Extension, ".ics");
    EXPECT_FALSE(r.Actif);
    EXPECT_EQ(r.Frequence, FrequenceEssai::FE_Fermeture);
    // Times are fractions of a day: 0.75 is 18:00.
    EXPECT_EQ(double(r.Heure), 0.75);
    EXPECT_EQ(r.Intervalle, 12);
    EXPECT_FALSE(r.NomFichierAvecUID);
    EXPECT_TRUE(r.NomFichierAvecCleUnique);
  }
  TParametresExportAutoVelmara v;
  cote.Jeu<TParametresExportVelmara>(TypeParametresKS::pkExportVelmara)->GetRec(v);
  EXPECT_EQ(v.Repertoire, "");
  EXPECT_EQ(double(v.Heure), 0.75);
  EXPECT_EQ(v.Intervalle, 12);
  EXPECT_EQ(v.GestionGroupe, TypeGestionGroupeExportVersVelmara::GGEP_ConservationDansListeGroupe);
  TParametresExportAutoSQL s;
  cote.Jeu<TParametresExportSQL>(TypeParametresKS::pkExportSQL)->GetRec(s);
  EXPECT_EQ(s.NomFichier, "_KS_SQL.sql");
  EXPECT_EQ(s.Format, TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  EXPECT_EQ(s.Encodage, TypeEncodageFichier::TEF_Utf8);
  EXPECT_EQ(double(s.Heure), 0.75);

  TParametresExportTexte& texte = *cote.Jeu<TParametresExportTexte>(TypeParametresKS::pkExportTexte);
  TParametresExportAutoASCII t;
  texte.GetRec(GenreTexteEssai::teaMatieresPerso, t);
  // The name is "EXPAUTO_" followed by the text of the kind. For teaMatieresPerso that text ends
  // with a dot, as its "TYPE" value in the SQL table does; the two kinds checked below have none.
  EXPECT_EQ(t.NomFichier, "EXPAUTO_MatieresPerso.");
  EXPECT_EQ(t.Extension, ".txt");
  EXPECT_EQ(t.NomFormat, "ExportAuto.xml");
  EXPECT_EQ(texte.GetNomFichier(GenreTexteEssai::teaMatiere), "EXPAUTO_Matieres");
  EXPECT_EQ(texte.GetNomFichier(GenreTexteEssai::teaStage), "EXPAUTO_Stages");

  TParametresImportAutoASCII it;
  cote.Jeu<TParametresImportTexte>(TypeParametresKS::pkImportTexte)->GetRec(GenreImportEssai::tiaStage, it);
  EXPECT_EQ(it.NomFormat, "ImportAuto.xml");
  EXPECT_EQ(it.Intervalle, 12);

  // The SQL imports keep zeros on a new base; their defaults are those of
  // an older file without their block.
  TParametresImportSQL& isql = *cote.Jeu<TParametresImportSQL>(TypeParametresKS::pkImportSQL);
  TParametresImportAutoSQL is;
  isql.GetRec(GenreImportEssai::tiaMatiere, is);
  EXPECT_EQ(is.NomFormat, "");
  EXPECT_EQ(is.Intervalle, 0);
  EXPECT_EQ(double(is.Heure), 0.0);
  // Called by hand, because the new-base initialisation does not do it for this set. Reading
  // tiaStage, the last of the 17 kinds, then shows that the defaults reach the end of the arrays.
  isql.InitialiserValeursParDefaut();
  isql.GetRec(GenreImportEssai::tiaStage, is);
  EXPECT_EQ(is.NomFormat, "ImportAutoSQL.xml");
  EXPECT_FALSE(is.Actif);
  EXPECT_EQ(double(is.Heure), 0.75);
  EXPECT_EQ(is.Intervalle, 12);
  // Neither the initialisation nor the direct call above goes through the recording setters, so no
  // modification and no event may be left behind.
  for (TypeParametresKS slot : {TypeParametresKS::pkExportICAL, TypeParametresKS::pkExportTexte,
                                TypeParametresKS::pkImportTexte, TypeParametresKS::pkImportSQL})
    EXPECT_TRUE(cote.Modifications(slot).empty());
  EXPECT_TRUE(cote.evenements.Recus.isEmpty());
}

// A value per kind: the other kinds keep theirs, the event carries the
// address of the element changed, and the command replays elsewhere.
TEST(ParametresKS_Exports, UnMPDHeureDUnGenreOctetParOctetEtRejoue) {
  CoteParametresKS serveur;
  serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresExportICAL& ical = *serveur.Jeu<TParametresExportICAL>(TypeParametresKS::pkExportICAL);
  AdresseEcouteeExport ecoute;
  // Subscribed after the initialisation and released straight after the change, so the address
  // kept is the one sent by SetHeure.
  serveur.base->Publisher()->Abonner(ecoute.Callback(), {cFamilleEvenementsParametresBase});
  ical.SetHeure(GenreICALEssai::ClasseImp, 0.5);
  serveur.base->Publisher()->Desabonner(ecoute.Callback(), {cFamilleEvenementsParametresBase});
  // A fatal check, as the next line reads through the pointer.
  ASSERT_NE(ecoute.Adresse, nullptr);
  // The event carries an untyped address, so the cast has to match the type of the value changed,
  // here a TDateTime. It must lead to the stored element itself and not to the start of the array.
  EXPECT_EQ(double(*static_cast<const TDateTime*>(ecoute.Adresse)), 0.5) << "the element changed";
  EXPECT_EQ(double(ical.GetHeure(GenreICALEssai::GroupeImp)), 0.75);
  EXPECT_EQ(double(ical.GetHeure(GenreICALEssai::TDImp)), 0.75);
  const auto& modifications = serveur.Modifications(TypeParametresKS::pkExportICAL);
  ASSERT_EQ(modifications.size(), 1u);
  const TByteDynArray ecrits = serveur.Octets(serveur.Commande(modifications[0], QStringLiteral("PRMEXPICAL")).get());
  // Integers and lengths are written low byte first. The kind travels as a plain integer, 2 for
  // ClasseImp, ahead of the hour. The hour 0.5 is the double 3FE0000000000000, which gives the
  // final E0 3F.
  const QByteArray attendu = QByteArray::fromHex(
      "02000000 4D50"                                      // "MP"
      "09000000 504152414D42415345"                        // "PARAMBASE"
      "0A000000 50524D455850494341 4C"                     // "PRMEXPICAL"
      "05000000"                                           // setter 5
      "02000000"                                           // two parameters
      "0A000000 415479706548657572 65"                     // "ATypeHeure"
      "11000000 54504152414D45545245494E5445474552"        // "TPARAMETREINTEGER"
      "02000000"                                           // ClasseImp
      "06000000 414865757265"                              // "AHeure"
      "12000000 54504152414D45545245444154455449 4D45"     // "TPARAMETREDATETIME"
      "000000000000E03F");                                 // 12:00
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ecrits.data()), qsizetype(ecrits.size())).toHex(' ').toUpper(),
            attendu.toHex(' ').toUpper());

  CoteParametresKS client;
  client.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  // False means that the command was accepted. The replay changes the one kind and publishes the
  // same key on the client as a direct call would.
  EXPECT_FALSE(client.lecteur->LireCommandes(ecrits));
  TParametresExportICAL& relu = *client.Jeu<TParametresExportICAL>(TypeParametresKS::pkExportICAL);
  EXPECT_EQ(double(relu.GetHeure(GenreICALEssai::ClasseImp)), 0.5);
  EXPECT_EQ(double(relu.GetHeure(GenreICALEssai::GroupeImp)), 0.75);
  EXPECT_EQ(client.evenements.Recus, QStringList{"TParametresExportICAL/ApresModification/HEURE"});

  // A kind outside the enumeration is refused and changes nothing.
  QByteArray horsGenre(reinterpret_cast<const char*>(ecrits.data()), qsizetype(ecrits.size()));
  // Finds the value of the kind by what follows it: the integer 2, then 6, the length of "AHeure".
  // The integer 2 alone would not do, since it is also the length of "MP" and the number of
  // parameters.
  const qsizetype genre = horsGenre.indexOf(QByteArray::fromHex("02000000 06000000"));
  // indexOf answers -1 when the pattern is absent, and writing at that index must be avoided.
  ASSERT_GT(genre, 0);
  // The 19 kinds run from 0 to 18, so 19 is the first value outside. Changing the low byte is
  // enough, and the length of the command stays the same.
  horsGenre[genre] = char(19);
  CoteParametresKS refuse;
  refuse.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  const QByteArray avant = test::ImageRollbackKS(*refuse.base->Parametres(TypeParametresKS::pkExportICAL));
  // True reports the refusal. The image compared next covers the whole set, so a write to a
  // neighbouring element would show too.
  EXPECT_TRUE(refuse.lecteur->LireCommandes(TByteDynArray(horsGenre.begin(), horsGenre.end())));
  EXPECT_EQ(test::ImageRollbackKS(*refuse.base->Parametres(TypeParametresKS::pkExportICAL)), avant);
  EXPECT_TRUE(refuse.evenements.Recus.isEmpty());
}

// The stored blocks are the images: each value for every kind in kind
// order, then the next value.
TEST(ParametresKS_Exports, LesImagesSontLesBlocsStockes) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresExportSQL& sql = *cote.Jeu<TParametresExportSQL>(TypeParametresKS::pkExportSQL);
  sql.SetRepertoire(QStringLiteral("/q"));
  sql.SetFrequence(FrequenceEssai::FE_IntervalleRegulier);
  sql.SetFormat(TypeFormatSpecifiqueSQL::FSSQL_MySQL);
  sql.SetEncodage(TypeEncodageFichier::TEF_ANSI);
  // The fields come in the order of the setter numbers. A switch takes one byte, an enumeration or
  // an interval four, a time eight, and a text its length followed by its bytes. Fields not set
  // above show their defaults, such as 0.75, whose double ends in E8 3F.
  EXPECT_EQ(test::ImageRollbackKS(sql).toHex(' ').toUpper(),
            "02 00 00 00 2F 71 "                             // Repertoire "/q"
            "00 "                                            // Actif
            "03 00 00 00 "                                   // Frequence FE_IntervalleRegulier
            "00 00 00 00 00 00 E8 3F "                       // Heure 18:00
            "0C 00 00 00 "                                   // Intervalle 12
            "01 00 00 00 "                                   // Format FSSQL_MySQL
            "0B 00 00 00 5F 4B 53 5F 53 51 4C 2E 73 71 6C "  // "_KS_SQL.sql"
            "02 00 00 00");                                  // Encodage TEF_ANSI

  TParametresExportVelmara& vm = *cote.Jeu<TParametresExportVelmara>(TypeParametresKS::pkExportVelmara);
  vm.SetActif(true);
  EXPECT_EQ(test::ImageRollbackKS(vm).toHex(' ').toUpper(),
            "00 00 00 00 "              // Repertoire, empty
            "01 "                       // Actif
            "00 00 00 00 "              // Frequence FE_Fermeture
            "00 00 00 00 00 00 E8 3F "  // Heure 18:00
            "0C 00 00 00 "              // Intervalle 12
            "01 00 00 00");             // GestionGroupe GGEP_ConservationDansListeGroupe

  // Text imports: NomFormat x17, Repertoire x17, Actif x17, Frequence x17, Heure x17, Intervalle x17.
  TParametresImportTexte& it = *cote.Jeu<TParametresImportTexte>(TypeParametresKS::pkImportTexte);
  // The two changes touch the first kind and the last, which fixes both ends of a block: the
  // switch must appear at position 0 of its 17 bytes and the frequency at position 16 of its 17
  // integers.
  it.SetActif(GenreImportEssai::tiaMatiere, true);
  it.SetFrequence(GenreImportEssai::tiaStage, FrequenceEssai::FE_HeureFixe);
  QByteArray attendu;
  // "ImportAuto.xml" has 14 characters, hence the length 0E. With its prefix it takes 18 bytes, so
  // one kind adds 18 + 4 + 1 + 4 + 8 + 4 = 39 bytes and the whole image is 17 * 39 = 663 bytes.
  const QByteArray format = QByteArray::fromHex("0E000000") + "ImportAuto.xml";
  for (int k = 0; k < 17; ++k) attendu += format;
  for (int k = 0; k < 17; ++k) attendu += QByteArray::fromHex("00000000");
  for (int k = 0; k < 17; ++k) attendu += char(k == 0 ? 1 : 0);
  for (int k = 0; k < 17; ++k) attendu += QByteArray::fromHex(k == 16 ? "02000000" : "00000000");
  for (int k = 0; k < 17; ++k) attendu += QByteArray::fromHex("000000000000E83F");
  for (int k = 0; k < 17; ++k) attendu += QByteArray::fromHex("0C000000");
  const QByteArray image = test::ImageRollbackKS(it);
  EXPECT_EQ(image.toHex(' ').toUpper(), attendu.toHex(' ').toUpper());
  // The target set is built on its own, without a base, so the values checked next come from the
  // image.
  Detenu<TParametresImportTexte> relu = NouveauDetenu<TParametresImportTexte>();
  ASSERT_TRUE(test::LireOctets(*relu, image));
  EXPECT_EQ(relu->GetFrequence(GenreImportEssai::tiaStage), FrequenceEssai::FE_HeureFixe);
  EXPECT_TRUE(relu->GetActif(GenreImportEssai::tiaMatiere));
  EXPECT_FALSE(relu->GetActif(GenreImportEssai::tiaEnseignant));

  auto taille = [&](TypeParametresKS slot) { return test::ImageRollbackKS(*cote.base->Parametres(slot)).size(); };
  // An empty format name leaves just its 4-byte length, so a kind takes 21 bytes and the set 357.
  // Had the defaults been applied, "ImportAutoSQL.xml" would add 17 bytes per kind.
  EXPECT_EQ(taille(TypeParametresKS::pkImportSQL), 17 * (4 + 1 + 4 + 8 + 4)) << "zeros on a new base";
}

TEST(ParametresKS_Exports, LesTablesSQLUneLigneParGenre) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  // Needed for the "FORMAT" check below: without this call the SQL imports of a new base have an
  // empty format name.
  cote.Jeu<TParametresImportSQL>(TypeParametresKS::pkImportSQL)->InitialiserValeursParDefaut();
  // Changes the last ICAL kind, which is read back in row 19. A row filled from the wrong kind
  // would show the default frequency instead.
  cote.Jeu<TParametresExportICAL>(TypeParametresKS::pkExportICAL)->SetFrequence(GenreICALEssai::AucunImp, FrequenceEssai::FE_HeureFixe);
  struct Cas {
    TypeParametresKS Slot;
    const char* Table;
    int32_t Lignes;
    QStringList Colonnes;
    // Rows count from 1, so row n shows kind n - 1: row 11 is kind 10, 'MatieresPerso.' in the
    // three text and SQL tables by kind. The list is empty for the two sets with a single row,
    // which have no "TYPE" column.
    QStringList Types;  // "TYPE" of the first, 11th and 12th, and last rows
  };
  const Cas cas[] = {
      {TypeParametresKS::pkExportICAL, "KAL_PARAM_BASE_EXPORT_ICAL", 19,
       {"TYPE", "REPERTOIRE", "NOMFICHIER", "EXTENSION", "ACTIF", "FREQUENCE", "HEURE", "INTERVALLE",
        "NOMFICHIERAVECUID", "NOMFICHIERAVECCLEUNIQUE"},
       {"'ProfesseurImp'", "'RespEntrepriseImp'", "'MaitreDeStageImp'", "'AucunImp'"}},
      {TypeParametresKS::pkExportVelmara, "KAL_PARAM_BASE_EXPORT_VELMARA", 1,
       {"REPERTOIRE", "ACTIF", "FREQUENCE", "HEURE", "INTERVALLE", "GESTIONGP"}, {}},
      {TypeParametresKS::pkExportSQL, "KAL_PARAM_BASE_EXPORT_SQL", 1,
       {"REPERTOIRE", "ACTIF", "FREQUENCE", "HEURE", "INTERVALLE", "FORMAT", "NOMFICHIER", "EXTENTION"}, {}},
      {TypeParametresKS::pkExportTexte, "KAL_PARAM_BASE_EXPORT_TEXTE", 16,
       {"TYPE", "FORMAT", "REPERTOIRE", "NOMFICHIER", "EXTENSION", "ACTIF", "FREQUENCE", "HEURE", "INTERVALLE"},
       {"'Matieres'", "'MatieresPerso.'", "'Parents'", "'Stages'"}},
      {TypeParametresKS::pkImportSQL, "KAL_PARAM_BASE_IMPORT_SQL", 17,
       {"TYPE", "FORMAT", "ACTIF", "FREQUENCE", "HEURE", "INTERVALLE"},
       {"'Matieres'", "'MatieresPerso.'", "'LiensTDOptions'", "'Stages'"}},
      {TypeParametresKS::pkImportTexte, "KAL_PARAM_BASE_IMPORT_TEXTE", 17,
       {"TYPE", "FORMAT", "REPERTOIRE", "ACTIF", "FREQUENCE", "HEURE", "INTERVALLE"},
       {"'Matieres'", "'MatieresPerso.'", "'LiensTDOptions'", "'Stages'"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Table);
    Ptr<IGestionStructureParam> sql = Supports<IGestionStructureParam>(cote.base->Parametres(c.Slot));
    ASSERT_TRUE(sql);
    TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
    ASSERT_TRUE(sql->DeclarerStructureSQL({}, &table));
    EXPECT_EQ(table.NomTable(), c.Table);
    EXPECT_EQ(sql->NombreLignesSQL(), c.Lignes);
    QStringList noms;
    for (int32_t i = 0; i < table.NombreChamps(); ++i) noms << table.GetChampDepuisIndex(i)->Nom();
    EXPECT_EQ(noms, c.Colonnes);
    // The sets without kinds stop here, once their table name, row count and columns have been
    // compared.
    if (c.Types.isEmpty()) continue;
    QStringList types;
    // The last row number is taken from the case, as the sets have 16, 17 or 19 kinds.
    for (int32_t ligne : {1, 11, 12, c.Lignes}) {
      // A new table for each row, so a value left by the previous row cannot pass for one just
      // written. The columns must be declared before the dictionary is built from them and the row
      // filled.
      TStructureTable rangee(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
      sql->DeclarerStructureSQL({}, &rangee);
      TDictionnaireStructureChamp colonnes;
      for (int32_t i = 0; i < rangee.NombreChamps(); ++i) colonnes.Add(rangee.GetChampDepuisIndex(i));
      sql->RemplirValeursSQL(colonnes, ligne);
      types << rangee.GetChampDepuisNom("TYPE")->GetValeur();
      if (ligne == c.Lignes && c.Slot == TypeParametresKS::pkExportICAL) {
        EXPECT_EQ(rangee.GetChampDepuisNom("FREQUENCE")->GetValeur(), "'FE_HeureFixe'");
      }
      if (c.Slot == TypeParametresKS::pkImportSQL) {
        EXPECT_EQ(rangee.GetChampDepuisNom("FORMAT")->GetValeur(), "'ImportAutoSQL.xml'");
      }
    }
    EXPECT_EQ(types, c.Types);
  }

  // The SQL export's "EXTENTION" is declared and never filled.
  Ptr<IGestionStructureParam> sql = Supports<IGestionStructureParam>(cote.base->Parametres(TypeParametresKS::pkExportSQL));
  TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  sql->DeclarerStructureSQL({}, &table);
  TDictionnaireStructureChamp colonnes;
  for (int32_t i = 0; i < table.NombreChamps(); ++i) colonnes.Add(table.GetChampDepuisIndex(i));
  // Taken before the filling, so the check compares the column with itself and needs no assumption
  // about what an unfilled column answers. The two columns checked after it prove that the filling
  // did run.
  const QString vide = table.GetChampDepuisNom("EXTENTION")->GetValeur();
  sql->RemplirValeursSQL(colonnes, 1);
  EXPECT_EQ(table.GetChampDepuisNom("EXTENTION")->GetValeur(), vide);
  EXPECT_EQ(table.GetChampDepuisNom("NOMFICHIER")->GetValeur(), "'_KS_SQL.sql'");
  // The format is written under the name of its enumeration value, as the frequency is in the ICAL
  // table.
  EXPECT_EQ(table.GetChampDepuisNom("FORMAT")->GetValeur(), "'FSSQL_Aucun'");
}

}  // namespace
}  // namespace ks
