/*
 * Implements the tree of display nodes by having nodes and collections call each other. Going
 * down, a node owns its sub-collection and that collection owns its nodes; going up, a node holds
 * a plain pointer to its collection, whose owner may be the parent node. Parent is the one step
 * upwards on which the searches for the root, accessibility and a replacement are built. Update
 * refreshes flags and texts from the bottom of each branch up, while RendreCourant and Quitter
 * move the current nodes and fire their events from the top down.
 */
#include "ecran/skin/ObjetsAffichage.h"

#include <algorithm>

#include "core/text/ReglagesRegionaux.h"

namespace ks {

KS_CLASSE_DEFINIE(TObjetAffichage)

TCollectionAffichage::~TCollectionAffichage() {
  // Cleared first, so that it does not point to a freed node while the list is being emptied.
  FObjetAffichageCourant = nullptr;
  FList.clear();
}

int TCollectionAffichage::Ajouter(Detenu<TObjetAffichage>& AObjetAffichage) {
  if (!AObjetAffichage || GetItemFromID(AObjetAffichage->ID())) return -1;
  // Must come before the move, which leaves AObjetAffichage empty.
  AObjetAffichage->FCollection = this;
  FList.push_back(std::move(AObjetAffichage));
  return int(FList.size()) - 1;
}

TObjetAffichage* TCollectionAffichage::GetItemFromIndex(int AIndex) const {
  return AIndex >= 0 && AIndex < int(FList.size()) ? FList[std::size_t(AIndex)].get() : nullptr;
}

TObjetAffichage* TCollectionAffichage::GetItemFromID(const QString& AID) const {
  // The wanted identifier is put in capitals once, outside the loop; each node's own is converted
  // during the search, which is linear.
  const QString id = MajusculesUtilisateur(AID);
  for (const Detenu<TObjetAffichage>& objet : FList)
    if (MajusculesUtilisateur(objet->ID()) == id) return objet.get();
  return nullptr;
}

int TCollectionAffichage::IndexOf(const TObjetAffichage* AObjetAffichage) const {
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (FList[i].get() == AObjetAffichage) return int(i);
  return -1;
}

int TCollectionAffichage::NombreVisibles() const {
  return int(std::count_if(FList.begin(), FList.end(), [](const auto& objet) { return objet->Visible(); }));
}

QString TCollectionAffichage::FabriqueAdresse(const QString& AAdresse, const QString& AID) {
  // With an empty AAdresse the result starts with a dot, as in ".Onglet"; SplitAdresse drops that
  // dot and gives back the identifier alone.
  return AAdresse + u'.' + AID;
}

std::optional<QStringList> TCollectionAffichage::SplitAdresse(const QString& AAdresse) {
  // "Groupe..Onglet." gives Groupe and Onglet, as empty parts are skipped.
  const QStringList identifiants = AAdresse.split(u'.', Qt::SkipEmptyParts);
  if (identifiants.isEmpty()) return std::nullopt;
  return identifiants;
}

void TCollectionAffichage::Update(TObject* AContexte, TypeChangementsUpdateCollectionAffichage& AChangements) {
  using enum TypeChangementUpdateCollectionAffichage;
  AChangements = {};
  for (const Detenu<TObjetAffichage>& detenu : FList) {
    TObjetAffichage& objet = *detenu;
    const bool visible = objet.FVisible, actif = objet.FActif;
    // Copies, because the handler may change the texts of the node and they are compared
    // afterwards.
    const QString libelle = objet.FLibelle, secondaire = objet.FLibelleSecondaire, bulle = objet.FBulle;
    // The answer starts as visible with the present active flag. A hidden node without a handler
    // therefore becomes visible again, unless its sub-nodes are all hidden.
    TypeEtatMiseAJourObjetAffichage etat{true, objet.FActif, false};
    if (objet.OnMiseAJour) objet.OnMiseAJour(AContexte, &objet, etat);
    if (objet.FLibelle != libelle || objet.FLibelleSecondaire != secondaire || objet.FBulle != bulle)
      AChangements.Inclure(CUCA_Libelles);
    // Sub-nodes are asked only below a node that answered visible and active; otherwise they keep
    // their old flags.
    if (objet.FSousObjets && etat.Visible && etat.Actif && objet.FSousObjets->Nombre() > 0) {
      TypeChangementsUpdateCollectionAffichage sousChangements;
      objet.FSousObjets->Update(AContexte, sousChangements);
      // A node with sub-nodes shows only if at least one of them does, so this has to follow their
      // own update.
      etat.Visible = objet.FSousObjets->NombreVisibles() > 0;
      for (const auto changement : {CUCA_Structure, CUCA_Libelles})
        if (sousChangements.Contient(changement)) AChangements.Inclure(changement);
    }
    if (etat.Visible != visible || etat.Actif != actif || etat.Forcer) {
      AChangements.Inclure(CUCA_Structure);
      objet.FActif = etat.Actif;
      objet.FVisible = etat.Visible;
    }
  }
  if (AChangements.Contient(CUCA_Structure) && FObjetAffichageCourant &&
      (!FObjetAffichageCourant->FVisible || !FObjetAffichageCourant->FActif)) {
    // Only the pointer changes: neither OnQuitter nor OnDevenirCourant is fired. When no
    // replacement is found, the hidden or inactive node stays current.
    if (TObjetAffichage* remplacant = FObjetAffichageCourant->ChercherRemplacant(true))
      FObjetAffichageCourant = remplacant;
  }
}

TObjetAffichage* TObjetAffichage::CreerDans(TCollectionAffichage& ACollection, const QString& AID) {
  Detenu<TObjetAffichage> objet = NouveauDetenu<TObjetAffichage>(AID);
  // Taken before Ajouter, which empties the holder on success.
  TObjetAffichage* resultat = objet.get();
  return ACollection.Ajouter(objet) >= 0 ? resultat : nullptr;
}

TCollectionAffichage& TObjetAffichage::CreerSousObjets() {
  // Passing the node as owner is what lets Parent find it from the sub-nodes.
  if (!FSousObjets) FSousObjets = std::make_unique<TCollectionAffichage>(this);
  return *FSousObjets;
}

void TObjetAffichage::Destroy() {
  // The sub-nodes go first, while this node, the owner of their collection, still exists.
  FSousObjets.reset();
  TObjetInterfacable::Destroy();
}

void TObjetAffichage::SetLibelles(const TChaineRessource* ALibelle, const TChaineRessource* ALibelleSecondaire,
                                  const TChaineRessource* ABulle) {
  if (ALibelle) {
    FTexteLibelle = ALibelle;
    FLibelle = (*ALibelle)();
  }
  if (ALibelleSecondaire) {
    FTexteLibelleSecondaire = ALibelleSecondaire;
    FLibelleSecondaire = (*ALibelleSecondaire)();
  }
  if (ABulle) {
    FTexteBulle = ABulle;
    FBulle = (*ABulle)();
  }
}

int TObjetAffichage::PositionDansCollection() const { return FCollection ? FCollection->IndexOf(this) : -1; }

int TObjetAffichage::PositionVisible() const {
  const int position = PositionDansCollection();
  if (position < 0) return -1;
  // The node's own flag does not count: at position 2 with one hidden node before it, the answer
  // is 1, whether or not it is visible itself.
  int visible = position;
  for (int i = 0; i < position; ++i)
    if (!FCollection->GetItemFromIndex(i)->FVisible) --visible;
  return visible;
}

bool TObjetAffichage::EstCourant() const { return FCollection && FCollection->ObjetAffichageCourant() == this; }

bool TObjetAffichage::EstAccessible() const {
  for (const TObjetAffichage* objet = this; objet; objet = objet->Parent())
    if (!objet->FActif || !objet->FVisible) return false;
  return true;
}

TObjetAffichage* TObjetAffichage::Parent() const {
  // An owner that is not a display node gives nil here, which makes the nodes of that collection
  // roots.
  return FCollection ? dynamic_cast<TObjetAffichage*>(FCollection->Owner()) : nullptr;
}

TObjetAffichage* TObjetAffichage::Racine() const {
  const TObjetAffichage* objet = this;
  while (TObjetAffichage* parent = objet->Parent()) objet = parent;
  return const_cast<TObjetAffichage*>(objet);
}

TObjetAffichage* TObjetAffichage::FilsDeLaRacine() const {
  const TObjetAffichage* racine = Racine();
  // For a root the loop runs once: its parent is nil, not the root itself, so the result is nil.
  for (const TObjetAffichage* objet = this; objet; objet = objet->Parent())
    if (objet->Parent() == racine) return const_cast<TObjetAffichage*>(objet);
  return nullptr;
}

// When a tab closes, the other tabs of its group are tried first, then the other groups. An
// ancestor is never the answer, only a sibling of one, and the sibling's own accessibility is not
// tested further up.
TObjetAffichage* TObjetAffichage::ChercherRemplacant(bool ADansCollection) const {
  auto autreDeLaCollection = [this]() -> TObjetAffichage* {
    if (!FCollection) return nullptr;
    for (int i = 0; i < FCollection->Nombre(); ++i) {
      TObjetAffichage* autre = FCollection->GetItemFromIndex(i);
      if (autre != this && autre->FActif && autre->FVisible) return autre;
    }
    return nullptr;
  };
  TObjetAffichage* parent = Parent();
  if (!parent || ADansCollection) return autreDeLaCollection();
  if (parent->EstAccessible())
    if (TObjetAffichage* autre = autreDeLaCollection()) return autre;
  return parent->ChercherRemplacant(false);
}

bool TObjetAffichage::RendreCourant(bool AAvecParents, uint8_t AParam) {
  // The chain, deepest first: the current nodes below, the node, its ancestors.
  std::vector<TObjetAffichage*> chaine;
  // Inserting at the front keeps the deepest node first, so that both loops below, run in reverse,
  // go from the top down.
  for (TCollectionAffichage* sous = FSousObjets.get(); sous && sous->ObjetAffichageCourant();
       sous = sous->ObjetAffichageCourant()->FSousObjets.get())
    chaine.insert(chaine.begin(), sous->ObjetAffichageCourant());
  chaine.push_back(this);
  if (AAvecParents)
    for (TObjetAffichage* parent = Parent(); parent; parent = parent->Parent()) chaine.push_back(parent);

  // All nodes are asked before one is changed, so a refusal deep in the chain leaves the current
  // nodes as they were.
  for (auto it = chaine.rbegin(); it != chaine.rend(); ++it) {
    TObjetAffichage* objet = *it;
    if (!objet->OnPeutDevenirCourant) continue;
    bool accepte = true;
    objet->OnPeutDevenirCourant(objet, AParam, accepte);
    if (!accepte) return false;
  }
  for (auto it = chaine.rbegin(); it != chaine.rend(); ++it) {
    TObjetAffichage* objet = *it;
    // A root outside any collection has nowhere to be current and gets no OnDevenirCourant, though
    // it was asked above.
    if (!objet->FCollection) continue;
    // This also applies when the chain's node is already the current one: it leaves and then
    // becomes current again.
    if (TObjetAffichage* courant = objet->FCollection->ObjetAffichageCourant()) courant->Quitter(AParam);
    // Stored before the event, so that EstCourant is already true inside the handler.
    objet->FCollection->SetObjetAffichageCourant(objet);
    if (objet->OnDevenirCourant) objet->OnDevenirCourant(objet, AParam, objet == this);
  }
  return true;
}

void TObjetAffichage::Quitter(uint8_t AParam) {
  if (OnQuitter) OnQuitter(this, AParam);
  // The current sub-node stays recorded after leaving, so RendreCourant can bring the same branch
  // back later.
  if (FSousObjets && FSousObjets->ObjetAffichageCourant()) FSousObjets->ObjetAffichageCourant()->Quitter(AParam);
}

}  // namespace ks
