// The computed headcounts: for each class, TD group and option group, the
// school year cut from the memberships of students into consecutive date
// periods during which the students present do not change, each period with
// its students. TCacheEffectifCalcule keeps them in one table,
// TXiEffectifCalcule, and answers from it without walking the memberships:
// the headcount of a resource over a week set (a group through its
// components), the headcount to show under the base's two switches
// (management by students "GESTELEVES", management of entered headcounts
// "GESTEFFECTIF"), and what one resource adds to a course's headcount.
//
// The periods of a resource R: every entry date of a membership of R, and
// every exit date plus one, is a breakpoint; the last date of the year plus
// one closes the list. From the first date of the year, each breakpoint d
// ends a period at d - 1, holding the students whose membership has started
// by d - 1 (or has no entry date) and has not ended before the period's
// start (or has no exit date). A breakpoint on or before the first date
// gives a period that ends before it starts: stored like the others, it
// meets no week. Over a week set, a resource counts the students of its most
// populated period among those that meet the weeks (the first of equal
// ones), not the union of the periods.
//
// Up to date. A full computation runs when the base file has been read and
// when "GESTELEVES" or the first date of the year ("PREMDATE") changes; with
// management by students off the table stays empty. A change of a
// membership or a resource computes the periods of the resources concerned
// again, at once, and only theirs. "GESTEFFECTIF" is read at each question.
//
// Transactions. The periods table follows the base's transactions through
// the info each new transaction receives (TInfosTransactionCacheEffectifCalcule):
// a level of the table's own transactions, which costs nothing until the
// cache changes something in it; a rollback gives the periods back.
//
// Mended against the first design:
//  - a membership moved from one resource to another computes both again
//    (its resource before the modification is remembered), where the former
//    one kept a student who had left;
//  - a batch deletion of memberships computes their resources again without
//    the rows deleted, and a batch deletion of resources drops their
//    periods: the batch sends no event per row, and the headcounts stayed
//    those of before the deletion;
//  - every subscription ends with the cache (the base file's too, unless its
//    destruction came first).
//
// Threads: the base's (main) thread; events arrive synchronously inside the
// changes. Ownership: the base owns the cache (a companion under its class,
// freed with it); the cache owns its table; the rest is borrowed.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "core/application/Progression.h"
#include "database/xi/ObjetTransactionnel.h"
#include "database/xi/XiCourant.h"
#include "model/calendrier/Domaine.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TBaseXi;
class TCacheEffectifCalcule;
class TGestionnaireInvocateursMultiples;
class TNetBase;
class TPublisher;
class TRequetesEleves;
class TRequetesRessources;
class TXiRelationRessourceEleve;
class TXiRessource;
template <class T>
class TIndexComparaison;
enum class TypeEvenementNetBase : uint8_t;

// One period of a resource: its first and last days (included) and the
// students present during all of it (ascending, each once).
struct TypeEffectifCalculeDuJour {
  uint32_t NumeroRessource = 0;
  TDateTime DateEntree = 0;
  TDateTime DateSortie = 0;
  TCardinalDynArray ListeEtudiants;
};
KS_TYPE_RECORD_DECLAREE(TypeEffectifCalculeDuJour)

// The periods table: one non-unique index on the resource, which keeps the
// periods of a resource in the order of their article numbers.
class TXiEffectifCalcule : public TXiCourantT<TypeEffectifCalculeDuJour> {
  KS_CLASSE_DECLAREE(TXiEffectifCalcule, TXiCourantT<TypeEffectifCalculeDuJour>)
 public:
  TXiEffectifCalcule() = default;
  // Makes the index.
  void AfterConstruction() override;

  // The periods of the resource, in index order.
  TCardinalDynArray PeriodesDeRessource(uint32_t ARessource);
  TIndexComparaison<TypeEffectifCalculeDuJour>* IndexRessource() const { return FIndexRessource; }

  // The resource remembered between a before-deletion event and the after-deletion one; 0 when none.
  uint32_t FNumeroRessourceEnSuppression = 0;

 private:
  TIndexComparaison<TypeEffectifCalculeDuJour>* FIndexRessource = nullptr;
};

// What the cache reads of the base: its tables and query objects (borrowed),
// the switches and the year bounds read at each use.
struct TSourcesCacheEffectifCalcule {
  TBaseXi* Base = nullptr;
  TXiRessource* Ressources = nullptr;
  TXiRelationRessourceEleve* RelationsEleves = nullptr;
  TRequetesRessources* RequetesRessources = nullptr;
  TRequetesEleves* RequetesEleves = nullptr;
  std::function<bool()> GestionParEleves;  // "GESTELEVES"
  std::function<bool()> GestionEffectif;   // "GESTEFFECTIF"
  std::function<TDateTime()> PremiereDate;  // "PREMDATE"
  std::function<TDateTime()> DerniereDate;
  // The class names of the parameter sets whose keys the cache follows.
  QString ClasseConfiguration = QStringLiteral("TParametresConfiguration");
  QString ClasseTemps = QStringLiteral("TParametresTemps");
};

class TCacheEffectifCalcule : public TObject {
  KS_CLASSE_DECLAREE(TCacheEffectifCalcule, TObject)
 public:
  // Makes the cache over ASources, registers it in the base under its class
  // (owned by the base) and subscribes: every event of the memberships and
  // of the resources, "GESTELEVES" and "PREMDATE", the base file's events
  // (AGestionnaireEvenements, may be nil). Computes nothing. APatience (may
  // be nil) is shown during each full computation and hidden however it ends.
  static TCacheEffectifCalcule* Creer(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                      const TSourcesCacheEffectifCalcule& ASources, IProgression* APatience);
  TCacheEffectifCalcule(const TCacheEffectifCalcule&) = delete;
  TCacheEffectifCalcule& operator=(const TCacheEffectifCalcule&) = delete;
  // Ends every subscription still standing, then frees the table.
  ~TCacheEffectifCalcule() override;

  // The computed headcount of the resource over the week set: 0 without
  // management by students; for a group, the students of its components
  // (entered headcounts counted as they are, unless management of entered
  // headcounts is on); else the students of its fullest period meeting the weeks.
  uint32_t Get(uint32_t ANumeroRessource, const TypeDomaine& ADomaine);
  // The headcount to show: the computed one for a class, TD or option group
  // (with management by students) or a group, when entered headcounts are
  // managed or none is entered; else the entered headcount (0 for an
  // unknown resource).
  uint32_t EffectifRessourceSelonGestionEffectif(uint32_t ANumeroRessource, const TypeDomaine& ADomaine);
  // What the resource adds to a course over the week set: an entered
  // headcount to add (AEffectifSaisi above 0), else students to merge with
  // those of the course's other resources (ascending).
  void EffectifRessourceASommerPourCours(uint32_t ANumeroRessource, const TypeDomaine& ADomaine,
                                         int32_t& AEffectifSaisi, TCardinalDynArray& AListeEtudiants);

  // The periods of the resource computed again (nothing without management by students).
  void RecalculerRessource(uint32_t ANumeroRessource);
  // The full computation: the table emptied, then every membership's periods.
  void RecalculerTout();

  // The info a new transaction of the base receives (see the header).
  std::unique_ptr<TInfosTransactionSupplementaire> NouvellesInfosTransaction();

  TXiEffectifCalcule* XiEffectifCalcule() const { return FXiEffectifCalcule.get(); }

 private:
  TCacheEffectifCalcule(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                        const TSourcesCacheEffectifCalcule& ASources, IProgression* APatience);
  void Abonner();
  void Desabonner();
  void DesabonnerFichierBase();

  // Appends the periods of the resources of the membership rows given.
  void CalculerPeriodes(const TCardinalDynArray& ARelations);
  // The periods of ARessource computed again without the membership rows AExclues (ascending).
  void RecalculerRessourceSans(uint32_t ARessource, std::span<const uint32_t> AExclues);
  // The students of the fullest period of the resource that meets the weeks; nil when none.
  const TCardinalDynArray* EtudiantsSurDomaine(uint32_t ARessource, const TypeDomaine& ADomaine);
  // The headcount of a group: students of its components, entered headcounts
  // added unless managed; AUnion the students, ASaisiUtilise whether an entered one counted.
  uint32_t EffectifGroupe(uint32_t AGroupe, const TypeDomaine& ADomaine, TCardinalDynArray& AUnion,
                          bool& ASaisiUtilise);
  // The condition under which a resource of kind AGenre with entered headcount ASaisi is computed.
  bool EffectifEstCalcule(TypeGenreRessource AGenre, int32_t ASaisi) const;

  // Subscribers.
  void SurEvenementRelationsEleves(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementRessources(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementParametres(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementFichierBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);

  Detenu<TXiEffectifCalcule> FXiEffectifCalcule;
  TSourcesCacheEffectifCalcule FSources;
  TGestionnaireInvocateursMultiples* FGestionnaireEvenements;  // the base file's; nil once it is destroyed
  Ptr<IProgression> FPatience;
  uint32_t FAncienNoRessource = 0;  // the resource of a membership before its modification
  bool FAbonne = false;
};

// The transaction info of the headcounts: a level of the periods table.
class TInfosTransactionCacheEffectifCalcule : public TInfosTransactionSupplementaire {
  KS_CLASSE_DECLAREE(TInfosTransactionCacheEffectifCalcule, TInfosTransactionSupplementaire)
 public:
  // ACacheEffectifCalcule nil: the info does nothing.
  explicit TInfosTransactionCacheEffectifCalcule(TCacheEffectifCalcule* ACacheEffectifCalcule);
  // AEtaitSimulation is not read: a simulation's changes go back the same way.
  void Rollback(bool AEtaitSimulation) override;
  void Commit() override;

 private:
  TypeTransactionXi FTransaction;
  TCacheEffectifCalcule* FCacheEffectifCalcule;
};

// The headcounts cache registered in ABase; nil when it has none.
TCacheEffectifCalcule* GetCacheEffectifCalcule(const TBaseXi* ABase);

}  // namespace ks
