/*
 * Exercises the views that stand between a user's choices and an import or export: the fields
 * offered, the fields chosen and their order, the settings written to a TProprietes tree and read
 * back, and a source's columns and a target's format. One small export class and the cChamps table
 * feed the table-view and export tests, so the positions expected there derive from that table.
 * Each test keeps its views from step to step: a position used late depends on the swaps and
 * choices made before it. File names here are plain strings, stored and compared.
 */
#include "importexport/engine/ViewsImportExport.h"

#include <gtest/gtest.h>

#include "core/objects/ChainesRessources.h"
#include "core/options/Proprietes.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"

namespace ks {

// The macro yields the ViewsImportExportEssai_RS_ names whose addresses are taken below:
// Identifiant serves as the category of NUMERO, DateNaissance as the label of a field added later.
KS_CHAINE_RESSOURCE(ViewsImportExportEssai, Identifiant, "Identifiant")
KS_CHAINE_RESSOURCE(ViewsImportExportEssai, DateNaissance, "Date de naissance")

namespace views_import_export_test {

using essai::ChampExport;
using essai::ChampImport;
using essai::GroupeExport;
using essai::TExportEssai;
using essai::TImportEssai;

// Students: a number, names, a date of birth, and their teacher (a name, a
// mail, an address of one town).
class TExportEleves : public TExport {
  KS_CLASSE(TExportEleves, TExport)
 public:
  explicit TExportEleves(TBaseXi* ABase) : TExport(ABase) {}
  // NUMERO is still offered and can be chosen by hand; it is only left out of the default choice.
  // That is why the default counts below are 6 when 7 fields are offered.
  QStringList ChampsANePasSelectionnerAutomatiquement() const override { return {"NUMERO"}; }

 protected:
  void DeclarerChamps() override {
    for (const char* nom : {"NUMERO", "NOM", "PRENOM", "NAISSANCE"}) AjouterChamp(ChampExport(nom, nom));
    // Two levels of nesting, so that paths of one, two and three names all occur: NOM, PROF~MAIL,
    // PROF~ADRESSE~VILLE.
    AjouterChamp(GroupeExport("PROF", "Enseignant", ChampExport("PROFNOM", "Nom"), ChampExport("MAIL", "Courriel"),
                              GroupeExport("ADRESSE", "Adresse", ChampExport("VILLE", "Ville"))));
  }
  void InitialiserExport(TCibleExport&) override {}
  // No tuple is ever produced: the tests look at fields and settings, not at exported data.
  bool ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) override { return false; }
};

// Of these ten rows seven are offered: NAISSANCE and PROF have width 0, and ABSENT is not declared
// by TExportEleves. The positions used below are therefore 0 NUMERO, 1 NOM, 2 PRENOM, 3 PROFNOM, 4
// MAIL, 5 ADRESSE, 6 VILLE. ADRESSE is a composite and is offered all the same, because it has a
// width.
const std::vector<TypeViewImportExportChamp> cChamps = {
    {"NUMERO", "Numéro", 8},   {"NOM", "Nom", 20},       {"PRENOM", "Prénom", 15},
    {"NAISSANCE", "Né le", 0},  // no width: not offered in this form
    {"PROF", "Enseignant", 0}, {"PROFNOM", "Nom", 20},   {"MAIL", "Courriel", 30},
    {"ADRESSE", "Adresse", 5}, {"VILLE", "Ville", 12},  {"ABSENT", "Absent", 3}};
// NUMERO lies under no composite, so its category can come only from this list.
const std::vector<TypeViewImportExportChampCategorie> cCategories = {{"NUMERO", &ViewsImportExportEssai_RS_Identifiant}};

// Two tables over the same export class, one with fields and one with none, so that only the
// reference name tells their settings apart.
class TViewExportEssai : public TViewExportBase {
  KS_CLASSE(TViewExportEssai, TViewExportBase)
 public:
  using TViewExportBase::TViewExportBase;
  // The order of the declarations fixes the positions: ELEVES is table 0, VIDE is table 1.
  void DeclarerTables() override {
    DeclarerTable("ELEVES", "Élèves", ClasseImportExport<TExportEleves>(), cChamps, cCategories, "eleves.txt");
    DeclarerTable("VIDE", "Vide", ClasseImportExport<TExportEleves>(), std::vector<TypeViewImportExportPRS>{},
                  "vide.txt");
  }
};

QStringList Offerts(const TViewImportExportTable& AVue) { return AVue.ListeChamps(); }
// Walks the export positions rather than the offered ones, so that a comparison checks the order
// of the choice as well as its content.
QStringList Choisis(const TViewImportExportTable& AVue) {
  QStringList choisis;
  for (int32_t i = 0; i < AVue.GetNombreChampsAExporter(); ++i) choisis.append(AVue.GetNomChampParPositionExport(i));
  return choisis;
}

TEST(ViewImportExportTable, ChampsOffertsEtCategories) {
  TViewImportExportTable vue(nullptr, "Élèves", ClasseImportExport<TExportEleves>(), cChamps, cCategories);
  // The composites' display names are the categories of the fields below them.
  EXPECT_EQ(Offerts(vue), (QStringList{"NUMERO", "NOM", "PRENOM", "PROF~PROFNOM", "PROF~MAIL", "PROF~ADRESSE",
                                       "PROF~ADRESSE~VILLE"}));
  // The flag asks for the categories in front of the label, joined by " - "; without it the label
  // stands alone.
  EXPECT_EQ(vue.GetLibelleChampParPosition(3, true), QStringLiteral("Enseignant - Nom"));
  EXPECT_EQ(vue.GetLibelleChampParPosition(3, false), QStringLiteral("Nom"));
  EXPECT_EQ(vue.GetLibelleChampParNom("PROF~ADRESSE~VILLE", true), QStringLiteral("Enseignant - Adresse - Ville"));
  EXPECT_EQ(vue.GetLibelleChampParNom("PROF~ADRESSE", true), QStringLiteral("Enseignant - Adresse"));
  EXPECT_EQ(vue.GetLibelleChampParPosition(0, true), QStringLiteral("Identifiant - Numéro"));
  // Categories run from the outermost composite inwards; the field's own label is not among them.
  EXPECT_EQ(vue.GetCategoriesChampParPosition(6).Items(), (QStringList{"Enseignant", "Adresse"}));
  // Out of range and fields not offered.
  EXPECT_EQ(vue.GetNomChampParPosition(7), QString());
  EXPECT_EQ(vue.GetLibelleChampParPosition(-1, true), QString());
  EXPECT_EQ(vue.GetLibelleChampParNom("NAISSANCE", false), QString());
  // The answer is -1 whatever the letter case, since NAISSANCE has no width in cChamps and is not
  // offered yet.
  EXPECT_EQ(vue.GetPositionChampParNom("naissance"), -1);
  EXPECT_EQ(vue.GetCategoriesChampParPosition(9).Count(), 0);

  // The resource form offers the field whatever its width; a field offered
  // already is not offered twice.
  vue.AjouterChamps(std::vector<TypeViewImportExportPRS>{{"NAISSANCE", &ViewsImportExportEssai_RS_DateNaissance, 0},
                                                         {"NOM", nullptr, 4}});
  // Seven fields plus NAISSANCE; the second NOM adds nothing.
  EXPECT_EQ(vue.GetNombreChamps(), 8);
  // A field without category gives its bare label even when categories are asked for.
  EXPECT_EQ(vue.GetLibelleChampParNom("NAISSANCE", true), QStringLiteral("Date de naissance"));
  // All eight are chosen first, so that the removal has to drop fields from the export order too,
  // not only from the offered list.
  vue.SetChoixTous(true);
  // Takes away positions 7 and 6, NAISSANCE and PROF~ADRESSE~VILLE, leaving six offered and six
  // chosen.
  vue.SupprimerLesDerniersChamps(2);
  EXPECT_EQ(vue.GetNombreChamps(), 6);
  EXPECT_EQ(vue.GetPositionExportParNom("NAISSANCE"), -1);
  EXPECT_EQ(vue.GetNombreChampsAExporter(), 6);
}

TEST(ViewImportExportTable, ChoixEtOrdreDExport) {
  TViewImportExportTable vue(nullptr, "Élèves", ClasseImportExport<TExportEleves>(), cChamps, {});
  // Fields 3 then 1 give 1, 3; then 2 gives 1, 2, 3.
  vue.SetExportChampParPosition(2);
  vue.SetExportChampParPosition(0);
  EXPECT_EQ(Choisis(vue), (QStringList{"NUMERO", "PRENOM"}));
  vue.SetExportChampParNom("NOM");
  vue.SetExportChampParNom("NOM");  // chosen already
  // A position beyond the offered fields changes nothing.
  vue.SetExportChampParPosition(99);
  EXPECT_EQ(Choisis(vue), (QStringList{"NUMERO", "NOM", "PRENOM"}));
  // VILLE has the highest offered position, so it lands at the end of the export order.
  vue.SetExportChampParPosition(6);
  EXPECT_EQ(Choisis(vue), (QStringList{"NUMERO", "NOM", "PRENOM", "PROF~ADRESSE~VILLE"}));

  // Two chosen fields swapped swap in the export order too; one not chosen does not.
  vue.Exchange(0, 2);
  EXPECT_EQ(Offerts(vue).mid(0, 3), (QStringList{"PRENOM", "NOM", "NUMERO"}));
  EXPECT_EQ(Choisis(vue), (QStringList{"PRENOM", "NOM", "NUMERO", "PROF~ADRESSE~VILLE"}));
  // PRENOM is chosen and PROF~MAIL is not: they change places among the offered fields, but the
  // export order keeps PRENOM first.
  vue.Exchange(0, 4);
  EXPECT_EQ(Choisis(vue), (QStringList{"PRENOM", "NOM", "NUMERO", "PROF~ADRESSE~VILLE"}));
  // Undoes the previous swap, so that the moves below start from PRENOM, NOM, NUMERO.
  vue.Exchange(4, 0);
  // Position 7 is one past the last field; the call is ignored.
  vue.Exchange(0, 7);

  // Moving in the export order moves among the offered fields as well.
  vue.ExchangeExport(3, 0);
  // This is a move, not a swap: VILLE goes from 3 to 0 and the three others shift by one. A swap
  // would have given VILLE, NOM, NUMERO, PRENOM.
  EXPECT_EQ(Choisis(vue), (QStringList{"PROF~ADRESSE~VILLE", "PRENOM", "NOM", "NUMERO"}));
  EXPECT_EQ(Offerts(vue), (QStringList{"PROF~ADRESSE~VILLE", "PRENOM", "NOM", "NUMERO", "PROF~PROFNOM", "PROF~MAIL",
                                       "PROF~ADRESSE"}));
  // Four fields are chosen, so export position 4 does not exist and the order stays as it was.
  vue.ExchangeExport(0, 4);
  EXPECT_EQ(Choisis(vue).first(), QStringLiteral("PROF~ADRESSE~VILLE"));

  // The mapping takes the chosen fields in export order, and its root is named after the table's
  // label.
  const std::unique_ptr<TCorrespondanceExport> correspondance = vue.CreerCorrespondanceExport();
  EXPECT_EQ(correspondance->NomRacine(), QStringLiteral("Élèves"));
  ASSERT_EQ(correspondance->NbChampsExport(), 4);
  EXPECT_EQ(correspondance->Champ(0)->GetPath(), QStringLiteral("PROF~ADRESSE~VILLE"));
  EXPECT_EQ(correspondance->Champ(3)->GetPath(), QStringLiteral("NUMERO"));

  vue.SetNotExportChampParPositionExport(0);
  // Three choices are left after the line above, so position 5 removes nothing.
  vue.SetNotExportChampParPositionExport(5);
  EXPECT_EQ(Choisis(vue), (QStringList{"PRENOM", "NOM", "NUMERO"}));
  // The exclusion matches a field's own name: MAIL is enough to leave out PROF~MAIL. The former
  // choice is replaced, and the new one follows the offered order.
  vue.SetChoixTousSauf({"NUMERO", "MAIL"});
  EXPECT_EQ(Choisis(vue), (QStringList{"PROF~ADRESSE~VILLE", "PRENOM", "NOM", "PROF~PROFNOM", "PROF~ADRESSE"}));
  vue.SetChoixTous(false);
  EXPECT_EQ(vue.GetNombreChampsAExporter(), 0);
  EXPECT_TRUE(vue.MemoriserOrdreDesChamps());
}

TEST(ViewExportBase, TablesEtReglagesParLArbreDeProprietes) {
  auto base = CreerViewBase<TViewExportEssai>(nullptr);
  EXPECT_EQ(base->GetNombreTables(), 2);
  // Declaring tables does not activate one: until SetTableActive gets a valid position there is no
  // table, no view and no mapping.
  EXPECT_EQ(base->PositionCourante(), -1);
  EXPECT_EQ(base->Table(), nullptr);
  EXPECT_EQ(base->CreerCorrespondanceExport(), nullptr);
  EXPECT_EQ(base->GetNomRefTableCourante(), QString());
  EXPECT_EQ(base->GetPositionParNomRefTable("VIDE"), 1);
  EXPECT_EQ(base->GetPositionParNomRefTable("vide"), 0);  // exact names; none gives the first table
  EXPECT_EQ(base->GetLibelleTableParPosition(2), QString());
  // A position out of range leaves the base without an active table.
  base->SetTableActive(5);
  EXPECT_EQ(base->ViewTable(), nullptr);
  base->SetTableActive(0);
  ASSERT_NE(base->ViewTable(), nullptr);
  EXPECT_EQ(base->GetNomFichierTableCourante(), QStringLiteral("eleves.txt"));
  // The setting is read back from the export object itself, which shows that it passes through the
  // base: false limits it to 10 tuples, true gives -1.
  base->SetNombreDeLignes(false);
  EXPECT_EQ(dynamic_cast<TExport*>(base->Table())->NombreTuple(), 10);
  base->SetNombreDeLignes(true);
  EXPECT_EQ(dynamic_cast<TExport*>(base->Table())->NombreTuple(), -1);

  // Without settings: the default choice, every field but NUMERO.
  TProprietes proprietes;
  base->LireOptions(proprietes);
  EXPECT_TRUE(base->FormatTableVide());
  EXPECT_EQ(base->ViewTable()->GetPositionExportParNom("NUMERO"), -1);
  EXPECT_EQ(base->ViewTable()->GetNombreChampsAExporter(), 6);

  // An order and a choice of the user's go through the tree and come back.
  TViewImportExportTable& vue = *base->ViewTable();
  vue.SetNomFichier("/tmp/sortie.txt");
  // NUMERO and PROF~MAIL change places, which puts the mail at position 0 and the number at
  // position 4.
  vue.Exchange(0, 4);
  vue.SetChoixTous(false);
  vue.SetExportChampParNom("PRENOM");
  // PRENOM was chosen first, yet the export order becomes PROF~MAIL, PRENOM, because it follows
  // the offered positions 0 and 2.
  vue.SetExportChampParNom("PROF~MAIL");
  base->EcrireOptions(proprietes);
  EXPECT_EQ(proprietes.Get("ELEVES.DernierFichier", QString()), QStringLiteral("/tmp/sortie.txt"));
  // The tree holds each field's place counted from 1: position 0 is written as 1, and NUMERO at
  // position 4 as 5.
  EXPECT_EQ(proprietes.Get("ELEVES.PROF~MAIL", 0), 1);
  EXPECT_EQ(proprietes.Get("ELEVES.NUMERO", 0), 5);
  EXPECT_TRUE(proprietes.Get("ELEVES.Exporter_PRENOM", false));
  // The default passed is the opposite of the value expected, so a key that was never written
  // would fail the test.
  EXPECT_FALSE(proprietes.Get("ELEVES.Exporter_NOM", true));
  base->EcrireOptions(proprietes);  // written twice: assigned, not added

  auto relue = CreerViewBase<TViewExportEssai>(nullptr);
  // The table must be active before the reading, since the settings are looked up under its
  // reference name. A new base shows that everything comes from the tree.
  relue->SetTableActive(0);
  relue->LireOptions(proprietes);
  EXPECT_FALSE(relue->FormatTableVide());
  EXPECT_EQ(relue->ViewTable()->NomFichier(), QStringLiteral("/tmp/sortie.txt"));
  EXPECT_EQ(Offerts(*relue->ViewTable()), Offerts(vue));
  EXPECT_EQ(Choisis(*relue->ViewTable()), (QStringList{"PROF~MAIL", "PRENOM"}));

  // Settings whose every "Exporter_" is false: the default choice.
  for (const QString& path : Offerts(vue)) proprietes.Affecter("ELEVES.Exporter_" + path, false);
  relue->LireOptions(proprietes);
  EXPECT_TRUE(relue->FormatTableVide());
  EXPECT_EQ(relue->ViewTable()->GetNombreChampsAExporter(), 6);
  EXPECT_EQ(relue->ViewTable()->GetPositionExportParNom("NUMERO"), -1);
  // Another table's settings are apart; a table without sub-tree keeps its default file.
  relue->SetTableActive(1);
  relue->LireOptions(proprietes);
  // The view has no file name of its own here; the base then answers with the one given at the
  // declaration.
  EXPECT_EQ(relue->ViewTable()->NomFichier(), QString());
  EXPECT_EQ(relue->GetNomFichierTableCourante(), QStringLiteral("vide.txt"));
}

TEST(ViewImportBase, DernierFichierEtCorrespondance) {
  QStringList journal;
  // The import class knows two fields while the view offers only NOM, so the mapping below has to
  // find PRENOM through the table.
  class TViewImportEssai : public TViewImportBase {
    KS_CLASSE(TViewImportEssai, TViewImportBase)
   public:
    // The journal is held by reference: it is declared before the base in the test and so outlives
    // it.
    TViewImportEssai(QStringList& AJournal) : TViewImportBase(nullptr), FJournal(AJournal) {}
    void DeclarerTables() override {
      // The function captures this and reads FJournal when it is called, so it must not be called
      // after the view is gone.
      TypeClasseImportExport classe = [this](TBaseXi* ABase) -> std::unique_ptr<TImportExport> {
        return CreerImportExport<TImportEssai>(ABase, FJournal, [](TImportEssai& AImport) {
          AImport.AjouterChamp(ChampImport("NOM"));
          AImport.AjouterChamp(ChampImport("PRENOM"));
        });
      };
      DeclarerTable("ELEVES", "Élèves", classe, std::vector<TypeViewImportExportChamp>{{"NOM", "Nom", 10}},
                    "eleves.csv");
    }
    QStringList& FJournal;
  };
  auto base = CreerViewBase<TViewImportEssai>(journal);
  base->SetTableActive(0);
  TCorrespondanceImport correspondance(true);
  // The mapping goes from a column name of the source to a field of the base's import object; the
  // checks below compare those field pointers.
  correspondance.Associer("Nom de famille", base->Table()->ChercherChampParNomRef("NOM"));
  correspondance.Associer("Prénom", base->Table()->ChercherChampParNomRef("PRENOM"));
  base->ViewTable()->SetNomFichier("/tmp/eleves.csv");
  TProprietes proprietes;
  proprietes.Affecter("ELEVES.Ancien", QStringLiteral("NOM"));  // emptied by the writing
  base->EcrireOptions(proprietes, &correspondance);
  // Were the old key left in place, its string would be read back as a third column mapped to NOM.
  EXPECT_FALSE(proprietes.ProprieteExiste("ELEVES.Ancien"));
  // An import keeps the name one level lower than an export does, under DernierFichier.Nom, which
  // keeps it apart from the first-level strings that are column names.
  EXPECT_EQ(proprietes.Get("ELEVES.DernierFichier.Nom", QString()), QStringLiteral("/tmp/eleves.csv"));

  TCorrespondanceImport relue(true);
  // Cleared so that the name found after the reading can only come from the tree.
  base->ViewTable()->SetNomFichier({});
  base->LireOptions(proprietes, &relue);
  EXPECT_EQ(base->ViewTable()->NomFichier(), QStringLiteral("/tmp/eleves.csv"));
  // Only the first-level strings map: the last file's sub-tree is no column.
  ASSERT_EQ(relue.NbEntrees(), 2);
  EXPECT_EQ(relue.GetAssocie("Nom de famille"), base->Table()->ChercherChampParNomRef("NOM"));
  // The lookup ignores letter case: the entry was written as "Prénom".
  EXPECT_EQ(relue.GetAssocie("prénom"), base->Table()->ChercherChampParNomRef("PRENOM"));
  // A table without settings empties the mapping.
  TProprietes vides;
  base->LireOptions(vides, &relue);
  EXPECT_EQ(relue.NbEntrees(), 0);
}

TEST(ViewImportSource, ColonnesDeLaSource) {
  class TSourceColonnes : public essai::TSourceEssai {
    KS_CLASSE(TSourceColonnes, essai::TSourceEssai)
   public:
    TSourceColonnes(QStringList& AJournal, const TOptionsFormatImportExport& AOptions)
        : TSourceEssai(AJournal, {}, AOptions) {
      // The column names are set directly, so no content has to be read to obtain them.
      FChampSource = {"Nom", "Prénom", "École"};
    }
  };
  QStringList journal;
  TOptionsFormatImportExport options;
  TSourceColonnes source(journal, options);
  TViewSourceImportTxt vue;
  EXPECT_EQ(vue.NombreLignesASimuler(), 10);
  EXPECT_FALSE(vue.MasquerChampsIgnores());
  EXPECT_EQ(vue.Separateur(), QChar(u';'));
  EXPECT_TRUE(vue.AvecEntete());
  EXPECT_EQ(vue.NePasImporterXPremieresLignes(), 1);
  // Without a source there are no columns: searches give -1 and the count is 0.
  EXPECT_EQ(vue.IndexDuChamp("Nom"), -1);
  EXPECT_EQ(vue.GetNbChampsSources(), 0);
  vue.SetSource(&source);
  // SourceTxt stays null for this source although its columns can be read through the general
  // interface.
  EXPECT_EQ(vue.SourceTxt(), nullptr);
  EXPECT_EQ(vue.GetNbChampsSources(), 3);
  EXPECT_EQ(vue.GetChampSource(1), QStringLiteral("Prénom"));
  EXPECT_EQ(vue.GetChampSource(3), QString());
  // Letter case is ignored for accented letters too: É matches é.
  EXPECT_EQ(vue.IndexDuChamp("PRÉNOM"), 1);
  EXPECT_EQ(vue.IndexDuChamp("école"), 2);
  EXPECT_EQ(vue.IndexDuChamp("Classe"), -1);
}

class TViewCibleEssai : public TViewExportCible {
  KS_CLASSE(TViewCibleEssai, TViewExportCible)
 public:
  // The settings are tested alone, so no target is built.
  std::unique_ptr<TCibleExport> InitCibleExport(TStream&, TViewImportExportTable&, bool) override { return nullptr; }
};

TEST(ViewExportCible, ReglagesExtensionsEtFiltres) {
  TViewCibleEssai vue;
  // A new view starts with the semicolon, whereas reading a tree that has no SEPARATEUR sets the
  // tab, as checked further down.
  EXPECT_EQ(vue.Separateur(), QChar(u';'));
  EXPECT_EQ(vue.FormatExport(), TypeCibleExport::tceTexteAvecSeparateur);
  EXPECT_EQ(vue.Encodage(), TypeEncodageFichier::TEF_Unicode);

  // Read defaults: no "SEPARATEUR" is the tab, unknown kinds their defaults.
  TProprietes proprietes;
  proprietes.Affecter("TYPECIBLE", 9);
  proprietes.Affecter("ENCODAGE", -1);
  proprietes.Affecter("AVECENTETE", false);
  // XML is set first to show that an unknown kind in the tree resets the format to its default
  // instead of leaving the current one.
  vue.SetFormatExport(TypeCibleExport::tceXML);
  vue.LireOptions(proprietes);
  EXPECT_EQ(vue.FormatExport(), TypeCibleExport::tceTexteAvecSeparateur);
  EXPECT_EQ(vue.Separateur(), QChar(u'\t'));
  EXPECT_EQ(vue.Encodage(), TypeEncodageFichier::TEF_Unicode);
  EXPECT_FALSE(vue.AvecEntete());
  // A separator code of 0 counts as none and gives the tab as well.
  proprietes.Affecter("SEPARATEUR", 0);
  vue.LireOptions(proprietes);
  EXPECT_EQ(vue.Separateur(), QChar(u'\t'));

  // These three values differ from the defaults checked above, so the new view can have them only
  // by reading the tree.
  vue.SetFormatExport(TypeCibleExport::tceDBASE);
  vue.SetSeparateur(u'|');
  vue.SetEncodage(TypeEncodageFichier::TEF_ANSI);
  TProprietes ecrites;
  vue.EcrireOptions(ecrites);
  // The second writing must replace the values of the first.
  vue.EcrireOptions(ecrites);
  TViewCibleEssai relue;
  relue.LireOptions(ecrites);
  EXPECT_EQ(relue.FormatExport(), TypeCibleExport::tceDBASE);
  EXPECT_EQ(relue.Separateur(), QChar(u'|'));
  EXPECT_EQ(relue.Encodage(), TypeEncodageFichier::TEF_ANSI);
  EXPECT_FALSE(relue.AvecEntete());

  struct Cas {
    TypeCibleExport genre;
    QString extension;
    std::vector<TypeFiltreFichier> filtres;
  };
  const std::vector<TypeFiltreFichier> texte = {
      {"Fichier texte", ".txt"}, {"Fichier CSV", ".csv"}, {"Autre format texte", ".*"}};
  const Cas cas[] = {{TypeCibleExport::tceTexteLongueurFixe, "txt", texte},
                     {TypeCibleExport::tceTexteAvecSeparateur, "txt", texte},
                     {TypeCibleExport::tceDBASE, "dbf", {{"Fichier DBASE", ".dbf"}}},
                     {TypeCibleExport::tceXML, "xml", {{"Fichier XML", ".xml"}}},
                     {TypeCibleExport::tceClipboard, "", {}},
                     {TypeCibleExport::tceSimulation, "", {}}};
  for (const Cas& c : cas) {
    // Names the format in the message when a check inside the loop fails.
    SCOPED_TRACE(int(c.genre));
    vue.SetFormatExport(c.genre);
    // The clipboard and the simulation have no file, hence an empty extension and no filter.
    EXPECT_EQ(vue.GetExtensionCible(), c.extension);
    EXPECT_EQ(vue.GetFiltreCible(), c.filtres);
  }
}

}  // namespace views_import_export_test
}  // namespace ks
