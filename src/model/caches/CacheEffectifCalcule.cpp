/*
 * Keeps a table in memory of the students present in each class, TD or option, cut into periods
 * during which the list does not change, and answers headcount questions from it. CalculerPeriodes
 * builds the periods from the rows linking students to resources; the event handlers call it
 * again, for one resource or for all, when those rows, the resources, the settings or the base's
 * file change. A Groupe has no periods: its headcount is put together on request from its
 * components. Typed headcounts (EffectifSaisi) may replace the computed ones, as
 * EffectifEstCalcule decides. Old periods must be removed before new ones are computed, because
 * the computation only adds rows.
 */
#include "model/caches/CacheEffectifCalcule.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/events/Publisher.h"
#include "core/serialisation/InfosChamps.h"
#include "database/base/BaseXi.h"
#include "database/base/PublisherBaseXi.h"
#include "database/netbase/NetBase.h"
#include "database/xi/IndexXi.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeEffectifCalculeDuJour, NumeroRessource, DateEntree, DateSortie, ListeEtudiants)

namespace {

// The kinds whose periods are stored. Groupe is left out on purpose: EffectifGroupe derives it
// from the components at each question, so a change in a component needs no update of the groups.
bool EstGenreAPeriodesEffectif(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Classe || AGenre == TypeGenreRessource::TD ||
         AGenre == TypeGenreRessource::Option;
}

// The students of AB merged into AA (both ascending, each once).
void FusionnerEtudiantsEffectif(TCardinalDynArray& AA, const TCardinalDynArray& AB) {
  // std::set_union needs both lists ascending, which TrierSansDoublons ensures when a period is
  // stored. {3, 7} and {5, 7} give {3, 5, 7}. The result goes to a separate list because the
  // output may not overlap the inputs.
  if (AB.empty()) return;
  TCardinalDynArray fusion;
  fusion.reserve(AA.size() + AB.size());
  std::set_union(AA.begin(), AA.end(), AB.begin(), AB.end(), std::back_inserter(fusion));
  AA.swap(fusion);
}

// The progress display hidden however the full computation ends.
struct TGardePatienceEffectif {
  // Not owned, and null when the cache was given no progress display.
  IProgression* Patience;
  ~TGardePatienceEffectif() {
    if (Patience) Patience->Masquer();
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// TXiEffectifCalcule

void TXiEffectifCalcule::AfterConstruction() {
  TXiCourantT<TypeEffectifCalculeDuJour>::AfterConstruction();
  auto comparateur = std::make_unique<TComparateurChamps>();
  // The index compares NumeroRessource alone, so all the periods of a resource share one key.
  // PeriodesDeRessource and EtudiantsSurDomaine rely on it to reach them without reading the whole
  // table.
  comparateur->CreerDepuisChamps({QStringLiteral("NumeroRessource")}, *GetInfosChamps());
  FIndexRessource = NouveauHook<TIndexComparaison<TypeEffectifCalculeDuJour>>(nullptr, GetDeclIndexStandard(false),
                                                                              std::move(comparateur));
}

TCardinalDynArray TXiEffectifCalcule::PeriodesDeRessource(uint32_t ARessource) {
  TypeEffectifCalculeDuJour cle;
  // Filling in this one field is enough, since the index compares no other.
  cle.NumeroRessource = ARessource;
  return FIndexRessource->Numeros(cle, 1);
}

// ---------------------------------------------------------------------------
// TCacheEffectifCalcule

TCacheEffectifCalcule::TCacheEffectifCalcule(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                             const TSourcesCacheEffectifCalcule& ASources, IProgression* APatience)
    : FXiEffectifCalcule(NouveauDetenu<TXiEffectifCalcule>()),
      FSources(ASources),
      FGestionnaireEvenements(AGestionnaireEvenements),
      FPatience(APatience) {}

// Registers the cache as a companion of the base, where GetCacheEffectifCalcule finds it, then
// subscribes it to the events. Nothing is computed here: the table stays empty until an event or a
// call to RecalculerTout fills it.
TCacheEffectifCalcule* TCacheEffectifCalcule::Creer(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                    const TSourcesCacheEffectifCalcule& ASources,
                                                    IProgression* APatience) {
  // Held by the unique_ptr until the registration has succeeded, so that an exception there does
  // not leak the cache.
  std::unique_ptr<TCacheEffectifCalcule> cache(new TCacheEffectifCalcule(AGestionnaireEvenements, ASources, APatience));
  if (ASources.Base) ASources.Base->AjouterCompagnon(TCacheEffectifCalcule::Class(), cache.get(), true);
  TCacheEffectifCalcule* resultat = cache.release();
  resultat->Abonner();
  return resultat;
}

// The subscriptions hold a pointer to this object, so they must be gone before it is.
TCacheEffectifCalcule::~TCacheEffectifCalcule() { Desabonner(); }

void TCacheEffectifCalcule::Abonner() {
  // Set before the first subscription, so that Desabonner will undo whatever was subscribed.
  FAbonne = true;
  if (TPublisherBaseXi* publisher = FSources.Base ? FSources.Base->Publisher() : nullptr) {
    if (FSources.RelationsEleves)
      publisher->AbonnerTable(FSources.RelationsEleves, TypeOperation::cNotifGenerique, 0,
                              Methode<&TCacheEffectifCalcule::SurEvenementRelationsEleves>(this));
    if (FSources.Ressources)
      publisher->AbonnerTable(FSources.Ressources, TypeOperation::cNotifGenerique, 0,
                              Methode<&TCacheEffectifCalcule::SurEvenementRessources>(this));
    // One handler serves both settings, because either change calls for a full recomputation:
    // CalculerPeriodes depends on GestionParEleves and on the first date.
    const auto parametres = Methode<&TCacheEffectifCalcule::SurEvenementParametres>(this);
    publisher->Abonner(parametres, {cFamilleEvenementsParametresBase, FSources.ClasseConfiguration,
                                    QStringLiteral("ApresModification"), QStringLiteral("GESTELEVES")});
    publisher->Abonner(parametres, {cFamilleEvenementsParametresBase, FSources.ClasseTemps,
                                    QStringLiteral("ApresModification"), QStringLiteral("PREMDATE")});
  }
  if (FGestionnaireEvenements)
    InvocateurEvenementNetBase(*FGestionnaireEvenements)
        .Ajouter(Methode<&TCacheEffectifCalcule::SurEvenementFichierBase>(this));
}

// The mirror of Abonner: each subscription is removed with the same method, table and event names
// it was made with. A subscription added there needs its counterpart here. FAbonne makes a second
// call do nothing.
void TCacheEffectifCalcule::Desabonner() {
  if (!FAbonne) return;
  FAbonne = false;
  if (TPublisherBaseXi* publisher = FSources.Base ? FSources.Base->Publisher() : nullptr) {
    if (FSources.RelationsEleves)
      publisher->DesabonnerTable(FSources.RelationsEleves, TypeOperation::cNotifGenerique, 0,
                                 Methode<&TCacheEffectifCalcule::SurEvenementRelationsEleves>(this));
    if (FSources.Ressources)
      publisher->DesabonnerTable(FSources.Ressources, TypeOperation::cNotifGenerique, 0,
                                 Methode<&TCacheEffectifCalcule::SurEvenementRessources>(this));
    const auto parametres = Methode<&TCacheEffectifCalcule::SurEvenementParametres>(this);
    publisher->Desabonner(parametres, {cFamilleEvenementsParametresBase, FSources.ClasseConfiguration,
                                       QStringLiteral("ApresModification"), QStringLiteral("GESTELEVES")});
    publisher->Desabonner(parametres, {cFamilleEvenementsParametresBase, FSources.ClasseTemps,
                                       QStringLiteral("ApresModification"), QStringLiteral("PREMDATE")});
  }
  DesabonnerFichierBase();
}

// Reached both from the base's destruction event and from Desabonner. Setting the manager to null
// makes the second call return at once, without touching a manager that may be gone by then.
void TCacheEffectifCalcule::DesabonnerFichierBase() {
  if (!FGestionnaireEvenements) return;
  InvocateurEvenementNetBase(*FGestionnaireEvenements)
      .Enlever(Methode<&TCacheEffectifCalcule::SurEvenementFichierBase>(this));
  FGestionnaireEvenements = nullptr;
}

// --- computations --------------------------------------------------------------------------

void TCacheEffectifCalcule::CalculerPeriodes(const TCardinalDynArray& ARelations) {
  // The caller must already have removed the periods of the resources concerned, as RecalculerTout
  // and RecalculerRessourceSans do; otherwise they would be stored twice. ARelations should hold
  // all the rows to count for each resource, since its periods are built from these rows alone.
  if (!FSources.GestionParEleves()) return;
  TXiRelationRessourceEleve& relations = *FSources.RelationsEleves;
  TCardinalDynArray lignes;
  lignes.reserve(ARelations.size());
  for (const uint32_t n : ARelations)
    if (relations.ArticleExiste(n)) lignes.push_back(n);
  // In the order (kind, resource, student): the rows of one resource follow each other.
  lignes = relations.IndexGenreRessourceEleve()->TrierNumeros(lignes, false);
  const TDateTime premiere = FSources.PremiereDate();
  // The day after the last one. Each cut is the first day of a new period, so this one closes the
  // last period on the last date.
  const TDateTime finAnnee = FSources.DerniereDate() + 1;
  TXiEffectifCalcule& table = *FXiEffectifCalcule;
  // Points to the rows of the resource being read, without copying them. This holds because the
  // loop writes to the table of periods only, never to the relations.
  std::vector<const TypeRelationRessourceEleve*> deR;
  std::vector<TDateTime> ruptures;
  TypeEffectifCalculeDuJour periode;
  // Turns the rows gathered for one resource into periods. Take a year from day 1 to day 100,
  // student A without dates and student B present from 10 to 20. The cuts are 10, 21 and 101,
  // which give 1 to 9 with A, 10 to 20 with A and B, and 21 to 100 with A.
  auto terminer = [&] {
    if (deR.empty()) return;
    ruptures.push_back(finAnnee);
    std::sort(ruptures.begin(), ruptures.end());
    // Students who arrive or leave on the same day give the same cut, which must count once: a
    // repeated cut would create a period ending before it starts.
    ruptures.erase(std::unique(ruptures.begin(), ruptures.end()), ruptures.end());
    TDateTime debut = premiere;
    for (const TDateTime d : ruptures) {
      periode.DateEntree = debut;
      // Both bounds are inclusive, so a period ends the day before the next cut.
      periode.DateSortie = d - 1;
      periode.ListeEtudiants.clear();
      // A student belongs to the period if their presence overlaps it; a date of 0 leaves that
      // side open. No one arrives or leaves inside a period, because each such date is itself a
      // cut.
      for (const TypeRelationRessourceEleve* r : deR)
        if ((r->DateEntree == 0 || r->DateEntree <= d - 1) && (r->DateSortie == 0 || r->DateSortie >= debut))
          periode.ListeEtudiants.push_back(r->NumeroEleve);
      // A student with two rows overlapping the period counts once. The ascending order is also
      // what FusionnerEtudiantsEffectif needs.
      TrierSansDoublons(periode.ListeEtudiants);
      table.Creer(periode);
      debut = d;
    }
    deR.clear();
    ruptures.clear();
  };
  for (const uint32_t n : lignes) {
    const TypeRelationRessourceEleve* r = RangeeOuNil(relations, n);
    if (!r) continue;
    // Closes the previous resource before its number is overwritten on the next line, since
    // terminer stores periods under periode.NumeroRessource. This works only because the sort
    // keeps the rows of a resource together.
    if (!deR.empty() && r->NumeroRessource != periode.NumeroRessource) terminer();
    periode.NumeroRessource = r->NumeroRessource;
    if (r->DateEntree > 0) ruptures.push_back(r->DateEntree);
    // The student is still present on the exit day, so the list changes the day after: an exit on
    // 20 cuts at 21.
    if (r->DateSortie > 0) ruptures.push_back(r->DateSortie + 1);
    deR.push_back(r);
  }
  // No further row follows to close the last resource. With no rows at all, terminer returns at
  // once.
  terminer();
}

// Replaces the periods of one resource, leaving out the relation rows in AExclues. That list must
// be ascending, as it is searched by binary_search; an empty one excludes nothing.
void TCacheEffectifCalcule::RecalculerRessourceSans(uint32_t ARessource, std::span<const uint32_t> AExclues) {
  if (!FSources.GestionParEleves()) return;
  const TCardinalDynArray periodes = FXiEffectifCalcule->PeriodesDeRessource(ARessource);
  if (!periodes.empty()) FXiEffectifCalcule->SupprimerListe(periodes);
  // Tested after the old periods are removed: a deleted resource, or one whose kind has no
  // periods, must end with none.
  if (!FSources.Ressources->ArticleExiste(ARessource) ||
      !EstGenreAPeriodesEffectif(FSources.Ressources->Genre(ARessource)))
    return;
  TCardinalDynArray lignes = FSources.RelationsEleves->IdentsParRessource(ARessource);
  if (!AExclues.empty())
    std::erase_if(lignes, [&](uint32_t n) { return std::binary_search(AExclues.begin(), AExclues.end(), n); });
  CalculerPeriodes(lignes);
}

void TCacheEffectifCalcule::RecalculerRessource(uint32_t ANumeroRessource) {
  RecalculerRessourceSans(ANumeroRessource, {});
}

void TCacheEffectifCalcule::RecalculerTout() {
  // Emptied before the test below, so that turning off the management by students leaves no old
  // periods behind.
  FXiEffectifCalcule->Vider();
  if (!FSources.GestionParEleves()) return;
  // Created before the display is shown, so that its destructor hides the display even if the
  // computation throws.
  TGardePatienceEffectif garde{FPatience.get()};
  if (FPatience) FPatience->Afficher();
  const TCardinalDynArray lignes = FSources.RelationsEleves->GetNumerosArticles();
  // An estimate, capped to fit the 32-bit parameter. The real number of periods can differ: a
  // single row with both dates inside the year gives three.
  FXiEffectifCalcule->PrevoirCreations(int32_t(std::min<std::size_t>(lignes.size(), INT32_MAX)));
  CalculerPeriodes(lignes);
}

// --- questions -----------------------------------------------------------------------------

const TCardinalDynArray* TCacheEffectifCalcule::EtudiantsSurDomaine(uint32_t ARessource, const TypeDomaine& ADomaine) {
  // Null means that there is no list to give, for a Groupe as well as when students are not
  // managed. Callers treat it as nobody.
  if (!FSources.GestionParEleves() || FSources.Ressources->Genre(ARessource) == TypeGenreRessource::Groupe)
    return nullptr;
  // The answer is the longest list among the periods that meet the domain, not the union of their
  // students: periods of 24, 26 and 25 students give the list of 26. The pointer leads into the
  // table, so it must be used or copied before any recomputation.
  const TCardinalDynArray* meilleure = nullptr;
  TypeEffectifCalculeDuJour cle;
  cle.NumeroRessource = ARessource;
  ParcourirCle(FXiEffectifCalcule->IndexRessource(), cle, 1, [&](uint32_t, const TypeEffectifCalculeDuJour& APeriode) {
    // The size is compared first, which spares computing the domain of a period that could not
    // win. Between equal sizes, the first period met is kept.
    if (meilleure && APeriode.ListeEtudiants.size() <= meilleure->size()) return;
    if (FSources.RequetesEleves->DomaineDePresence(APeriode.DateEntree, APeriode.DateSortie).EstDisjoint(ADomaine))
      return;
    meilleure = &APeriode.ListeEtudiants;
  });
  return meilleure;
}

// Adds the typed headcounts of some components to the number of distinct students in the others.
// With a component typed at 20 and two others listing {1, 2} and {2, 3}, AUnion becomes {1, 2, 3},
// ASaisiUtilise is true and the result is 23.
uint32_t TCacheEffectifCalcule::EffectifGroupe(uint32_t AGroupe, const TypeDomaine& ADomaine,
                                               TCardinalDynArray& AUnion, bool& ASaisiUtilise) {
  AUnion.clear();
  ASaisiUtilise = false;
  uint32_t effectif = 0;
  const bool gestionEffectif = FSources.GestionEffectif();
  const uint32_t groupe[] = {AGroupe};
  for (const uint32_t c : FSources.RequetesRessources->ListeComposantesDeRessources(std::span(groupe))) {
    // Typed headcounts are looked at only when GestionEffectif is off; otherwise each component is
    // counted by its students.
    if (!gestionEffectif) {
      const TypeRessource* composante = RangeeOuNil(*FSources.Ressources, c);
      if (!composante) continue;
      if (composante->EffectifSaisi != 0) {
        effectif += uint32_t(composante->EffectifSaisi);
        ASaisiUtilise = true;
        // A component with a typed headcount adds no students to the union, or it would be counted
        // twice.
        continue;
      }
    }
    if (const TCardinalDynArray* etudiants = EtudiantsSurDomaine(c, ADomaine))
      FusionnerEtudiantsEffectif(AUnion, *etudiants);
  }
  return effectif + uint32_t(AUnion.size());
}

uint32_t TCacheEffectifCalcule::Get(uint32_t ANumeroRessource, const TypeDomaine& ADomaine) {
  // With the management by students off the answer is 0, for a Groupe too.
  if (!FSources.GestionParEleves()) return 0;
  if (FSources.Ressources->Genre(ANumeroRessource) == TypeGenreRessource::Groupe) {
    TCardinalDynArray etudiants;
    bool saisi = false;
    return EffectifGroupe(ANumeroRessource, ADomaine, etudiants, saisi);
  }
  // Here a resource without periods and one whose period lists nobody both give 0.
  const TCardinalDynArray* etudiants = EtudiantsSurDomaine(ANumeroRessource, ADomaine);
  return etudiants ? uint32_t(etudiants->size()) : 0;
}

bool TCacheEffectifCalcule::EffectifEstCalcule(TypeGenreRessource AGenre, int32_t ASaisi) const {
  const bool groupe = AGenre == TypeGenreRessource::Groupe;
  // Three conditions: the kind can be computed, students are managed (not required of a Groupe),
  // and no typed headcount takes precedence. A class typed at 30 keeps its 30 while
  // GestionEffectif is off and is computed once it is on; typed at 0, it is computed in both
  // cases, provided students are managed.
  return (groupe || EstGenreAPeriodesEffectif(AGenre)) && (FSources.GestionParEleves() || groupe) &&
         (FSources.GestionEffectif() || ASaisi == 0);
}

uint32_t TCacheEffectifCalcule::EffectifRessourceSelonGestionEffectif(uint32_t ANumeroRessource,
                                                                      const TypeDomaine& ADomaine) {
  const TypeRessource* ressource = RangeeOuNil(*FSources.Ressources, ANumeroRessource);
  if (!ressource) return 0;
  const int32_t saisi = ressource->EffectifSaisi;
  if (EffectifEstCalcule(ressource->Genre, saisi)) return Get(ANumeroRessource, ADomaine);
  return uint32_t(saisi);
}

// Gives a typed number and a list of students separately, so that a caller summing several
// resources can recognise students they share. A resource that is not computed gives its typed
// headcount and an empty list; an unknown one gives 0 and an empty list.
void TCacheEffectifCalcule::EffectifRessourceASommerPourCours(uint32_t ANumeroRessource, const TypeDomaine& ADomaine,
                                                              int32_t& AEffectifSaisi,
                                                              TCardinalDynArray& AListeEtudiants) {
  AListeEtudiants.clear();
  AEffectifSaisi = 0;
  const TypeRessource* ressource = RangeeOuNil(*FSources.Ressources, ANumeroRessource);
  if (!ressource) return;
  AEffectifSaisi = ressource->EffectifSaisi;
  if (!EffectifEstCalcule(ressource->Genre, AEffectifSaisi)) return;
  if (ressource->Genre == TypeGenreRessource::Groupe) {
    bool saisiUtilise = false;
    const uint32_t effectif = EffectifGroupe(ANumeroRessource, ADomaine, AListeEtudiants, saisiUtilise);
    // If a component had a typed headcount, the number is the group's whole total and already
    // includes the students in AListeEtudiants. Otherwise it is 0 and the list alone carries the
    // headcount.
    AEffectifSaisi = saisiUtilise ? int32_t(effectif) : 0;
    return;
  }
  // The resource is computed from its students, so its typed headcount, still held here, must not
  // be returned along with the list.
  AEffectifSaisi = 0;
  if (const TCardinalDynArray* etudiants = EtudiantsSurDomaine(ANumeroRessource, ADomaine))
    AListeEtudiants = *etudiants;
}

std::unique_ptr<TInfosTransactionSupplementaire> TCacheEffectifCalcule::NouvellesInfosTransaction() {
  return std::make_unique<TInfosTransactionCacheEffectifCalcule>(this);
}

// --- events --------------------------------------------------------------------------------

void TCacheEffectifCalcule::SurEvenementRelationsEleves(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
  uint32_t numero = 0;
  const TypeOperation operation = TPublisherStd::OpEtArticle(AEvenement, numero);
  TXiRelationRessourceEleve& relations = *FSources.RelationsEleves;
  // Kept in the table object and shared with the resources' handler. It carries a resource number
  // from the event before a deletion to the one after it.
  uint32_t& enSuppression = FXiEffectifCalcule->FNumeroRessourceEnSuppression;
  switch (operation) {
    case TypeOperation::cNotifAvantModification:
      // Read before the change, because afterwards the row shows only its new resource.
      if (const TypeRelationRessourceEleve* r = RangeeOuNil(relations, numero)) FAncienNoRessource = r->NumeroRessource;
      break;
    case TypeOperation::cNotifApresCreation:
    case TypeOperation::cNotifApresModification:
      if (const TypeRelationRessourceEleve* r = RangeeOuNil(relations, numero)) {
        const uint32_t ressource = r->NumeroRessource;
        RecalculerRessource(ressource);
        // The resource it was moved from loses the student too.
        if (FAncienNoRessource != 0 && FAncienNoRessource != ressource) RecalculerRessource(FAncienNoRessource);
      } else if (enSuppression != 0) {
        RecalculerRessource(enSuppression);
        enSuppression = 0;
      }
      // Forgotten after each creation or modification, so that the next event does not recompute a
      // resource it has nothing to do with.
      FAncienNoRessource = 0;
      break;
    case TypeOperation::cNotifAvantSuppression:
      // Remembered now, since the row can no longer be read once it is deleted. The recomputation
      // waits for the event after the deletion; done here, it would still count the row.
      if (const TypeRelationRessourceEleve* r = RangeeOuNil(relations, numero)) enSuppression = r->NumeroRessource;
      break;
    case TypeOperation::cNotifApresSuppression:
      if (enSuppression != 0) RecalculerRessource(enSuppression);
      enSuppression = 0;
      break;
    case TypeOperation::cNotifAvantSuppressionBatch: {
      // No event per row follows: the resources are computed now, without the
      // rows about to go. The event's numbers are read, never changed.
      if (!AArg) break;
      // The event's argument must point to a span of row numbers; the cast cannot check it.
      const auto& numeros = *static_cast<const std::span<const uint32_t>*>(AArg);
      TCardinalDynArray exclues(numeros.begin(), numeros.end());
      // Needed by the binary search in RecalculerRessourceSans.
      TrierSansDoublons(exclues);
      TCardinalDynArray ressources;
      for (const uint32_t n : exclues)
        if (const TypeRelationRessourceEleve* r = RangeeOuNil(relations, n)) ressources.push_back(r->NumeroRessource);
      // Several deleted rows often concern one resource: rows of resources 8, 5 and 8 lead to one
      // computation of 5 and one of 8.
      TrierSansDoublons(ressources);
      for (const uint32_t ressource : ressources) RecalculerRessourceSans(ressource, exclues);
      break;
    }
    default:
      break;
  }
}

void TCacheEffectifCalcule::SurEvenementRessources(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
  uint32_t numero = 0;
  const TypeOperation operation = TPublisherStd::OpEtArticle(AEvenement, numero);
  uint32_t& enSuppression = FXiEffectifCalcule->FNumeroRessourceEnSuppression;
  switch (operation) {
    case TypeOperation::cNotifApresCreation:
    case TypeOperation::cNotifApresModification:
      if (FSources.Ressources->ArticleExiste(numero)) {
        if (EstGenreAPeriodesEffectif(FSources.Ressources->Genre(numero))) RecalculerRessource(numero);
      } else if (enSuppression != 0) {
        RecalculerRessource(enSuppression);
        enSuppression = 0;
      }
      break;
    case TypeOperation::cNotifAvantSuppression:
      // The event's number is the resource itself, so no row needs reading.
      enSuppression = numero;
      break;
    case TypeOperation::cNotifApresSuppression:
      // The resource no longer exists by now, so RecalculerRessourceSans removes its periods and
      // stops there.
      if (enSuppression != 0) RecalculerRessource(enSuppression);
      enSuppression = 0;
      break;
    case TypeOperation::cNotifAvantSuppressionBatch: {
      // No event per row follows: the periods of the resources about to go are dropped now.
      if (!AArg || !FSources.GestionParEleves()) break;
      const auto& numeros = *static_cast<const std::span<const uint32_t>*>(AArg);
      // The periods of all the resources are gathered first and removed in a single call.
      TCardinalDynArray periodes;
      for (const uint32_t ressource : numeros) {
        const TCardinalDynArray deR = FXiEffectifCalcule->PeriodesDeRessource(ressource);
        periodes.insert(periodes.end(), deR.begin(), deR.end());
      }
      TrierSansDoublons(periodes);
      if (!periodes.empty()) FXiEffectifCalcule->SupprimerListe(periodes);
      break;
    }
    default:
      break;
  }
}

void TCacheEffectifCalcule::SurEvenementParametres(TPublisher*, std::span<const QString>, void*) { RecalculerTout(); }

void TCacheEffectifCalcule::SurEvenementFichierBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  // The base's rows are available once reading ends, so this is where the table is first filled
  // after a load.
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase) RecalculerTout();
  // Lets go of the event manager as the base is destroyed; the later call from the destructor then
  // finds it null.
  if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) DesabonnerFichierBase();
}

// ---------------------------------------------------------------------------
// TInfosTransactionCacheEffectifCalcule

TInfosTransactionCacheEffectifCalcule::TInfosTransactionCacheEffectifCalcule(
    TCacheEffectifCalcule* ACacheEffectifCalcule)
    : TInfosTransactionSupplementaire(QStringLiteral("TInfosTransactionCacheEffectifCalcule")),
      FCacheEffectifCalcule(ACacheEffectifCalcule) {
  // The table's transaction is taken at construction, and Rollback or Commit ends it later.
  // Without a cache, all three do nothing.
  if (FCacheEffectifCalcule) FTransaction.FTable = FCacheEffectifCalcule->XiEffectifCalcule()->InitTrans();
}

void TInfosTransactionCacheEffectifCalcule::Rollback(bool) {
  if (FCacheEffectifCalcule) FTransaction.Rollback();
}

void TInfosTransactionCacheEffectifCalcule::Commit() {
  if (FCacheEffectifCalcule) FTransaction.Commit();
}

// ---------------------------------------------------------------------------

TCacheEffectifCalcule* GetCacheEffectifCalcule(const TBaseXi* ABase) {
  // The cast relies on Creer having registered a TCacheEffectifCalcule under this same class; a
  // null base gives null.
  return ABase ? static_cast<TCacheEffectifCalcule*>(ABase->GetCompagnon(TCacheEffectifCalcule::Class())) : nullptr;
}

KS_CLASSE_DEFINIE(TXiEffectifCalcule)
KS_CLASSE_DEFINIE(TCacheEffectifCalcule)
KS_CLASSE_DEFINIE(TInfosTransactionCacheEffectifCalcule)

}  // namespace ks
