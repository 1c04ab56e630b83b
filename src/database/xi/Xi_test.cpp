/*
 * Exercises TXi tables through their public calls: numbering, lookups, hooks, nested transaction
 * levels, in-place records, sets of numbers and debug dumps. The cases run on small tables that
 * they fill themselves, then compare values, numbers, statuses and counters with results worked
 * out by hand. The hook classes make the table's callbacks visible by writing to a journal or
 * counting calls, so the order of calls and the state handed back at a level's end can be compared
 * as plain strings. InitTrans opens a level that Commit or Rollback must close, innermost first.
 * The last case replays a long random sequence against a std::map.
 */
#include "database/xi/Xi.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <utility>

#include "core/options/OptionsLibrairies.h"

namespace ks::essai {
// One plain integer and one managed string, so copies and backups must handle both raw bytes and
// counted text. The debug dump case expects Nom at offset 8, after four bytes of padding, so
// reordering the fields changes its result.
struct TypeLigne {
  int32_t Valeur;
  QString Nom;
};
KS_TYPE_RECORD(TypeLigne, Valeur, Nom)

// Over 512 bytes (a chunk of the hooks' masks spans two words) and ending
// with less than a word.
struct TypeLigneLongue {
  // With four-byte alignment the fields stand at 0, 4, 1004 and 1008, and the size is rounded up
  // from 1009 to 1012.
  int32_t Tete;
  int32_t Milieu[250];
  int32_t Queue;
  uint8_t Dernier;
};
KS_TYPE_RECORD(TypeLigneLongue, Tete, Milieu, Queue, Dernier)
}  // namespace ks::essai

namespace ks {
namespace {

using essai::TypeLigne;

// An empty name is replaced by the value's text: L(7) holds 7 and "7". A record with an empty name
// therefore cannot be made this way.
TypeLigne L(int32_t v, const QString& nom = {}) { return TypeLigne{v, nom.isEmpty() ? QString::number(v) : nom}; }

class TableLignes : public TXi<TypeLigne> {
  KS_CLASSE(TableLignes, TXi<TypeLigne>)

 public:
  // Creates one article per value; answers their numbers.
  std::vector<uint32_t> Remplir(std::initializer_list<int32_t> AValeurs) {
    std::vector<uint32_t> numeros;
    // A refused creation answers 0, and that 0 is kept in the list, so the result has one entry
    // per value in the order given.
    for (int32_t v : AValeurs) numeros.push_back(Creer(L(v)));
    return numeros;
  }
  std::vector<int32_t> Valeurs() const {
    std::vector<int32_t> v;
    // The walk gives live numbers in increasing order, so the values follow the numbers and not
    // the order of creation: a row that refills hole 1 is listed first.
    for (uint32_t n : Numeros()) v.push_back(Lire(n).Valeur);
    return v;
  }
};

// Records what it is asked and told; refuses what Refuser says.
class THookJournal : public THookXi {
  KS_CLASSE(THookJournal, THookXi)
 public:
  // The journal is borrowed: several hooks may share one list, which is how their relative order
  // shows, and the hook never frees it.
  THookJournal(TCustomXi* ATable, QString ANom, QStringList* AJournal)
      : THookXi(ATable), FNom(std::move(ANom)), FJournal(AJournal) {}
  // Accepts everything until a case replaces it. It judges the value of a record about to be
  // created, or the new value of a change; deletions do not consult it.
  std::function<bool(int32_t valeur)> Refuser = [](int32_t) { return false; };

  bool AvantCreation(uint32_t n, const void* r) override {
    // Noted before the verdict, so a refused attempt leaves a line in the journal too. The cast
    // requires the table's records to be TypeLigne.
    Noter("AvantCreation", n);
    return !Refuser(static_cast<const TypeLigne*>(r)->Valeur);
  }
  void ApresCreation(uint32_t n) override { Noter("ApresCreation", n); }
  bool AvantModification(uint32_t n, const void*, const void* r) override {
    Noter("AvantModification", n);
    // The verdict is on the new record; the current one is the unnamed argument before it.
    return !Refuser(static_cast<const TypeLigne*>(r)->Valeur);
  }
  void ApresModification(uint32_t n) override { Noter("ApresModification", n); }
  bool AvantSuppression(uint32_t n, const void*) override {
    Noter("AvantSuppression", n);
    return true;
  }
  void ApresSuppression(uint32_t n) override { Noter("ApresSuppression", n); }
  void AvantVidage() override { Noter("AvantVidage", 0); }
  // Keeps no state for a level, hence the null answer and the ignored argument in the two methods
  // that end a level.
  TObject* DebutTransaction() override {
    Noter("Debut", 0);
    return nullptr;
  }
  void RollbackTransaction(TObject*) override { Noter("Rollback", 0); }
  void CommitTransaction(TObject*) override { Noter("Commit", 0); }
  void DebutSuppressionBatch(const std::vector<uint32_t>& n) override {
    // The figure in brackets is here the size of the list, not an article number: 71 numbers give
    // "DebutBatch(71)".
    Noter("DebutBatch", uint32_t(n.size()));
    EnBatch = true;
  }
  void FinSuppressionBatch() override {
    Noter("FinBatch", 0);
    EnBatch = false;
  }
  // Raised and lowered by the two batch calls, so a value left at true after a deletion means that
  // the closing call did not come.
  bool EnBatch = false;

 private:
  // The name and the event fill the first two places and the number the third: hook "a" asked
  // about article 1 writes "a.AvantCreation(1)". Hooks that have no number to report pass 0.
  void Noter(const char* quoi, uint32_t n) { *FJournal << QString("%1.%2(%3)").arg(FNom, quoi).arg(n); }
  QString FNom;
  QStringList* FJournal;
};

TEST(Xi, NumerotationAvecTrousReutilises) {
  // The holder owns the table and t is only a reference into it, so the holder must stay in scope
  // as long as t is used.
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  // Numbering starts at 1, which leaves 0 free to mean "no article".
  EXPECT_EQ(t.Remplir({10, 20, 30}), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_TRUE(t.Supprimer(2));
  EXPECT_EQ(t.ProchainNumero(), 2u);
  EXPECT_EQ(t.GetNumerosArticles(), (std::vector<uint32_t>{1, 3}));
  EXPECT_FALSE(t.ArticleExiste(2));
  EXPECT_EQ(t.Creer(L(40)), 2u) << "the smallest hole first";
  EXPECT_EQ(t.NombreTrous(), 0);

  const auto tableU = NouveauDetenu<TableLignes>();
  TableLignes& u = *tableU;
  u.Remplir({1, 2, 3, 4, 5});
  u.Supprimer(4);
  // With 5 gone the highest live number is 3, so neither 4 nor 5 counts as a hole any more, though
  // both will be handed out again.
  u.Supprimer(5);
  EXPECT_EQ(u.NombreTrous(), 0) << "holes above the highest live number are dead slots";
  EXPECT_EQ(u.Creer(L(6)), 4u);
  EXPECT_EQ(u.Creer(L(7)), 5u) << "dead slots are refilled";
  EXPECT_EQ(u.Valeurs(), (std::vector<int32_t>{1, 2, 3, 6, 7}));

  const auto tableV = NouveauDetenu<TableLignes>();
  TableLignes& v = *tableV;
  v.Remplir({1, 2, 3, 4, 5, 6});
  v.Supprimer(2);
  v.Supprimer(5);
  // Live numbers are now 1, 3 and 6, with holes 2, 4 and 5. Deleting 6 next brings the top down to
  // 3 and leaves 2 as the one hole.
  v.Supprimer(4);
  EXPECT_EQ(v.NombreTrous(), 3);
  v.Supprimer(6);
  EXPECT_EQ(v.NombreTrous(), 1) << "the holes above 3 went with 6";
  EXPECT_EQ(v.GetNumerosArticles(), (std::vector<uint32_t>{1, 3}));
  // Ranks count live articles from 1: with 1 and 3 alive, rank 2 is number 3, and rank 3 has no
  // article and answers 0.
  EXPECT_EQ(v.NumeroDeRangCreation(2), 3u);
  EXPECT_EQ(v.NumeroDeRangCreation(3), 0u);
}

TEST(Xi, RecherchesDUnNumeroAbsent) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  t.Remplir({1, 2});
  t.Supprimer(1);
  // The mode decides what an absent number gives: a null pointer, the table's shared empty record,
  // or an exception. A hole, 0 and a number past the end are all absent.
  EXPECT_EQ(t.GetArticle(1, TypeModeRecherche::rmNil), nullptr);
  EXPECT_EQ(t.GetArticle(0, TypeModeRecherche::rmVide), t.ArticleVide());
  EXPECT_EQ(t.GetArticle(9, TypeModeRecherche::rmVide3), t.ArticleVide());
  EXPECT_THROW(t.GetArticle(1, TypeModeRecherche::rmException), EExceptionArticleInexistant);
  EXPECT_THROW(t.ControlerArticleExiste(3), EExceptionArticleInexistant);
  // The second argument lets 0 through as "no article", where an absent number such as 3 throws
  // without it.
  EXPECT_NO_THROW(t.ControlerArticleExiste(0, true));
  EXPECT_EQ(t.GetDonneesArticle(1), nullptr);
  // The in-line lookup answers as the call: 0, a hole, a live number, past the last.
  for (const uint32_t n : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) EXPECT_EQ(t.DonneesArticleEnLigne(n), t.GetDonneesArticle(n)) << n;
  ASSERT_NE(t.DonneesArticleEnLigne(2), nullptr);
  EXPECT_EQ(static_cast<const TypeLigne*>(t.DonneesArticleEnLigne(2))->Valeur, 2);
  // Starts at 99 so that the next checks can tell an overwritten buffer from an untouched one: a
  // failed read still fills it with the empty record.
  TypeLigne tampon = L(99);
  EXPECT_FALSE(t.TryLireArticle(0, &tampon));
  EXPECT_EQ(tampon.Valeur, 0) << "the empty record";
  EXPECT_TRUE(tampon.Nom.isEmpty());
  EXPECT_TRUE(t.TryLireArticle(2, &tampon));
  EXPECT_EQ(tampon.Valeur, 2);
  EXPECT_EQ(t.LireOuVide(1).Valeur, 0);

  try {
    t.Lire(7);
    // Reached if Lire returns instead of throwing; it records the failure and leaves the test.
    FAIL();
  } catch (const EExceptionArticleInexistant& e) {
    EXPECT_EQ(e.Message(), "Article inexistant");
    EXPECT_EQ(e.Valeur(), 7u);
  }
  // These options are shared by the whole process, so they are initialised again at the end of the
  // case. With debug on, the same message carries text in front of it, hence the test on its
  // ending and its length.
  OptionsLibrairies.debug = true;
  try {
    t.Lire(7);
  } catch (const EExceptionArticleInexistant& e) {
    EXPECT_TRUE(e.Message().endsWith(" Article inexistant"));
    EXPECT_GT(e.Message().size(), QString("Article inexistant").size());
  }
  InitialiserOptionsLibrairies();
}

TEST(Xi, StatutsEtHooksDansLOrdre) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  QStringList journal;
  t.NouveauHook<THookJournal>("a", &journal);
  auto* b = t.NouveauHook<THookJournal>("b", &journal);
  // Hook a accepts everything, so any refusal below comes from b, and a, attached first, has
  // already been asked by then.
  b->Refuser = [](int32_t v) { return v < 0; };

  EXPECT_EQ(t.Creer(L(1)), 1u);
  EXPECT_EQ(t.Statut(), StatutCree);
  // All hooks are asked before any is told, both times in the order in which they were attached.
  EXPECT_EQ(journal, (QStringList{"a.AvantCreation(1)", "b.AvantCreation(1)", "a.ApresCreation(1)", "b.ApresCreation(1)"}));
  journal.clear();

  // A refusal answers 0 instead of throwing; the status tells the reason and HookRefus names the
  // hook responsible.
  EXPECT_EQ(t.Creer(L(-1)), 0u);
  EXPECT_EQ(t.Statut(), StatutCreationRefusee);
  EXPECT_EQ(t.HookRefus(), b);
  EXPECT_EQ(t.NombreArticles(), 1);
  const TypeLigne refusee = L(-5);
  // Asks the hooks about a record without creating it; the answer lists those that refuse, here b
  // alone.
  EXPECT_EQ(t.GetHooksRefusantCreation(&refusee), std::vector<THookXi*>{b});

  EXPECT_FALSE(t.Modifier(1, L(-2)));
  EXPECT_EQ(t.Statut(), StatutModificationRefusee);
  EXPECT_EQ(t.Lire(1).Valeur, 1) << "a refused change changes nothing";
  EXPECT_FALSE(t.Modifier(5, L(2)));
  EXPECT_EQ(t.Statut(), StatutModificationInexistant);
  // The failure comes from a missing number and not from a hook, so the hook that refused the
  // previous change must no longer be reported.
  EXPECT_EQ(t.HookRefus(), nullptr);
  EXPECT_FALSE(t.Supprimer(5));
  EXPECT_EQ(t.Statut(), StatutSuppressionInexistant);
  // Drops the lines left by the refused attempts, so that the comparison below covers one accepted
  // change and one deletion.
  journal.clear();
  EXPECT_TRUE(t.Modifier(1, L(3)));
  EXPECT_EQ(t.Statut(), StatutFait);
  EXPECT_TRUE(t.Supprimer(1));
  EXPECT_EQ(journal, (QStringList{"a.AvantModification(1)", "b.AvantModification(1)", "a.ApresModification(1)",
                                  "b.ApresModification(1)", "a.AvantSuppression(1)", "b.AvantSuppression(1)",
                                  "a.ApresSuppression(1)", "b.ApresSuppression(1)"}));
}

// A record built in place becomes its article: the created row is where it
// was filled (no copy) and keeps its text; a refused or abandoned one is
// given back, so is one whose table was emptied meanwhile (the sanitiser
// build sees a leak or a double free); a second one out meanwhile is a
// scratch buffer that Creer copies, as always; inside a level the creation
// is undone like any other.
TEST(Xi, UnEnregistrementConstruitEnPlaceDevientSonArticle) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  QStringList journal;
  // Negative values are refused, which makes the second row of the table below the refused case.
  t.NouveauHook<THookJournal>("a", &journal)->Refuser = [](int32_t v) { return v < 0; };
  struct Cas {
    const char* nom;
    int32_t valeur;
    bool enPlace;  // the created row stands where it was filled
  };
  const Cas cas[] = {{"created", 1, true}, {"refused", -1, false}, {"created after a refusal", 2, true}};
  for (const Cas& c : cas) {
    const int32_t avant = t.NombreArticles();
    uint32_t numero = 0;
    const void* rempli = nullptr;
    {
      // The builder is confined to this block so that the checks below run after its destructor:
      // the article must outlive the object that served to fill it.
      TRecordEnPlace enPlace(t);
      auto& r = *static_cast<TypeLigne*>(enPlace.Record());
      // Also checked after the refused round: the record handed out next must not show the -1 left
      // in the one given back.
      EXPECT_EQ(r.Valeur, 0) << c.nom << ": the empty record";
      r = L(c.valeur, QStringLiteral("ligne %1").arg(c.valeur));
      // Remembered for its address alone, to be compared later with the address of the created
      // row.
      rempli = enPlace.Record();
      numero = t.Creer(enPlace.Record());
    }
    EXPECT_EQ(numero != 0, c.valeur > 0) << c.nom;
    // The count goes 0 to 1, stays at 1 for the refusal, then goes to 2.
    EXPECT_EQ(t.NombreArticles(), avant + (numero ? 1 : 0)) << c.nom;
    if (numero) {
      EXPECT_EQ(t.ContenuParNumero(numero) == rempli, c.enPlace) << c.nom;
      EXPECT_EQ(t.Lire(numero).Nom, QStringLiteral("ligne %1").arg(c.valeur)) << c.nom;
    }
  }
  {
    // Two out at once: the second is a scratch buffer, copied by Creer.
    TRecordEnPlace premier(t);
    TRecordEnPlace second(t);
    *static_cast<TypeLigne*>(second.Record()) = L(20);
    const uint32_t n = t.Creer(second.Record());
    ASSERT_NE(n, 0u);
    EXPECT_NE(t.ContenuParNumero(n), second.Record());
    EXPECT_EQ(t.Lire(n).Valeur, 20);
    // Counts the scratch buffer still held by second; it falls to 0 once the block ends and both
    // builders are gone.
    EXPECT_EQ(t.NbBuffers(), 1);
  }
  EXPECT_EQ(t.NbBuffers(), 0);
  {
    // Abandoned after the table was emptied: nothing is given back twice.
    TRecordEnPlace enPlace(t);
    *static_cast<TypeLigne*>(enPlace.Record()) = L(30, QStringLiteral("abandonnée"));
    // The record is still out when the table is emptied; the builder's destructor runs just after,
    // at the end of the block.
    t.Vider();
  }
  EXPECT_EQ(t.NombreArticles(), 0);
  // In a level: created in place, undone by the rollback.
  t.InitTrans();
  {
    TRecordEnPlace enPlace(t);
    *static_cast<TypeLigne*>(enPlace.Record()) = L(40);
    EXPECT_NE(t.Creer(enPlace.Record()), 0u);
  }
  EXPECT_EQ(t.Valeurs(), std::vector<int32_t>{40});
  t.Rollback();
  EXPECT_EQ(t.NombreArticles(), 0);
}

TEST(Xi, LesNiveauxSansChangementNeCoutentRien) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  t.Remplir({1});
  t.InitTrans();
  t.InitTrans();
  // Opening a level does no more than count it until something is written. The change below makes
  // both pending levels real at once, so the counter goes from 2 to 0.
  EXPECT_EQ(t.NbTransactionsEnAttente(), 2);
  t.Modifier(1, L(2));
  EXPECT_EQ(t.NbTransactionsEnAttente(), 0) << "the two levels share one copy";
  // Sharing one copy does not merge the levels: two InitTrans calls still need two closes.
  t.Commit();
  EXPECT_TRUE(t.EnTransaction());
  t.Commit();
  EXPECT_FALSE(t.EnTransaction());
  EXPECT_EQ(t.Lire(1).Valeur, 2);
  EXPECT_EQ(t.NbSauvegardes(), 0);

  t.InitTrans();
  t.InitTrans();
  t.Modifier(1, L(3));
  // The change belongs to the inner level, so this brings back 2, and the outer one, now without
  // changes, counts as pending again.
  t.Rollback();
  EXPECT_EQ(t.Lire(1).Valeur, 2) << "one rollback undoes the change";
  EXPECT_EQ(t.NbTransactionsEnAttente(), 1) << "and the other level is still open";
  t.Rollback();
  EXPECT_FALSE(t.EnTransaction());
}

TEST(Xi, RollbackRendLesEnregistrementsEtLesNumeros) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  t.Remplir({1, 2, 3, 4, 5, 6, 7});
  t.InitTrans();
  t.Modifier(7, L(70, "premier"));
  // The level already holds the original of 7, so this change adds no copy; the rollback must give
  // back 7 and not the intermediate 70.
  t.Modifier(7, L(700, "second"));
  EXPECT_EQ(t.NbSauvegardes(), 1) << "one copy per record per level";
  EXPECT_TRUE(t.Supprimer(7));
  EXPECT_TRUE(t.Supprimer(3));
  // Hole 3 is taken again by another row inside the level, so the rollback has to remove that row
  // before the old article 3 can return under its number.
  EXPECT_EQ(t.Creer(L(30)), 3u);
  t.Rollback();
  EXPECT_EQ(t.Lire(7).Valeur, 7);
  EXPECT_EQ(t.Lire(7).Nom, "7");
  EXPECT_EQ(t.Lire(3).Valeur, 3);
  EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(t.NombreTrous(), 0);
  EXPECT_EQ(t.ProchainNumero(), 8u);
  EXPECT_EQ(t.NbSauvegardes(), 0);
}

TEST(Xi, CreeEtSupprimeDansLeMemeNiveau) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  t.Remplir({1});
  t.InitTrans();
  // Takes number 2 and loses it in the same level. Neither way of closing may leave a trace: a
  // commit must not keep it and a rollback must not revive it.
  const uint32_t n = t.Creer(L(2));
  t.Supprimer(n);
  t.Commit();
  EXPECT_EQ(t.Valeurs(), std::vector<int32_t>{1});
  t.InitTrans();
  // The creation runs first and its number goes straight to the deletion.
  t.Supprimer(t.Creer(L(3)));
  t.Rollback();
  EXPECT_EQ(t.Valeurs(), std::vector<int32_t>{1});
}

TEST(Xi, NiveauxImbriquesDansLesDeuxOrdres) {
  {
    const auto tableT = NouveauDetenu<TableLignes>();
    TableLignes& t = *tableT;
    t.Remplir({1, 2});
    t.InitTrans();
    t.Modifier(1, L(10));
    t.InitTrans();
    t.Modifier(1, L(100));
    t.Modifier(2, L(200));
    // The outer level holds the original 1 of the first article but nothing for the second. It
    // must take over the inner level's copy of the second, or its own rollback would leave 200
    // there.
    t.Commit();
    EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{100, 200}));
    t.Rollback();
    EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{1, 2})) << "inner commit, outer rollback";
    EXPECT_EQ(t.NbSauvegardes(), 0);
  }
  {
    const auto tableT = NouveauDetenu<TableLignes>();
    TableLignes& t = *tableT;
    t.Remplir({1, 2});
    t.InitTrans();
    t.Modifier(1, L(10));
    t.Supprimer(2);
    t.InitTrans();
    t.Modifier(1, L(100));
    const uint32_t n = t.Creer(L(3));
    t.Rollback();
    // The number may not exist, or may exist with another content; what matters is that the row
    // created in the inner level is gone.
    EXPECT_FALSE(t.ArticleExiste(n) && t.Lire(n).Valeur == 3);
    EXPECT_EQ(t.Valeurs(), std::vector<int32_t>{10}) << "inner rollback keeps the outer changes";
    t.Commit();
    EXPECT_EQ(t.Valeurs(), std::vector<int32_t>{10});
    EXPECT_EQ(t.NbSauvegardes(), 0);
  }
  {
    const auto tableT = NouveauDetenu<TableLignes>();
    TableLignes& t = *tableT;
    t.Remplir({1, 2, 3});
    t.InitTrans();
    t.Supprimer(2);
    t.InitTrans();
    t.Supprimer(1);
    const uint32_t n = t.Creer(L(4));
    t.Commit();
    t.Commit();
    // Both 1 and 2 are free at that point and the smallest is taken, so the new row comes first in
    // number order and the values read 4, 3.
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{4, 3}));
  }
}

TEST(Xi, ViderDansEtHorsDesNiveaux) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  QStringList journal;
  t.NouveauHook<THookJournal>("h", &journal);
  t.Remplir({1, 2, 3});
  t.InitTrans();
  // Inside a level, emptying is a change like the others: the three rows must return on rollback.
  // The second call, outside any level, is final.
  t.Vider();
  EXPECT_EQ(t.NombreArticles(), 0);
  EXPECT_TRUE(journal.contains("h.AvantVidage(0)"));
  t.Rollback();
  EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{1, 2, 3}));
  t.Vider();
  EXPECT_EQ(t.NombreArticles(), 0);
  // Emptying also starts the numbering again.
  EXPECT_EQ(t.Creer(L(5)), 1u);
}

TEST(Xi, SupprimerListeAuDelaDe70PasseLesIndexEnModeBatch) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  QStringList journal;
  auto* hook = t.NouveauHook<THookJournal>("i", &journal);
  for (int i = 1; i <= 100; ++i) t.Creer(L(i));
  std::vector<uint32_t> numeros;
  // 71 numbers, just enough for batch mode, with 40 replaced by a number that does not exist.
  for (uint32_t n = 1; n <= 71; ++n) numeros.push_back(n == 40 ? 500 : n);
  // The answer is the first number that could not be deleted, and work stops there: 1 to 39 are
  // gone, 41 to 71 are untouched, and 61 of the 100 rows remain.
  EXPECT_EQ(t.SupprimerListe(numeros), 500u);
  EXPECT_EQ(t.NombreArticles(), 100 - 39);
  EXPECT_FALSE(t.ArticleExiste(39));
  EXPECT_TRUE(t.ArticleExiste(41));
  EXPECT_FALSE(hook->EnBatch) << "out of batch mode in every case";
  EXPECT_TRUE(journal.contains("i.DebutBatch(71)"));

  journal.clear();
  // 0 means that the whole list was deleted.
  EXPECT_EQ(t.SupprimerListe({41, 42}), 0u);
  EXPECT_FALSE(journal.contains("i.DebutBatch(2)")) << "few numbers: no batch";
}

TEST(Xi, EnsembleQuiSuitSaTable) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  t.Remplir({1, 2, 3});
  TEnsembleNumerosArticles selection(&t);
  selection.Add(1);
  selection.Add(3);
  t.InitTrans();
  t.Supprimer(3);
  // The set follows its table: a deleted article leaves it, the rollback puts it back, and
  // emptying the table empties the set.
  EXPECT_EQ(selection.Items(), std::vector<uint32_t>{1});
  t.Rollback();
  EXPECT_EQ(selection.Items(), (std::vector<uint32_t>{1, 3}));
  t.Vider();
  EXPECT_EQ(selection.Count(), 0);
}

TEST(Xi, EnsembleEtTableSeQuittentDansLesDeuxOrdres) {
  // Run under the asan preset.
  {
    auto tableT = NouveauDetenu<TableLignes>();
    tableT->Remplir({1, 2, 3});
    // Held by pointer so that it can be destroyed while the level is still open.
    auto selection = std::make_unique<TEnsembleNumerosArticles>(tableT.get());
    selection->Add(2);
    tableT->InitTrans();
    tableT->Supprimer(2);
    selection.reset();  // inside a level: the table forgets the set's state for it
    // The set listens to its table as a hook, so its end must also take it off the table's list.
    EXPECT_TRUE(tableT->Hooks().empty());
    tableT->Rollback();
    EXPECT_EQ(tableT->Valeurs(), (std::vector<int32_t>{1, 2, 3}));
  }
  auto tableT = NouveauDetenu<TableLignes>();
  tableT->Remplir({1, 2});
  TEnsembleNumerosArticles selection(tableT.get());
  selection.Add(1);
  tableT->InitTrans();
  tableT->Supprimer(1);
  tableT.reset();  // the table goes first: its open level is rolled back, the set is left on its own
  EXPECT_EQ(selection.Table(), nullptr);
  // The level left open had removed 1 from the set; undoing it while the table goes away puts 1
  // back before the link is cut.
  EXPECT_EQ(selection.Items(), std::vector<uint32_t>{1});
  // Without a table the set still works as a plain collection of numbers.
  selection.Add(7);
  EXPECT_EQ(selection.Count(), 2);
}

// What a hook keeps for a level: the name of the hook that made it.
class TEtatNomme : public TObject {
  KS_CLASSE(TEtatNomme, TObject)
 public:
  explicit TEtatNomme(QString ANom) : FNom(std::move(ANom)) {}
  QString FNom;
};

// Notes which state each level end hands it.
class THookAEtat : public THookXi {
  KS_CLASSE(THookAEtat, THookXi)
 public:
  THookAEtat(TCustomXi* ATable, QString ANom, QStringList* AJournal)
      : THookXi(ATable), FNom(std::move(ANom)), FJournal(AJournal) {}
  // Ownership passes to the level that keeps the state: the two methods below read it and do not
  // delete it. As this hook never answers null, they may use the state without checking.
  TObject* DebutTransaction() override { return new TEtatNomme(FNom); }
  void CommitTransaction(TObject* AEtat) override {
    *FJournal << FNom + ".Commit(" + static_cast<TEtatNomme*>(AEtat)->FNom + ")";
  }
  void RollbackTransaction(TObject* AEtat) override {
    *FJournal << FNom + ".Rollback(" + static_cast<TEtatNomme*>(AEtat)->FNom + ")";
  }

 private:
  QString FNom;
  QStringList* FJournal;
};

TEST(Xi, UnHookRetireEnCoursDeNiveauEmporteSonEtat) {
  // Run under the asan preset: every state a level kept is freed once.
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  QStringList journal;
  // Attached first on purpose: its removal shifts the places of b and c, which must still receive
  // their own states and not a neighbour's.
  auto* a = t.NouveauHook<THookAEtat>("a", &journal);
  t.NouveauHook<THookAEtat>("b", &journal);
  t.NouveauHook<THookAEtat>("c", &journal);
  t.InitTrans();
  // A write at each depth, so that both levels really open and collect a state from each hook.
  t.Remplir({1});
  t.InitTrans();
  t.Remplir({2});
  // Hands the hook back to the caller, who destroys it here, with two levels still open.
  t.RetirerHook(a).reset();
  t.Commit();
  t.Rollback();
  EXPECT_EQ(journal, (QStringList{"b.Commit(b)", "c.Commit(c)", "b.Rollback(b)", "c.Rollback(c)"}))
      << "each hook is handed its own state";
  EXPECT_EQ(t.NombreArticles(), 0);
  EXPECT_EQ(t.RetirerHook(a), nullptr) << "no longer attached";
}

// Answers a state (its level's rank) at every other level and nil at the
// others; notes which state each end hands it.
class THookEtatUnSurDeux : public THookXi {
  KS_CLASSE(THookEtatUnSurDeux, THookXi)
 public:
  THookEtatUnSurDeux(TCustomXi* ATable, QString ANom, QStringList* AJournal)
      : THookXi(ATable), FNom(std::move(ANom)), FJournal(AJournal) {}
  TObject* DebutTransaction() override {
    ++FNiveaux;
    // Levels 1, 3 and 5 get a state bearing their rank; 2, 4 and 6 get null. The count goes up at
    // each opening and never down.
    return FNiveaux % 2 == 1 ? new TEtatNomme(QString::number(FNiveaux)) : nullptr;
  }
  void CommitTransaction(TObject* AEtat) override { Noter("Commit", AEtat); }
  void RollbackTransaction(TObject* AEtat) override { Noter("Rollback", AEtat); }

 private:
  // Writes "nil" for a null state, so that a state wrongly passed on from an earlier level would
  // show in the journal.
  void Noter(const char* AQuoi, TObject* AEtat) {
    *FJournal << FNom + "." + AQuoi + "(" + (AEtat ? static_cast<TEtatNomme*>(AEtat)->FNom : QString("nil")) + ")";
  }
  QString FNom;
  int32_t FNiveaux = 0;
  QStringList* FJournal;
};

TEST(Xi, LesEtatsDesHooksNePassentPasDUnNiveauAuSuivant) {
  // Levels one after the other inside an enclosing one take the record the
  // last one closed: a hook that answers nil is handed nil, never a state an
  // earlier level kept, and hooks attached or detached between two levels
  // are each handed their own. Run under the asan preset: every state is
  // freed once.
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  QStringList journal;
  auto* a = t.NouveauHook<THookEtatUnSurDeux>("a", &journal);
  t.Remplir({1, 2, 3, 4, 5, 6});
  t.InitTrans();
  t.Modifier(6, L(60));  // the enclosing level: a's state "1"
  // These are a's levels 2 to 5: nil is committed, 3 rolled back, nil committed, 5 rolled back.
  // Articles 1 and 3 go; 2 and 4 return.
  for (uint32_t n = 1; n <= 4; ++n) {
    t.InitTrans();
    EXPECT_TRUE(t.Supprimer(n));
    if (n % 2 == 1)
      t.Commit();
    else
      t.Rollback();
  }
  EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{2, 4, 5, 60}));
  // Attached after the enclosing level took its states, so b has none for it and is not called
  // when that level is rolled back at the end.
  t.NouveauHook<THookAEtat>("b", &journal);
  t.InitTrans();
  EXPECT_TRUE(t.Supprimer(5));
  t.Commit();
  t.RetirerHook(a).reset();  // the enclosing level's state "1" goes with it
  t.InitTrans();
  EXPECT_TRUE(t.Supprimer(2));
  t.Rollback();
  EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{2, 4, 60}));
  t.Rollback();
  EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6})) << "the rows deleted in the inner levels are back";
  EXPECT_EQ(journal, (QStringList{"a.Commit(nil)", "a.Rollback(3)", "a.Commit(nil)", "a.Rollback(5)", "a.Commit(nil)",
                                  "b.Commit(b)", "b.Rollback(b)"}));
  EXPECT_EQ(t.NbSauvegardes(), 0);
}

// Numbers the state it hands each level, and notes which state each end gets.
class THookNumerote : public THookXi {
  KS_CLASSE(THookNumerote, THookXi)
 public:
  THookNumerote(TCustomXi* ATable, QStringList* AJournal) : THookXi(ATable), FJournal(AJournal) {}
  // The first level really opened gets 1. The numbers are not reused, so each journal line points
  // to one opening.
  TObject* DebutTransaction() override { return new TEtatNomme(QString::number(++FNiveaux)); }
  void CommitTransaction(TObject* AEtat) override { *FJournal << "Commit" + static_cast<TEtatNomme*>(AEtat)->FNom; }
  void RollbackTransaction(TObject* AEtat) override {
    *FJournal << "Rollback" + static_cast<TEtatNomme*>(AEtat)->FNom;
  }

 private:
  int32_t FNiveaux = 0;
  QStringList* FJournal;
};

TEST(Xi, UnNiveauParElementDansUnNiveauEnglobant) {
  // A bulk operation's pattern: a level of its own for each element inside
  // the call's level; an element's failure is undone alone, and nothing of
  // one element's level (copies, creations, deletions, the hooks' states)
  // reaches the next.
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  QStringList journal;
  t.NouveauHook<THookNumerote>(&journal);
  t.Remplir({1, 2, 3, 4, 5, 6});
  t.InitTrans();
  // Writing here makes the enclosing level take state 1, leaving 2 to 6 for the five elements.
  t.Modifier(6, L(60));
  for (uint32_t n = 1; n <= 5; ++n) {
    t.InitTrans();
    t.Modifier(n, L(int32_t(n) * 10));
    // Frees n as the one hole in the table, so the creation below must take the same number, just
    // after that row was changed and deleted in the same level.
    EXPECT_TRUE(t.Supprimer(n));
    EXPECT_EQ(t.Creer(L(int32_t(100 + n))), n) << "the hole is taken again";
    if (n % 2 == 0)
      t.Rollback();
    else
      t.Commit();
  }
  // Elements 2 and 4 were rolled back and show their original values; the others show the row
  // created in their place.
  EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{101, 2, 103, 4, 105, 60}));
  t.Rollback();
  EXPECT_EQ(t.Valeurs(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(t.Lire(6).Nom, "6");
  EXPECT_EQ(t.NbSauvegardes(), 0);
  EXPECT_EQ(journal, (QStringList{"Commit2", "Rollback3", "Commit4", "Rollback5", "Commit6", "Rollback1"}));
}

// Writes its table ACible when its own table commits a level (a hook's work
// during a close).
class THookEcritAuCommit : public THookXi {
  KS_CLASSE(THookEcritAuCommit, THookXi)
 public:
  THookEcritAuCommit(TCustomXi* ATable, TableLignes* ACible) : THookXi(ATable), FCible(ACible) {}
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {
    // The target is cleared before the write, so the hook writes once in its life, and a commit
    // set off by that write would find nothing to do.
    if (FCible) std::exchange(FCible, nullptr)->Creer(L(99));
  }

 private:
  TableLignes* FCible;
};

TEST(Xi, NiveauxDeBaseSurUneTableEcrite) {
  // The levels of a base over one written table, as a bulk operation opens
  // them (one per element inside the call's), closed both ways; a table
  // written during the close of the only one written is filed and counts the
  // levels still open, the closed one leaves the list once it counts none.
  TNiveauxBaseXi niveaux;
  // Declared after niveaux and so destroyed before it: both tables are given its address below.
  const auto tableA = NouveauDetenu<TableLignes>();
  const auto tableB = NouveauDetenu<TableLignes>();
  TableLignes& a = *tableA;
  TableLignes& b = *tableB;
  a.LierNiveauxBase(&niveaux, 0);
  b.LierNiveauxBase(&niveaux, 1);
  // Filled before any level opens, so these four rows are the state that the last rollback must
  // return to.
  a.Remplir({1, 2, 3, 4});
  niveaux.Debuter();
  for (uint32_t n = 1; n <= 4; ++n) {
    niveaux.Debuter();
    EXPECT_TRUE(a.Supprimer(n));
    // The table counts the enclosing level and the element's own once it has written in the
    // latter; closing the inner one brings the count back to 1.
    EXPECT_EQ(a.NiveauxBaseComptes(), 2u);
    // True commits and false rolls back: 1 and 3 are deleted for good within the enclosing level,
    // 2 and 4 return.
    niveaux.Fermer(n % 2 == 1);
    EXPECT_EQ(a.NiveauxBaseComptes(), 1u);
    EXPECT_EQ(niveaux.TablesEcrites(), (std::vector<TCustomXi*>{&a}));
  }
  EXPECT_EQ(a.Valeurs(), (std::vector<int32_t>{2, 4}));
  niveaux.Debuter();
  niveaux.Fermer(true);  // a level the table did not write
  EXPECT_EQ(a.NiveauxBaseComptes(), 1u);
  niveaux.Fermer(false);
  EXPECT_EQ(a.Valeurs(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(a.NiveauxBaseComptes(), 0u);
  EXPECT_TRUE(niveaux.TablesEcrites().empty());
  EXPECT_EQ(a.NbSauvegardes(), 0);

  a.NouveauHook<THookEcritAuCommit>(&b);
  niveaux.Debuter();
  a.Supprimer(2);
  niveaux.Debuter();
  a.Supprimer(1);
  niveaux.Fermer(true);  // b is written while a closes the inner level
  EXPECT_EQ(b.NiveauxBaseComptes(), 1u);
  EXPECT_EQ(niveaux.TablesEcrites(), (std::vector<TCustomXi*>{&a, &b}));
  // Undoes the row that the hook created in b as well, since b had joined the level still open.
  niveaux.Fermer(false);
  EXPECT_TRUE(niveaux.TablesEcrites().empty());
  EXPECT_EQ(a.Valeurs(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(b.NombreArticles(), 0);

  // A new hook is needed because the first one has spent its single write.
  a.NouveauHook<THookEcritAuCommit>(&b);
  niveaux.Debuter();
  a.Supprimer(4);
  niveaux.Fermer(true);  // b written once no level is open: outside any level
  EXPECT_TRUE(niveaux.TablesEcrites().empty());
  EXPECT_EQ(b.NiveauxBaseComptes(), 0u);
  EXPECT_EQ(b.Valeurs(), (std::vector<int32_t>{99}));
  EXPECT_EQ(a.Valeurs(), (std::vector<int32_t>{1, 2, 3}));
}

TEST(Xi, TransactionEtChampsParPosition) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  t.Remplir({1});
  // Takes charge of the level just opened. The first close counts and later ones do nothing, so
  // the Commit after the Rollback cannot bring the change back.
  TypeTransactionXi trans{t.InitTrans()};
  t.Modifier(1, L(2));
  trans.Rollback();
  trans.Commit();  // already closed: nothing
  EXPECT_EQ(t.Lire(1).Valeur, 1);
  EXPECT_FALSE(t.EnTransaction());

  TypeLigne l = L(0);
  // The same 32 bits read as signed: 0xFFFFFFFE is -2.
  EcrireCardinalA(&l, offsetof(TypeLigne, Valeur), 0xFFFFFFFE);
  EXPECT_EQ(l.Valeur, -2);
  EXPECT_EQ(LireCardinalA(&l, offsetof(TypeLigne, Valeur)), 0xFFFFFFFEu);
  // Writes and reads back the one byte at that offset, so the check does not depend on the
  // machine's byte order.
  EcrireOctetA(&l, offsetof(TypeLigne, Valeur), 1);
  EXPECT_EQ(LireOctetA(&l, offsetof(TypeLigne, Valeur)), 1);
}

TEST(Xi, VidagesDeDebogage) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  t.Remplir({5, 6});
  // Leaves article 2 alone, so the first three strings of the dump below are its number, its value
  // and its name.
  t.Supprimer(1);
  EXPECT_EQ(TDbgXi::Lire(TDbgXi::NomsChamps(t)), (QStringList{"Valeur @0 : tkInteger", "Nom @8 : tkUString"}));
  EXPECT_EQ(TDbgXi::Lire(TDbgXi::ContenuArticles(t, 1, 2)), (QStringList{"2", "6", "6", "0", "<>", "<>"}));
  // Bytes that are not a dump give an empty list.
  EXPECT_TRUE(TDbgXi::Lire(QByteArray("pas un vidage")).isEmpty());
}

TEST(Xi, UnEnregistrementGereSeCopieEtSeRetablitSansFuite) {
  // Run under the asan preset: strings in live, backed-up, deleted and
  // rolled-back records are all released.
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  for (int i = 0; i < 50; ++i) t.Creer(L(i, QString(100, QLatin1Char('x'))));
  t.InitTrans();
  // Odd numbers are rewritten, then every fourth number from 2 to 50 is deleted, and the ten
  // creations refill the lowest holes, 2 to 38. The level thus holds copies of changed rows,
  // deleted rows and new rows in reused places.
  for (uint32_t n = 1; n <= 50; n += 2) t.Modifier(n, L(-1, QString(200, QLatin1Char('y'))));
  for (uint32_t n = 2; n <= 50; n += 4) t.Supprimer(n);
  for (int i = 0; i < 10; ++i) t.Creer(L(i, QString(50, QLatin1Char('z'))));
  t.InitTrans();
  // A second change to a row already saved by the outer level: the rollback below must bring back
  // the text from before both.
  t.Modifier(1, L(-2, "nested"));
  t.Commit();
  t.Rollback();
  EXPECT_EQ(t.Lire(1).Nom, QString(100, QLatin1Char('x')));
  t.InitTrans();
  t.Modifier(3, L(7, "kept"));
  t.Supprimer(4);
  t.Commit();
  EXPECT_EQ(t.Lire(3).Nom, "kept");
  t.InitTrans();
  t.Modifier(5, L(9, "left open"));  // the table's end rolls it back
}

// Counts the modifications it hears of; watches the bytes it is given.
class THookOctets : public THookXi {
  KS_CLASSE(THookOctets, THookXi)
 public:
  THookOctets(TCustomXi* ATable, int32_t AOffset, int32_t ATaille) : THookXi(ATable) {
    // A size of 0 sets no mask, and the hook then hears every modification.
    if (ATaille > 0) SetMasqueModification(ATable->MasqueOctets(AOffset, ATaille));
  }
  bool AvantModification(uint32_t, const void*, const void*) override {
    ++Avant;
    return true;
  }
  void ApresModification(uint32_t) override { ++Apres; }
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}
  int Avant = 0;
  int Apres = 0;
};

class TableLongue : public TXi<essai::TypeLigneLongue> {
  KS_CLASSE(TableLongue, TXi<essai::TypeLigneLongue>)
};

TEST(Xi, UnHookSurDesOctetsNEntendQueLeursChangements) {
  using essai::TypeLigneLongue;
  const auto table = NouveauDetenu<TableLongue>();
  // Measures the place of a field on a real object, which works from a pointer to member: (0, 4)
  // for Tete, (1004, 4) for Queue and (1008, 1) for Dernier.
  const auto octets = [](auto membre) {
    TypeLigneLongue l{};
    return std::pair{int32_t(reinterpret_cast<const char*>(&(l.*membre)) - reinterpret_cast<const char*>(&l)),
                     int32_t(sizeof(l.*membre))};
  };
  const auto [oTete, tTete] = octets(&TypeLigneLongue::Tete);
  const auto [oQueue, tQueue] = octets(&TypeLigneLongue::Queue);
  const auto [oDernier, tDernier] = octets(&TypeLigneLongue::Dernier);
  auto* tete = table->NouveauHook<THookOctets>(oTete, tTete);
  auto* queue = table->NouveauHook<THookOctets>(oQueue, tQueue);
  auto* dernier = table->NouveauHook<THookOctets>(oDernier, tDernier);
  auto* tout = table->NouveauHook<THookOctets>(0, 0);
  const uint32_t numero = table->Creer(TypeLigneLongue{});

  struct Cas {
    const char* Quoi;
    std::function<void(TypeLigneLongue&)> Changer;
    bool Tete, Queue, Dernier;
  };
  const Cas cas[] = {
      {"nothing", [](TypeLigneLongue&) {}, false, false, false},
      {"the head", [](TypeLigneLongue& l) { l.Tete = 7; }, true, false, false},
      {"the middle", [](TypeLigneLongue& l) { l.Milieu[120] = 3; }, false, false, false},
      {"the last whole word", [](TypeLigneLongue& l) { l.Queue = 9; }, false, true, false},
      {"the tail byte", [](TypeLigneLongue& l) { l.Dernier = 1; }, false, false, true},
      {"head and tail", [](TypeLigneLongue& l) { l.Tete = 1, l.Dernier = 2; }, true, false, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // Counters start again for each case, because the hooks and the article are the same
    // throughout.
    for (THookOctets* h : {tete, queue, dernier, tout}) h->Avant = h->Apres = 0;
    TypeLigneLongue l = table->Lire(numero);
    c.Changer(l);
    // Succeeds even when no byte has changed: the hooks with a mask stay silent and the one
    // without is still asked.
    ASSERT_TRUE(table->Modifier(numero, l));
    EXPECT_EQ(table->Lire(numero).Dernier, l.Dernier);
    EXPECT_EQ(tete->Avant, int(c.Tete));
    EXPECT_EQ(queue->Avant, int(c.Queue));
    EXPECT_EQ(dernier->Avant, int(c.Dernier));
    for (THookOctets* h : {tete, queue, dernier}) EXPECT_EQ(h->Apres, h->Avant) << "told after what it was asked";
    EXPECT_EQ(tout->Avant, 1) << "a hook without a mask hears every modification";
    EXPECT_EQ(tout->Apres, 1);
  }
}

// Creations, deletions and levels at random against a map: after every step
// the walk over the live numbers, the list of numbers and the count agree with
// it (numbers freed at the top, refilled holes, levels kept and undone).
TEST(Xi, NumerosVivantsSuiventUneSuiteAleatoireDeChangements) {
  const auto tableT = NouveauDetenu<TableLignes>();
  TableLignes& t = *tableT;
  std::map<uint32_t, int32_t> attendu;
  // One snapshot for each open level, taken at its opening: a commit drops the latest, a rollback
  // restores it.
  std::vector<std::map<uint32_t, int32_t>> niveaux;
  // The fixed seed replays the same sequence at each run, so the step number in a failure message
  // is enough to find it again.
  std::mt19937 alea(20261216);
  for (int pas = 0; pas < 4000; ++pas) {
    const uint32_t choix = alea() % 100;
    // Out of 100: 45 creations, 40 deletions, 6 openings, 5 commits and 4 rollbacks. An empty
    // table forces a creation, an opening refused at four levels becomes a commit, and a close
    // with no open level leaves the step without effect.
    if (choix < 45 || attendu.empty()) {
      const int32_t v = int32_t(alea() % 1000);
      const uint32_t n = t.Creer(L(v));
      // A number handed out must not belong to a live article.
      ASSERT_EQ(attendu.count(n), 0u) << "pas " << pas;
      attendu[n] = v;
    } else if (choix < 85) {
      auto it = attendu.begin();
      std::advance(it, alea() % attendu.size());
      ASSERT_TRUE(t.Supprimer(it->first)) << "pas " << pas;
      attendu.erase(it);
    } else if (choix < 91 && niveaux.size() < 4) {
      t.InitTrans();
      niveaux.push_back(attendu);
    } else if (choix < 96 && !niveaux.empty()) {
      t.Commit();
      // The map keeps the changes made since the opening: they now belong to the level outside.
      niveaux.pop_back();
    } else if (!niveaux.empty()) {
      t.Rollback();
      attendu = niveaux.back();
      niveaux.pop_back();
    }
    std::vector<uint32_t> parcourus;
    for (uint32_t n : t.Numeros()) parcourus.push_back(n);
    std::vector<uint32_t> numeros;
    for (const auto& [n, v] : attendu) numeros.push_back(n);
    // The map is sorted by key, so this equality also requires the walk to go in increasing order,
    // without gaps or repeats.
    ASSERT_EQ(parcourus, numeros) << "pas " << pas;
    const TCardinalDynArray liste = t.GetNumerosArticles();
    ASSERT_EQ(std::vector<uint32_t>(liste.begin(), liste.end()), numeros) << "pas " << pas;
    ASSERT_EQ(t.NombreArticles(), int32_t(attendu.size())) << "pas " << pas;
  }
  // Closes the levels that the random sequence left open, so the table ends with none.
  while (!niveaux.empty()) {
    t.Commit();
    niveaux.pop_back();
  }
}

}  // namespace
}  // namespace ks
