/*
 * Builds small test bases through NouvelleBaseXi, drives them through the public calls of TBaseXi
 * and its publisher, and compares the effects with expected values. Order is checked through
 * journals: the test base, the initial-records managers and the companions append a line when
 * called or destroyed, and a test compares the whole list. Event tests share a fixture holding a
 * base, its publisher and a listener on the whole table-event family, so an event the publisher
 * withholds shows as an empty list. Tables stand in the order Salles, Amphis, Cours, and many
 * expected values rest on that order.
 */
#include "database/base/BaseXi.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/base/PublisherBaseXi.h"
#include "database/testing/BaseEssai.h"
#include "database/xi/ObjetTransactionnel.h"

namespace ks {
namespace base_xi_test {

using essai::TBaseEssai;
using essai::TEcouteurEssai;
using essai::TGestionnaireTransactionsEssai;
using essai::TTableAmphis;
using essai::TTableCours;
using essai::TTableSalles;
using essai::TypeCours;
using essai::TypeSalle;

TEST(BaseXi, LesEtapesDeConstructionDansLOrdre) {
  auto base = NouvelleBaseXi<TBaseEssai>(7);
  // The references are declared once every table exists (3 of 3).
  EXPECT_EQ(base->Journal, (QStringList{"CreerParametres", "CreerTables", "AssocierGenresEtTables",
                                        "DeclarerReferencements 3/3", "CreerRequetes", "CreerRequetesVisu"}));
  // The 7 given to NouvelleBaseXi is forwarded to the constructor, before any building step runs.
  EXPECT_EQ(base->Option(), 7);
  ASSERT_EQ(base->NombreParametres(), 1);
  EXPECT_EQ(base->GetParametresBaseFromIndex(0), base->Parametres);
  // The test base never hands its publisher over here; adding the set to the base is what connects
  // the two.
  EXPECT_EQ(base->Parametres->Publisher(), base->Publisher());
  ASSERT_EQ(base->NombreTables(), 3);
  EXPECT_EQ(base->GetTableFromIndex(0), base->Salles);
  EXPECT_EQ(base->GetTableFromIndex(2), base->Cours);
  ASSERT_EQ(base->NombreRequetes(), 2);
  // Position 1 is the display query object because CreerRequetes runs before CreerRequetesVisu and
  // both append to the same list.
  EXPECT_TRUE(base->GetRequetesFromIndex(1)->InheritsFrom(TRequetesVisu::Class()));

  // The reference declared at step 5 holds.
  TypeSalle salle{0, QStringLiteral("B12"), 30};
  // The room must exist before the course: its number goes into the course record, where it is
  // checked as a reference.
  const uint32_t s = base->Salles->CreerArticle(salle);
  TypeCours cours{0, QStringLiteral("Physique"), s, 2};
  base->Cours->CreerArticle(cours);
  EXPECT_EQ(base->Salles->NbReferences(s), 1);
  // No room has number 99, so the creation is refused instead of leaving a course with a dangling
  // reference.
  TypeCours orphelin{0, QStringLiteral("Chimie"), 99, 1};
  EXPECT_THROW(base->Cours->CreerArticle(orphelin), Exception);

  base->ApresChargementTables();
  EXPECT_EQ(base->Journal.back(), QStringLiteral("ApresDeclarerReferencements"));
}

// A building step that raises: the base is not answered and what was built goes.
TEST(BaseXi, UneEtapeQuiLeveLibereCeQuiEtaitConstruit) {
  // Raising in CreerRequetes, step 6, means the sets, tables and references already exist when the
  // building stops.
  class TBaseQuiLeve : public TBaseEssai {
   protected:
    void CreerRequetes() override { throw Exception(QStringLiteral("requêtes")); }
  };
  // NouvelleBaseXi holds the base in a unique_ptr before calling Construire, so the exception
  // destroys the partly built base on its way out.
  EXPECT_THROW(NouvelleBaseXi<TBaseQuiLeve>(), Exception);
}

TEST(BaseXi, RechercheDesTablesParClasse) {
  auto base = NouvelleBaseXi<TBaseEssai>();
  EXPECT_EQ(base->GetTableFromType(TTableSalles::Class()), base->Salles);
  // The exact lookup does not climb the ancestors: no table was added under this class itself,
  // though two derive from it.
  EXPECT_EQ(base->GetTableFromType(TXiClientServeur<TypeSalle>::Class()), nullptr);
  // An ancestor of the rooms and the lecture halls: the first in table order, and it stays.
  EXPECT_EQ(base->GetTableDeClasse(TXiClientServeur<TypeSalle>::Class()), base->Salles);
  // Every table derives from this class, so the answer is simply position 0.
  EXPECT_EQ(base->GetTableDeClasse(TXiClientServeur_::Class()), base->Salles);
  EXPECT_EQ(base->GetTableDeClasse<TTableAmphis>(), base->Amphis);
  EXPECT_EQ(base->GetTableDeClasse(TRequetesXi::Class()), nullptr);

  // A second table of one class: found by its class, the first still by position.
  auto* secondes = base->NouvelleTable<TTableSalles>();
  EXPECT_EQ(base->NombreTables(), 4);
  // The class registry now points to the newcomer, while the table list still holds both: position
  // 0 is the old table, position 3 the new one.
  EXPECT_EQ(base->GetTableFromType(TTableSalles::Class()), secondes);
  EXPECT_EQ(base->GetTableFromIndex(0), base->Salles);
  EXPECT_EQ(base->GetTableFromIndex(3), secondes);
  EXPECT_EQ(base->GetTableDeClasse(TXiClientServeur<TypeSalle>::Class()), base->Salles);
  // An exact match is tried before table order, so the table at position 3 wins over the one of
  // the same class at position 0.
  EXPECT_EQ(base->GetTableDeClasse(TTableSalles::Class()), secondes);
}

// Lecture halls of an annex: a table class the test's base does not make.
class TTableAmphisAnnexe : public TTableAmphis {
  // Naming TTableAmphis as ancestor makes a table of this class a candidate for that name too,
  // which the end of the next test relies on.
  KS_CLASSE(TTableAmphisAnnexe, TTableAmphis)
};

// By class name (the class's or an ancestor's): the first table in the
// base's order; a name of no table's is nothing until a table of that class
// is added.
TEST(BaseXi, RechercheDesTablesParNomDeClasse) {
  auto base = NouvelleBaseXi<TBaseEssai>();
  struct TCas {
    const char* Nom;
    TXiClientServeur_* Attendue;
  };
  // An ancestor's name gives the earliest table deriving from it, hence Salles for
  // TXiClientServeur_. The lower-case name finds nothing: names are compared with their case.
  for (const TCas& c : {TCas{"TTableAmphis", base->Amphis}, TCas{"TTableSalles", base->Salles},
                        TCas{"TXiClientServeur_", base->Salles}, TCas{"TTableCours", base->Cours},
                        TCas{"TTableAmphisAnnexe", nullptr}, TCas{"ttablesalles", nullptr}, TCas{"", nullptr}}) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(base->GetTableDeNomClasse(QString::fromLatin1(c.Nom)), c.Attendue);
    // The second request may be answered from the cache of names, and must agree with the search
    // that filled it.
    EXPECT_EQ(base->GetTableDeNomClasse(QString::fromLatin1(c.Nom)), c.Attendue) << "asked again";
  }
  auto* annexe = base->NouvelleTable<TTableAmphisAnnexe>();
  // This name was answered nil above. Remembering that miss would hide the table just added, so
  // only found answers may be cached.
  EXPECT_EQ(base->GetTableDeNomClasse(QStringLiteral("TTableAmphisAnnexe")), annexe);
  // The annex also matches this name through its ancestor, but it stands at position 3, after
  // Amphis.
  EXPECT_EQ(base->GetTableDeNomClasse(QStringLiteral("TTableAmphis")), base->Amphis) << "the first keeps its names";
}

// Initial-records managers that write down what they are asked, and may raise.
class TGestionnaireJournal : public TGestionnaireArticlesInitiaux {
  KS_CLASSE(TGestionnaireJournal, TGestionnaireArticlesInitiaux)
 public:
  TGestionnaireJournal(QStringList& AJournal, QString ANom, bool ALever)
      : FJournal(AJournal), FNom(std::move(ANom)), FLever(ALever) {}
  void AvantArticlesInitiaux(bool AFlag) override { FJournal.append(FNom + QStringLiteral(" Avant")); }
  void CreerArticlesInitiaux(bool AFlag) override {
    FJournal.append(FNom + QStringLiteral(" Creer"));
    // Raised after the line is written, so a failing manager leaves its Creer in the journal and
    // no Apres.
    if (FLever) throw Exception(QStringLiteral("échec"));
  }
  void ApresArticlesInitiaux(int32_t ANombreAvant) override {
    FJournal.append(FNom + QStringLiteral(" Apres %1").arg(ANombreAvant));
  }

 private:
  // A reference to the test's list. The base keeps the managers and is destroyed after that list
  // in the test below, so nothing in this class may write at destruction.
  QStringList& FJournal;
  QString FNom;
  bool FLever;
};

TEST(BaseXi, ArticlesInitiauxPourChaqueTableMalgreLesEchecs) {
  auto base = NouvelleBaseXi<TBaseEssai>();
  TypeSalle salle{0, QStringLiteral("B12"), 30};
  // This single room is the count that the last Apres of the test reports.
  base->Salles->CreerArticle(salle);
  QStringList journal;
  // The base keeps the manager in a Ptr of its own, so it outlives this statement, where the
  // pointer answered by Nouveau goes.
  base->DeclarerGestionnaireArticlesInitiaux(TTableSalles::Class(),
                                             Nouveau<TGestionnaireJournal>(journal, "salles", true).get());
  base->DeclarerGestionnaireArticlesInitiaux(TTableCours::Class(),
                                             Nouveau<TGestionnaireJournal>(journal, "cours", false).get());
  // A manager for a class without table is never run.
  base->DeclarerGestionnaireArticlesInitiaux(TXiClientServeur<TypeSalle>::Class(),
                                             Nouveau<TGestionnaireJournal>(journal, "aucune", false).get());

  base->CreerArticlesInitiaux(nullptr, false);
  // The failure of the rooms' manager costs only its own Apres; the courses still get their turn.
  // Amphis has no manager and is passed over. The courses report 0 because none existed before.
  EXPECT_EQ(journal, (QStringList{"salles Avant", "salles Creer", "cours Avant", "cours Creer", "cours Apres 0"}));

  // With the flag: no Apres. One class only; a replaced manager.
  journal.clear();
  // Registering again for the same class drops the raising manager, so no failure can explain the
  // missing Apres that follows.
  base->DeclarerGestionnaireArticlesInitiaux(TTableSalles::Class(),
                                             Nouveau<TGestionnaireJournal>(journal, "salles2", false).get());
  base->CreerArticlesInitiaux(&TTableSalles::Class(), true);
  EXPECT_EQ(journal, (QStringList{"salles2 Avant", "salles2 Creer"}));
  base->CreerArticlesInitiaux(&TTableSalles::Class(), false);
  // The journal was not cleared since the previous call, hence the look at its last line only. The
  // count is 1, room B12.
  EXPECT_EQ(journal.back(), QStringLiteral("salles2 Apres 1"));
}

TEST(CheminTable, ChaqueFormeDeChemin) {
  auto base = NouvelleBaseXi<TBaseEssai>();
  struct Cas {
    const TCustomXi* table;
    TypeOperation operation;
    uint32_t numero;
    QString chemin;
  };
  // The number and the operation are left out when they say nothing: a zero number is dropped, and
  // the generic operation is written only when a number follows it. Without a table the path stops
  // at the family.
  const Cas cas[] = {
      {base->Cours, TypeOperation::cNotifApresModification, 15, "XICS/TTableCours/ApresModification/15"},
      {base->Cours, TypeOperation::cNotifGenerique, 0, "XICS/TTableCours"},
      {base->Cours, TypeOperation::cNotifGenerique, 15, "XICS/TTableCours/NotifGenerique/15"},
      {base->Cours, TypeOperation::cNotifApresModification, 0, "XICS/TTableCours/ApresModification"},
      {nullptr, TypeOperation::cNotifGenerique, 0, "XICS"},
  };
  for (const Cas& c : cas) {
    QStringList chemin;
    for (const QString& s : TPublisherBaseXi::CheminTable(c.table, c.operation, c.numero)) chemin.append(s);
    EXPECT_EQ(chemin.join(QLatin1Char('/')), c.chemin);
  }
}

class PublisherBaseXi : public ::testing::Test {
 protected:
  // Declared before publisher, which is initialised from it; members are built in declaration
  // order.
  std::unique_ptr<TBaseEssai> base = NouvelleBaseXi<TBaseEssai>();
  TPublisherBaseXi& publisher = *base->Publisher();
  TEcouteurEssai tout;  // subscribed at ["XICS"] directly: hears whatever is notified
  // Abonner, unlike AbonnerTable, does not add to the per-table counts. This listener therefore
  // never causes an event to be let through, it only witnesses those that are.
  void SetUp() override { publisher.Abonner(tout.Callback(), {cFamilleEvenementsXi}); }
  void Notifier(const TCustomXi* ATable) {
    publisher.NotifierTable(ATable, TypeOperation::cNotifApresModification, nullptr, 3);
  }
};

TEST_F(PublisherBaseXi, RienPourUneTableQuePersonneNEcoute) {
  TEcouteurEssai salles;
  ASSERT_TRUE(publisher.AbonnerTable(base->Salles, TypeOperation::cNotifGenerique, 0, salles.Callback()));
  EXPECT_EQ(publisher.NombreAbonnementsTable(base->Salles), 1);
  Notifier(base->Cours);
  // The event was dropped before delivery: the counts show no one on Cours, even though this
  // listener's path covers it.
  EXPECT_TRUE(tout.Recus.isEmpty());
  Notifier(base->Salles);
  // A listener receives the path below its subscription point. Subscribed at the table, it gets
  // the operation and number; subscribed for every table, as below, it also gets the table's name.
  EXPECT_EQ(salles.Recus, QStringList{"ApresModification/3"});

  // A subscription for every table lets every table's events through.
  TEcouteurEssai toutes;
  ASSERT_TRUE(publisher.AbonnerTable(nullptr, TypeOperation::cNotifGenerique, 0, toutes.Callback()));
  Notifier(base->Cours);
  EXPECT_EQ(toutes.Recus.back(), QStringLiteral("TTableCours/ApresModification/3"));

  // Counts drop with the subscriptions, and a table at zero is forgotten.
  EXPECT_TRUE(publisher.DesabonnerTable(nullptr, TypeOperation::cNotifGenerique, 0, toutes.Callback()));
  // The subscription is already gone, so the second removal answers False.
  EXPECT_FALSE(publisher.DesabonnerTable(nullptr, TypeOperation::cNotifGenerique, 0, toutes.Callback()));
  EXPECT_TRUE(publisher.DesabonnerTable(base->Salles, TypeOperation::cNotifGenerique, 0, salles.Callback()));
  EXPECT_EQ(publisher.NombreAbonnementsTable(base->Salles), 0);
  EXPECT_EQ(publisher.NombreAbonnementsTable(nullptr), 0);
  // Earlier events did reach this listener; clearing them makes the last check speak of the final
  // notification alone.
  tout.Recus.clear();
  Notifier(base->Salles);
  EXPECT_TRUE(tout.Recus.isEmpty());
}

TEST_F(PublisherBaseXi, RetenusEnSimulationEtDansUneBaseTousDroits) {
  TEcouteurEssai toutes;
  publisher.AbonnerTable(nullptr, TypeOperation::cNotifGenerique, 0, toutes.Callback());
  // Before any manager: not withheld.
  EXPECT_FALSE(publisher.EvenementsRetenus());
  // Making the manager on the base is enough to attach it: DebuterTransaction finds it on the next
  // lines.
  auto gestionnaire = NouveauDetenu<TGestionnaireTransactionsEssai>(base.get());
  Ptr<ITransactionBase> simulation;
  base->DebuterTransaction(true, simulation);
  EXPECT_TRUE(base->EnSimulation());
  Notifier(base->Cours);
  EXPECT_TRUE(toutes.Recus.isEmpty());
  // Parameter-set events are not withheld.
  TEcouteurEssai parametres;
  publisher.Abonner(parametres.Callback(), {cFamilleEvenementsParametresBase});
  base->Parametres->SetDelai(3);
  EXPECT_EQ(parametres.Recus.size(), 1);
  simulation->Rollback();
  Notifier(base->Cours);
  // One event, not two: the one withheld during the simulation is lost, not delivered after the
  // rollback.
  EXPECT_EQ(toutes.Recus.size(), 1);

  gestionnaire->FTousDroits = true;
  Notifier(base->Cours);
  // Still 1 with no simulation running: the all-rights setting withholds table events by itself.
  EXPECT_EQ(toutes.Recus.size(), 1);
}

TEST_F(PublisherBaseXi, DeuxInhibitionsDemandentDeuxReactivations) {
  TEcouteurEssai racine, toutes;
  publisher.AbonnerATout(racine.Callback());
  // Without a table subscription the Cours event would be dropped for want of a listener, and the
  // expected total would be 2 instead of 3.
  publisher.AbonnerTable(nullptr, TypeOperation::cNotifGenerique, 0, toutes.Callback());
  // Sends one event of each sort, from a table, a parameter set and a direct Notifier, and answers
  // how many reached the root. The delay is raised by one each time so that the set really
  // changes.
  const auto notifierTout = [&] {
    racine.Recus.clear();
    Notifier(base->Cours);
    base->Parametres->SetDelai(base->Parametres->Delai() + 1);
    publisher.Notifier({QStringLiteral("API"), QStringLiteral("x")}, nullptr);
    return racine.Recus.size();
  };
  ASSERT_EQ(notifierTout(), 3);
  publisher.InhiberEvenementsBase();
  publisher.InhiberEvenementsBase();
  EXPECT_EQ(notifierTout(), 0);
  publisher.DesinhiberEvenementsBase();
  // Inhibitions are counted: two were made and one undone, so one still holds back all three
  // events.
  EXPECT_EQ(notifierTout(), 0);
  publisher.DesinhiberEvenementsBase();
  EXPECT_EQ(notifierTout(), 3);
}

// A companion that writes down when it goes.
class TCompagnonJournal : public TObject {
  KS_CLASSE(TCompagnonJournal, TObject)
 public:
  TCompagnonJournal(QStringList& AJournal, QString ANom) : FJournal(AJournal), FNom(std::move(ANom)) {}
  // Writes to the test's list, which must therefore outlive every companion.
  ~TCompagnonJournal() override { FJournal.append(FNom); }

 private:
  QStringList& FJournal;
  QString FNom;
};
// Separate classes are needed because a base takes one companion per class.
class TCompagnonA : public TCompagnonJournal {
  KS_CLASSE(TCompagnonA, TCompagnonJournal)
 public:
  using TCompagnonJournal::TCompagnonJournal;
};
class TCompagnonB : public TCompagnonJournal {
  KS_CLASSE(TCompagnonB, TCompagnonJournal)
 public:
  using TCompagnonJournal::TCompagnonJournal;
};
class TCompagnonC : public TCompagnonJournal {
  KS_CLASSE(TCompagnonC, TCompagnonJournal)
 public:
  using TCompagnonJournal::TCompagnonJournal;
};

TEST(BaseXi, CompagnonsUnParClasseLiberesDuDernierAuPremier) {
  QStringList journal;
  // Declared outside the block so that it outlives the base, which only borrows it. Its own "C" is
  // written after the final check; a "C" in the checked list would mean the base had freed it.
  TCompagnonC nonDetenu(journal, "C");
  {
    auto base = NouvelleBaseXi<TBaseEssai>();
    auto* a = new TCompagnonA(journal, "A");
    base->AjouterCompagnon(TCompagnonA::Class(), a, true);
    base->AjouterCompagnon(TCompagnonC::Class(), &nonDetenu, false);
    base->AjouterCompagnon(TCompagnonB::Class(), new TCompagnonB(journal, "B"), true);
    EXPECT_EQ(base->GetCompagnon(TCompagnonA::Class()), a);
    // Companions are found by exact class: asking for the common ancestor gives nil, unlike
    // GetTableDeClasse.
    EXPECT_EQ(base->GetCompagnon(TCompagnonJournal::Class()), nullptr);
    TCompagnonA doublon(journal, "doublon");
    EXPECT_THROW(base->AjouterCompagnon(TCompagnonA::Class(), &doublon, false), EListError);
    // The refused registration leaves the first companion in place.
    EXPECT_EQ(base->GetCompagnon(TCompagnonA::Class()), a);
    journal.clear();
  }
  // Locals go in reverse order, so the duplicate writes first, then the base frees its owned
  // companions. They were registered A, C, B; C is not owned, which leaves B, then A.
  EXPECT_EQ(journal, (QStringList{"doublon", "B", "A"}));
}

TEST(BaseXi, PurgeDesArticlesNonReferences) {
  class TBasePurge : public TBaseEssai {
   public:
    void ClassesTablesAPurger(std::vector<const TClass*>& AClasses) override {
      AClasses = {&TTableSalles::Class()};
    }
  };
  auto base = NouvelleBaseXi<TBasePurge>();
  uint32_t salles[3];
  for (uint32_t& s : salles) {
    TypeSalle salle{0, QStringLiteral("S"), 10};
    s = base->Salles->CreerArticle(salle);
  }
  // Refers to the middle room only, so the purge has an unreferenced room to delete on each side
  // of the one it must keep.
  TypeCours cours{0, QStringLiteral("Physique"), salles[1], 2};
  base->Cours->CreerArticle(cours);
  TypeSalle amphi{0, QStringLiteral("Amphi"), 300};
  base->Amphis->CreerArticle(amphi);

  base->PurgerArticlesNonReferences();
  EXPECT_EQ(base->Salles->GetNumerosArticles(), TCardinalDynArray{salles[1]});
  // The lecture hall is unreferenced too, but its class is not in the list to purge.
  EXPECT_EQ(base->Amphis->NombreArticles(), 1);
}

TEST(BaseXi, ViderEtSansGestionnaireDeTransactions) {
  auto base = NouvelleBaseXi<TBaseEssai>();
  TypeSalle salle{0, QStringLiteral("S"), 10};
  base->Salles->CreerArticle(salle);
  base->Amphis->CreerArticle(salle);
  base->ViderBase();
  EXPECT_EQ(base->Salles->NombreArticles(), 0);
  EXPECT_EQ(base->Amphis->NombreArticles(), 0);

  EXPECT_FALSE(base->EnSimulation());
  Ptr<ITransactionBase> t;
  EXPECT_THROW(base->DebuterTransaction(false, t), Exception);
  // The failed start leaves the caller's pointer nil.
  EXPECT_EQ(t, nullptr);

  // The proxy list is given only when it differs from the one held.
  class TBaseProxies : public TBaseEssai {
   public:
    // Counts the calls that get through; TSetupBaseXi reaches this override because the method is
    // virtual.
    void SetListeProxies(TListeProxiesServicesInvocables* AListe) override {
      ++Appels;
      TBaseEssai::SetListeProxies(AListe);
    }
    int Appels = 0;
  };
  auto autre = NouvelleBaseXi<TBaseProxies>();
  TListeProxiesServicesInvocables proxies;
  auto* liste = &proxies;
  TSetupBaseXi::SetListeProxies(*autre, nullptr);
  TSetupBaseXi::SetListeProxies(*autre, liste);
  TSetupBaseXi::SetListeProxies(*autre, liste);
  // The base starts with nil, so giving nil changes nothing; the list is then passed once, and its
  // repetition is stopped before the virtual call.
  EXPECT_EQ(autre->Appels, 1);
  EXPECT_EQ(autre->ListeProxies(), liste);
}

}  // namespace base_xi_test
}  // namespace ks
