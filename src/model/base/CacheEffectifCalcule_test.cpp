#include "model/caches/CacheEffectifCalcule.h"

#include <gtest/gtest.h>

#include "core/application/InvocateursMultiples.h"
#include "core/testing/ProgressionTest.h"
#include "database/base/PublisherBaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/netbase/NetBase.h"
#include "database/testing/BaseEssai.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/base/CachesBaseKS.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using GenreCE = TypeGenreRessource;

// The base file's events, made before the base so that they outlive the cache.
struct GestionnaireEffectifsEssai {
  TGestionnaireInvocateursMultiples Fichier;
};

// A planning base with its headcounts cache, whose switches the test sets.
// Changes go to the tables, then their events to the publisher, as the
// persisted base sends them.
struct TBaseEffectifsEssai : GestionnaireEffectifsEssai, test::TBaseRequetesTest {
  bool ParEleves = true;
  bool GestionEffectif = true;
  TCacheEffectifCalcule* Cache = nullptr;

  explicit TBaseEffectifsEssai(IProgression* APatience = nullptr) {
    TSourcesCacheEffectifCalcule sources = SourcesCacheEffectifCalculeKS(*Base);
    sources.GestionParEleves = [this] { return ParEleves; };
    sources.GestionEffectif = [this] { return GestionEffectif; };
    sources.PremiereDate = [this] { return Premiere(); };
    sources.DerniereDate = [this] { return Derniere(); };
    Cache = TCacheEffectifCalcule::Creer(&Fichier, sources, APatience);
  }
  TDateTime Premiere() const { return Date(1, 1); }
  TDateTime Derniere() const { return Date(1, 1) + 52 * 7 - 1; }

  void Publier(TCustomXi* ATable, TypeOperation AOperation, uint32_t ANumero, void* AArg = nullptr) {
    Base->Publisher()->NotifierTable(ATable, AOperation, AArg, ANumero);
  }
  void LireFichier() {
    InvocateurEvenementNetBase(Fichier).Invoquer(nullptr, TypeEvenementNetBase::evt_FinLectureBase);
  }
  uint32_t Classe(const QString& ANom, int32_t AEffectifSaisi = 0) {
    return Ressource(GenreCE::Classe, ANom, [&](TypeRessource& r) { r.EffectifSaisi = AEffectifSaisi; });
  }
  // ANombre new students in the resource from AEntree to ASortie.
  TCardinalDynArray Eleves(uint32_t ARessource, int32_t ANombre, TDateTime AEntree = 0, TDateTime ASortie = 0) {
    TCardinalDynArray eleves;
    for (int32_t i = 0; i < ANombre; ++i) {
      eleves.push_back(Eleve(QStringLiteral("E%1").arg(++FEleves)));
      Inscrire(eleves.back(), ARessource, AEntree, ASortie);
    }
    return eleves;
  }
  uint32_t InscrireEvt(uint32_t AEleve, uint32_t ARessource, TDateTime AEntree = 0, TDateTime ASortie = 0) {
    const uint32_t n = Inscrire(AEleve, ARessource, AEntree, ASortie);
    Publier(Base->XiRelationRessourceEleve(), TypeOperation::cNotifApresCreation, n);
    return n;
  }
  void Deplacer(uint32_t ARelation, uint32_t ARessource) {
    TXiRelationRessourceEleve* t = Base->XiRelationRessourceEleve();
    TypeRelationRessourceEleve r = t->Lire(ARelation);
    Publier(t, TypeOperation::cNotifAvantModification, ARelation);
    r.NumeroRessource = ARessource;
    r.GenreRessource = Base->XiRessource()->Genre(ARessource);
    t->ModifierArticle(ARelation, r);
    Publier(t, TypeOperation::cNotifApresModification, ARelation);
  }
  void Desinscrire(uint32_t ARelation) {
    TXiRelationRessourceEleve* t = Base->XiRelationRessourceEleve();
    Publier(t, TypeOperation::cNotifAvantSuppression, ARelation);
    t->SupprimerArticle(ARelation);
    Publier(t, TypeOperation::cNotifApresSuppression, ARelation);
  }
  // The periods of the resource: (first day, last day, headcount) in index order.
  std::vector<std::tuple<TDateTime, TDateTime, std::size_t>> Periodes(uint32_t ARessource) {
    std::vector<std::tuple<TDateTime, TDateTime, std::size_t>> periodes;
    for (const uint32_t n : Cache->XiEffectifCalcule()->PeriodesDeRessource(ARessource)) {
      const TypeEffectifCalculeDuJour& p = Cache->XiEffectifCalcule()->Lire(n);
      periodes.emplace_back(p.DateEntree, p.DateSortie, p.ListeEtudiants.size());
    }
    return periodes;
  }
  int32_t FEleves = 0;
};

TEST(CacheEffectifCalcule, PeriodesDesInscriptions) {
  TBaseEffectifsEssai e;
  // Without dates: one period over the whole year.
  const uint32_t a = e.Classe("A");
  e.Eleves(a, 3);
  // With dates: entries on day E (twice: one breakpoint), an exit on day X, a one-day stay on day U.
  const uint32_t b = e.Classe("B");
  const TDateTime E = e.Date(10, 3), X = e.Date(20, 2), U = e.Date(30, 1);
  const TCardinalDynArray tous = e.Eleves(b, 1);
  const TCardinalDynArray entres = e.Eleves(b, 2, E);
  const TCardinalDynArray sortant = e.Eleves(b, 1, 0, X);
  const TCardinalDynArray unJour = e.Eleves(b, 1, U, U);
  e.LireFichier();
  using P = std::tuple<TDateTime, TDateTime, std::size_t>;
  EXPECT_EQ(e.Periodes(a), (std::vector<P>{{e.Premiere(), e.Derniere(), 3}}));
  EXPECT_EQ(e.Periodes(b), (std::vector<P>{{e.Premiere(), E - 1, 2},
                                           {E, X, 4},  // the entry day counts; the exit day too
                                           {X + 1, U - 1, 3},
                                           {U, U, 4},  // a one-day period
                                           {U + 1, e.Derniere(), 3}}));
  const TCardinalDynArray jourU = e.Cache->XiEffectifCalcule()->Lire(e.Cache->XiEffectifCalcule()->PeriodesDeRessource(b)[3]).ListeEtudiants;
  EXPECT_TRUE(std::is_sorted(jourU.begin(), jourU.end()));
  EXPECT_TRUE(std::binary_search(jourU.begin(), jourU.end(), unJour[0]));
  // An entry on the first date gives a period ending before it starts, which meets no week.
  const uint32_t c = e.Classe("C");
  e.Eleves(c, 2, e.Premiere());
  e.Cache->RecalculerRessource(c);
  EXPECT_EQ(e.Periodes(c), (std::vector<P>{{e.Premiere(), e.Premiere() - 1, 0}, {e.Premiere(), e.Derniere(), 2}}));
  EXPECT_EQ(e.Cache->Get(c, test::SemainesDeA(1, 52)), 2u);
}

TEST(CacheEffectifCalcule, LaPeriodeLaPlusPeupleeQuiRencontreLesSemaines) {
  TBaseEffectifsEssai e;
  const uint32_t classe = e.Classe("A");
  e.Eleves(classe, 18);
  e.Eleves(classe, 2, 0, e.Date(10, 6));  // two leave at the end of week 10
  e.Eleves(classe, 4, e.Date(11, 1));     // four arrive at the start of week 11
  e.LireFichier();
  struct Cas {
    TypeDomaine semaines;
    uint32_t effectif;
  };
  const Cas cas[] = {
      {test::SemainesDeA(9, 12), 22},  // the fullest period met, not the union (24)
      {test::SemainesDeA(1, 5), 20},
      {test::SemainesRequetes({10}), 20},  // the Sunday after week 10 (18) is smaller
      {test::SemainesRequetes({11}), 22},
      {test::SemainesRequetes({30}), 22},
      {TypeDomaine{}, 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(e.Cache->Get(classe, c.semaines), c.effectif) << c.semaines.Valeur();
  // An unknown resource answers 0 everywhere.
  EXPECT_EQ(e.Cache->Get(9999, test::SemainesDeA(1, 52)), 0u);
  EXPECT_EQ(e.Cache->EffectifRessourceSelonGestionEffectif(9999, test::SemainesDeA(1, 52)), 0u);
}

TEST(CacheEffectifCalcule, InterrupteursDeGestion) {
  TBaseEffectifsEssai e;
  const uint32_t saisie = e.Classe("Saisie", 30);
  const uint32_t calculee = e.Classe("Calculee");
  e.Eleves(saisie, 12);
  e.Eleves(calculee, 7);
  e.LireFichier();
  const TypeDomaine annee = test::SemainesDeA(1, 52);
  struct Cas {
    bool parEleves, gestionEffectif;
    uint32_t get, saisieAffichee, calculeeAffichee;
  };
  const Cas cas[] = {
      {true, true, 12, 12, 7},  // entered headcounts managed: the computed one everywhere
      {true, false, 12, 30, 7},  // not managed: an entered headcount wins, 0 entered gives the computed one
      {false, true, 0, 30, 0},  // no management by students: the entered headcount, no periods
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.parEleves << c.gestionEffectif);
    e.ParEleves = c.parEleves;
    e.GestionEffectif = c.gestionEffectif;
    e.Cache->RecalculerTout();
    EXPECT_EQ(e.Cache->Get(saisie, annee), c.get);
    EXPECT_EQ(e.Cache->EffectifRessourceSelonGestionEffectif(saisie, annee), c.saisieAffichee);
    EXPECT_EQ(e.Cache->EffectifRessourceSelonGestionEffectif(calculee, annee), c.calculeeAffichee);
    EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles() == 0, !c.parEleves);
  }
}

TEST(CacheEffectifCalcule, CeQuUneRessourceAjouteAUnCours) {
  TBaseEffectifsEssai e;
  e.GestionEffectif = false;
  const uint32_t a = e.Classe("A", 10), b = e.Classe("B", 15), c = e.Classe("C"), d = e.Classe("D");
  e.Eleves(a, 3);
  const TCardinalDynArray deC = e.Eleves(c, 4);
  const TCardinalDynArray deD = e.Eleves(d, 2);
  e.Inscrire(deC[0], d);
  const uint32_t saisis = e.Ressource(GenreCE::Groupe, "Saisis");
  e.Relier(saisis, a);
  e.Relier(saisis, b);
  const uint32_t calcules = e.Ressource(GenreCE::Groupe, "Calcules");
  e.Relier(calcules, c);
  e.Relier(calcules, d);
  e.LireFichier();
  const TypeDomaine annee = test::SemainesDeA(1, 52);
  int32_t saisi = -1;
  TCardinalDynArray etudiants{42};
  // Every component entered: their sum, no students.
  e.Cache->EffectifRessourceASommerPourCours(saisis, annee, saisi, etudiants);
  EXPECT_EQ(saisi, 25);
  EXPECT_TRUE(etudiants.empty());
  EXPECT_EQ(e.Cache->Get(saisis, annee), 25u);
  // None entered: 0 and the union of the students (one shared).
  e.Cache->EffectifRessourceASommerPourCours(calcules, annee, saisi, etudiants);
  EXPECT_EQ(saisi, 0);
  TCardinalDynArray attendus = deC;
  attendus.insert(attendus.end(), deD.begin(), deD.end());
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(etudiants, attendus);
  EXPECT_EQ(e.Cache->Get(calcules, annee), 6u);
  // A class: its students, no entered headcount; entered but not computed: the entered one alone.
  e.Cache->EffectifRessourceASommerPourCours(c, annee, saisi, etudiants);
  EXPECT_EQ(saisi, 0);
  EXPECT_EQ(etudiants, deC);
  e.Cache->EffectifRessourceASommerPourCours(a, annee, saisi, etudiants);
  EXPECT_EQ(saisi, 10);
  EXPECT_TRUE(etudiants.empty());
  e.Cache->EffectifRessourceASommerPourCours(9999, annee, saisi, etudiants);
  EXPECT_EQ(saisi, 0);
}

TEST(CacheEffectifCalcule, LesInscriptionsSuiviesRessourceParRessource) {
  TBaseEffectifsEssai e;
  const uint32_t a = e.Classe("A"), b = e.Classe("B");
  e.Eleves(a, 3);
  e.Eleves(b, 2);
  const uint32_t zoe = e.Eleve("Zoe");
  e.LireFichier();
  const TypeDomaine annee = test::SemainesDeA(1, 52);
  const uint32_t relation = e.InscrireEvt(zoe, a);
  EXPECT_EQ(e.Cache->Get(a, annee), 4u);
  // Moved to B: both computed again (A no longer counts Zoe).
  e.Deplacer(relation, b);
  EXPECT_EQ(e.Cache->Get(a, annee), 3u);
  EXPECT_EQ(e.Cache->Get(b, annee), 3u);
  // Deleted: B computed after the deletion.
  e.Desinscrire(relation);
  EXPECT_EQ(e.Cache->Get(b, annee), 2u);
  // A batch deletion sends no event per row: the resources are computed without the rows going.
  const TCardinalDynArray lot = e.Base->XiRelationRessourceEleve()->IdentsParRessource(a);
  const TCardinalDynArray lignes{lot[0], lot[2]};
  const std::span<const uint32_t> numeros(lignes);
  e.Publier(e.Base->XiRelationRessourceEleve(), TypeOperation::cNotifAvantSuppressionBatch, 0,
            const_cast<std::span<const uint32_t>*>(&numeros));
  EXPECT_EQ(e.Cache->Get(a, annee), 1u);
  EXPECT_EQ(lignes, (TCardinalDynArray{lot[0], lot[2]}));
  // A resource deleted (its memberships first): its periods go after the deletion; a resource
  // batch drops them at once.
  for (const uint32_t n : e.Base->XiRelationRessourceEleve()->IdentsParRessource(b))
    e.Base->XiRelationRessourceEleve()->SupprimerArticle(n);
  EXPECT_FALSE(e.Cache->XiEffectifCalcule()->PeriodesDeRessource(b).empty());
  e.Publier(e.Base->XiRessource(), TypeOperation::cNotifAvantSuppression, b);
  e.Base->XiRessource()->SupprimerArticle(b);
  e.Publier(e.Base->XiRessource(), TypeOperation::cNotifApresSuppression, b);
  EXPECT_TRUE(e.Cache->XiEffectifCalcule()->PeriodesDeRessource(b).empty());
  const TCardinalDynArray ressources{a};
  const std::span<const uint32_t> lotRessources(ressources);
  e.Publier(e.Base->XiRessource(), TypeOperation::cNotifAvantSuppressionBatch, 0,
            const_cast<std::span<const uint32_t>*>(&lotRessources));
  EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles(), 0);
  // A new TD group is computed on its creation event.
  const uint32_t td = e.Ressource(GenreCE::TD, "T");
  e.Inscrire(zoe, td);
  e.Publier(e.Base->XiRessource(), TypeOperation::cNotifApresCreation, td);
  EXPECT_EQ(e.Cache->Get(td, annee), 1u);
}

TEST(CacheEffectifCalcule, LeRollbackRendLesPeriodes) {
  TBaseEffectifsEssai e;
  Detenu<essai::TGestionnaireTransactionsEssai> transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(e.Base.get());
  Ptr<TParticipantTransactionCompagnonKS> participant =
      Nouveau<TParticipantTransactionCompagnonKS>(e.Base.get(), &InfosTransactionEffectifsKS);
  const uint32_t a = e.Classe("A");
  e.Eleves(a, 3);
  const uint32_t zoe = e.Eleve("Zoe");
  e.LireFichier();
  EXPECT_EQ(e.Base->GetCacheEffectifCalcule(), e.Cache);
  const TCardinalDynArray avant = e.Cache->XiEffectifCalcule()->GetNumerosArticles();
  const TypeDomaine annee = test::SemainesDeA(1, 52);
  for (const bool valider : {false, true}) {
    Ptr<ITransactionBase> transaction;
    e.Base->DebuterTransaction(false, transaction);
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(participant->InfosNouvelleTransaction());
    ASSERT_TRUE(infos.back());
    transaction->AjouterInfosSupplementaires(std::move(infos));
    const uint32_t relation = e.InscrireEvt(zoe, a, e.Date(5, 1));
    EXPECT_EQ(e.Cache->Get(a, annee), 4u);
    if (valider) {
      transaction->Commit();
      EXPECT_EQ(e.Cache->Get(a, annee), 4u);
    } else {
      transaction->Rollback();
      if (e.Base->XiRelationRessourceEleve()->ArticleExiste(relation))
        e.Base->XiRelationRessourceEleve()->SupprimerArticle(relation);
      EXPECT_EQ(e.Cache->XiEffectifCalcule()->GetNumerosArticles(), avant);
      EXPECT_EQ(e.Cache->Get(a, annee), 3u);
    }
  }
  // Without a cache, the info does nothing.
  TInfosTransactionCacheEffectifCalcule vide(nullptr);
  vide.Rollback(false);
  vide.Commit();
}

TEST(CacheEffectifCalcule, EvenementsQuiRecalculentTout) {
  TBaseEffectifsEssai e;
  const uint32_t a = e.Classe("A");
  e.Eleves(a, 2);
  EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles(), 0);  // nothing before the reading
  e.LireFichier();
  EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles(), 1);
  // Management by students off then on, the first date: each computes everything; "GESTEFFECTIF" nothing.
  const QStringList cles[] = {{"PARAMBASE", "TParametresConfiguration", "ApresModification", "GESTELEVES"},
                              {"PARAMBASE", "TParametresTemps", "ApresModification", "PREMDATE"}};
  const QStringList effectif{"PARAMBASE", "TParametresConfiguration", "ApresModification", "GESTEFFECTIF"};
  auto notifier = [&](const QStringList& ACle) {
    const std::vector<QString> chemin(ACle.begin(), ACle.end());
    e.Base->Publisher()->Notifier(std::span<const QString>(chemin), nullptr);
  };
  e.ParEleves = false;
  notifier(cles[0]);
  EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles(), 0);
  e.ParEleves = true;
  notifier(cles[0]);
  EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles(), 1);
  e.Cache->XiEffectifCalcule()->Vider();
  notifier(effectif);
  EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles(), 0);
  notifier(cles[1]);
  EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles(), 1);
  // Once the base file is destroyed, its events no longer reach the cache.
  InvocateurEvenementNetBase(e.Fichier).Invoquer(nullptr, TypeEvenementNetBase::evt_DestructionBase);
  EXPECT_EQ(InvocateurEvenementNetBase(e.Fichier).Nombre(), 0);
}

TEST(CacheEffectifCalcule, LaPatienceSeFermeMemeEnEchec) {
  Ptr<test::TProgressionTest> patience = Nouveau<test::TProgressionTest>();
  TBaseEffectifsEssai e(patience.get());
  const uint32_t a = e.Classe("A");
  e.Eleves(a, 2);
  e.LireFichier();
  EXPECT_FALSE(patience->Visible);
  EXPECT_EQ(e.Cache->XiEffectifCalcule()->NombreArticles(), 1);
  // A second cache whose year fails to be read, once the display is up.
  bool echec = false, visible = false;
  TSourcesCacheEffectifCalcule sources = SourcesCacheEffectifCalculeKS(*e.Base);
  sources.Base = nullptr;  // a second cache, outside the base's registry
  sources.GestionParEleves = [] { return true; };
  sources.PremiereDate = [&] { return e.Premiere(); };
  sources.DerniereDate = [&]() -> TDateTime {
    visible = patience->Visible;
    if (echec) throw Exception(QStringLiteral("refus"));
    return e.Derniere();
  };
  std::unique_ptr<TCacheEffectifCalcule> second(TCacheEffectifCalcule::Creer(nullptr, sources, patience.get()));
  echec = true;
  EXPECT_THROW(second->RecalculerTout(), Exception);
  EXPECT_TRUE(visible);
  EXPECT_FALSE(patience->Visible);
}

}  // namespace
}  // namespace ks
