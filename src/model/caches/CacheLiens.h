// The computed links between resources: two classes, TD or option groups
// whose courses cannot be placed at the same time. Manual links come from the
// part links of partitions (over the whole year grid); automatic links from
// students shared over overlapping dates (over the dates they share), under
// the rules of the class (LiensSelonEleves) and of the base (management by
// students, links with other classes). TCacheLiens keeps both kinds in one
// table, TXiLiensCalcules, for placement, diagnostics, services, printing and
// the verifiers.
//
// Lazy computation. A full computation runs when the base file has been read,
// when a rule switch or the first date of the year changes, when the
// exclusive mode of the application changes, and on ActualiserTout. After
// that, a change of a membership, a part link or a resource only takes the
// resources concerned (and those linked to them) out of the computed set;
// their links are computed again at the first question that involves them.
// The full computation relaxes the uniqueness of the pair index while it
// fills the table and checks it once at the end.
//
// Transactions. The links table follows the base's transactions through the
// info each new transaction receives (NouvellesInfosTransaction): a level of
// the table's own transactions, which costs nothing until the cache changes
// something in it, and the computed set as it stood (a shared copy). A
// rollback gives both back; a commit keeps them.
//
// Mended against the first design:
//  - a base holding the part links (X, Y) and (Y, X) gives one manual link;
//    the full computation skips a pair that already has it, instead of
//    failing when the pair index becomes unique again;
//  - the batch-deletion handler reads the event's row numbers through a copy
//    and leaves them as they are for the later subscribers of the event;
//  - every subscription ends with the cache (the base file's too, unless its
//    destruction came first), and each transaction keeps its own copy of the
//    computed set, so nested transactions roll back level by level.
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
#include "database/xi/ListesValeurs.h"
#include "database/xi/XiCourant.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TBaseXi;
class TGestionnaireInvocateursMultiples;
class TInfosTransactionSupplementaire;
class TNetBase;
class TPublisher;
class TRequetesClasses;
class TRequetesEleves;
class TRequetesRessources;
class TXiLiensPartie;
class TXiRelationRessourceEleve;
class TXiRessource;
template <class T>
class TIndexComparaison;
enum class TypeEvenementNetBase : uint8_t;
enum class TypeChangementModeExclusif : uint8_t;

// One link: the two resources (the smaller number first), when it holds, its kind.
struct TypeLienCalcule {
  uint32_t NumeroRessource1 = 0;
  uint32_t NumeroRessource2 = 0;
  TIntervalDatetimeDynArray IntervallesDates;
  Boolean EstLienAuto;  // false: a manual link, which sorts before the automatic one
};
KS_TYPE_RECORD_DECLAREE(TypeLienCalcule)

// The links table: at most one link of each kind per pair, the smaller
// resource first. Indexes: by pair and kind (unique but during a full
// computation), by first resource and kind, by second resource and kind, by kind.
class TXiLiensCalcules : public TXiCourantT<TypeLienCalcule> {
  KS_CLASSE_DECLAREE(TXiLiensCalcules, TXiCourantT<TypeLienCalcule>)
 public:
  TXiLiensCalcules() = default;
  // Makes the four indexes.
  void AfterConstruction() override;

  // The link of the pair (either order) and kind; 0 when none.
  uint32_t NumeroLien(uint32_t ARessource1, uint32_t ARessource2, bool AEstLienAuto);
  // The first link of the pair in the pair index (the manual one when there is one); 0 when none.
  uint32_t PremierLienDePaire(uint32_t ARessource1, uint32_t ARessource2);
  // The links where ARessource is first, then those where it is second; of one kind, or both.
  TCardinalDynArray LiensDeRessource(uint32_t ARessource);
  TCardinalDynArray LiensDeRessourceDuGenre(uint32_t ARessource, bool AEstLienAuto);
  // The links of one kind, in the order of the kind index.
  TCardinalDynArray LiensDuGenre(bool AEstLienAuto);
  // The pair index made non-unique, then unique again (duplicates raise then).
  void RelacherUnicitePaires();
  void RetablirUnicitePaires();

  // The resources whose links are up to date.
  TypeEnsembleCardinal& RessourcesCalculees() { return FRessourcesCalculees; }

 private:
  TIndexComparaison<TypeLienCalcule>* FIndexPaire = nullptr;
  TIndexComparaison<TypeLienCalcule>* FIndexRessource1 = nullptr;
  TIndexComparaison<TypeLienCalcule>* FIndexRessource2 = nullptr;
  TIndexComparaison<TypeLienCalcule>* FIndexGenre = nullptr;
  TypeEnsembleCardinal FRessourcesCalculees;
};

// What the cache reads of the base: its tables and query objects (borrowed),
// and the rule switches and the year read at each use.
struct TSourcesCacheLiens {
  TBaseXi* Base = nullptr;
  TXiRessource* Ressources = nullptr;
  TXiRelationRessourceEleve* RelationsEleves = nullptr;
  TXiLiensPartie* LiensPartie = nullptr;
  TRequetesClasses* RequetesClasses = nullptr;
  TRequetesRessources* RequetesRessources = nullptr;
  TRequetesEleves* RequetesEleves = nullptr;
  std::function<bool()> GestionParEleves;                       // "GESTELEVES"
  std::function<bool()> LienSelonElevesAutresClasses;           // "LIENSAUTRESCLASSES"
  std::function<TIntervalDatetimeDynArray()> IntervallesAnnee;  // from the first date ("PREMDATE") to the last
  // The class names of the parameter sets whose keys the cache follows.
  QString ClasseConfiguration = QStringLiteral("TParametresConfiguration");
  QString ClasseTemps = QStringLiteral("TParametresTemps");
};

// What the base verifier asks of the links cache: the two link tests, the
// intervals of a pair and the full computation. A plain abstract class (not
// counted), so that the verifier's tests can stand a fake in for the cache.
class ICacheLiens {
 public:
  virtual bool IlExisteUnLienAutoEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) = 0;
  virtual bool IlExisteUnLienManuelEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) = 0;
  virtual TIntervalDatetimeDynArray GetIntervallesPartiesLiees(uint32_t ANumeroRessource1,
                                                               uint32_t ANumeroRessource2) = 0;
  virtual void ActualiserTout() = 0;

 protected:
  ~ICacheLiens() = default;
};

class TCacheLiens : public TObject, public ICacheLiens {
  KS_CLASSE_DECLAREE(TCacheLiens, TObject)
 public:
  // Makes the cache over ASources, registers it in the base under its class
  // (owned by the base) and subscribes: the application's exclusive-mode
  // changes (AGestEvenementsAppli, may be nil), every event of the
  // memberships, part links and resources, the rule keys and the first date,
  // the base file's events (AGestionnaireEvenements, may be nil). Computes
  // nothing. AInstanciateurProgression may be nil.
  static TCacheLiens* Creer(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                            const TSourcesCacheLiens& ASources, TGestionnaireInvocateursMultiples* AGestEvenementsAppli,
                            IInstanciateurProgression* AInstanciateurProgression);
  TCacheLiens(const TCacheLiens&) = delete;
  TCacheLiens& operator=(const TCacheLiens&) = delete;
  // Ends every subscription still standing, then frees the table.
  ~TCacheLiens() override;

  // The full computation: every class, TD and option group computed anew.
  void ActualiserTout() override;

  // Each brings both resources up to date first; (A, B) answers as (B, A).
  bool IlExisteUnLienAutoEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override;
  bool IlExisteUnLienManuelEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override;
  bool LesRessourcesSuivantesSontLiees(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2);
  // The intervals of the manual link of the pair, else of its automatic one; empty when none.
  TIntervalDatetimeDynArray GetIntervallesPartiesLiees(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override;
  // The intervals of the automatic link; empty when none.
  TIntervalDatetimeDynArray DatesValiditeDuLienAuto(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2);
  // The resources linked to ARessource within the year (of its class only,
  // or of other classes only, when asked), ascending without repeats.
  TCardinalDynArray ListeRessourcesLieesDeRessourceNumero(uint32_t ANumeroRessource, bool AUniquementDansDiplome,
                                                          bool AUniquementHorsDiplome);
  // Each link of ARessource (by link number) met within AIntervallesDates:
  // the other resource and the intervals in common; a resource linked both
  // ways is listed twice.
  TypeListeCardinalArrayOfInterval ListeRessourcesIntervallesDatesLiensDeRessource(
      uint32_t ANumeroRessource, std::span<const TypeIntervalDateTime> AIntervallesDates, bool AUniquementDansDiplome,
      bool AUniquementHorsDiplome);
  // Both lists of the call above in one pass over the links: those within
  // the resource's class into ADans, those outside it into AHors (each as
  // the call with that option alone gives it).
  void ListeRessourcesIntervallesDatesLiensDeRessourceDansEtHors(uint32_t ANumeroRessource,
                                                               std::span<const TypeIntervalDateTime> AIntervallesDates,
                                                               TypeListeCardinalArrayOfInterval& ADans,
                                                               TypeListeCardinalArrayOfInterval& AHors);
  // The link row ANumeroLienCalcule; false (and an empty row) when absent. Brings nothing up to date.
  bool TryGetLienCalcule(uint32_t ANumeroLienCalcule, TypeLienCalcule& ALienCalcule);
  // Every automatic link (classes and TD groups brought up to date), in the kind index's order.
  TCardinalDynArray NumerosArticlesLiensAutos();
  // Every link (classes, TD and option groups brought up to date), ascending.
  TCardinalDynArray NumerosArticlesLiensCalcules();
  // The links of the resources given (each brought up to date), of both
  // kinds or automatic only, ascending without repeats.
  TCardinalDynArray NumerosArticlesLiensCalculesDeRessourceNumero(std::span<const uint32_t> ATabRessources,
                                                                  bool AUniquementLiensAuto);

  // The info a new transaction of the base receives (see the header).
  std::unique_ptr<TInfosTransactionSupplementaire> NouvellesInfosTransaction();

  TXiLiensCalcules* XiLiensCalcules() const { return FXiLiensCalcules.get(); }

 private:
  TCacheLiens(TGestionnaireInvocateursMultiples* AGestionnaireEvenements, const TSourcesCacheLiens& ASources,
              TGestionnaireInvocateursMultiples* AGestEvenementsAppli,
              IInstanciateurProgression* AInstanciateurProgression);
  void Abonner();
  void Desabonner();
  void DesabonnerFichierBase();

  // The class of a resource: itself for a class, else its class through its partition (0 when none).
  uint32_t ClasseDe(uint32_t ARessource) const;
  bool EstCalculable(uint32_t ARessource) const;
  // The automatic-link rule for (A, B), A the reference: this, and a student
  // in both over some dates (the link holds over the dates in common).
  bool LienAutoAutorise(uint32_t A, uint32_t B) const;
  // The manual link of a part link (X, Y), unless the rules give none or it exists.
  void AjouterLienManuel(uint32_t X, uint32_t Y);
  // The full computation's work, between relaxing and restoring the pair index's uniqueness.
  void CalculerTout();
  void AssurerCalcul(uint32_t ARessource);
  void CalculerLiensManuels(uint32_t ARessource);
  void CalculerLiensAutos(uint32_t ARessource);
  void Invalider(uint32_t ARessource, bool ASupprimerLiens);
  void SupprimerLienManuel(uint32_t X, uint32_t Y);

  // Subscribers.
  void SurEvenementRelationsEleves(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementLiensPartie(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementRessources(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementParametres(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurChangementModeExclusif(TypeChangementModeExclusif AChangement);
  void SurEvenementFichierBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);

  Detenu<TXiLiensCalcules> FXiLiensCalcules;
  TSourcesCacheLiens FSources;
  TGestionnaireInvocateursMultiples* FGestionnaireEvenements;  // the base file's; nil once it is destroyed
  TGestionnaireInvocateursMultiples* FGestEvenementsAppli;
  Ptr<IInstanciateurProgression> FInstanciateurProgression;
  uint32_t FAncienNoRessource = 0;  // the resource of a membership before its modification
  uint32_t FNumeroRessource1 = 0;   // the pair of a part link about to be deleted
  uint32_t FNumeroRessource2 = 0;
  bool FAbonne = false;
};

// The links cache registered in ABase; nil when it has none.
TCacheLiens* GetCacheLiens(const TBaseXi* ABase);

}  // namespace ks
