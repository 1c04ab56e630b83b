/*
 * Checks the configuration parameter set from its setters to its stored forms: the binary image,
 * the command replayed on another side, and the SQL row. Most tests build a CoteParametresKS, fill
 * it with the new-base defaults, change the set, then compare what reached the test persistence
 * (Modifications), the listener (evenements.Recus) or the output bytes. A setter's number links
 * the tests: its row in the first table is the number found in the command bytes. Initialisation
 * comes before the changes because the expected values and bytes count on those defaults.
 */
#include "model/parametres/ParametresKS_Configuration.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "model/testing/ParametresKSEssai.h"

namespace ks {
namespace {

using test::CoteParametresKS;

// A persistence that names the base's file.
class TPersistanceNommeeConfiguration : public essai::TPersistanceParametresEssai {
  KS_CLASSE(TPersistanceNommeeConfiguration, essai::TPersistanceParametresEssai)
 public:
  // Must be filled before the defaults are computed, because the HTML path is built from the name
  // returned below.
  QString Fichier;
  QString NomFichierBase() override { return Fichier; }
};

TEST(ParametresKS_Configuration, ChaqueSetterEnregistreSonNumeroSonArgumentEtPublieSaCle) {
  using RW = IParametresConfigurationRW;
  struct Cas {
    std::function<void(RW&)> Appel;
    const char* Argument;   // nullptr: not recorded
    const char* Cle;        // nullptr: no event
  };
  // The row index is the expected setter number, so the order of the rows matters:
  // SetDeviseCoutHoraire sits in row 12 and is recorded as 12. The two setters that record nothing
  // stand last, where they cannot shift the number of a recorded one. The values differ from the
  // new-base defaults (GestionParEleves and GestionDesStages are true there, hence false here),
  // since setting an equal value records nothing.
  const Cas cas[] = {
      {[](RW& p) { p.SetLienSelonElevesAutresClasses(true); }, "ALienSelonElevesAutresClasses", "LIENSAUTRESCLASSES"},
      {[](RW& p) { p.SetModulesEtCursusActives(true); }, "AModulesEtCursusActives", nullptr},
      {[](RW& p) { p.SetSuiviModificationPageHTML(true); }, "ASuiviModificationPageHTML", nullptr},
      {[](RW& p) { p.SetCFAActive(true); }, "ACFAActive", nullptr},
      {[](RW& p) { p.SetNomEtablissementSPR("Lycée"); }, "ANomEtablissementSPR", nullptr},
      {[](RW& p) { p.SetNomFichierHTML("/srv/x.htm"); }, "ANomFichierHTML", nullptr},
      {[](RW& p) { p.SetGestionParEleves(false); }, "AGestionParEleves", "GESTELEVES"},
      {[](RW& p) { p.SetGestionEffectif(true); }, "AGestionEffectif", "GESTEFFECTIF"},
      {[](RW& p) { p.SetConserverTrace(true); }, "AConserverTrace", nullptr},
      {[](RW& p) { p.SetJoursConservationJournaux(30); }, "AJoursConservationJournaux", nullptr},
      {[](RW& p) { p.SetIndicatifSMSDefaut("32"); }, "AIndicatifSMSDefaut", nullptr},
      {[](RW& p) { p.SetGestionDesStages(false); }, "AGestionDesStages", "GESTSTAGES"},
      {[](RW& p) { p.SetDeviseCoutHoraire(TypeDevise::DCH_Dollar); }, "ADeviseCoutHoraire", nullptr},
      {[](RW& p) { p.SetGenreLibelleGrille(TypeGenreLibelleGrille::glg_Sequence); }, "AGenreLibelleGrille", nullptr},
      {[](RW& p) { p.SetTailleMaximalePieceJointe(100); }, "ATailleMaximalePieceJointe", nullptr},
      {[](RW& p) { p.SetOldEffectifDesCoursCalcule(false); }, nullptr, nullptr},
      {[](RW& p) { p.SetBaseConsultable(true); }, nullptr, nullptr},
  };
  for (uint32_t numero = 0; numero < std::size(cas); ++numero) {
    const Cas& c = cas[numero];
    SCOPED_TRACE(numero);
    CoteParametresKS cote;
    // A fresh side for each row keeps the counts below at one. The defaults are assigned without
    // being recorded, so Modifications is still empty when the setter runs.
    cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    Ptr<RW> rw = Supports<RW>(cote.Configuration());
    ASSERT_TRUE(rw);
    const QByteArray avant = test::OctetsEcrits(*cote.Configuration());

    Ptr<ITransactionBase> t;
    // The transaction has to be open before the setter runs, so that the old state is kept for the
    // Rollback that ends the row.
    cote.transactions->CreerTransaction(false, t);
    c.Appel(*rw);
    // Held by reference, so the size checked after the second call is the current one.
    const auto& modifications = cote.persistanceConfiguration->Modifications;
    if (c.Argument) {
      // A fatal check, because the next lines index element 0.
      ASSERT_EQ(modifications.size(), 1u);
      EXPECT_EQ(modifications[0].Numero, numero);
      EXPECT_EQ(modifications[0].Noms, QStringList{c.Argument});
    } else {
      EXPECT_TRUE(modifications.empty());
    }
    // The whole list is compared, so a second event or one under another key fails as well. Row 0
    // expects exactly "TParametresConfiguration/ApresModification/LIENSAUTRESCLASSES".
    EXPECT_EQ(cote.evenements.Recus,
              c.Cle ? QStringList{QStringLiteral("TParametresConfiguration/ApresModification/") + c.Cle} : QStringList());
    c.Appel(*rw);
    EXPECT_EQ(modifications.size(), c.Argument ? 1u : 0u) << "the same value again records nothing";

    // Every change, recorded or not, is in the rollback image.
    EXPECT_TRUE(t->GetInfoSupplementaire(cote.Configuration()->NomInfoRollback()));
    // Undoing must bring back the bytes taken before the transaction, also for a setter that
    // recorded nothing.
    t->Rollback();
    EXPECT_EQ(test::OctetsEcrits(*cote.Configuration()), avant);
  }
}

// The country affects just the SMS prefix among the values compared here. Of the five countries
// listed, Italy and England have a prefix of their own, while Switzerland and Morocco get the
// French +33.
TEST(ParametresKS_Configuration, LesValeursParDefautSuiventLePaysDeDistribution) {
  const std::pair<TypePaysDistribution, const char*> cas[] = {{TypePaysDistribution::FRANCE, "+33"},
                                                              {TypePaysDistribution::ITALIE, "+39"},
                                                              {TypePaysDistribution::ANGLETERRE, "+44"},
                                                              {TypePaysDistribution::SUISSE, "+33"},
                                                              {TypePaysDistribution::MAROC, "+33"}};
  for (const auto& [pays, indicatif] : cas) {
    SCOPED_TRACE(indicatif);
    CoteParametresKS cote(pays);
    cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    TParametresConfiguration& c = *cote.Configuration();
    EXPECT_EQ(c.GetIndicatifSMSDefaut(), indicatif);
    EXPECT_FALSE(c.GetLienSelonElevesAutresClasses());
    EXPECT_FALSE(c.GetModulesEtCursusActives());
    EXPECT_FALSE(c.GetSuiviModificationPageHTML());
    EXPECT_FALSE(c.GetCFAActive());
    EXPECT_EQ(c.GetNomEtablissementSPR(), "");
    EXPECT_TRUE(c.GetGestionParEleves());
    EXPECT_FALSE(c.GetGestionEffectif());
    EXPECT_FALSE(c.GetConserverTrace());
    EXPECT_EQ(c.GetJoursConservationJournaux(), 5u);
    EXPECT_TRUE(c.GetGestionDesStages());
    EXPECT_EQ(c.GetDeviseCoutHoraire(), TypeDevise::DCH_Euro);
    EXPECT_EQ(c.GetGenreLibelleGrille(), TypeGenreLibelleGrille::glg_Horaire);
    EXPECT_EQ(c.GetTailleMaximalePieceJointe(), 5000);
    EXPECT_TRUE(c.GetOldEffectifDesCoursCalcule());
    EXPECT_FALSE(c.GetBaseConsultable());
    EXPECT_TRUE(cote.persistanceConfiguration->Modifications.empty()) << "assigned directly";
    EXPECT_TRUE(cote.evenements.Recus.isEmpty());
  }
}

// The tables read the apprentice-training-centre option through the base's
// narrow interface: with the real configuration set, the base answers that
// set, and a change of the option shows at once.
TEST(ParametresKS_Configuration, LaBaseRepondLeModeCFADuJeuDeConfiguration) {
  // This side is not initialised: the option is already false on a newly built set.
  CoteParametresKS cote;
  IConfigurationModele* modele = cote.base->ConfigurationModele();
  ASSERT_NE(modele, nullptr);
  EXPECT_FALSE(modele->CFAActive());
  // The interface pointer was fetched before this change and is asked again after it, so the
  // answer has to be read from the set at each call and not copied when the pointer was handed
  // out.
  cote.Configuration()->SetCFAActive(true);
  EXPECT_TRUE(modele->CFAActive());
}

TEST(ParametresKS_Configuration, LeFichierHTMLEstDansLeDossierDuProgrammeAuNomDeLaBase) {
  struct Cas {
    const char* Fichier;
    const char* Attendu;
  };
  // The path is the program folder, "Dossier_HTML/", the base's name and "/index.htm". Only the
  // last extension goes, so "Lycee.v2.kal" gives "Lycee.v2", and spaces left at the end of the
  // name are dropped. An empty file name leaves an empty folder name, hence the double slash.
  const Cas cas[] = {{"/srv/bases/Lycee.kal", "/opt/serveur/Dossier_HTML/Lycee/index.htm"},
                     {"/srv/bases/Lycee Nord  .kal", "/opt/serveur/Dossier_HTML/Lycee Nord/index.htm"},
                     {"/srv/bases/Lycee.v2.kal", "/opt/serveur/Dossier_HTML/Lycee.v2/index.htm"},
                     {"", "/opt/serveur/Dossier_HTML//index.htm"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Fichier);
    Detenu<TParametresConfiguration> config =
        NouveauDetenu<TParametresConfiguration>(TypePaysDistribution::FRANCE, QStringLiteral("/opt/serveur/"));
    Ptr<TPersistanceNommeeConfiguration> persistance = Nouveau<TPersistanceNommeeConfiguration>();
    persistance->Fichier = QString::fromUtf8(c.Fichier);
    // The persistence must be attached before the defaults are computed, as it supplies the file
    // name.
    config->SetPersistance(persistance.get());
    config->InitialiserValeursParDefaut();
    EXPECT_EQ(config->GetNomFichierHTML(), c.Attendu);
    // Locals are destroyed in reverse order, so persistance goes before config. Detaching it first
    // leaves config without a link to it.
    config->SetPersistance(nullptr);
  }
}

TEST(ParametresKS_Configuration, LesEnumerationsVontEnEntiersDe32BitsDansLImage) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresConfiguration& c = *cote.Configuration();
  // Replaces the computed path, so the image does not depend on the folders of the test side. The
  // length prefix counts UTF-8 bytes: one character here, written as length 2 and C3 A9.
  c.SetNomFichierHTML(QStringLiteral("é"));
  c.SetDeviseCoutHoraire(TypeDevise::DCH_FrancSuisse);
  c.SetGenreLibelleGrille(TypeGenreLibelleGrille::glg_Sequence);
  c.SetBaseConsultable(true);
  const QString image =
      "00 00 00 00 "              // four switches
      "00 00 00 00 "              // NomEtablissementSPR, empty
      "02 00 00 00 C3 A9 "        // NomFichierHTML "é"
      "01 00 00 "                 // GestionParEleves, GestionEffectif, ConserverTrace
      "05 00 00 00 "              // JoursConservationJournaux
      "03 00 00 00 2B 33 33 "     // "+33"
      "01 "                       // GestionDesStages
      "04 00 00 00 "              // DeviseCoutHoraire DCH_FrancSuisse
      "01 00 00 00 "              // GenreLibelleGrille glg_Sequence
      "88 13 00 00";              // 5000
  test::Banc<TBinaryFormatter> banc;
  // The full image leaves out OldEffectifDesCoursCalcule and BaseConsultable. The rollback image
  // below is the same bytes followed by those two switches.
  c.Serialiser(banc.formateur, TFSTout::Class());
  EXPECT_EQ(banc.Hexa(), image);
  test::Banc<TBinaryFormatter> rollback;
  TFSRollbackTransaction::Class().SerialiserObjet(c.AsIInterface(), rollback.formateur);
  EXPECT_EQ(rollback.Hexa(), image + " 01 01") << "OldEffectifDesCoursCalcule, BaseConsultable";

  // An enumeration is read as an Integer and keeps its low byte.
  QByteArray octets = QByteArray::fromHex(image.toLatin1());
  // The image ends with three 4-byte integers: currency, grid label, attachment size. The currency
  // therefore starts 12 bytes from the end, low byte first, and 02 01 00 00 reads as 0x0102, whose
  // low byte 2 is the value kept.
  octets[octets.size() - 12] = char(0x02);
  octets[octets.size() - 11] = char(0x01);  // 0x0102: DCH_LivreSterling
  Detenu<TParametresConfiguration> relu = NouveauDetenu<TParametresConfiguration>();
  ASSERT_TRUE(test::LireOctets(*relu, octets));
  EXPECT_EQ(relu->GetDeviseCoutHoraire(), TypeDevise::DCH_LivreSterling);
  EXPECT_EQ(relu->GetTailleMaximalePieceJointe(), 5000);

  // A writer that put the enumeration in one byte shifts whatever follows.
  QByteArray unOctet = QByteArray::fromHex(image.toLatin1());
  // Drops the three high bytes of the currency. The reader then takes 04 01 00 00 as the currency
  // and 00 88 13 00 as the grid label, and a single byte is left for the size.
  unOctet.remove(unOctet.size() - 11, 3);
  Detenu<TParametresConfiguration> decale = NouveauDetenu<TParametresConfiguration>();
  // Either outcome is accepted, a refused read or a wrong size; what must not happen is the size
  // still coming out as 5000.
  if (test::LireOctets(*decale, unOctet)) {
    EXPECT_NE(decale->GetTailleMaximalePieceJointe(), 5000);
  }
}

TEST(ParametresKS_Configuration, UnMPDeDeviseOctetParOctetEtRejoue) {
  CoteParametresKS serveur;
  serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  serveur.Configuration()->SetDeviseCoutHoraire(TypeDevise::DCH_FrancSuisse);
  ASSERT_EQ(serveur.persistanceConfiguration->Modifications.size(), 1u);
  // The command is built from the recorded modification, so the setter number, the argument name
  // and the value come from what the setter stored.
  Ptr<TCommandeModificationParametreBase> mp =
      serveur.Commande(serveur.persistanceConfiguration->Modifications[0], QStringLiteral("CFG"));
  const QByteArray attendu = QByteArray::fromHex(
      "02000000 4D50"                                                  // "MP"
      "09000000 504152414D42415345"                                    // "PARAMBASE"
      "03000000 434647"                                                // "CFG"
      "0C000000"                                                       // setter 12
      "01000000"                                                       // one parameter
      "12000000 41446576697365436F7574486F7261697265"                  // "ADeviseCoutHoraire"
      "11000000 54504152414D45545245494E5445474552"                    // "TPARAMETREINTEGER"
      "04000000");                                                     // DCH_FrancSuisse
  const TByteDynArray ecrits = serveur.Octets(mp.get());
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ecrits.data()), qsizetype(ecrits.size())).toHex(' ').toUpper(),
            attendu.toHex(' ').toUpper());

  CoteParametresKS client;
  client.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  // LireCommandes answers false when the command was accepted. The client starts from the euro
  // default, so the Swiss franc can only come from the replay.
  EXPECT_FALSE(client.lecteur->LireCommandes(ecrits));
  EXPECT_EQ(client.Configuration()->GetDeviseCoutHoraire(), TypeDevise::DCH_FrancSuisse);
  EXPECT_TRUE(client.evenements.Recus.isEmpty()) << "the currency has no event";
}

TEST(ParametresKS_Configuration, LaLigneSQLEcritLesTextesDesEnumerations) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresConfiguration& c = *cote.Configuration();
  c.SetDeviseCoutHoraire(TypeDevise::DCH_EuroEnLettres);
  c.SetGenreLibelleGrille(TypeGenreLibelleGrille::glg_Sequence);
  // The quote in the value checks the escaping: +4'1 has to come out as '+4''1'.
  c.SetIndicatifSMSDefaut(QStringLiteral("+4'1"));
  TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  ASSERT_TRUE(c.DeclarerStructureSQL({}, &table));
  EXPECT_EQ(table.NomTable(), "KAL_PARAM_BASES_CONFIG");
  EXPECT_EQ(c.NombreLignesSQL(), 1);
  TDictionnaireStructureChamp colonnes;
  QStringList noms;
  for (int32_t i = 0; i < table.NombreChamps(); ++i) {
    noms << table.GetChampDepuisIndex(i)->Nom();
    // The dictionary and the table refer to the same columns, which is why values filled through
    // colonnes are read back through table.
    colonnes.Add(table.GetChampDepuisIndex(i));
  }
  // The columns follow their own order, not that of the setters or of the image.
  // TailleMaximalePieceJointe has no column, while the two unrecorded switches have one.
  EXPECT_EQ(noms, (QStringList{"LIENSELONAUTRESCLASSES", "MODULESETCURSUSACTIVES", "SUIVIMODIFICATIONPAGEHTML",
                               "ACTIVATIONCFA", "NOMETABLISSEMENTSPR", "NOMFICHIERCOMPLETHTML", "CONSERVERTRACE",
                               "JOURSCONSERVATIONJOURNAUX", "OLDEFFECTIFDESCOURSCALCULE", "GESTIONPARELEVES",
                               "GESTIONEFFECTIFSAISI", "INDICATIFSMSDEFAUT", "BASECONSULTABLE", "GESTIONDESSTAGES",
                               "DEVISECOUTHORAIRE", "GENRELIBELLEGRILLE"}));
  // The set has a single row, numbered 1. Texts, enumerations and switches are written between
  // quotes, while a number such as 5 stands bare.
  c.RemplirValeursSQL(colonnes, 1);
  EXPECT_EQ(table.GetChampDepuisNom("DEVISECOUTHORAIRE")->GetValeur(), "'euro'");
  EXPECT_EQ(table.GetChampDepuisNom("GENRELIBELLEGRILLE")->GetValeur(), "'Séquence'");
  EXPECT_EQ(table.GetChampDepuisNom("INDICATIFSMSDEFAUT")->GetValeur(), "'+4''1'");
  EXPECT_EQ(table.GetChampDepuisNom("JOURSCONSERVATIONJOURNAUX")->GetValeur(), "5");
  EXPECT_EQ(table.GetChampDepuisNom("OLDEFFECTIFDESCOURSCALCULE")->GetValeur(), "'oui'");
  EXPECT_EQ(table.GetChampDepuisNom("NOMETABLISSEMENTSPR")->GetDeclaration(), "VARCHAR (255)");
}

}  // namespace
}  // namespace ks
