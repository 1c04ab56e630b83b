/*
 * Checks the import and export mappings against trial fields. The import tests look their fields
 * up in one import object built afresh by the fixture, while the export tests make their own
 * fields, which must outlive the mapping that only points at them. Entries are checked through
 * their keys in position order, through the fields found behind them and through what the fields
 * recorded. The values "#refus" and "#echec" make a trial field raise, the first an exception of
 * the import and export family, the second a foreign one, which must come out wrapped.
 */
#include "importexport/engine/CorrespondanceImportExport.h"

#include <gtest/gtest.h>

#include "core/options/Proprietes.h"
#include "importexport/engine/ImportExport.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"

namespace ks {
namespace correspondance_import_export_test {

using essai::ChampExport;
using essai::ChampImport;
using essai::GroupeExport;
using essai::GroupeImport;
using essai::TChampExportEssai;
using essai::TChampImportEssai;
using essai::TImportEssai;
using essai::TJournalHandlerEssai;

// The keys in position order, so that one comparison checks both which entries exist and how they
// are ordered.
QStringList Cles(const TCorrespondanceImportExport& ACorresp) {
  QStringList cles;
  for (int32_t i = 0; i < ACorresp.NbEntrees(); ++i) cles.append(ACorresp.Cle(i));
  return cles;
}

// A table of the shapes the rules care for: a required field, an optional
// one, a required at-least-one-of group and an optional group with a
// required field.
void DeclarerPersonne(TImportEssai& AImport) {
  // The group ID is required and satisfied by either CAS or NOM. ADR is optional, but its RUE
  // becomes necessary once a field of the group is mapped.
  AImport.AjouterChamp(ChampImport("NUMERO", true));
  AImport.AjouterChamp(ChampImport("OPT"));
  AImport.AjouterChamp(GroupeImport("ID", true, ChampImport("CAS"), ChampImport("NOM")));
  AImport.AjouterChamp(GroupeImport("ADR", false, ChampImport("RUE", true), ChampImport("VILLE")));
}

// Journal is handed to the creation of Import, so it has to stay declared before it: members are
// initialised in the order of their declaration.
class CorrespondanceImport : public ::testing::Test {
 protected:
  // The search also reaches the fields inside groups, such as CAS in ID or RUE in ADR.
  TChampImportExport* Champ(const QString& ANom) { return Import->ChercherChampParNomRef(ANom); }

  QStringList Journal;
  std::unique_ptr<TImportEssai> Import = CreerImportExport<TImportEssai>(nullptr, Journal, DeclarerPersonne);
};

TEST_F(CorrespondanceImport, ColonnesTrieesSansCasse) {
  TCorrespondanceImport correspondance(false);
  correspondance.Associer("b", Champ("OPT"));
  correspondance.Associer("A", Champ("CAS"));
  correspondance.Associer("c", nullptr);
  // The entry found for "a" is reused: it keeps its first spelling "A" and its field changes from
  // CAS to NOM. No fourth entry appears.
  correspondance.Associer("a", Champ("NOM"));  // the column "A" again
  EXPECT_EQ(Cles(correspondance), (QStringList{"A", "b", "c"}));
  EXPECT_EQ(correspondance.GetAssocie("A"), Champ("NOM"));
  EXPECT_EQ(correspondance.GetAssocie(1), Champ("OPT"));
  EXPECT_EQ(correspondance.GetAssocie(2), nullptr);
  EXPECT_EQ(correspondance.NbChampsSources(), 3);
  // "c" counts as a source column but not as an associated one, hence 3 against 2.
  EXPECT_EQ(correspondance.NbChampsAssocies(), 2);
  // With three entries the valid positions are 0 to 2, so these are the nearest bad ones on either
  // side.
  for (int32_t hors : {-1, 3}) {
    EXPECT_EQ(correspondance.GetChampSource(hors), "");
    EXPECT_EQ(correspondance.GetAssocie(hors), nullptr);
  }
  EXPECT_EQ(correspondance.GetChampSource(0), "A");
}

TEST_F(CorrespondanceImport, UnChampParColonneSaufAssociationMultiple) {
  for (bool multiple : {false, true}) {
    auto* champ = static_cast<TChampImportEssai*>(Champ("OPT"));
    // The field belongs to the fixture and lives through both passes, so the switch is set in
    // each; the mapping is new each time.
    champ->FMultiple = multiple;
    TCorrespondanceImport correspondance(false);
    correspondance.Associer("1", champ);
    correspondance.Associer("2", champ);
    EXPECT_EQ(correspondance.NbChampsSources(), 2);
    // When the field moves to "2", the entry "1" stays with no field, which is why the count above
    // is 2 in both passes.
    EXPECT_EQ(correspondance.GetAssocie("1"), multiple ? champ : nullptr);
    EXPECT_EQ(correspondance.GetAssocie("2"), champ);
    EXPECT_TRUE(correspondance.EstAssocie(*champ));
    // A field mapped again to its own column keeps it.
    correspondance.Associer("2", champ);
    EXPECT_EQ(correspondance.GetAssocie("2"), champ);
  }
}

TEST_F(CorrespondanceImport, ColonneDUnChamp) {
  std::unique_ptr<TChampImportExport> douze = ChampImport(" 12 ");
  TCorrespondanceImport correspondance(false);
  correspondance.Associer("3", Champ("NOM"));
  // The name " 12 " reads as an integer once trimmed, so it is itself the column, although no
  // entry maps this field. NOM is no integer and goes through the entries instead.
  EXPECT_EQ(correspondance.ChampSourceOf(douze.get()), "12");
  EXPECT_EQ(correspondance.ChampSourceOf(Champ("NOM")), "3");
  EXPECT_EQ(correspondance.ChampSourceOf(Champ("CAS")), "");
  EXPECT_EQ(correspondance.ChampSourceOf(nullptr), "");
}

TEST_F(CorrespondanceImport, DonneesTransmisesEtExceptionsEnveloppees) {
  TOptionsFormatImportExport options;
  TCorrespondanceImport correspondance(true);
  auto* champ = static_cast<TChampImportEssai*>(Champ("NOM"));
  correspondance.Associer("2", champ);
  correspondance.Associer("3", nullptr);

  // Column "3" has an entry without field and column "9" has no entry at all; both give false
  // without an exception.
  EXPECT_FALSE(correspondance.NotifierDonneeImport("3", options, QStringLiteral("ignorée")));
  EXPECT_FALSE(correspondance.NotifierDonneeImport("9", options, QStringLiteral("ignorée")));
  EXPECT_TRUE(correspondance.NotifierDonneeImport("2", options, QStringLiteral("Martin")));
  EXPECT_EQ(champ->FValeur, "Martin");
  // The true given to the mapping's constructor has reached the field along with the value.
  EXPECT_TRUE(champ->FAutoCorrection);

  try {
    correspondance.NotifierDonneeImport("2", options, QStringLiteral("#refus"));
    ADD_FAILURE();
  } catch (const EExceptionImportExport& e) {
    // The catch would also accept a derived class, so the exact class name is what shows that the
    // exception passed through unwrapped.
    EXPECT_EQ(e.ClassType().ClassName(), "EExceptionImportExport");
    EXPECT_EQ(e.Message(), "valeur refusée");
  }
  try {
    correspondance.NotifierDonneeImport("2", options, QStringLiteral("#echec"));
    ADD_FAILURE();
  } catch (const EWrappeurExceptionChampImportExport& e) {
    // The wrapper names the column, "2", and not the field NOM, and keeps the message and the
    // class name of the exception it stands for.
    EXPECT_EQ(e.ChampSource(), "2");
    EXPECT_EQ(e.Message(), "conversion impossible");
    EXPECT_EQ(e.ClasseEnveloppee(), "EConvertError");
  }
}

TEST_F(CorrespondanceImport, SauvegardeEtChargementAvecChampInconnu) {
  TCorrespondanceImport correspondance(false);
  correspondance.Associer("1", Champ("NUMERO"));
  correspondance.Associer("2", nullptr);
  correspondance.Associer("3", Champ("RUE"));
  TProprietes proprietes;
  correspondance.Sauvegarder(proprietes);
  EXPECT_EQ(proprietes.Get("1", ""), "NUMERO");
  // The default "?" tells a property saved as an empty string from one that is absent.
  EXPECT_EQ(proprietes.Get("2", "?"), "");
  EXPECT_EQ(proprietes.Get("3", ""), "RUE");

  // A name that matches no field still gives an entry: column "4" comes back with nil, so the
  // column itself is not lost.
  proprietes.Ajouter("4", TypeValeurProp(QStringLiteral("INCONNU")));
  proprietes.Ajouter("5", TypeValeurProp(int32_t(12)));  // not a string: skipped
  TCorrespondanceImport relue(false);
  // Loading replaces the content: this entry must be gone afterwards, not merged with those read.
  relue.Associer("ancienne", Champ("OPT"));
  Import->ChargerCorrespondance(relue, proprietes);
  EXPECT_EQ(Cles(relue), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(relue.GetAssocie("1"), Champ("NUMERO"));
  EXPECT_EQ(relue.GetAssocie("2"), nullptr);
  EXPECT_EQ(relue.GetAssocie("3"), Champ("RUE"));
  EXPECT_EQ(relue.GetAssocie("4"), nullptr);
}

// Which fields a mapping must cover, and which it misses, for mappings of
// each shape of group.
TEST_F(CorrespondanceImport, ChampsRequisEtManquants) {
  // One mapping, given by the fields it maps, with the fields it requires and those it lacks. The
  // two results follow the order of the list of all names below, since they are filled by walking
  // it.
  struct Cas {
    QStringList associes;
    QStringList requis;
    QStringList manquants;
  };
  const QStringList tous = {"NUMERO", "OPT", "ID", "CAS", "NOM", "ADR", "RUE", "VILLE"};
  // In the third case VILLE brings the optional group ADR into play, so ADR and RUE become
  // required. ADR is covered through VILLE and only RUE is missing there, while ID is missing with
  // both its fields. In the last case NOM alone covers ID, so CAS is still required but not
  // missing.
  const Cas cas[] = {
      {{}, {"NUMERO", "ID", "CAS", "NOM"}, {"NUMERO", "ID", "CAS", "NOM"}},
      {{"CAS"}, {"NUMERO", "ID", "CAS", "NOM"}, {"NUMERO"}},
      {{"NUMERO", "VILLE"}, {"NUMERO", "ID", "CAS", "NOM", "ADR", "RUE"}, {"ID", "CAS", "NOM", "RUE"}},
      {{"NUMERO", "NOM", "RUE", "VILLE"}, {"NUMERO", "ID", "CAS", "NOM", "ADR", "RUE"}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.associes.join(',').toStdString());
    TCorrespondanceImport correspondance(false);
    // Each column is named after its field, which is enough here because only the coverage of the
    // fields matters.
    for (const QString& nom : c.associes) correspondance.Associer(nom, Champ(nom));
    QStringList requis, manquants;
    for (const QString& nom : tous) {
      if (correspondance.RequiertChamp(Champ(nom))) requis.append(nom);
      if (correspondance.ChampEstManquant(Champ(nom))) manquants.append(nom);
    }
    EXPECT_EQ(requis, c.requis);
    EXPECT_EQ(manquants, c.manquants);

    TJournalHandlerEssai journal;
    const bool couverte = Import->ValiderCorrespondance(correspondance, journal.Handler());
    EXPECT_EQ(couverte, c.manquants.isEmpty());
    // The answer must not depend on a handler being given.
    EXPECT_EQ(Import->ValiderCorrespondance(correspondance, {}), couverte);
    if (!couverte) {
      ASSERT_FALSE(journal.Appels.empty());
      // Only the last notification is checked, so others may come before it.
      EXPECT_EQ(journal.Appels.back().Code, CIE_CorrespondanceIncomplete);
      EXPECT_EQ(journal.Appels.back().Sender, &correspondance);
    } else {
      EXPECT_TRUE(journal.Appels.empty());
    }
  }
  EXPECT_FALSE(TCorrespondanceImport(false).ConcerneChamp(nullptr));
}

// ---------------------------------------------------------------------------
// Export

TEST(CorrespondanceExport, ListeOrdonneeDesChamps) {
  auto a = ChampExport("A", "Col A");
  auto b = ChampExport("B", "Col B");
  TCorrespondanceExport correspondance("Table");
  correspondance.AjouterChampAExporter(static_cast<TChampExport*>(a.get()));
  correspondance.AjouterChampAExporter(static_cast<TChampExport*>(b.get()));
  correspondance.AjouterChampAExporter(nullptr);
  correspondance.AjouterChampAExporter(static_cast<TChampExport*>(a.get()));  // moves to the end
  EXPECT_EQ(Cles(correspondance), (QStringList{"B", "A"}));
  correspondance.SupprimerChampAExporter(static_cast<TChampExport*>(b.get()));
  // The second removal finds no entry and must leave A in place.
  correspondance.SupprimerChampAExporter(static_cast<TChampExport*>(b.get()));
  EXPECT_EQ(correspondance.NbChampsExport(), 1);
}

TEST(CorrespondanceExport, CompositeRemplacableParSesSousChamps) {
  for (auto liste : {TypeFormatExportListe::tfelUneParColonne, TypeFormatExportListe::tfelEnListe}) {
    auto debut = ChampExport("DEBUT", "Début");
    auto famille = GroupeExport("FAM", "Familles", ChampExport("F1", "Sport"), ChampExport("F2", "Langue"));
    famille->FRemplacable = true;
    auto fin = ChampExport("FIN", "Fin");
    TCorrespondanceExport correspondance("Table");
    // The braces need a single pointer type, so the group's pointer is converted to the base type
    // that the two others already have.
    for (TChampImportExport* champ : {debut.get(), static_cast<TChampImportExport*>(famille.get()), fin.get()})
      correspondance.AjouterChampAExporter(static_cast<TChampExport*>(champ));
    TOptionsFormatImportExport options;
    options.SetOptionListe(liste);
    correspondance.InitialiserArbre(options);

    QStringList colonnes;
    TChampExport* champ = nullptr;
    QString titre;
    // The cursor must be put back on the first column before a walk, after the tree is
    // initialised, since that step can change the number of columns.
    correspondance.InitialiserParcoursArbre();
    while (correspondance.GetNextNomColonne(champ, titre)) colonnes.append(titre);
    auto* f1 = static_cast<TChampExportEssai*>(famille->SousChamp(0));
    if (liste == TypeFormatExportListe::tfelUneParColonne) {
      // The sub-fields take the place of FAM between DEBUT and FIN. Their keys are paths, while
      // the titles stay their own.
      EXPECT_EQ(Cles(correspondance), (QStringList{"DEBUT", "FAM~F1", "FAM~F2", "FIN"}));
      EXPECT_EQ(colonnes, (QStringList{"Début", "Sport", "Langue", "Fin"}));
      EXPECT_EQ(f1->FInitialisations, 2);  // through the composite, then in its place
    } else {
      // As a list in one column the composite keeps its single entry, and its sub-fields are
      // initialised only through it.
      EXPECT_EQ(Cles(correspondance), (QStringList{"DEBUT", "FAM", "FIN"}));
      EXPECT_EQ(f1->FInitialisations, 1);
    }
  }
}

TEST(CorrespondanceExport, ParcoursDesDonneesEtSesExceptions) {
  auto a = ChampExport("A", "Col A", "un");
  auto b = ChampExport("B", "Col B", "#echec");
  TCorrespondanceExport correspondance("Table");
  correspondance.AjouterChampAExporter(static_cast<TChampExport*>(a.get()));
  correspondance.AjouterChampAExporter(static_cast<TChampExport*>(b.get()));
  // The entry without field has to be made this way, because AjouterChampAExporter ignores nil. An
  // export list is not sorted, so it lands at the end.
  correspondance.AssocierEntree("C", nullptr);
  TOptionsFormatImportExport options;
  TChampExport* champ = nullptr;
  QVariant donnee;
  correspondance.InitialiserParcoursArbre();
  ASSERT_TRUE(correspondance.GetNextDonneeExport(options, champ, donnee));
  EXPECT_EQ(champ, a.get());
  EXPECT_EQ(donnee.toString(), "un");
  // A foreign exception is wrapped with the field's name; the cursor stays.
  for (int essai = 0; essai < 2; ++essai) {
    try {
      correspondance.GetNextDonneeExport(options, champ, donnee);
      ADD_FAILURE();
    } catch (const EWrappeurExceptionChampImportExport& e) {
      EXPECT_EQ(e.ChampSource(), "B");
    }
  }
  // The cursor is still on B after the failures, so changing B's value is enough to try the same
  // column again.
  static_cast<TChampExportEssai*>(b.get())->FValeur = "#refus";
  EXPECT_THROW(correspondance.GetNextDonneeExport(options, champ, donnee), EExceptionImportExport);
  static_cast<TChampExportEssai*>(b.get())->FValeur = "deux";
  ASSERT_TRUE(correspondance.GetNextDonneeExport(options, champ, donnee));
  EXPECT_EQ(donnee.toString(), "deux");
  // Reading B at last moved the cursor to "C", whose missing field raises instead of ending the
  // walk with false.
  try {
    correspondance.GetNextDonneeExport(options, champ, donnee);
    ADD_FAILURE();
  } catch (const EChampExportVide& e) {
    EXPECT_EQ(e.Message(), "*DEBUG* Champ d'export vide : \"\"");
  }
}

}  // namespace correspondance_import_export_test
}  // namespace ks
