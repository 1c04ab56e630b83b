// The small bases the students-in-common tests share: a planning base with
// its links cache (links by students, also across classes), fakes of the
// student, course and resource services that change the tables as the
// services would and write each call in a journal, and a transaction
// manager. Class A holds the TD groups A1 and A2, class B (made first, so
// that its group has the smaller number) holds B1; courses are placed on
// Monday at 8 unless said. TConflitsEssai: Alice and Carl in A1 and A2,
// Alice also in B1, the courses of A1 and A2 meeting.
// Only tests and benchmarks include this folder.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "database/testing/BaseEssai.h"
#include "model/base/CachesBaseKS.h"
#include "model/caches/CacheLiens.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ServiceCoursEssai.h"
#include "model/testing/ServiceKS_Eleve_Refus.h"
#include "model/testing/ServiceKS_Ressource_Refus.h"
#include "placement/conformite/ElevesEnCommun.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks::test {

// Every fake writes "<service>.<operation>(<arguments>)" here.
using TJournalConformiteEssai = QStringList;

// Takes the student out of the part (every membership row of the pair) and
// brings the links cache up to date; refuses when asked.
class TServiceEleveConformiteEssai : public TObjetInterfacable, public TRefusEssai<IServiceEleve> {
  KS_CLASSE(TServiceEleveConformiteEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  TServiceEleveConformiteEssai(TBaseXiKS& ABase, TJournalConformiteEssai& AJournal)
      : TObjetInterfacable(true), FBase(ABase), FJournal(AJournal) {}
  uint32_t Refuser = 0;  // the student whose removal raises
  Ptr<IResultat> RetirerDeLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, bool AAvecSuppressionNote,
                                      TypeOptionOperationTableau AOption) override {
    FJournal << QStringLiteral("Eleve.RetirerDeLaRessource(%1,%2,%3,%4)")
                    .arg(ANumeroEleve)
                    .arg(ANumeroRessource)
                    .arg(int(AAvecSuppressionNote))
                    .arg(int(AOption));
    if (ANumeroEleve == Refuser) throw Exception(QStringLiteral("notes verrouillées"));
    TXiRelationRessourceEleve& t = *FBase.XiRelationRessourceEleve();
    for (uint32_t n : t.IdentsParEleveEtRessource(ANumeroEleve, ANumeroRessource)) t.SupprimerArticle(n);
    FBase.GetCacheLiens()->ActualiserTout();
    return {};
  }

 private:
  TBaseXiKS& FBase;
  TJournalConformiteEssai& FJournal;
};

// Takes the course off the timetable; refuses when asked.
class TServiceCoursConformiteEssai : public TServiceCoursRefusantEssai {
  KS_CLASSE(TServiceCoursConformiteEssai, TServiceCoursRefusantEssai)
 public:
  TServiceCoursConformiteEssai(TBaseXiKS& ABase, TJournalConformiteEssai& AJournal) : FBase(ABase), FJournal(AJournal) {}
  bool Refuser = false;
  Ptr<IResultat> DepositionnerTableau(std::span<const uint32_t> ATableauCours, bool ALeVerrouillageEstActif,
                                      const TypeDomaine& ADomaineTraitement, uint32_t ANumeroMotifAnnulation,
                                      TCardinalDynArray&, TypeOptionOperationTableau AOption) override {
    QStringList cours;
    for (uint32_t c : ATableauCours) cours << QString::number(c);
    FJournal << QStringLiteral("Cours.DepositionnerTableau([%1],%2,%3,%4,%5)")
                    .arg(cours.join(u','))
                    .arg(int(ALeVerrouillageEstActif))
                    .arg(int(ADomaineTraitement == cDomaineComplet))
                    .arg(ANumeroMotifAnnulation)
                    .arg(int(AOption));
    if (Refuser) throw Exception(QStringLiteral("cours protégé"));
    for (uint32_t c : ATableauCours) {
      TypeCours r = FBase.XiCours()->Lire(c);
      r.Etat = TypeEtatCours::APoser;
      r.Place = FBase.ParametresTemps()->GetNonPlace();
      r.DomaineCours = cDomaineVide;
      FBase.XiCours()->ModifierArticle(c, r);
    }
    return {};
  }

 private:
  TBaseXiKS& FBase;
  TJournalConformiteEssai& FJournal;
};

class TServiceRessourceConformiteEssai : public TObjetInterfacable, public TRefusEssai<IServiceRessource> {
  KS_CLASSE(TServiceRessourceConformiteEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource)
 public:
  explicit TServiceRessourceConformiteEssai(TJournalConformiteEssai& AJournal)
      : TObjetInterfacable(true), FJournal(AJournal) {}
  void SupprimerLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override {
    FJournal << QStringLiteral("Ressource.SupprimerLien(%1,%2)").arg(ANumeroRessource1).arg(ANumeroRessource2);
  }

 private:
  TJournalConformiteEssai& FJournal;
};

// A planning base with its links cache (links by students, also with other
// classes), the three services and a transaction manager. Class A holds the
// TD groups A1 and A2; class B (made first, so that its group has the
// smaller number) holds B1. Courses are placed on Monday at 8 unless said.
struct TBaseConformiteEssai : test::TBasePlacementTest {
  Detenu<essai::TGestionnaireTransactionsEssai> Transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(Base.get());
  TJournalConformiteEssai Journal;
  TListeProxiesServicesInvocables Proxies;
  Ptr<TServiceEleveConformiteEssai> Eleves = Nouveau<TServiceEleveConformiteEssai>(*Base, Journal);
  Ptr<TServiceCoursConformiteEssai> ServiceCours = Nouveau<TServiceCoursConformiteEssai>(*Base, Journal);
  TCacheLiens* Cache = nullptr;
  bool AutresClasses = true;

  uint32_t b = ClasseLiee("B");
  uint32_t b1 = TD(b, "B1");
  uint32_t a = ClasseLiee("A");
  uint32_t a1 = TD(a, "A1");
  uint32_t a2 = TD(a, "A2");
  uint32_t alice = Eleve("Alice");
  uint32_t bruno = Eleve("Bruno");
  uint32_t carl = Eleve("Carl");
  int32_t lundi8 = Place(1, 8);

  TBaseConformiteEssai() {
    TSourcesCacheLiens sources = SourcesCacheLiensKS(*Base);
    sources.GestionParEleves = [] { return true; };
    sources.LienSelonElevesAutresClasses = [this] { return AutresClasses; };
    sources.IntervallesAnnee = [this] { return IntervallesAnnee(*Base); };
    Cache = TCacheLiens::Creer(nullptr, sources, nullptr, nullptr);
    Ajouter<IServiceEleve>(Eleves);
    Ajouter<IServiceCours>(ServiceCours);
    Ajouter<IServiceRessource>(Nouveau<TServiceRessourceConformiteEssai>(Journal));
    Base->SetListeProxies(&Proxies);
  }
  ~TBaseConformiteEssai() { Base->SetListeProxies(nullptr); }

  template <class I, class S>
  void Ajouter(Ptr<S> AService) {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(I::IID);
    proxy->SetImplementation(static_cast<I*>(AService.get()));
    Proxies.AjouterProxy(proxy.get());
  }
  uint32_t ClasseLiee(const QString& ANom) {
    return Ressource(TypeGenreRessource::Classe, ANom, [](TypeRessource& r) { r.LiensSelonEleves = true; });
  }
  // A course of the part placed at APlace over the weeks.
  uint32_t CoursDePartie(uint32_t APartie, int32_t APlace, const TypeDomaine& ASemaines) {
    const uint32_t c = CoursDe(TypeEtatCours::Pose, APlace, 4, ASemaines);
    Lier(c, APartie, ASemaines);
    return c;
  }
  void Calculer() { Cache->ActualiserTout(); }
  bool EstPose(uint32_t ACours) { return Base->XiCours()->Lire(ACours).Etat == TypeEtatCours::Pose; }
  bool EstInscrit(uint32_t AEleve, uint32_t APartie) {
    return !Base->XiRelationRessourceEleve()->IdentsParEleveEtRessource(AEleve, APartie).empty();
  }
};

// The pair rows as "class:part1-part2" in display order, headings as "[class]".
inline QStringList LignesConformite(const TDonneesEleveEnCommun& ADonnees) {
  QStringList t;
  for (uint32_t n : ADonnees.PartiesDansOrdreAffichage()) {
    const TypePartieEleveEnCommun& p = *ADonnees.PartieEleveEnCommun(n);
    t << (p.EstUneClasse ? QStringLiteral("[%1]").arg(p.NumeroClasse)
                         : QStringLiteral("%1:%2-%3").arg(p.NumeroClasse).arg(p.NumeroPartie1).arg(p.NumeroPartie2));
  }
  return t;
}

// The pair row of parts (X, Y); 0 when none.
inline uint32_t PaireConformite(const TDonneesEleveEnCommun& ADonnees, uint32_t X, uint32_t Y) {
  for (uint32_t n : ADonnees.PartiesDansOrdreAffichage()) {
    const TypePartieEleveEnCommun& p = *ADonnees.PartieEleveEnCommun(n);
    if (!p.EstUneClasse && p.NumeroPartie1 == X && p.NumeroPartie2 == Y) return n;
  }
  return 0;
}

// Alice and Carl in A1 and A2, Alice also in B1; the three courses meet.
struct TConflitsEssai : TBaseConformiteEssai {
  uint32_t coursA1 = 0, coursA2 = 0, coursB1 = 0;
  TConflitsEssai() {
    for (uint32_t p : {a1, a2, b1}) Inscrire(alice, p);
    Inscrire(carl, a1);
    Inscrire(carl, a2);
    coursA1 = CoursDePartie(a1, lundi8, test::SemainesDeA(1, 10));
    coursA2 = CoursDePartie(a2, lundi8, test::SemainesDeA(5, 15));
    coursB1 = CoursDePartie(b1, lundi8 + 40 * 3, test::SemainesDeA(1, 10));  // Thursday: meets nothing
    Calculer();
  }
  // The student row of AEleve in the pair.
  static uint32_t Ligne(const TDonneesEleveEnCommun& ADonnees, uint32_t APaire, uint32_t AEleve) {
    for (uint32_t n : ADonnees.ElevesDePartie(APaire))
      if (ADonnees.EleveEnCommun(n)->NumeroEleve == AEleve) return n;
    return 0;
  }
};


}  // namespace ks::test
