/*
 * Runs the saved formats through real files in a temporary folder and through bytes, then checks
 * what the product's option classes make of missing or out-of-range keys. A small import view, a
 * text source view and a mapping are filled, saved, and loaded into a second, fresh set. The two
 * sets share only the saved content, so equal values prove that the format carried them. Failed
 * loads are tried on a tree that already holds a key, to show that it survives.
 */
#include "importexport/product/FormatsImportExport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/options/Proprietes.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/product/RapportImport.h"
#include "importexport/product/SimulationImport.h"
#include "importexport/testing/ImportExportEssai.h"

namespace ks {
namespace formats_import_export_test {

using essai::TImportEssai;

// Import view with a single table and two fields, NOM and PRENOM, of which only NOM gets a display
// column. The journal is held by reference, so it must outlive the view.
class TViewImportFormats : public TViewImportBase {
  KS_CLASSE(TViewImportFormats, TViewImportBase)
 public:
  explicit TViewImportFormats(QStringList& AJournal) : TViewImportBase(nullptr), FJournal(AJournal) {}
  void DeclarerTables() override {
    TypeClasseImportExport classe = [this](TBaseXi* ABase) -> std::unique_ptr<TImportExport> {
      return CreerImportExport<TImportEssai>(ABase, FJournal, [](TImportEssai& AImport) {
        AImport.AjouterChamp(std::make_unique<TChampImportString>(QStringLiteral("NOM"), true));
        AImport.AjouterChamp(std::make_unique<TChampImportString>(QStringLiteral("PRENOM"), false));
      });
    };
    DeclarerTable("ELEVES", "Élèves", classe, std::vector<TypeViewImportExportChamp>{{"NOM", "Nom", 10}},
                  "eleves.csv");
  }

 private:
  QStringList& FJournal;
};

// A file that cannot be opened fails the test but still returns, with empty bytes: an ASSERT
// cannot be used in a function that returns a value.
QByteArray Lire(const QString& AChemin) {
  QFile fichier(AChemin);
  EXPECT_TRUE(fichier.open(QIODevice::ReadOnly));
  return fichier.readAll();
}

// A failed ASSERT leaves only this helper, not the calling test. The file is flushed and closed
// when the QFile goes out of scope, so a load that follows sees all the bytes.
void Ecrire(const QString& AChemin, const QByteArray& AOctets) {
  QFile fichier(AChemin);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(AOctets);
}

// The order of the members matters: the journal is built before the view that refers to it and
// destroyed after it.
struct Formats : ::testing::Test {
  QTemporaryDir dossier;
  QStringList journal;
  std::unique_ptr<TViewImportFormats> base = CreerViewBase<TViewImportFormats>(journal);
  TViewImportSimulation source{TypeSourceImport::tsiTexteAvecSeparateur};
  TCorrespondanceImport correspondance{true};

  // The tests use Table() and ViewTable() at once, so the only table, index 0, is made current
  // here.
  Formats() { base->SetTableActive(0); }
  QString Chemin(const char* ANom) const { return dossier.filePath(QString::fromUtf8(ANom)); }
};

TEST_F(Formats, AnImportFormatSavedIsReadBackWholeAndByteForByte) {
  source.GetViewSourceTxt()->SetSeparateur(u';');
  source.GetViewSourceTxt()->SetAvecEntete(false);
  correspondance.Associer(QStringLiteral("Nom de famille"), base->Table()->ChercherChampParNomRef("NOM"));
  base->ViewTable()->SetNomFichier(QStringLiteral("/donnees/eleves.csv"));
  TImportExportSauvegardeFormat format;
  ASSERT_TRUE(format.EcrireLesParametresDImport(Chemin("format.xml"), base.get(), &correspondance, &source));
  // The second save goes through the same format object, whose tree is already filled by the
  // first. Anything left over or added twice would show as a difference between the two files.
  ASSERT_TRUE(format.EcrireLesParametresDImport(Chemin("encore.xml"), base.get(), &correspondance, &source));

  const QByteArray octets = Lire(Chemin("format.xml"));
  EXPECT_TRUE(octets.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")) << octets.constData();
  EXPECT_TRUE(octets.contains("<IMPORT>"));
  EXPECT_TRUE(octets.contains("<Integer nom=\"SEPARATEUR\" val=\"59\"/>"));
  EXPECT_TRUE(octets.contains("<Boolean nom=\"AVECENTETE\" val=\"0\"/>"));
  EXPECT_TRUE(octets.contains("<Boolean nom=\"MASQUERIGNORE\" val=\"0\"/>"));
  // Saving twice keeps one GENERAL group.
  EXPECT_EQ(Lire(Chemin("encore.xml")), octets);
  EXPECT_EQ(octets.count("nom=\"GENERAL\""), 1);

  // Everything is built anew for the reading, so no value set above can be mistaken for one that
  // was read.
  QStringList journalRelu;
  auto baseRelue = CreerViewBase<TViewImportFormats>(journalRelu);
  baseRelue->SetTableActive(0);
  TViewImportSimulation sourceRelue(TypeSourceImport::tsiTexteAvecSeparateur);
  TCorrespondanceImport relue(true);
  TImportExportSauvegardeFormat lu;
  // A nil status means that the file was loaded, hence EXPECT_FALSE.
  EXPECT_FALSE(lu.LireLesParametresDImport(Chemin("format.xml"), baseRelue.get(), false, &relue, &sourceRelue));
  EXPECT_EQ(sourceRelue.GetViewSourceTxt()->Separateur(), u';');
  EXPECT_FALSE(sourceRelue.GetViewSourceTxt()->AvecEntete());
  EXPECT_EQ(baseRelue->ViewTable()->NomFichier(), "/donnees/eleves.csv");
  ASSERT_EQ(relue.NbEntrees(), 1);
  // The field found must be the one of the new view, not of the view that saved: the file holds a
  // name, which is resolved against the table being loaded.
  EXPECT_EQ(relue.GetAssocie(QStringLiteral("Nom de famille")), baseRelue->Table()->ChercherChampParNomRef("NOM"));

  // Written again from what was read: the same bytes.
  EXPECT_EQ(lu.RecupereLesParametresDImport(baseRelue.get(), &sourceRelue, &relue), octets);
  // The bytes form reads the same.
  TImportExportSauvegardeFormat depuisOctets;
  TCorrespondanceImport relueOctets(true);
  depuisOctets.LireLesParametresDImport(octets, baseRelue.get(), &relueOctets, &sourceRelue);
  EXPECT_EQ(relueOctets.NbEntrees(), 1);
}

// A wrong root gives no status at all, while the three other cases give one; in all four the tree
// must keep what it had and gain nothing.
TEST_F(Formats, AFileThatCannotServeLeavesTheTreeAsItWas) {
  Ecrire(Chemin("export.xml"), "<?xml version=\"1.0\"?><EXPORT><Integer nom=\"X\" val=\"1\"/></EXPORT>");
  Ecrire(Chemin("casse.xml"), "<?xml version=\"1.0\"?>\n<IMPORT>\n<Integer nom=\"X\" val=\"1\">\n</IMPORT>");
  // A valid element comes before the unknown one, so the check on "A" below proves that a refused
  // document is not kept in part.
  Ecrire(Chemin("inconnu.xml"), "<?xml version=\"1.0\"?><IMPORT><Integer nom=\"A\" val=\"1\"/><Truc/></IMPORT>");
  struct TCas {
    const char* Fichier;
    bool Statut;
    const char* Message;
  };
  const TCas cas[] = {
      {"export.xml", false, ""},
      {"absent.xml", true, "n'existe pas ou ne se trouve pas dans ce répertoire."},
      {"casse.xml", true, "à la ligne 4"},
      {"inconnu.xml", true, "Tag de type inconnu"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Fichier);
    TImportExportSauvegardeFormat format;
    // 44 is the code of the comma, which the source view must show after each failed load.
    format.Proprietes().Affecter(QStringLiteral("GENERAL.SEPARATEUR"), TypeValeurProp(int32_t(44)));
    Ptr<TErreurStatut> statut =
        format.LireLesParametresDImport(Chemin(c.Fichier), nullptr, true, nullptr, &source);
    EXPECT_EQ(bool(statut), c.Statut);
    if (statut) {
      EXPECT_EQ(statut->Statut(), TErreurStatut::StatutFichierIndisponible);
      EXPECT_TRUE(statut->GetMessage().contains(QString::fromUtf8(c.Message))) << statut->GetMessage().toStdString();
    }
    EXPECT_FALSE(format.Proprietes().ProprieteExiste(QStringLiteral("X")));
    EXPECT_FALSE(format.Proprietes().ProprieteExiste(QStringLiteral("A")));
    // The source view read the GENERAL group the tree already held.
    EXPECT_EQ(source.GetViewSourceTxt()->Separateur(), u',');
  }
}

TEST_F(Formats, AFormatHoldingAPasswordIsTheOwnersOnly) {
  TImportExportSauvegardeFormat format;
  format.Proprietes().Affecter(QStringLiteral("TABLE.X"), TypeValeurProp(int32_t(1)));
  ASSERT_TRUE(format.EcrireLesParametresDImport(Chemin("sans.xml"), nullptr, nullptr, nullptr));
  // This holds only where the process's umask lets others read new files.
  EXPECT_NE(QFile::permissions(Chemin("sans.xml")) & QFileDevice::ReadOther, 0);

  // Stands in for a source with a password by writing the "PWD" key itself, into the group that
  // the format hands to the view.
  class TSourceAvecMotDePasse : public TViewImportSimulation {
   public:
    TSourceAvecMotDePasse() : TViewImportSimulation(TypeSourceImport::tsiLDAP) {}
    void EcrireOptions(TProprietes& AProprietes) const override {
      AProprietes.Affecter(QStringLiteral("PWD"), TypeValeurProp(QStringLiteral("0A1B")));
    }
  } avecMotDePasse;
  ASSERT_TRUE(format.EcrireLesParametresDImport(Chemin("avec.xml"), nullptr, nullptr, &avecMotDePasse));
  // Qt reports the rights of the owner and those of the current user separately, so both pairs are
  // expected. The strict equality also proves that group and others have none.
  EXPECT_EQ(QFile::permissions(Chemin("avec.xml")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST(OptionsFormat, TheProductOptionsTakeTheirDefaults) {
  TOptionsFormatImportKS import;
  EXPECT_EQ(import.SeparateurListe(), u',');
  TProprietes proprietes;
  // 7 and -1 lie outside their enumerations and must fall back to the defaults, while 2 is the
  // last valid creation mode and 59 is the semicolon. The list option is set to another value
  // before reading, so the default seen afterwards comes from the reading.
  proprietes.Affecter(QStringLiteral("MODEDEPLOIEMENTLISTE"), TypeValeurProp(int32_t(7)));
  proprietes.Affecter(QStringLiteral("MODECREATIONIMPORT"), TypeValeurProp(int32_t(2)));
  proprietes.Affecter(QStringLiteral("FORMATCIBLE"), TypeValeurProp(int32_t(-1)));
  proprietes.Affecter(QStringLiteral("SEPARATEURLISTE"), TypeValeurProp(int32_t(59)));
  import.SetOptionListe(TypeFormatExportListe::tfelEnListe);
  import.LireOptions(proprietes);
  EXPECT_EQ(import.OptionListe(), TypeFormatExportListe::tfelValeurUnique);
  EXPECT_EQ(import.ModeCreationImport(), TypeModeCreationImport::mciRemplacementTotal);
  EXPECT_EQ(import.TypeFormat(), TypeFormatImportExport::ieFormatString);
  EXPECT_EQ(import.SeparateurListe(), u';');

  TOptionsFormatExportKS export_;
  // A new object and an empty format differ on purpose here: the constructor chooses the list,
  // reading without the key gives the single value.
  EXPECT_EQ(export_.OptionListe(), TypeFormatExportListe::tfelEnListe);
  TProprietes vide;
  export_.LireOptions(vide);
  EXPECT_EQ(export_.OptionListe(), TypeFormatExportListe::tfelValeurUnique);
  EXPECT_TRUE(export_.UniquementPromotion);
  EXPECT_EQ(export_.DureeSequenceEnMn, 60);

  // Both values differ from their defaults (true and 60), so reading them back cannot succeed by
  // chance.
  export_.AvecCumul = false;
  export_.DureeSequenceEnMn = 55;
  TProprietes ecrit;
  export_.EcrireOptions(ecrit);
  TOptionsFormatExportKS relu;
  relu.LireOptions(ecrit);
  EXPECT_FALSE(relu.AvecCumul);
  EXPECT_EQ(relu.DureeSequenceEnMn, 55);
  EXPECT_TRUE(ecrit.Get(QStringLiteral("PROFPERSOACEVNOM"), false));
}

}  // namespace formats_import_export_test
}  // namespace ks
