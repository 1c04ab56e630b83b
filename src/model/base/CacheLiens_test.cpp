#include "model/caches/CacheLiens.h"

#include <gtest/gtest.h>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/testing/ProgressionTest.h"
#include "database/base/PublisherBaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/netbase/NetBase.h"
#include "database/testing/BaseEssai.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/base/CachesBaseKS.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using GenreCL = TypeGenreRessource;

// The base file's and the application's events, made before the base so
// that they outlive the cache.
struct GestionnairesLiensEssai {
  TGestionnaireInvocateursMultiples Fichier;
  TGestionnaireInvocateursMultiples Appli;
};

// A planning base with its links cache, whose rule switches the test sets.
// Changes go to the tables, then their events to the publisher, as the
// persisted base sends them.
struct TBaseLiensEssai : GestionnairesLiensEssai, test::TBaseRequetesTest {
  bool ParEleves = true;
  bool AutresClasses = false;
  TCacheLiens* Cache = nullptr;

  TBaseLiensEssai() {
    TSourcesCacheLiens sources = SourcesCacheLiensKS(*Base);
    sources.GestionParEleves = [this] { return ParEleves; };
    sources.LienSelonElevesAutresClasses = [this] { return AutresClasses; };
    sources.IntervallesAnnee = [this] { return TIntervalDatetimeDynArray{Annee()}; };
    Cache = TCacheLiens::Creer(&Fichier, sources, &Appli, nullptr);
  }
  TypeIntervalDateTime Annee() const { return CreerIntervalleDateTime(Date(1, 1), Date(52, 6)); }

  void Publier(TCustomXi* ATable, TypeOperation AOperation, uint32_t ANumero, void* AArg = nullptr) {
    Base->Publisher()->NotifierTable(ATable, AOperation, AArg, ANumero);
  }
  void LireFichier() {
    InvocateurEvenementNetBase(Fichier).Invoquer(nullptr, TypeEvenementNetBase::evt_FinLectureBase);
  }

  uint32_t Classe(const QString& ANom, bool ALiensSelonEleves) {
    return Ressource(GenreCL::Classe, ANom, [&](TypeRessource& r) { r.LiensSelonEleves = ALiensSelonEleves; });
  }
  uint32_t InscrireEvt(uint32_t AEleve, uint32_t ARessource, TDateTime AEntree = 0, TDateTime ASortie = 0) {
    const uint32_t n = Inscrire(AEleve, ARessource, AEntree, ASortie);
    Publier(Base->XiRelationRessourceEleve(), TypeOperation::cNotifApresCreation, n);
    return n;
  }
  // The membership ARelation moved to ARessource.
  void Deplacer(uint32_t ARelation, uint32_t ARessource) {
    TXiRelationRessourceEleve* t = Base->XiRelationRessourceEleve();
    TypeRelationRessourceEleve r = t->Lire(ARelation);
    Publier(t, TypeOperation::cNotifAvantModification, ARelation);
    r.NumeroRessource = ARessource;
    r.GenreRessource = Base->XiRessource()->Genre(ARessource);
    t->ModifierArticle(ARelation, r);
    Publier(t, TypeOperation::cNotifApresModification, ARelation);
  }
  uint32_t LienPartie(uint32_t X, uint32_t Y) {
    const uint32_t n = CreerDepuisDefauts(Base->XiLiensPartie(), [&](TypeLiensPartie& l) {
      l.NumeroRessource1 = X;
      l.NumeroRessource2 = Y;
    });
    Publier(Base->XiLiensPartie(), TypeOperation::cNotifApresCreation, n);
    return n;
  }
  void SupprimerLienPartie(uint32_t ALien) {
    Publier(Base->XiLiensPartie(), TypeOperation::cNotifAvantSuppression, ALien);
    Base->XiLiensPartie()->SupprimerArticle(ALien);
    Publier(Base->XiLiensPartie(), TypeOperation::cNotifApresSuppression, ALien);
  }
  TypeEnsembleCardinal& Calculees() { return Cache->XiLiensCalcules()->RessourcesCalculees(); }
};

// Two classes A (links by students) and B (not), two TD groups of each.
struct ClassesLiensEssai : TBaseLiensEssai {
  uint32_t a = Classe("A", true);
  uint32_t b = Classe("B", false);
  uint32_t a1 = PartieDeClasse(a, GenreCL::TD, "A1");
  uint32_t a2 = PartieDeClasse(a, GenreCL::TD, "A2");
  uint32_t b1 = PartieDeClasse(b, GenreCL::TD, "B1");
  uint32_t b2 = PartieDeClasse(b, GenreCL::TD, "B2");
  uint32_t alice = Eleve("Alice");
  uint32_t bruno = Eleve("Bruno");
};

TEST(CacheLiens, ReglesDesLiensAutomatiques) {
  ClassesLiensEssai e;
  // Alice in A1 and A2 of class A, Bruno in B1 and B2 of class B, and both in A1 and B1.
  e.Inscrire(e.alice, e.a);
  e.Inscrire(e.alice, e.a1);
  e.Inscrire(e.alice, e.a2);
  e.Inscrire(e.bruno, e.b);
  e.Inscrire(e.bruno, e.b1);
  e.Inscrire(e.bruno, e.b2);
  e.Inscrire(e.bruno, e.a1, e.Date(10, 1), e.Date(20, 5));
  struct Cas {
    bool autresClasses;
    uint32_t x, y;
    bool lie;
  };
  const Cas cas[] = {
      {false, e.a1, e.a2, true},   // same class, LiensSelonEleves
      {false, e.b1, e.b2, false},  // same class without it
      {false, e.a, e.a1, false},   // a TD group and its own class: never
      {false, e.a1, e.b1, false},  // other classes, switch off
      {true, e.a1, e.b1, true},    // other classes, switch on
      {true, e.a1, e.b, true},     // a TD group and another class
      {true, e.b2, e.b1, false},   // the switch does not reach inside a class
  };
  for (const Cas& c : cas) {
    e.AutresClasses = c.autresClasses;
    e.Cache->ActualiserTout();
    SCOPED_TRACE(testing::Message() << c.x << "-" << c.y << " autres " << c.autresClasses);
    EXPECT_EQ(e.Cache->IlExisteUnLienAutoEntreLesRessources(c.x, c.y), c.lie);
    EXPECT_EQ(e.Cache->IlExisteUnLienAutoEntreLesRessources(c.y, c.x), c.lie);
    EXPECT_FALSE(e.Cache->IlExisteUnLienManuelEntreLesRessources(c.x, c.y));
  }
  // An automatic link holds over the dates the students share; it is stored smaller number first.
  EXPECT_EQ(e.Cache->DatesValiditeDuLienAuto(e.b1, e.a1),
            (TIntervalDatetimeDynArray{CreerIntervalleDateTime(e.Date(10, 1), e.Date(20, 5))}));
  const uint32_t lien = e.Cache->XiLiensCalcules()->NumeroLien(e.b1, e.a1, true);
  TypeLienCalcule l;
  ASSERT_TRUE(e.Cache->TryGetLienCalcule(lien, l));
  EXPECT_EQ(l.NumeroRessource1, std::min(e.a1, e.b1));
  EXPECT_FALSE(e.Cache->TryGetLienCalcule(9999, l));
  EXPECT_EQ(l.NumeroRessource1, 0u);
  // Without management by students, no automatic link at all.
  e.ParEleves = false;
  e.Cache->ActualiserTout();
  EXPECT_TRUE(e.Cache->NumerosArticlesLiensAutos().empty());
}

TEST(CacheLiens, LiensManuelsDesPartiesEtGestionParEleves) {
  ClassesLiensEssai e;
  e.ParEleves = false;
  e.LienPartie(e.a1, e.a2);
  e.LienPartie(e.a1, e.b1);
  e.LireFichier();
  // Inside a class: a manual link over the whole year; across classes none without management by students.
  EXPECT_TRUE(e.Cache->IlExisteUnLienManuelEntreLesRessources(e.a2, e.a1));
  EXPECT_EQ(e.Cache->GetIntervallesPartiesLiees(e.a1, e.a2), TIntervalDatetimeDynArray{e.Annee()});
  EXPECT_FALSE(e.Cache->LesRessourcesSuivantesSontLiees(e.a1, e.b1));
  e.ParEleves = true;
  e.Cache->ActualiserTout();
  EXPECT_TRUE(e.Cache->IlExisteUnLienManuelEntreLesRessources(e.a1, e.b1));
  EXPECT_EQ(e.Cache->ListeRessourcesLieesDeRessourceNumero(e.a1, false, false),
            (TCardinalDynArray{std::min(e.a2, e.b1), std::max(e.a2, e.b1)}));
  EXPECT_EQ(e.Cache->ListeRessourcesLieesDeRessourceNumero(e.a1, true, false), TCardinalDynArray{e.a2});
  EXPECT_EQ(e.Cache->ListeRessourcesLieesDeRessourceNumero(e.a1, false, true), TCardinalDynArray{e.b1});
  // Deleting the part link deletes its manual link.
  const uint32_t lien = e.Base->XiLiensPartie()->IdentLienEntre(e.a1, e.a2);
  e.SupprimerLienPartie(lien);
  EXPECT_FALSE(e.Cache->LesRessourcesSuivantesSontLiees(e.a1, e.a2));
}

TEST(CacheLiens, LiensPartieDansLesDeuxSensDonnentUnSeulLien) {
  ClassesLiensEssai e;
  e.LienPartie(e.a1, e.a2);
  e.LienPartie(e.a2, e.a1);
  e.Cache->ActualiserTout();  // would hold the pair twice without the check
  EXPECT_EQ(e.Cache->NumerosArticlesLiensCalcules().size(), 1u);
  // Brought up to date one by one, the same.
  e.Calculees().Clear();
  EXPECT_TRUE(e.Cache->IlExisteUnLienManuelEntreLesRessources(e.a1, e.a2));
  EXPECT_EQ(e.Cache->NumerosArticlesLiensCalcules().size(), 1u);
}

TEST(CacheLiens, UneInscriptionDeplaceeRecalculeLesDeuxGroupes) {
  ClassesLiensEssai e;
  e.AutresClasses = true;
  e.Inscrire(e.alice, e.a1);
  const uint32_t relation = e.Inscrire(e.alice, e.b1);
  e.LireFichier();
  EXPECT_TRUE(e.Cache->IlExisteUnLienAutoEntreLesRessources(e.a1, e.b1));
  // Moved from B1 to B2: both leave the computed set, and the next question sees the move.
  e.Deplacer(relation, e.b2);
  EXPECT_FALSE(e.Calculees().Contains(e.b1));
  EXPECT_FALSE(e.Calculees().Contains(e.b2));
  EXPECT_FALSE(e.Cache->IlExisteUnLienAutoEntreLesRessources(e.a1, e.b1));
  EXPECT_TRUE(e.Cache->IlExisteUnLienAutoEntreLesRessources(e.a1, e.b2));
  // A new membership marks every resource of the student.
  e.Cache->NumerosArticlesLiensCalcules();
  e.InscrireEvt(e.alice, e.b, e.Date(3, 1), e.Date(4, 1));
  EXPECT_FALSE(e.Calculees().Contains(e.a1));
  EXPECT_EQ(e.Cache->NumerosArticlesLiensCalculesDeRessourceNumero(std::vector<uint32_t>{e.b}, true).size(), 1u);
}

TEST(CacheLiens, IntervallesDesLiensDUneRessource) {
  ClassesLiensEssai e;
  e.AutresClasses = true;
  e.Inscrire(e.alice, e.a1, e.Date(1, 1), e.Date(10, 6));
  e.Inscrire(e.alice, e.b1, e.Date(5, 1), e.Date(30, 6));
  e.LienPartie(e.a1, e.b1);
  e.LireFichier();
  const TypeIntervalDateTime printemps = CreerIntervalleDateTime(e.Date(8, 1), e.Date(40, 1));
  const TypeListeCardinalArrayOfInterval liste =
      e.Cache->ListeRessourcesIntervallesDatesLiensDeRessource(e.a1, std::span(&printemps, 1), false, false);
  // Linked both ways: listed twice, the manual link (whole year) then the automatic one.
  ASSERT_EQ(liste.Count(), 2);
  EXPECT_EQ(liste.Items()[0].Numero, e.b1);
  EXPECT_EQ(liste.Items()[0].Intervals, TIntervalDatetimeDynArray{printemps});
  EXPECT_EQ(liste.Items()[1].Intervals,
            (TIntervalDatetimeDynArray{CreerIntervalleDateTime(e.Date(8, 1), e.Date(10, 6))}));
  // Both lists in one pass: each as the call with its option alone gives it.
  TypeListeCardinalArrayOfInterval dans, hors;
  e.Cache->ListeRessourcesIntervallesDatesLiensDeRessourceDansEtHors(e.a1, std::span(&printemps, 1), dans, hors);
  auto liste1 = [&](bool ADans) {
    return e.Cache->ListeRessourcesIntervallesDatesLiensDeRessource(e.a1, std::span(&printemps, 1), ADans, !ADans)
        .Items();
  };
  EXPECT_EQ(dans.Items(), liste1(true));
  EXPECT_EQ(hors.Items(), liste1(false));
  EXPECT_EQ(dans.Count() + hors.Count(), 2);
  // Intervals that miss every link: an empty list.
  const TypeIntervalDateTime avant = CreerIntervalleDateTime(e.Date(1, 1) - 30, e.Date(1, 1) - 1);
  EXPECT_EQ(e.Cache->ListeRessourcesIntervallesDatesLiensDeRessource(e.a1, std::span(&avant, 1), false, false).Count(),
            0);
}

TEST(CacheLiens, LeRollbackRendLesLiensEtLEnsembleCalcule) {
  ClassesLiensEssai e;
  Detenu<essai::TGestionnaireTransactionsEssai> transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(e.Base.get());
  Ptr<TParticipantTransactionCacheLiens> participant = Nouveau<TParticipantTransactionCacheLiens>(e.Base.get());
  e.Inscrire(e.alice, e.a1);
  e.Inscrire(e.alice, e.a2);
  e.LienPartie(e.a1, e.b1);
  e.LireFichier();
  EXPECT_EQ(e.Base->GetCacheLiens(), e.Cache);
  const TCardinalDynArray avant = e.Cache->NumerosArticlesLiensCalcules();
  const TypeEnsembleCardinal calculeesAvant = e.Calculees();
  {
    Ptr<ITransactionBase> transaction;
    e.Base->DebuterTransaction(false, transaction);
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(participant->InfosNouvelleTransaction());
    transaction->AjouterInfosSupplementaires(std::move(infos));
    // The part link gone and a class changed inside the transaction.
    e.SupprimerLienPartie(e.Base->XiLiensPartie()->IdentLienEntre(e.a1, e.b1));
    e.Publier(e.Base->XiRessource(), TypeOperation::cNotifAvantSuppression, e.a);
    EXPECT_NE(e.Cache->XiLiensCalcules()->NombreArticles(), int32_t(avant.size()));
    transaction->Rollback();
  }
  EXPECT_EQ(e.Cache->XiLiensCalcules()->GetNumerosArticles(), avant);
  EXPECT_TRUE(e.Calculees() == calculeesAvant);
  // In a simulation, deleting a class leaves links and computed set as they are.
  {
    Ptr<ITransactionBase> simulation;
    e.Base->DebuterTransaction(true, simulation);
    e.Publier(e.Base->XiRessource(), TypeOperation::cNotifAvantSuppression, e.a);
    EXPECT_TRUE(e.Calculees() == calculeesAvant);
    EXPECT_EQ(e.Cache->XiLiensCalcules()->GetNumerosArticles(), avant);
    simulation->Rollback();
  }
}

TEST(CacheLiens, SuppressionParLotLaisseLesNumerosAuxAutresAbonnes) {
  ClassesLiensEssai e;
  const uint32_t l1 = e.LienPartie(e.a1, e.a2);
  const uint32_t l2 = e.LienPartie(e.b1, e.b2);
  e.LireFichier();
  ASSERT_EQ(e.Cache->NumerosArticlesLiensCalcules().size(), 2u);
  const TCardinalDynArray lignes{l1, l2};
  const std::span<const uint32_t> numeros(lignes);
  e.Publier(e.Base->XiLiensPartie(), TypeOperation::cNotifAvantSuppressionBatch, 0,
            const_cast<std::span<const uint32_t>*>(&numeros));
  EXPECT_EQ(e.Cache->XiLiensCalcules()->NombreArticles(), 0);
  EXPECT_EQ(numeros.size(), 2u);
  EXPECT_EQ(lignes, (TCardinalDynArray{l1, l2}));
}

TEST(CacheLiens, EvenementsQuiRecalculentTout) {
  ClassesLiensEssai e;
  e.LienPartie(e.a1, e.a2);
  EXPECT_EQ(e.Cache->XiLiensCalcules()->NombreArticles(), 1);  // the part link's event, before any reading
  e.Cache->XiLiensCalcules()->Vider();
  // A rule key of the configuration, the first date, the exclusive mode: each computes everything.
  const QStringList cles[] = {{"PARAMBASE", "TParametresConfiguration", "ApresModification", "GESTELEVES"},
                              {"PARAMBASE", "TParametresConfiguration", "ApresModification", "LIENSAUTRESCLASSES"},
                              {"PARAMBASE", "TParametresTemps", "ApresModification", "PREMDATE"}};
  for (const QStringList& cle : cles) {
    e.Cache->XiLiensCalcules()->Vider();
    const std::vector<QString> chemin(cle.begin(), cle.end());
    e.Base->Publisher()->Notifier(std::span<const QString>(chemin), nullptr);
    EXPECT_EQ(e.Cache->XiLiensCalcules()->NombreArticles(), 1) << cle.join('/').toStdString();
  }
  e.Cache->XiLiensCalcules()->Vider();
  e.Appli.GetInvocateurMultiple<TEvenementChangementModeExclusif>().Invoquer(TypeChangementModeExclusif::cmeEntree);
  EXPECT_EQ(e.Cache->XiLiensCalcules()->NombreArticles(), 1);
  // Once the base file is destroyed, its events no longer reach the cache.
  InvocateurEvenementNetBase(e.Fichier).Invoquer(nullptr, TypeEvenementNetBase::evt_DestructionBase);
  EXPECT_EQ(InvocateurEvenementNetBase(e.Fichier).Nombre(), 0);
}

// Makes test progress displays and keeps the last.
class TInstanciateurProgressionLiensEssai : public TObjetInterfacable, public virtual IInstanciateurProgression {
  KS_CLASSE(TInstanciateurProgressionLiensEssai, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurProgression)
 public:
  TInstanciateurProgressionLiensEssai() : TObjetInterfacable(true) {}
  Ptr<IProgression> CreerProgression(const QString& ATitre, int32_t AMode) override {
    Derniere = Nouveau<test::TProgressionTest>();
    Derniere->Titre = ATitre;
    Mode = AMode;
    return Derniere;
  }
  Ptr<test::TProgressionTest> Derniere;
  int32_t Mode = 0;
};

TEST(CacheLiens, LaProgressionSeFermeMemeEnEchec) {
  test::TBaseRequetesTest base;
  Ptr<TInstanciateurProgressionLiensEssai> instanciateur = Nouveau<TInstanciateurProgressionLiensEssai>();
  int32_t appels = 0;
  bool echec = false;
  TSourcesCacheLiens sources = SourcesCacheLiensKS(*base.Base);
  // Fails on its second reading, once the part links are in.
  sources.GestionParEleves = [&] {
    if (echec && ++appels == 2) throw Exception(QStringLiteral("refus"));
    return true;
  };
  TCacheLiens* cache = TCacheLiens::Creer(nullptr, sources, nullptr, instanciateur.get());
  cache->ActualiserTout();
  ASSERT_TRUE(instanciateur->Derniere);
  EXPECT_EQ(instanciateur->Derniere->Titre, "Calcul en cours...");
  EXPECT_EQ(instanciateur->Mode, 2);
  EXPECT_FALSE(instanciateur->Derniere->Visible);
  const uint32_t classe = base.Ressource(GenreCL::Classe, "C");
  const uint32_t td = base.PartieDeClasse(classe, GenreCL::TD, "C1");
  TypeLiensPartie partie{0, td, classe};
  base.Base->XiLiensPartie()->CreerArticle(partie);
  echec = true;
  EXPECT_THROW(cache->ActualiserTout(), Exception);
  EXPECT_FALSE(instanciateur->Derniere->Visible);
  // The pair index is unique again: a second manual link of the pair is refused.
  const TCardinalDynArray liens = cache->XiLiensCalcules()->GetNumerosArticles();
  ASSERT_EQ(liens.size(), 1u);
  TypeLienCalcule doublon;
  ASSERT_TRUE(cache->TryGetLienCalcule(liens[0], doublon));
  EXPECT_EQ(cache->XiLiensCalcules()->Creer(doublon), 0u);
  EXPECT_EQ(cache->XiLiensCalcules()->NombreArticles(), 1);
}

}  // namespace
}  // namespace ks
