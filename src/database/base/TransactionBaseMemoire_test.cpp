/*
 * Exercises nested transactions of an in-memory base through its public calls: levels, simulation,
 * commit and rollback, forgotten ends, refused beginnings and raising extras. The fixture
 * registers one listener on the base, and the extras write to the same list as the listener, so a
 * test can compare the whole sequence of events and extra endings at once. Tests open levels with
 * Debuter, change tables through the base, then end the levels innermost first, except where a
 * wrong order is the subject. Record counts and the levels each table counts show what each way of
 * closing kept or undid.
 */
#include "database/base/TransactionBaseMemoire.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "database/testing/BaseEssai.h"
#include "database/xi/ObjetTransactionnel.h"

namespace ks {
namespace transaction_base_memoire_test {

using essai::TBaseEssai;
using essai::TGestionnaireTransactionsEssai;
using essai::TypeSalle;

// Compared with the exception's message, so a different error raised by the same call fails the
// test.
const QString cOubli = QStringLiteral("GestionOubliFinTransaction");

// Writes down the transaction events ("Debut 0", "Commit 1", ...) and, through
// the extras it makes, their ends ("extra 0 Commit", "extra 1 Rollback sim").
struct TJournalTransactions {
  // One list for the listener and the extras: their relative order can be read from it.
  QStringList Lignes;
  // The line is appended before the raise, so a refused beginning still leaves its "Debut" line.
  bool LeverAuDebut = false;
  // The event's numeric value indexes the names, so the array must keep the order of the
  // enumeration: beginning, commit, rollback. A commit at level 1 gives "Commit 1".
  void Evenement(ITransactionBase* ATrans, TypeEvenementTransaction AEvenement) {
    static const char* const noms[] = {"Debut", "Commit", "Rollback"};
    Lignes.append(QStringLiteral("%1 %2").arg(noms[int(AEvenement)]).arg(ATrans->GetNiveau()));
    if (LeverAuDebut && AEvenement == TypeEvenementTransaction::evtTransactionDebut)
      throw Exception(QStringLiteral("refusé"));
  }
};

// Writes into a list it does not own: that list must outlive the transaction the extra is attached
// to.
class TInfoJournal : public TInfosTransactionSupplementaire {
 public:
  TInfoJournal(QStringList& ALignes, QString ANom) : TInfosTransactionSupplementaire(ANom), FLignes(ALignes) {}
  void Commit() override { FLignes.append(Nom() + QStringLiteral(" Commit")); }
  // The suffix shows which simulation state the transaction handed over: "a0 Rollback sim" in a
  // simulation, "a0 Rollback" otherwise.
  void Rollback(bool AEtaitSimulation) override {
    FLignes.append(Nom() + (AEtaitSimulation ? QStringLiteral(" Rollback sim") : QStringLiteral(" Rollback")));
  }

 private:
  QStringList& FLignes;
};

class TransactionBaseMemoire : public ::testing::Test {
 protected:
  // Registered before the test body runs, so the first transaction a test opens is already written
  // down.
  void SetUp() override {
    base->GestionnaireInvocateurs()->GetInvocateurMultiple<TEvenementTransaction>().Ajouter(
        Methode<&TJournalTransactions::Evenement>(&journal));
  }
  // Nests in whatever transaction is current at the call; two calls in a row give levels 0 and 1.
  // The caller keeps the pointer to end the transaction later.
  Ptr<ITransactionBase> Debuter(bool ASimulation = false) {
    Ptr<ITransactionBase> t;
    base->DebuterTransaction(ASimulation, t);
    return t;
  }
  // Answers nil when no transaction is open, which tests use to check that everything was ended.
  Ptr<ITransactionBase> Courante() {
    Ptr<ITransactionBase> t;
    gestionnaire->GetTransactionCourante(t);
    return t;
  }
  // The transaction takes ownership of the extra; only its name remains for the test to find it
  // by.
  void AjouterExtra(ITransactionBase* ATransaction, const QString& ANom) {
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(std::make_unique<TInfoJournal>(journal.Lignes, ANom));
    ATransaction->AjouterInfosSupplementaires(std::move(infos));
  }
  // Tests that roll back a modification rely on the capacity 20 given here. The returned number is
  // what later reads and changes use.
  uint32_t CreerSalle(const QString& ANom) {
    TypeSalle salle{0, ANom, 20};
    return base->Salles->CreerArticle(salle);
  }

  // Declared before the manager because the manager's constructor is given base.get().
  std::unique_ptr<TBaseEssai> base = NouvelleBaseXi<TBaseEssai>();
  Detenu<TGestionnaireTransactionsEssai> gestionnaire = NouveauDetenu<TGestionnaireTransactionsEssai>(base.get());
  TJournalTransactions journal;
};

TEST_F(TransactionBaseMemoire, NiveauxParentsEtSimulation) {
  struct Cas {
    bool simulation0, simulation1, attendu0, attendu1, attendu2;
  };
  // A simulation at level 0 makes every nested transaction one; at level 1 it
  // leaves its parent alone. Level 2 is made with CreerSousTransaction.
  const Cas cas[] = {{false, false, false, false, false},
                     {true, false, true, true, true},
                     {false, true, false, true, true}};
  // Each pass ends all it opened, so the next one starts again at level 0.
  for (const Cas& c : cas) {
    Ptr<ITransactionBase> t0 = Debuter(c.simulation0);
    Ptr<ITransactionBase> t1 = Debuter(c.simulation1);
    Ptr<ITransactionBase> t2;
    t1->CreerSousTransaction(t2);
    EXPECT_EQ(t0->GetNiveau(), 0);
    EXPECT_EQ(t1->GetNiveau(), 1);
    EXPECT_EQ(t2->GetNiveau(), 2);
    EXPECT_EQ(Courante(), t2);
    Ptr<ITransactionBase> parent;
    t2->GetTransactionParente(parent);
    EXPECT_EQ(parent, t1);
    // The pointer still holds t1 from the check above; it must come back nil, not unchanged.
    t0->GetTransactionParente(parent);
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(t0->EstSimulation(), c.attendu0);
    EXPECT_EQ(t1->EstSimulation(), c.attendu1);
    EXPECT_EQ(t2->EstSimulation(), c.attendu2);
    EXPECT_EQ(base->EnSimulation(), c.attendu2);
    // Innermost first: ending t0 or t1 while t2 is open would count as a forgotten end.
    t2->Commit();
    t1->Commit();
    // The base follows its current transaction. In the third case it is a simulation while level 1
    // is open and stops being one once t0 is current again.
    EXPECT_EQ(base->EnSimulation(), c.attendu0);
    t0->Commit();
    EXPECT_EQ(Courante(), nullptr);
    EXPECT_FALSE(base->EnSimulation());
  }
}

TEST_F(TransactionBaseMemoire, CommitInterneGardeDansLExterneQueSonRollbackAnnule) {
  // Written outside any transaction, so this record is the one the final rollback must leave, with
  // its capacity of 20.
  const uint32_t avant = CreerSalle("avant");
  Ptr<ITransactionBase> t0 = Debuter();
  CreerSalle("niveau 0");
  Ptr<ITransactionBase> t1 = Debuter();
  CreerSalle("niveau 1");
  TypeSalle modifiee{0, "modifiée", 99};
  // Reading first replaces the placeholder values, so the modification below changes the capacity
  // alone.
  base->Salles->LireArticle(avant, modifiee);
  modifiee.Capacite = 99;
  base->Salles->ModifierArticle(avant, modifiee);
  base->Amphis->CreerArticle(modifiee);
  t1->Commit();
  // Three rooms: "avant", "niveau 0" and "niveau 1". The inner commit hands its changes to level 0
  // and makes nothing final.
  EXPECT_EQ(base->Salles->NombreArticles(), 3);
  EXPECT_EQ(base->Amphis->NombreArticles(), 1);
  // Undoes the committed inner level too: rooms go from 3 to 1, the capacity from 99 back to 20,
  // the other table from 1 to 0.
  t0->Rollback();
  EXPECT_EQ(base->Salles->NombreArticles(), 1);
  EXPECT_EQ(base->Salles->Lire(avant).Capacite, 20);
  EXPECT_EQ(base->Amphis->NombreArticles(), 0);
  EXPECT_FALSE(base->Salles->EnTransaction());
  EXPECT_FALSE(base->Cours->EnTransaction());
  EXPECT_EQ(journal.Lignes, (QStringList{"Debut 0", "Debut 1", "Commit 1", "Rollback 0"}));
}

// A table counts the base's levels from its first change on: first written in
// an inner level it follows both levels, never written it counts none, and
// each way of closing the two levels leaves what it should.
TEST_F(TransactionBaseMemoire, UneTableCompteLesNiveauxDesSaPremiereModification) {
  struct TCas {
    bool ValiderInterne, ValiderExterne;
    int32_t Salles, Amphis;
  };
  // With both levels committed, both rooms and the amphi stay. An inner rollback loses "niveau 1"
  // and the amphi, which leaves 1 and 0. An outer rollback loses everything, whatever the inner
  // level did.
  for (const TCas& cas : {TCas{true, true, 2, 1}, TCas{false, true, 1, 0}, TCas{true, false, 0, 0},
                          TCas{false, false, 0, 0}}) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(cas.ValiderInterne).arg(cas.ValiderExterne).toStdString());
    // Committed records of the previous case would distort the counts.
    base->Salles->Vider();
    base->Amphis->Vider();
    Ptr<ITransactionBase> t0 = Debuter();
    CreerSalle("niveau 0");
    Ptr<ITransactionBase> t1 = Debuter();
    // Two levels are open on the base, but this table has not been written yet.
    EXPECT_EQ(base->Amphis->NiveauxBaseComptes(), 0u);
    EXPECT_FALSE(base->Amphis->EnTransaction());
    TypeSalle amphi{0, "amphi", 300};
    base->Amphis->CreerArticle(amphi);
    CreerSalle("niveau 1");
    // The first write, made at level 1, brings the count from 0 to 2 at once, so that the table
    // can follow both closings.
    EXPECT_EQ(base->Amphis->NiveauxBaseComptes(), 2u);
    EXPECT_EQ(base->Salles->NiveauxBaseComptes(), 2u);
    EXPECT_EQ(base->Cours->NiveauxBaseComptes(), 0u);
    cas.ValiderInterne ? t1->Commit() : t1->Rollback();
    // Commit and rollback alike close exactly one level; only the records differ.
    EXPECT_EQ(base->Amphis->NiveauxBaseComptes(), 1u);
    EXPECT_EQ(base->Amphis->NombreArticles(), cas.ValiderInterne ? 1 : 0);
    cas.ValiderExterne ? t0->Commit() : t0->Rollback();
    EXPECT_EQ(base->Salles->NombreArticles(), cas.Salles);
    EXPECT_EQ(base->Amphis->NombreArticles(), cas.Amphis);
    for (TCustomXi* table : {static_cast<TCustomXi*>(base->Salles), static_cast<TCustomXi*>(base->Amphis),
                             static_cast<TCustomXi*>(base->Cours)}) {
      EXPECT_FALSE(table->EnTransaction());
      EXPECT_EQ(table->NiveauxBaseComptes(), 0u);
    }
  }
}

TEST_F(TransactionBaseMemoire, LesEvenementsPrecedentLesExtras) {
  for (const bool simulation : {false, true}) {
    // The journal belongs to the fixture and would otherwise still hold the first pass.
    journal.Lignes.clear();
    Ptr<ITransactionBase> t0 = Debuter(simulation);
    AjouterExtra(t0.get(), "a0");
    AjouterExtra(t0.get(), "b0");
    Ptr<ITransactionBase> t1 = Debuter();
    AjouterExtra(t1.get(), "a1");
    EXPECT_NE(t1->GetInfoSupplementaire("a1"), nullptr);
    // The search stays within the transaction asked: the parent's extras are not found from the
    // child. The next check shows that case matters in the name.
    EXPECT_EQ(t1->GetInfoSupplementaire("a0"), nullptr);
    EXPECT_EQ(t1->GetInfoSupplementaire("A1"), nullptr);
    t1->Commit();
    t0->Rollback();
    const QString sim = simulation ? " sim" : "";
    // The event of an end comes before its extras, and the extras follow in the order they were
    // attached. Only a rollback is told about simulation, so "a1 Commit" is the same in both
    // passes.
    EXPECT_EQ(journal.Lignes, (QStringList{"Debut 0", "Debut 1", "Commit 1", "a1 Commit", "Rollback 0",
                                           "a0 Rollback" + sim, "b0 Rollback" + sim}));
  }
}

// Levels 0, 1 and 2 open: ending level 0 rolls back 2, then 1, then 0, and
// reports the forgotten end; every change is lost and nothing stays current.
TEST_F(TransactionBaseMemoire, FinOublieeAnnuleLesNiveauxInternesPuisLExterne) {
  for (const bool commit : {true, false}) {
    journal.Lignes.clear();
    Ptr<ITransactionBase> t0 = Debuter();
    CreerSalle("0");
    AjouterExtra(t0.get(), "x0");
    Ptr<ITransactionBase> t1 = Debuter();
    CreerSalle("1");
    Ptr<ITransactionBase> t2 = Debuter();
    CreerSalle("2");
    try {
      // Both ways must give the same result: the commit asked for turns into a rollback too.
      commit ? t0->Commit() : t0->Rollback();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), cOubli);
    }
    EXPECT_EQ(journal.Lignes, (QStringList{"Debut 0", "Debut 1", "Debut 2", "Rollback 2", "Rollback 1",
                                           "Rollback 0", "x0 Rollback"}));
    EXPECT_EQ(Courante(), nullptr);
    EXPECT_EQ(base->Salles->NombreArticles(), 0);
    EXPECT_FALSE(base->Salles->EnTransaction());

    // Ended already: the same error, and nothing is touched.
    const qsizetype lignes = journal.Lignes.size();
    // A live transaction is needed to show that a second end of a finished one leaves the current
    // transaction alone.
    Ptr<ITransactionBase> autre = Debuter();
    for (ITransactionBase* t : {t0.get(), t1.get(), t2.get()}) {
      EXPECT_THROW(t->Commit(), Exception);
      EXPECT_THROW(t->Rollback(), Exception);
    }
    EXPECT_EQ(Courante(), autre);
    // The one added line is the beginning of this new transaction; the six refused ends wrote
    // nothing.
    EXPECT_EQ(journal.Lignes.size(), lignes + 1);
    autre->Commit();
  }
}

TEST_F(TransactionBaseMemoire, UnInstantaneDeJeuSeulementOuLeJeuAChange) {
  const QString nom = QStringLiteral("InfoRollback_TParametresEssai");
  Ptr<ITransactionBase> t0 = Debuter();
  Ptr<ITransactionBase> t1 = Debuter();
  // A level opened and closed without any change must not have cost a snapshot on either
  // transaction.
  t1->Commit();
  EXPECT_EQ(t1->GetInfoSupplementaire(nom), nullptr);
  EXPECT_EQ(t0->GetInfoSupplementaire(nom), nullptr);
  t1 = Debuter();
  // One change at level 1 saves the state for both open levels: after the inner commit, level 0
  // still needs its own copy to go from 5 back to 0.
  base->Parametres->SetDelai(5);
  EXPECT_NE(t1->GetInfoSupplementaire(nom), nullptr);
  EXPECT_NE(t0->GetInfoSupplementaire(nom), nullptr);
  t1->Commit();
  t0->Rollback();
  EXPECT_EQ(base->Parametres->Delai(), 0);
}

// A listener that refuses the beginning: no transaction, every level closed,
// the parent current again.
TEST_F(TransactionBaseMemoire, UnDebutRefuseNeLaisseRienOuvert) {
  Ptr<ITransactionBase> t0 = Debuter();
  journal.LeverAuDebut = true;
  Ptr<ITransactionBase> t1;
  // Called directly and not through Debuter, so that the output pointer can be checked after the
  // raise.
  EXPECT_THROW(base->DebuterTransaction(false, t1), Exception);
  EXPECT_EQ(t1, nullptr);
  EXPECT_EQ(Courante(), t0);
  journal.LeverAuDebut = false;
  // Written after the refusal, so it belongs to level 0. If the refused level were still open, the
  // rollback of t0 would leave the table in a transaction.
  CreerSalle("0");
  t0->Rollback();
  EXPECT_EQ(base->Salles->NombreArticles(), 0);
  EXPECT_FALSE(base->Salles->EnTransaction());
}

// An extra that raises while the transaction ends: the parent is current
// again all the same, and the exception goes on.
TEST_F(TransactionBaseMemoire, UneFinQuiLeveRendQuandMemeLaMainAuParent) {
  class TInfoQuiLeve : public TInfosTransactionSupplementaire {
   public:
    TInfoQuiLeve() : TInfosTransactionSupplementaire(QStringLiteral("lève")) {}
    void Commit() override { throw Exception(QStringLiteral("commit")); }
    void Rollback(bool) override { throw Exception(QStringLiteral("rollback")); }
  };
  Ptr<ITransactionBase> t0 = Debuter();
  // Both passes share t0, so the second also shows that the parent is usable after the first
  // failure.
  for (const bool commit : {true, false}) {
    Ptr<ITransactionBase> t1 = Debuter();
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(std::make_unique<TInfoQuiLeve>());
    t1->AjouterInfosSupplementaires(std::move(infos));
    EXPECT_THROW(commit ? t1->Commit() : t1->Rollback(), Exception);
    EXPECT_EQ(Courante(), t0);
  }
  // Would raise if one of the failed ends had left its transaction current.
  t0->Commit();
}

// The base's singletons follow the transactions like the tables.
TEST_F(TransactionBaseMemoire, LesSingletonsSuiventLesNiveaux) {
  class TCompteur : public TObjetTransactionnel {
    KS_CLASSE(TCompteur, TObjetTransactionnel)
   public:
    // The state must be saved before the assignment, otherwise a rollback would bring back the new
    // value.
    void Changer(int32_t AValeur) {
      Sauvegarder();
      Valeur = AValeur;
    }
    // Used to put a saved state back; the cast relies on the source being a copy made by
    // CopierEtat.
    void AffecterDepuis(const TObjetTransactionnel& ASource) override {
      Valeur = static_cast<const TCompteur&>(ASource).Valeur;
    }
    int32_t Valeur = 0;

   protected:
    Detenu<TObjetTransactionnel> CopierEtat() const override {
      auto copie = NouveauDetenu<TCompteur>();
      copie->Valeur = Valeur;
      return copie;
    }
  };
  auto compteurDetenu = NouveauDetenu<TCompteur>();
  // Taken before the move: the base then owns the object and the test only looks at it.
  TCompteur* compteur = compteurDetenu.get();
  base->Singletons().Ajouter(std::move(compteurDetenu));

  Ptr<ITransactionBase> t0 = Debuter();
  compteur->Changer(1);
  Ptr<ITransactionBase> t1 = Debuter();
  compteur->Changer(2);
  // The value went 0, 1, 2; closing level 1 goes back one step, to 1, not to the initial 0.
  t1->Rollback();
  EXPECT_EQ(compteur->Valeur, 1);
  t0->Commit();
  EXPECT_EQ(compteur->Valeur, 1);
  EXPECT_EQ(compteur->NbTransEnAttente(), 0);
  EXPECT_EQ(compteur->Sauvegarde(), nullptr);
}

// A transaction dropped while open (the manager was made to forget it)
// abandons its level without closing it: the base stays one level deeper,
// which the next table written counts.
TEST_F(TransactionBaseMemoire, UneTransactionDetruiteOuverteLaisseSesNiveaux) {
  Ptr<ITransactionBase> t0 = Debuter();
  {
    Ptr<ITransactionBase> t1 = Debuter();
    AjouterExtra(t1.get(), "perdu");
    // The manager lets go of t1, so the local pointer is the last one and the closing brace
    // destroys the transaction while it is open.
    gestionnaire->SetTransactionCourante(t0.get());
  }
  CreerSalle("après");
  // Two levels: the one of t0 and the abandoned one.
  EXPECT_EQ(base->Salles->NiveauxBaseComptes(), 2u);
  // The extra was freed with its transaction and was not told of any end.
  EXPECT_FALSE(journal.Lignes.contains("perdu Rollback"));
  t0->Commit();
  // The commit of t0 closes one level of the two; the abandoned one keeps the table in a
  // transaction.
  EXPECT_EQ(base->Salles->NiveauxBaseComptes(), 1u);
  EXPECT_TRUE(base->Salles->EnTransaction());
}

}  // namespace transaction_base_memoire_test
}  // namespace ks
