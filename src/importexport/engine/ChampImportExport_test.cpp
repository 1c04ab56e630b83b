#include "importexport/engine/ChampImportExport.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/text/ReglagesRegionaux.h"
#include "importexport/testing/ChampsEssai.h"

namespace ks {
namespace champ_import_export_test {

using essai::ChampImport;
using essai::GroupeImport;
using essai::TChampImportEssai;
using essai::TJournalHandlerEssai;

// The paths of the senders of the reports, in order.
QStringList CheminsSignales(const TJournalHandlerEssai& AJournal) {
  QStringList chemins;
  for (const auto& appel : AJournal.Appels) chemins.append(static_cast<TChampImportExport*>(appel.Sender)->GetPath());
  return chemins;
}

// Gives a value to each field of AArbre named by a path under it ("B~C").
void Renseigner(TChampImportExport& AArbre, const QStringList& AChemins) {
  for (const QString& chemin : AChemins) {
    auto* champ = dynamic_cast<TChampImportEssai*>(AArbre.GetSousChamp(chemin));
    ASSERT_NE(champ, nullptr) << chemin.toStdString();
    champ->FValeur = QStringLiteral("x");
  }
}

TEST(ChampImportExport, CheminsEtRechercheDesSousChamps) {
  auto racine = GroupeImport("A", false, GroupeImport("B", false, ChampImport("C"), ChampImport("X")),
                             ChampImport("X"), ChampImport("x"));
  TChampImportExport* b = racine->SousChamp(0);
  TChampImportExport* c = b->SousChamp(0);
  EXPECT_EQ(c->GetPath(), "A~B~C");
  EXPECT_EQ(racine->GetPath(), "A");
  EXPECT_EQ(c->PereComposite(), b);
  EXPECT_TRUE(b->EstComposite());
  EXPECT_FALSE(c->EstComposite());

  struct Cas {
    QString chemin;
    TChampImportExport* attendu;
  };
  const Cas cas[] = {
      {"", racine.get()},
      {"b", b},
      {"B~c", c},
      {"\"B\"~C", c},
      {"B C", c},              // blanks cut names as "~" does
      {"x", racine->SousChamp(2)},  // the last of equal siblings
      {"C", nullptr},          // not a direct sub-field
      {"B~Y", nullptr},
      {"B~C~D", nullptr},
  };
  for (const Cas& c1 : cas) EXPECT_EQ(racine->GetSousChamp(c1.chemin), c1.attendu) << c1.chemin.toStdString();
}

TEST(ChampImportExport, AjoutDUnSousChampEtRegleDuParent) {
  TChampImportExport groupe("G", false);
  TChampImportExport* nouveau = groupe.AddSousChamp(ChampImport("N"));
  EXPECT_EQ(nouveau->PereComposite(), &groupe);
  EXPECT_EQ(nouveau->GetPath(), "G~N");

  // A field of a tree brings its root, unless a sub-field bears the name of
  // one of its ancestors.
  struct Cas {
    QString sousChampExistant;
    bool ajoute;
  };
  const Cas cas[] = {{"", true}, {"P", false}, {"R", false}, {"S", true}};
  for (const Cas& c : cas) {
    TChampImportExport cible("G", false);
    if (!c.sousChampExistant.isEmpty()) cible.AddSousChamp(ChampImport(c.sousChampExistant));
    std::unique_ptr<TChampImportExport> racine = GroupeImport("R", false, GroupeImport("P", false, ChampImport("S")));
    TChampImportExport* s = racine->GetSousChamp("P~S");
    TChampImportExport* r = racine.get();
    EXPECT_EQ(cible.AddSousChamp(s, racine), c.ajoute) << c.sousChampExistant.toStdString();
    if (c.ajoute) {
      EXPECT_EQ(racine, nullptr);
      EXPECT_EQ(r->PereComposite(), &cible);
      EXPECT_EQ(s->GetPath(), "G~R~P~S");
    } else {
      EXPECT_EQ(racine.get(), r);
      EXPECT_EQ(r->PereComposite(), nullptr);
    }
  }

  // A tree never goes inside itself.
  std::unique_ptr<TChampImportExport> arbre = GroupeImport("R", false, GroupeImport("P", false, ChampImport("S")));
  TChampImportExport* p = arbre->GetSousChamp("P");
  EXPECT_FALSE(p->AddSousChamp(p->SousChamp(0), arbre));
  EXPECT_NE(arbre, nullptr);

  groupe.DeleteTousLesSousChamps();
  EXPECT_FALSE(groupe.EstComposite());
}

// The four shapes of groups, and groups inside groups, against the values
// given: the result, and the fields or groups reported missing (code 1).
TEST(ChampImportExport, ReglesDesValeursObligatoires) {
  using TArbre = std::function<std::unique_ptr<TChampImportExport>()>;
  struct Cas {
    const char* description;
    TArbre arbre;
    QStringList renseignes;
    bool attendu;
    QStringList signales;
  };
  const TArbre tousRequis = [] { return GroupeImport("G", true, ChampImport("X", true), ChampImport("Y", true)); };
  const TArbre auMoinsUn = [] { return GroupeImport("G", true, ChampImport("X"), ChampImport("Y")); };
  const TArbre optionnelAvecRequis = [] {
    return GroupeImport("G", false, ChampImport("X", true), ChampImport("Y"));
  };
  const TArbre optionnelSansRequis = [] { return GroupeImport("G", false, ChampImport("X"), ChampImport("Y")); };
  const TArbre imbrique = [] {
    return GroupeImport("R", true, GroupeImport("G", false, ChampImport("X", true), ChampImport("Y")),
                        ChampImport("Z"));
  };
  const TArbre simpleRequis = [] { return ChampImport("S", true); };
  const Cas cas[] = {
      {"required group, none given", tousRequis, {}, false, {"G~X", "G~Y"}},
      {"required group, one given", tousRequis, {"X"}, false, {"G~Y"}},
      {"required group, all given", tousRequis, {"X", "Y"}, true, {}},
      {"at least one, none given", auMoinsUn, {}, false, {"G"}},
      {"at least one, one given", auMoinsUn, {"Y"}, true, {}},
      {"optional group with required field", optionnelAvecRequis, {"Y"}, true, {}},
      {"optional group", optionnelSansRequis, {}, true, {}},
      {"nested group satisfies the outer one", imbrique, {"G~X"}, true, {}},
      {"outer simple field satisfies it", imbrique, {"Z"}, true, {}},
      {"nested group incomplete", imbrique, {"G~Y"}, false, {"R"}},
      {"simple required, absent", simpleRequis, {}, false, {"S"}},
      {"simple required, given", simpleRequis, {""}, true, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.description);
    std::unique_ptr<TChampImportExport> arbre = c.arbre();
    Renseigner(*arbre, c.renseignes);
    TJournalHandlerEssai journal;
    EXPECT_EQ(arbre->ObligationsValeursValidees(journal.Handler()), c.attendu);
    EXPECT_EQ(CheminsSignales(journal), c.signales);
    for (const auto& appel : journal.Appels) {
      EXPECT_EQ(appel.Code, CIE_ChampObligatoireAbsent);
      EXPECT_EQ(appel.Tuple, 0);
    }
    EXPECT_EQ(arbre->ObligationsValeursValidees({}), c.attendu);
  }
}

TEST(ChampImportExport, DependancesDUnChampDansSesGroupes) {
  using TArbre = std::function<std::unique_ptr<TChampImportExport>()>;
  struct Cas {
    const char* description;
    TArbre arbre;
    QStringList renseignes;
    QString champ;
    bool attendu;
    std::vector<int32_t> codes;
    QStringList manquants;  // the paths of the last code 2
  };
  const auto personne = [](bool AObligatoire) {
    return [AObligatoire] { return GroupeImport("G", AObligatoire, ChampImport("Nom", true), ChampImport("Prenom")); };
  };
  const TArbre auMoinsUn = [] { return GroupeImport("G", true, ChampImport("A"), ChampImport("B")); };
  const TArbre dansUnGroupe = [] {
    return GroupeImport("R", true, GroupeImport("G", false, ChampImport("Nom", true), ChampImport("Prenom")),
                        ChampImport("Z", true));
  };
  const Cas cas[] = {
      {"a sibling is given, the required one is missing", personne(false), {"Prenom"}, "Prenom", false, {2},
       {"G~Nom"}},
      {"the required one of an optional group, empty", personne(false), {"Prenom"}, "Nom", true, {}, {}},
      {"an optional group left empty", personne(false), {}, "Prenom", true, {}, {}},
      {"a field of a required group, empty", personne(true), {}, "Prenom", true, {}, {}},
      {"the group complete", personne(false), {"Nom", "Prenom"}, "Prenom", true, {}, {}},
      {"the required one of a required group, empty", personne(true), {}, "Nom", false, {3, 1}, {}},
      {"at least one, none given", auMoinsUn, {}, "A", false, {3, 1}, {}},
      {"at least one, another given", auMoinsUn, {"B"}, "A", true, {}, {}},
      {"the groups above collect what they miss", dansUnGroupe, {"G~Prenom"}, "G~Prenom", false, {2, 2, 1},
       {"R~G~Nom", "R~Z"}},
      {"a composite passes", dansUnGroupe, {}, "G", true, {}, {}},
      {"a top field passes", [] { return ChampImport("S", true); }, {}, "", true, {}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.description);
    std::unique_ptr<TChampImportExport> arbre = c.arbre();
    Renseigner(*arbre, c.renseignes);
    TChampImportExport* champ = arbre->GetSousChamp(c.champ);
    ASSERT_NE(champ, nullptr);
    TJournalHandlerEssai journal;
    EXPECT_EQ(champ->VerificationDependances(journal.Handler(), 7), c.attendu);
    EXPECT_EQ(journal.Codes(), c.codes);
    QStringList derniersManquants;
    for (const auto& appel : journal.Appels) {
      EXPECT_EQ(appel.Sender, champ);
      EXPECT_EQ(appel.Tuple, 7);
      if (appel.Code == CIE_ChampsDuGroupeManquants) derniersManquants = appel.Champs;
    }
    EXPECT_EQ(derniersManquants, c.manquants);
    EXPECT_EQ(champ->VerificationDependances({}, 7), c.attendu);
  }
}

TEST(ChampImportExport, DirectementObligatoire) {
  auto groupe = GroupeImport("G", false, ChampImport("X", true));
  EXPECT_FALSE(groupe->SousChamp(0)->EstDirectementObligatoire());
  EXPECT_TRUE(groupe->AUnFilsDirectObligatoire());
  groupe->SetEstObligatoire(true);
  EXPECT_TRUE(groupe->SousChamp(0)->EstDirectementObligatoire());
  EXPECT_FALSE(groupe->EstDirectementObligatoire());
  EXPECT_TRUE(ChampImport("S", true)->EstDirectementObligatoire());
}

TEST(ChampImportExport, ReglagesPartagesParLesChamps) {
  const TFormatSettings& reglages = TChampImportExport::FormatSettings();
  EXPECT_EQ(reglages.DecimalSeparator, u',');
  TChampImportExport::SetLocaleMode(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(TChampImportExport::FormatSettings().DecimalSeparator, u'.');
  EXPECT_EQ(&TChampImportExport::FormatSettings(), &reglages);
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  EXPECT_EQ(TChampImportExport::FormatSettings().DecimalSeparator, u',');
}

}  // namespace champ_import_export_test
}  // namespace ks
