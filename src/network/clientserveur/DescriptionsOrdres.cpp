/*
 * Keeps two process-wide maps keyed by class: the declarations as made, and the answers worked out
 * from them by climbing the ancestors. Declarations and removals change the first map and empty
 * the second; lookups refill the second on demand. Service calls bypass both maps and take their
 * authorisations from the interlocutor that runs them. Neither map is locked, so all calls must
 * stay on one thread.
 */
#include "network/clientserveur/DescriptionsOrdres.h"

#include <memory>
#include <unordered_map>

#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"

namespace ks {

namespace {

// AutorisationsDeclarees tells a declared 0 from no declaration: the first hides an ancestor's
// value, the second lets it through.
struct TDescriptionClasseOrdre {
  uint32_t Autorisations = 0;
  bool AutorisationsDeclarees = false;
  bool ReserveAuControleur = false;
};

// Null until the first declaration and again after Finaliser; lookups test for null and never
// create the map.
std::unique_ptr<std::unordered_map<const TClass*, TDescriptionClasseOrdre>>& DescriptionsClassesOrdres() {
  static std::unique_ptr<std::unordered_map<const TClass*, TDescriptionClasseOrdre>> descriptions;
  return descriptions;
}

// What a class takes from itself and its ancestors, resolved at its first
// lookup (each order received asks twice, the walk up its ancestors a
// lookup per level); forgotten by every declaration and removal.
struct TDescriptionResolue {
  uint32_t Autorisations = 0;
  bool ReserveAuControleur = false;
};

std::unordered_map<const TClass*, TDescriptionResolue>& DescriptionsResolues() {
  static std::unordered_map<const TClass*, TDescriptionResolue> resolues;
  return resolues;
}

// The reference points into the cache and dies at the next clear, so callers copy the field out at
// once.
const TDescriptionResolue& DescriptionResolue(const TClass& AClasse,
                                              const std::unordered_map<const TClass*, TDescriptionClasseOrdre>& ADescriptions) {
  auto& resolues = DescriptionsResolues();
  if (const auto trouvee = resolues.find(&AClasse); trouvee != resolues.end()) return trouvee->second;
  TDescriptionResolue resolue;
  bool autorisations = false;
  // With a parent declared 256 and reserved, and a child declared 0, the child resolves to 0 yet
  // stays reserved.
  for (const TClass* classe = &AClasse; classe; classe = classe->ClassParent()) {
    const auto trouve = ADescriptions.find(classe);
    if (trouve == ADescriptions.end()) continue;
    if (!autorisations && trouve->second.AutorisationsDeclarees) {
      resolue.Autorisations = trouve->second.Autorisations;
      autorisations = true;
    }
    // Reservations add up along the whole chain, so a descendant cannot lift one, and the walk
    // cannot stop at the first authorisation found.
    resolue.ReserveAuControleur = resolue.ReserveAuControleur || trouve->second.ReserveAuControleur;
  }
  return resolues.emplace(&AClasse, resolue).first->second;
}

TDescriptionClasseOrdre& DescriptionAModifier(const TClass& AClasse) {
  // The whole cache goes, because descendants of AClasse may hold answers inherited from it.
  DescriptionsResolues().clear();
  auto& descriptions = DescriptionsClassesOrdres();
  if (!descriptions) {
    descriptions = std::make_unique<std::unordered_map<const TClass*, TDescriptionClasseOrdre>>();
    TClasseFinalisable::EnregistrerFinalisation(TDescriptionsOrdresReseau::Class());
  }
  // Creates a blank entry when there is none, so authorisations and reservation declared
  // separately for one class end up together.
  return (*descriptions)[&AClasse];
}

}  // namespace

void TDescriptionsOrdresReseau::DeclarerAutorisations(const TClass& AClasse, uint32_t AAutorisations) {
  TDescriptionClasseOrdre& description = DescriptionAModifier(AClasse);
  description.Autorisations = AAutorisations;
  description.AutorisationsDeclarees = true;
}

void TDescriptionsOrdresReseau::DeclarerReserveAuControleur(const TClass& AClasse) {
  DescriptionAModifier(AClasse).ReserveAuControleur = true;
}

void TDescriptionsOrdresReseau::Oublier(const TClass& AClasse) {
  DescriptionsResolues().clear();
  if (auto& descriptions = DescriptionsClassesOrdres()) descriptions->erase(&AClasse);
}

uint32_t TDescriptionsOrdresReseau::AutorisationsClasse(const TClass& AClasse) {
  const auto& descriptions = DescriptionsClassesOrdres();
  if (!descriptions) return 0;
  return DescriptionResolue(AClasse, *descriptions).Autorisations;
}

bool TDescriptionsOrdresReseau::ReserveAuControleur(const TClass& AClasse) {
  const auto& descriptions = DescriptionsClassesOrdres();
  if (!descriptions) return false;
  return DescriptionResolue(AClasse, *descriptions).ReserveAuControleur;
}

uint32_t TDescriptionsOrdresReseau::Autorisations(TOrdreReseau* AOrdre, IInterlocuteur* AInterlocuteur) {
  auto* appel = dynamic_cast<TOrdreInvocationService*>(AOrdre);
  if (!appel) return AutorisationsClasse(AOrdre->ClassType());
  // The call's own block names the list, the service and the method; what
  // the method may do is this side's description's word.
  TGUID clef;
  TGUID service;
  int32_t methode = 0;
  uint32_t autorisations = 0;
  Ptr<IAutorisationsAppelsLocaux> descriptions = Supports<IAutorisationsAppelsLocaux>(AInterlocuteur);
  // The order matters: reading the header fills the three keys that the description lookup then
  // uses. Any failure gives 0, which never includes the right to come before a login.
  if (!descriptions ||
      !TInterlocuteurDistant::LireEnteteRequete(appel->BlocRequete(), clef, service, methode) ||
      !descriptions->AutorisationsAppelLocal(clef, service, methode, autorisations))
    return 0;
  return autorisations;
}

void TDescriptionsOrdresReseau::Finaliser() {
  DescriptionsResolues().clear();
  DescriptionsClassesOrdres().reset();
}

KS_CLASSE_DEFINIE(TDescriptionsOrdresReseau)

}  // namespace ks
