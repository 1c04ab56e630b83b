// The curricula and modules table exported and imported on planning bases
// with their real services.
#include "importexport/tables/CursusEtModules.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "importexport/tables/ReferencesImport.h"
#include "importexport/testing/BaseFichierImportEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_Cursus.h"
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_Module.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {
namespace cursus_modules_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportCursusEtModules>;
using Import = essai::TImportTableEssai<TImportCursusEtModules>;
using GA = TypeGenreApport;
using NA = TypeNatureApport;

// Curricula, modules and their subjects made through the services.
struct TCursusEssai {
  // Held by reference, so the planning base must be built before this helper and outlive it.
  TPlanningImportEssai& P;
  // The service hands the new number back through its last argument; it starts at 0, the value the
  // tables use for none.
  uint32_t Cursus(const QString& ALibelle, const QString& ACode) {
    uint32_t n = 0;
    P.Service<IServiceCursus>()->Creer(ALibelle, ACode, n);
    return n;
  }
  uint32_t Module(const QString& ALibelle, const QString& ACode, std::initializer_list<uint32_t> ACursus = {}) {
    uint32_t n = 0, lien = 0;
    P.Service<IServiceModule>()->CreerAvecCode(ALibelle, ACode, n);
    // The link's number is required by the call but not used; the module is linked to the
    // curricula in the order given.
    for (const uint32_t c : ACursus) P.Service<IServiceCursus>()->AjouterModule(c, n, lien);
    return n;
  }
  uint32_t Libelle(const QString& ALibelle) {
    uint32_t n = 0;
    P.Service<IServiceMatiereCursus>()->CreerLibelle(ALibelle, n);
    return n;
  }
  uint32_t Apport(uint32_t AMatiere, GA AGenre, uint32_t AElement, uint32_t ALibelle = 0) {
    uint32_t n = 0;
    // The nature follows from the label: a contribution given one is optional, any other
    // compulsory, so a test cannot build a labelled compulsory subject by mistake.
    P.Service<IServiceMatiereCursus>()->CreerPourLElementDuGenre(AMatiere, AGenre, AElement,
                                                                ALibelle ? NA::NA_AuChoix : NA::NA_Obligatoire, ALibelle, n);
    return n;
  }
  void Volume(uint32_t AApport, uint32_t AType, int32_t AMinutes) {
    // The volume is in minutes: 120 is exported as 2h00 and 90 as 1h30.
    uint32_t n = 0;
    P.Service<IServiceMatiereCursus>()->ModifierQuotite(AApport, AType, AMinutes, n);
  }
  uint32_t Type(const QString& ANom) {
    bool cree = false;
    // Whether the type was found or created does not matter here, so the flag is dropped.
    return ChercherOuCreerTypologieCours(P.B, ANom, cree);
  }
};

// The order fixes the position of each cell in the expected rows. After the first column it runs
// parallel to cCheminsImport, which lets an exported row be imported once its number is cut off.
const QStringList cColonnes{"NUMERO", "CURCODE", "CURNOM", "MODCODE", "MODNOM",
                            "NATURE", "MATIERE~NOM_MAT", "TYPE_CM", "TYPE_TDX"};

// Two curricula sharing a module, a module with a label of optional
// subjects, a curriculum and a module without anything.
struct TArbre {
  // Members are initialised in declaration order and each depends on earlier ones: C refers to P,
  // and the modules need the numbers of Licence and Master. Moving a line up would use a value not
  // yet set.
  TPlanningImportEssai P;
  TCursusEssai C{P};
  uint32_t CM = C.Type(QStringLiteral("CM"));
  // The tilde in the name exercises its removal from the column key.
  uint32_t TD = C.Type(QStringLiteral("TD~X"));
  uint32_t Maths = P.Matiere(QStringLiteral("Maths"));
  uint32_t Physique = P.Matiere(QStringLiteral("Physique"));
  uint32_t Chimie = P.Matiere(QStringLiteral("Chimie"));
  uint32_t Licence = C.Cursus(QStringLiteral("Licence"), QStringLiteral("L"));
  uint32_t Master = C.Cursus(QStringLiteral("Master"), QStringLiteral("M"));
  uint32_t Vide = C.Cursus(QStringLiteral("Passerelle"), QStringLiteral("P"));
  uint32_t Algebre = C.Module(QStringLiteral("Algèbre"), QStringLiteral("AL"), {Licence, Master});
  uint32_t Analyse = C.Module(QStringLiteral("Analyse"), QStringLiteral("AN"), {Licence});
  uint32_t Libre = C.Module(QStringLiteral("Libre"), QStringLiteral("LI"));
  TArbre() {
    C.Volume(C.Apport(Maths, GA::ApportModule, Algebre), CM, 120);
    const uint32_t option = C.Libelle(QStringLiteral("Option sciences"));
    // Maths is compulsory and comes before the labelled subjects, so the label line has to appear
    // in the middle of the module and not at its head.
    C.Volume(C.Apport(Maths, GA::ApportModule, Analyse), TD, 60);
    C.Volume(C.Apport(Physique, GA::ApportModule, Analyse, option), CM, 90);
    // No volume is given to Chimie, which covers a contribution whose type columns stay at 0h00.
    C.Apport(Chimie, GA::ApportModule, Analyse, option);
  }
};

TEST(CursusEtModules, VueAvecLesColonnesDesTypes) {
  TArbre a;
  const auto vue = VueChampsCursusEtModules(&a.P.B, false);
  QStringList cles;
  for (const auto& v : vue) cles.append(v.NomRef);
  EXPECT_TRUE(cles.contains(QStringLiteral("TYPE_CM")));
  EXPECT_TRUE(cles.contains(QStringLiteral("TYPE_TDX")));
  // The default type exists in the base but must give no column.
  EXPECT_FALSE(cles.contains(QStringLiteral("TYPE_") + TXiTypologieCours::NomAucun()));
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° d'enregistrement"));
  const auto import = VueChampsCursusEtModules(&a.P.B, true);
  // Asking for the import's view must bring the subject's sub-columns with the "_MAT" suffix.
  EXPECT_TRUE(std::any_of(import.begin(), import.end(),
                          [](const TypeViewImportExportChamp& v) { return v.NomRef == QStringLiteral("Libelle_MAT"); }));
}

// The planned lines and their numbers: a module of two curricula under each,
// one label line before the first labelled subject, a curriculum without
// anything on a line of its own, a module without subjects alone at the end.
TEST(CursusEtModules, ExportDeLArbre) {
  TArbre a;
  const auto lignes = Export(a.P.B, cColonnes).Lignes();
  // Algèbre appears as 1.1.1 and 2.1.1 because two curricula hold it. In Analyse the label line
  // takes number 1.2.2 and so shifts Physique and Chimie to 3 and 4. Libre has no curriculum, a
  // change from Passerelle, hence 4.1.1.
  const std::vector<QStringList> attendu{
      {"1.1.1", "L", "Licence", "AL", "Algèbre", "Obligatoire", "Maths", "2h00", "0h00"},
      {"1.2.1", "L", "Licence", "AN", "Analyse", "Obligatoire", "Maths", "0h00", "1h00"},
      {"1.2.2", "L", "Licence", "AN", "Analyse", "Obligatoire à choix", "Option sciences", "0h00", "0h00"},
      {"1.2.3", "L", "Licence", "AN", "Analyse", "AuChoix", "Physique", "1h30", "0h00"},
      {"1.2.4", "L", "Licence", "AN", "Analyse", "AuChoix", "Chimie", "0h00", "0h00"},
      {"2.1.1", "M", "Master", "AL", "Algèbre", "Obligatoire", "Maths", "2h00", "0h00"},
      {"3.1.1", "P", "Passerelle", "", "", "", "", "0h00", "0h00"},
      {"4.1.1", "", "", "LI", "Libre", "", "", "0h00", "0h00"},
  };
  EXPECT_EQ(lignes, attendu);
}

// Same cells as cColonnes without the number, which the import has no field for. The subject is
// reached by its label below NomUid_MAT.
const QStringList cCheminsImport{"ROOT~CURSUS~CURCODE", "ROOT~CURSUS~CURNOM", "ROOT~MODULE~MODCODE",
                                 "ROOT~MODULE~MODNOM",  "NATURE",             "MATIERE~NomUid_MAT~Libelle_MAT",
                                 "TYPE_CM",             "TYPE_TDX"};

// A label line then optional subjects that take it; an empty type cell
// leaves the volume; the column of a type deleted meanwhile is skipped.
TEST(CursusEtModules, ImportDesLibellesEtDesVolumes) {
  TPlanningImportEssai p;
  TCursusEssai c{p};
  const uint32_t cm = c.Type(QStringLiteral("CM"));
  const uint32_t td = c.Type(QStringLiteral("TD~X"));
  const uint32_t tp = c.Type(QStringLiteral("TP"));
  // Counted before the import, so the check does not depend on subjects the base may already hold.
  const int32_t matieres = TPlanningImportEssai::Nombre(p.B.XiMatiere());
  Import i(p.B);
  // The rows cover the label line, both spellings of the optional nature, and a compulsory subject
  // after the label, which must not take it. The result is the number of accepted lines, the label
  // line included.
  EXPECT_EQ(i.Importer(cCheminsImport, {{"L", "Licence", "AN", "Analyse", "Obligatoire à choix", "Option", "", ""},
                                        {"L", "Licence", "AN", "Analyse", "Au choix", "Physique", "2h", "1h"},
                                        {"L", "Licence", "AN", "Analyse", "AuChoix", "Chimie", "", ""},
                                        {"L", "Licence", "AN", "Analyse", "Obligatoire", "Maths", "3h", ""}}),
            4);
  EXPECT_EQ(TPlanningImportEssai::Nombre(p.B.XiMatiere()), matieres + 3);  // no subject "Option"
  const uint32_t cursus = ChercherCursus(p.B, QStringLiteral("Licence"), QStringLiteral("L"), false);
  bool cree = false;
  // The import must already have made this module: the call searches by the same name and code,
  // and the assertion below fails if it had to create one.
  const uint32_t module = ChercherOuCreerModule(p.B, QStringLiteral("Analyse"), QStringLiteral("AN"), cree);
  ASSERT_FALSE(cree);
  EXPECT_EQ(p.B.XiRelationCursusModule()->NumerosModulesDuCursus(cursus), (TCardinalDynArray{module}));
  TXiMatiereCursus& apports = *p.B.XiMatiereCursus();
  const TCardinalDynArray siens = apports.IdentsParElementEtGenreApport(module, GA::ApportModule);
  // Four lines give three contributions, since the label line makes none.
  ASSERT_EQ(siens.size(), 3u);
  uint32_t libelle = 0, physique = 0;
  // Subjects are told apart by name, so the checks do not rely on the order of the contributions.
  for (const uint32_t n : siens) {
    const TypeMatiereCursus m = apports.Lire(n);
    const QString nom = p.B.XiMatiere()->Lire(m.NumeroMatiere).Libelle;
    if (nom == QStringLiteral("Maths")) {
      EXPECT_EQ(m.Nature, NA::NA_Obligatoire);
      EXPECT_EQ(m.NumeroLibelle, 0u);
    } else {
      EXPECT_EQ(m.Nature, NA::NA_AuChoix) << nom.toStdString();
      EXPECT_NE(m.NumeroLibelle, 0u);
      // The second optional subject met must carry the same label as the first, which shows that
      // one label line serves several lines.
      if (libelle) EXPECT_EQ(m.NumeroLibelle, libelle);
      libelle = m.NumeroLibelle;
      if (nom == QStringLiteral("Physique")) physique = n;
    }
  }
  EXPECT_EQ(p.B.XiLibelleMatiereCursus()->Lire(libelle).Libelle, QStringLiteral("Option"));
  TXiApportCursus& volumes = *p.B.XiApportCursus();
  ASSERT_NE(physique, 0u);
  // Gives -1 when no volume is recorded, to keep that case distinct from any stored duration.
  const auto volume = [&](uint32_t AType) {
    const uint32_t v = volumes.IdentParMatiereCursusEtType(physique, AType);
    return v ? volumes.Lire(v).QuotiteMatiere : -1;
  };
  // "2h" and "1h" are stored as 120 and 60 minutes.
  EXPECT_EQ(volume(cm), 120);
  EXPECT_EQ(volume(td), 60);

  // The columns are declared; the type TP goes; an empty CM cell keeps 2 h.
  Import j(p.B);
  // The type is deleted after the import object is made, so its column is still declared while the
  // type is gone.
  p.Service<IServiceTypologieCours>()->Supprimer(tp);
  QStringList chemins = cCheminsImport;
  chemins.append(QStringLiteral("TYPE_TP"));
  // The line is accepted although its "5h" has nowhere to go; the empty cells for CM and TD must
  // not reset anything.
  EXPECT_EQ(j.Importer(chemins, {{"L", "Licence", "AN", "Analyse", "Au choix", "Physique", "", "", "5h"}}), 1);
  EXPECT_EQ(volume(cm), 120);
  EXPECT_EQ(volume(tp), -1);
  // The raw name is not a valid path, as the field is declared under "TYPE_TDX".
  EXPECT_EQ(j.Import->ChercherChampParPath(QStringLiteral("TYPE_TD~X")), nullptr);

  // A simulation makes nothing.
  Import s(p.B);
  // Set before the import runs, since the flag is tested on each line.
  s.Import->SetEnSimulation(true);
  EXPECT_EQ(s.Importer(cCheminsImport, {{"N", "Nouveau", "", "", "", "Histoire", "", ""}}), 1);
  // The line counted as accepted above, yet its curriculum must not exist.
  EXPECT_EQ(ChercherCursus(p.B, QStringLiteral("Nouveau"), QStringLiteral("N"), false), 0u);
}

// The tree exported, read into a base holding only the same course types,
// exported again: the same lines.
TEST(CursusEtModules, AllerRetourDansUneBaseNeuve) {
  TArbre a;
  const auto lignes = Export(a.P.B, cColonnes).Lignes();
  TPlanningImportEssai cible;
  TCursusEssai c{cible};
  // The types come before the import object because the import takes its volume columns from the
  // base and creates no course type itself.
  c.Type(QStringLiteral("CM"));
  c.Type(QStringLiteral("TD~X"));
  std::vector<QStringList> tuples;
  // Drops the number, which the second export works out again; comparing full rows therefore also
  // checks the order of the rebuilt tree.
  for (const QStringList& l : lignes) tuples.push_back(l.mid(1));
  Import i(cible.B);
  EXPECT_EQ(i.Importer(cCheminsImport, tuples), int32_t(tuples.size()));
  EXPECT_EQ(Export(cible.B, cColonnes).Lignes(), lignes);
}

// The same file read into a new base file, saved as the server saves it and
// opened again as the server opens it: the tree is there.
TEST(CursusEtModules, AllerRetourParUnFichierDeBase) {
  TArbre a;
  const auto lignes = Export(a.P.B, cColonnes).Lignes();
  std::vector<QStringList> tuples;
  for (const QStringList& l : lignes) tuples.push_back(l.mid(1));
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("Cursus.kal"));
  {
    // The inner block ends the import and closes this base before the file is read again, so the
    // final export can draw on nothing but what was saved.
    essai::TBaseFichierImportEssai fichier(chemin);
    fichier.Creer();
    bool cree = false;
    // As in the previous test, the types must be there before the import declares its columns.
    ChercherOuCreerTypologieCours(fichier.Base(), QStringLiteral("CM"), cree);
    ChercherOuCreerTypologieCours(fichier.Base(), QStringLiteral("TD~X"), cree);
    Import i(fichier.Base());
    EXPECT_EQ(i.Importer(cCheminsImport, tuples), int32_t(tuples.size()));
    ASSERT_EQ(fichier.Enregistrer(), QString());
  }
  essai::TStandNetBaseKS relu;
  ASSERT_EQ(essai::TBaseFichierImportEssai::Relire(chemin, relu), QString());
  // Compares with the rows of the source tree, so a loss in either the import or the saved file
  // would show.
  EXPECT_EQ(Export(*relu.Base, cColonnes).Lignes(), lignes);
}

}  // namespace cursus_modules_test
}  // namespace ks
