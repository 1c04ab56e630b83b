/*
 * Keeps subscriptions in a tree where a node's depth is also the index of the next path element to
 * look up. Every operation on a path starts from the root: subscribing goes down with CreerChemin,
 * which makes what is missing, while notifying and unsubscribing go down with ChercherNoeud, which
 * stops at the deepest existing node. Delivery then climbs by the parent pointers. Since callbacks
 * may change the tree during that climb, Elaguer frees nodes at once only when no delivery is
 * running, and otherwise leaves the work to FinLivraison.
 */
#include "core/events/Publisher.h"

#include <algorithm>
#include <array>

#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

// In the order of TypeOperation.
const std::array<QString, 8>& TextesOperations() {
  // TexteOperation indexes this table by enum value and QuelleOperation turns an index back into
  // the enum, so a new operation must take the same position in both lists. Being local, the table
  // is built at its first use.
  static const std::array<QString, 8> textes{
      QStringLiteral("NotifGenerique"),    QStringLiteral("AvantCreation"),
      QStringLiteral("ApresCreation"),     QStringLiteral("AvantModification"),
      QStringLiteral("ApresModification"), QStringLiteral("AvantSuppression"),
      QStringLiteral("ApresSuppression"),  QStringLiteral("AvantSuppressionBatch"),
  };
  return textes;
}

}  // namespace

QString TexteOperation(TypeOperation AOperation) { return TextesOperations()[size_t(AOperation)]; }

// ---------------------------------------------------------------------------
// TNoeudEvenement

TNoeudEvenement::TNoeudEvenement() : FHashContenu(CleContenu(QString())) {}

// REQUIRES: AParent is not null. One level more than the parent makes FNiveau the number of
// elements in this node's path.
TNoeudEvenement::TNoeudEvenement(TNoeudEvenement* AParent, const QString& AContenu)
    : FContenu(AContenu), FParent(AParent), FNiveau(AParent->FNiveau + 1), FHashContenu(CleContenu(AContenu)) {}

TNoeudEvenement::~TNoeudEvenement() = default;

int32_t TNoeudEvenement::CleContenu(const QString& ATexte) {
  // The length in the high byte and the last three characters below it,
  // each shifted by 8 more bits than the one after it; overlaps simply add.
  const qsizetype longueur = ATexte.size();
  // For "API": length 3 gives 0x03000000, then 'I' adds 0x49, 'P' 0x5000 and 'A' 0x410000, for
  // 0x03415049. Unsigned arithmetic lets long lengths and overlaps wrap without harm.
  uint32_t cle = uint32_t(longueur) << 24;
  if (longueur >= 1) cle += uint32_t(ATexte[longueur - 1].unicode());
  if (longueur >= 2) cle += uint32_t(ATexte[longueur - 2].unicode()) << 8;
  if (longueur >= 3) cle += uint32_t(ATexte[longueur - 3].unicode()) << 16;
  return int32_t(cle);
}

// The key only speeds up the search: texts of equal length with the same last three characters
// share it, as "TXiCours" and "TYiCours" do, so the text itself decides.
TNoeudEvenement* TNoeudEvenement::ChercherSuffixe(const QString& AElement) const {
  const int32_t cle = CleContenu(AElement);
  for (const auto& suffixe : FSuffixes)
    if (suffixe->FHashContenu == cle && suffixe->FContenu == AElement) return suffixe.get();
  return nullptr;
}

TNoeudEvenement* TNoeudEvenement::CreerChemin(std::span<const QString> AEvenement) {
  TNoeudEvenement* noeud = this;
  while (size_t(noeud->FNiveau) < AEvenement.size()) {
    const QString& element = AEvenement[size_t(noeud->FNiveau)];
    TNoeudEvenement* suivant = noeud->ChercherSuffixe(element);
    if (!suivant) {
      // The constructor is private, out of reach of make_unique. Children are held by pointer, so
      // when the vector grows the nodes stay where they are and the FParent pointers remain valid.
      noeud->FSuffixes.push_back(std::unique_ptr<TNoeudEvenement>(new TNoeudEvenement(noeud, element)));
      suivant = noeud->FSuffixes.back().get();
    }
    noeud = suivant;
  }
  return noeud;
}

bool TNoeudEvenement::Ajouter(std::span<const QString> AEvenement, const TypeCallbackNotification& ACallBack) {
  TNoeudEvenement* noeud = CreerChemin(AEvenement);
  // A refusal leaves no stray node behind: finding the callback here means that the whole path
  // already existed.
  if (std::find(noeud->FCallbacks.begin(), noeud->FCallbacks.end(), ACallBack) != noeud->FCallbacks.end())
    return false;
  noeud->FCallbacks.push_back(ACallBack);
  return true;
}

void TNoeudEvenement::AppliquerCallbacks(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg) {
  if (FCallbacks.empty()) return;
  // A callback may subscribe or unsubscribe here: the copy is what this
  // delivery calls.
  const std::vector<TypeCallbackNotification> instantane = FCallbacks;
  // For a four-element event, a node at level 1 passes on the last three. The span points into the
  // caller's path, so a callback that needs it later must copy it.
  const std::span<const QString> sousChemin = AEvenement.subspan(size_t(FNiveau));
  for (const TypeCallbackNotification& callback : instantane) callback(ASender, sousChemin, AArg);
}

// The counter must be exactly 0: a negative one, left by more reactivations than silencings, keeps
// the node so that the balance is not forgotten. The root has no parent and is never removable.
bool TNoeudEvenement::EstSupprimable() const {
  return FParent && FNbDesactivations == 0 && FCallbacks.empty() && FSuffixes.empty();
}

bool TNoeudEvenement::EstVide() const {
  return FNbDesactivations == 0 && FCallbacks.empty() &&
         std::all_of(FSuffixes.begin(), FSuffixes.end(),
                     [](const std::unique_ptr<TNoeudEvenement>& s) { return s->EstVide(); });
}

void TNoeudEvenement::Cleanup() {
  TNoeudEvenement* noeud = this;
  while (noeud->EstSupprimable()) {
    TNoeudEvenement* parent = noeud->FParent;
    auto place = std::find_if(parent->FSuffixes.begin(), parent->FSuffixes.end(),
                              [noeud](const std::unique_ptr<TNoeudEvenement>& s) { return s.get() == noeud; });
    // Holds the node until the end of this turn, after its place in the parent is erased. From the
    // second turn on `this` may be freed, so the loop uses only its local pointers.
    const std::unique_ptr<TNoeudEvenement> libere = std::move(*place);
    parent->FSuffixes.erase(place);
    noeud = parent;
  }
}

// Children first: a node that loses its last child here may become removable in turn, and its own
// parent then takes it out.
void TNoeudEvenement::ElaguerDescendants() {
  for (auto& suffixe : FSuffixes) suffixe->ElaguerDescendants();
  std::erase_if(FSuffixes, [](const std::unique_ptr<TNoeudEvenement>& s) { return s->EstSupprimable(); });
}

// ---------------------------------------------------------------------------
// TPublisher

TPublisher::TPublisher() : FRacine(std::make_unique<TNoeudEvenement>()) {}

TPublisher::~TPublisher() = default;

bool TPublisher::Abonner(const TypeCallbackNotification& ACallback, std::span<const QString> AEvenement) {
  // An empty callback could only fail at the first delivery.
  return ACallback && FRacine->Ajouter(AEvenement, ACallback);
}

bool TPublisher::AbonnerATout(const TypeCallbackNotification& ACallback) {
  // An empty path is already complete at level 0, so CreerChemin returns the root itself.
  return ACallback && FRacine->Ajouter({}, ACallback);
}

TNoeudEvenement* TPublisher::ChercherNoeud(std::span<const QString> AEvenement, bool AIgnorerDesactivation) const {
  TNoeudEvenement* noeud = FRacine.get();
  for (;;) {
    // Tested before the length, so a silenced node counts even when it is the last one of the
    // path, and so does the root.
    if (!AIgnorerDesactivation && noeud->FNbDesactivations > 0) return nullptr;
    if (size_t(noeud->FNiveau) == AEvenement.size()) return noeud;
    TNoeudEvenement* suivant = noeud->ChercherSuffixe(AEvenement[size_t(noeud->FNiveau)]);
    // The rest of the path has no node of its own; those who subscribed to its beginning must
    // still hear the event.
    if (!suivant) return noeud;
    noeud = suivant;
  }
}

void TPublisher::Elaguer(TNoeudEvenement* ANoeud) {
  if (FLivraisonsEnCours > 0)
    FElagageDiffere = true;
  else
    ANoeud->Cleanup();
}

void TPublisher::FinLivraison() {
  // A nested delivery only lowers the count. The last one prunes from the root, because Elaguer
  // did not record which nodes were waiting.
  if (--FLivraisonsEnCours > 0 || !FElagageDiffere) return;
  FElagageDiffere = false;
  FRacine->ElaguerDescendants();
}

bool TPublisher::Desabonner(const TypeCallbackNotification& ACallback, std::span<const QString> AEvenement) {
  // Silencing is ignored, so one can unsubscribe from a silenced path. If only ["XICS"] exists,
  // asking for ["XICS", "TXiCours"] takes the callback out of ["XICS"].
  TNoeudEvenement* noeud = ChercherNoeud(AEvenement, true);
  // During a delivery the nodes left empty are still there, waiting for
  // pruning: the path reaches no further than it will once they are gone.
  if (FLivraisonsEnCours > 0)
    while (noeud->FParent && noeud->EstVide()) noeud = noeud->FParent;
  if (std::erase(noeud->FCallbacks, ACallback) == 0) return false;
  Elaguer(noeud);
  return true;
}

void TPublisher::Notifier(std::span<const QString> AEvenement, void* AArg) {
  TNoeudEvenement* noeud = ChercherNoeud(AEvenement, false);
  if (!noeud) return;
  // A callback that unsubscribes may leave a node of the climb empty: nothing
  // is freed until the outermost delivery ends, even when a callback raises.
  struct TLivraison {
    TPublisher& Publisher;
    explicit TLivraison(TPublisher& P) : Publisher(P) { ++Publisher.FLivraisonsEnCours; }
    ~TLivraison() { Publisher.FinLivraison(); }
  } livraison(*this);
  // The parent is read after the node's callbacks have run, which is why no node may be freed
  // before `livraison` is destroyed.
  for (; noeud; noeud = noeud->FParent) noeud->AppliquerCallbacks(this, AEvenement, AArg);
}

void TPublisher::ActivationEvenement(std::span<const QString> AEvenement, bool AVal) {
  // With silencing ignored the search never gives null. CreerChemin goes on from the node reached
  // and adds only the missing end of the path.
  TNoeudEvenement* noeud = ChercherNoeud(AEvenement, true)->CreerChemin(AEvenement);
  noeud->FNbDesactivations += AVal ? -1 : 1;
  // Back at 0, a node with no callback and no child has no more use and goes; with any other
  // counter this call frees nothing.
  Elaguer(noeud);
}

// ---------------------------------------------------------------------------
// TPublisherStd

void TPublisherStd::InhiberEvenementsBase() { ActivationEvenement({cFamilleEvenementsApi}, false); }

void TPublisherStd::DesinhiberEvenementsBase() { ActivationEvenement({cFamilleEvenementsApi}, true); }

// The comparison is exact, letter case included. An unknown text and "NotifGenerique" give the
// same answer, so the caller cannot tell them apart.
TypeOperation TPublisherStd::QuelleOperation(const QString& AMorceauEvt) {
  const auto& textes = TextesOperations();
  for (size_t i = 0; i < textes.size(); ++i)
    if (textes[i] == AMorceauEvt) return TypeOperation(i);
  return TypeOperation::cNotifGenerique;
}

// A negative number is accepted and wraps: "-1" gives 4294967295. A result of 0 may mean "0" or a
// text that is not a number.
uint32_t TPublisherStd::QuelArticle(const QString& AMorceauEvt) {
  int32_t valeur = 0;
  return TryStrToInt(AMorceauEvt, valeur) ? uint32_t(valeur) : 0;
}

TypeOperation TPublisherStd::OpEtArticle(std::span<const QString> AEvt, uint32_t& AArticle) {
  // Set first, so that AArticle has a value on every way out. ["ApresCreation", "15"], which a
  // subscriber of ["XICS", "TXiCours"] receives, gives cNotifApresCreation and 15.
  AArticle = 0;
  if (AEvt.empty()) return TypeOperation::cNotifGenerique;
  if (AEvt.size() >= 2) AArticle = QuelArticle(AEvt[1]);
  return QuelleOperation(AEvt[0]);
}

KS_CLASSE_DEFINIE(TNoeudEvenement)
KS_CLASSE_DEFINIE(TPublisher)
KS_CLASSE_DEFINIE(TPublisherStd)

}  // namespace ks
