// Publish and subscribe on a tree of event paths.
//
// An event is a path of names, such as ["XICS", "TXiCours", "ApresCreation",
// "15"]. A callback subscribes to one path and then hears every event whose
// path starts with it: a subscriber of ["XICS"] hears every table event, a
// subscriber of the root (AbonnerATout) every event. A delivery calls the
// most specific subscribers first and climbs towards the root; each callback
// receives the part of the event path below its own path (nothing for a
// subscriber of the exact path, the whole path for a subscriber of the root).
// A path can be silenced, with everything under it, by a deactivation counter:
// it is silent while its counter is above zero.
//
// The tree keeps one node per path that has callbacks or a counter not at
// zero, plus the nodes above them; a node left with nothing is pruned at once.
//
// Re-entrance: a callback may subscribe, unsubscribe, change an activation
// or notify again during a delivery.
//  - Each node's callbacks are copied when the delivery reaches the node, and
//    that copy is delivered whole: a callback taken out meanwhile by another
//    one of the same node is still called by this delivery, one added is not.
//    A subscriber freed by another's callback must therefore not be one that
//    this delivery may still reach.
//  - No node is freed while a delivery is under way: pruning waits for the
//    end of the outermost delivery, so the climb towards the root never walks
//    a freed node. Meanwhile the nodes left empty are passed over where the
//    deepest node a path reaches matters (Desabonner), so the answers stay
//    those of the pruned tree.
//  - A callback that raises stops the delivery; the exception goes on.
//
// Ownership: the publisher owns the tree; a node owns its children. Callbacks
// are method pointers (object and function), not owned, and equal when both
// parts are; destroying the publisher does not tell them.
//
// Threads: no lock; a publisher is created, fed and notified on one thread,
// that of the base it belongs to.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/Objet.h"

namespace ks {

class TPublisher;

// A subscriber: the publisher, the event path below the subscriber's own path,
// and the caller's argument (an untyped value by address, which the callback
// may change when the publisher's caller allows it).
using TypeCallbackNotification =
    TMethode<void(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg)>;

// The operations of the database events, as the third element of a table path.
enum class TypeOperation : uint8_t {
  cNotifGenerique,
  cNotifAvantCreation,
  cNotifApresCreation,
  cNotifAvantModification,
  cNotifApresModification,
  cNotifAvantSuppression,
  cNotifApresSuppression,
  cNotifAvantSuppressionBatch,
};

// The path text of an operation ("NotifGenerique", "AvantCreation", ...).
QString TexteOperation(TypeOperation AOperation);

// The opening and closing of a base, as its events tell them.
enum class TypeOperationOuverture : uint8_t {
  cNotifAvantOuverture,
  cNotifApresOuverture,
  cNotifAvantFermeture,
  cNotifApresFermeture,
};

// First path elements of the event families: the table events of an
// in-memory base, the parameter-set events, and the family that
// TPublisherStd::InhiberEvenementsBase silences.
inline const QString cFamilleEvenementsXi = QStringLiteral("XICS");
inline const QString cFamilleEvenementsParametresBase = QStringLiteral("PARAMBASE");
inline const QString cFamilleEvenementsApi = QStringLiteral("API");

// One node of the event tree: the path made of its text and those of the
// nodes above it.
class TNoeudEvenement : public TObject {
  KS_CLASSE_DECLAREE(TNoeudEvenement, TObject)
 public:
  // A root: no parent, depth 0, empty text.
  TNoeudEvenement();
  TNoeudEvenement(const TNoeudEvenement&) = delete;
  TNoeudEvenement& operator=(const TNoeudEvenement&) = delete;
  // Frees every child.
  ~TNoeudEvenement() override;

  // The key of a text, compared before the text itself when a child is looked for.
  static int32_t CleContenu(const QString& ATexte);

  // Subscribes ACallBack to the path AEvenement (whose first FNiveau elements
  // are this node's path), making the missing nodes; false when it was there.
  bool Ajouter(std::span<const QString> AEvenement, const TypeCallbackNotification& ACallBack);
  // Calls a copy of this node's callbacks, in order, with ASender, the elements
  // of AEvenement from position FNiveau on, and AArg. REQUIRES: AEvenement
  // holds at least FNiveau elements.
  void AppliquerCallbacks(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  // Frees this node when it is removable (a parent, counter 0, no callback,
  // no child), then does the same with its parent. `this` may be gone after.
  void Cleanup();

  const QString& Contenu() const { return FContenu; }
  int32_t NbDesactivations() const { return FNbDesactivations; }
  const TNoeudEvenement* Parent() const { return FParent; }
  int32_t Niveau() const { return FNiveau; }
  int32_t HashContenu() const { return FHashContenu; }
  // The children, in the order of their creation.
  int NombreSuffixes() const { return int(FSuffixes.size()); }
  const TNoeudEvenement& Suffixe(int AIndex) const { return *FSuffixes[size_t(AIndex)]; }
  // The callbacks of exactly this path, in the order of subscription.
  const std::vector<TypeCallbackNotification>& Callbacks() const { return FCallbacks; }

 private:
  friend class TPublisher;

  TNoeudEvenement(TNoeudEvenement* AParent, const QString& AContenu);
  // The child standing for AElement; nullptr when there is none.
  TNoeudEvenement* ChercherSuffixe(const QString& AElement) const;
  // The node of the path AEvenement, made with the nodes missing on the way.
  TNoeudEvenement* CreerChemin(std::span<const QString> AEvenement);
  bool EstSupprimable() const;
  // True when neither this node nor any node under it has a callback or a
  // counter not at zero: pruning would take it away (unless it is the root).
  bool EstVide() const;
  // Frees every removable node under this one, from the leaves up.
  void ElaguerDescendants();

  QString FContenu;
  int32_t FNbDesactivations = 0;
  TNoeudEvenement* FParent = nullptr;
  int32_t FNiveau = 0;
  int32_t FHashContenu = 0;
  std::vector<std::unique_ptr<TNoeudEvenement>> FSuffixes;
  std::vector<TypeCallbackNotification> FCallbacks;
};

// The publisher: the root of the tree and the operations on paths.
class TPublisher : public TObject {
  KS_CLASSE_DECLAREE(TPublisher, TObject)
 public:
  TPublisher();
  TPublisher(const TPublisher&) = delete;
  TPublisher& operator=(const TPublisher&) = delete;
  // Frees the whole tree; callbacks are not told.
  ~TPublisher() override;

  // Subscribes ACallback to exactly AEvenement; false when it already was or is empty.
  bool Abonner(const TypeCallbackNotification& ACallback, std::span<const QString> AEvenement);
  bool Abonner(const TypeCallbackNotification& ACallback, std::initializer_list<QString> AEvenement) {
    return Abonner(ACallback, std::span(AEvenement));
  }
  // Subscribes ACallback to the root (every event); false when it already was or is empty.
  bool AbonnerATout(const TypeCallbackNotification& ACallback);
  // Takes ACallback out of the deepest node AEvenement reaches; true when it was there.
  bool Desabonner(const TypeCallbackNotification& ACallback, std::span<const QString> AEvenement);
  bool Desabonner(const TypeCallbackNotification& ACallback, std::initializer_list<QString> AEvenement) {
    return Desabonner(ACallback, std::span(AEvenement));
  }
  // Delivers AEvenement with AArg, from the deepest node it reaches up to the
  // root; nobody hears it when a node on the way is silenced.
  void Notifier(std::span<const QString> AEvenement, void* AArg);
  void Notifier(std::initializer_list<QString> AEvenement, void* AArg) { Notifier(std::span(AEvenement), AArg); }
  // AVal true reactivates AEvenement (counter down by one), false silences it
  // (counter up by one); it is silent while the counter is above zero.
  void ActivationEvenement(std::span<const QString> AEvenement, bool AVal);
  void ActivationEvenement(std::initializer_list<QString> AEvenement, bool AVal) {
    ActivationEvenement(std::span(AEvenement), AVal);
  }

 protected:
  const TNoeudEvenement& Racine() const { return *FRacine; }

 private:
  // The node of AEvenement (the deepest it reaches); nullptr when, not
  // AIgnorerDesactivation, a node on the way is silenced.
  TNoeudEvenement* ChercherNoeud(std::span<const QString> AEvenement, bool AIgnorerDesactivation) const;
  // Prunes ANoeud now, or at the end of the outermost delivery.
  void Elaguer(TNoeudEvenement* ANoeud);
  // Ends a delivery; the outermost one prunes what waited for it.
  void FinLivraison();

  std::unique_ptr<TNoeudEvenement> FRacine;
  int FLivraisonsEnCours = 0;    // nested deliveries under way
  bool FElagageDiffere = false;  // something to prune once they end
};

// A publisher of database events: the operation vocabulary, and the switch
// that silences the events of a whole family.
class TPublisherStd : public TPublisher {
  KS_CLASSE_DECLAREE(TPublisherStd, TPublisher)
 public:
  // True while the publisher's owner withholds its events (each descendant
  // says when).
  virtual bool EvenementsRetenus() = 0;
  // Silences the family "API". Descendants silence their own families after it.
  virtual void InhiberEvenementsBase();
  // Reactivates the family "API". Descendants reactivate their own families before it.
  virtual void DesinhiberEvenementsBase();

  // The operation whose text is exactly AMorceauEvt; cNotifGenerique when none is.
  static TypeOperation QuelleOperation(const QString& AMorceauEvt);
  // AMorceauEvt read as an integer (StrToInt's syntax); 0 when it is not one.
  static uint32_t QuelArticle(const QString& AMorceauEvt);
  // The operation of AEvt's first element and the article of its second
  // (cNotifGenerique and 0 for what is missing).
  static TypeOperation OpEtArticle(std::span<const QString> AEvt, uint32_t& AArticle);
  static TypeOperation OpEtArticle(std::initializer_list<QString> AEvt, uint32_t& AArticle) {
    return OpEtArticle(std::span(AEvt), AArticle);
  }
};

}  // namespace ks
