// Display objects: the tree the screens navigate (work groups hold tabs, tabs
// hold displays), as a model without widgets.
//
// A node (TObjetAffichage) has an identifier, unique in its collection
// without regard to case, three texts read from resource strings, visible and
// active flags, events, and perhaps a collection of sub-nodes. A collection
// (TCollectionAffichage) keeps its nodes in order and one current node at
// most. Nodes are addressed by dotted addresses of their identifiers
// ("Groupe.Onglet.Affichage"). Update asks every node's OnMiseAJour whether it
// is visible and active and reports what changed; RendreCourant makes a node
// current with the current nodes below it and, if asked, its ancestors, each
// of which may refuse first.
//
// Threads: the interface thread. Ownership: a collection owns its nodes, a
// node its sub-collection; a node is created uncounted (NouveauDetenu) and
// handed to its collection.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/types/TypeInfo.h"
#include "impression/moteur/Couleurs.h"

namespace ks {

class TBitmap;
class TObjetAffichage;

enum class TypeChangementUpdateCollectionAffichage : uint8_t { CUCA_Structure, CUCA_Libelles };
using TypeChangementsUpdateCollectionAffichage = TSet<TypeChangementUpdateCollectionAffichage, 0, 1>;

// What OnMiseAJour answers for a node.
struct TypeEtatMiseAJourObjetAffichage {
  bool Visible = true;
  bool Actif = true;
  // Counts the node as changed even when its flags are not.
  bool Forcer = false;
};

class TCollectionAffichage {
 public:
  // AOwner: the node whose sub-collection this is, or another owner (not owned).
  explicit TCollectionAffichage(TObject* AOwner = nullptr) : FOwner(AOwner) {}
  TCollectionAffichage(const TCollectionAffichage&) = delete;
  TCollectionAffichage& operator=(const TCollectionAffichage&) = delete;
  // Frees every node.
  ~TCollectionAffichage();

  // Appends AObjetAffichage, which the collection takes (it is left empty),
  // and answers its position; -1, the node left to the caller, when a node of
  // the same identifier (any case) is there, or it is nil.
  int Ajouter(Detenu<TObjetAffichage>& AObjetAffichage);
  // The node at AIndex (from 0); nil outside the list.
  TObjetAffichage* GetItemFromIndex(int AIndex) const;
  // The first node whose identifier is AID once both are in capitals; nil when none.
  TObjetAffichage* GetItemFromID(const QString& AID) const;
  // The position of AObjetAffichage; -1 when it is not here.
  int IndexOf(const TObjetAffichage* AObjetAffichage) const;
  int Nombre() const { return int(FList.size()); }
  // The nodes whose visible flag is set.
  int NombreVisibles() const;
  TObject* Owner() const { return FOwner; }

  // AAdresse + "." + AID (also when AAdresse is empty).
  static QString FabriqueAdresse(const QString& AAdresse, const QString& AID);
  // The identifiers of a dotted address (runs of dots and dots at either end
  // give none); nothing for an address without identifier.
  static std::optional<QStringList> SplitAdresse(const QString& AAdresse);

  // Asks every node whether it is visible and active (OnMiseAJour, below
  // each node its sub-nodes), stores the answers and sets AChangements to
  // what changed: CUCA_Libelles when a text changed, CUCA_Structure when a
  // node's flags did. A current node no longer visible or active is then
  // replaced by another of the collection, when there is one.
  void Update(TObject* AContexte, TypeChangementsUpdateCollectionAffichage& AChangements);

  TObjetAffichage* ObjetAffichageCourant() const { return FObjetAffichageCourant; }
  // Only stores it.
  void SetObjetAffichageCourant(TObjetAffichage* AObjet) { FObjetAffichageCourant = AObjet; }

 private:
  TObjetAffichage* FObjetAffichageCourant = nullptr;
  std::vector<Detenu<TObjetAffichage>> FList;
  TObject* FOwner;
};

class TObjetAffichage : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TObjetAffichage, TObjetInterfacable)
 public:
  using TEvenementMiseAJour =
      std::function<void(TObject* AContexte, TObjetAffichage* AObjet, TypeEtatMiseAJourObjetAffichage& AEtat)>;
  using TEvenementDevenirCourant = std::function<void(TObjetAffichage* AObjet, uint8_t AParam, bool AEstCible)>;
  using TEvenementPeutDevenirCourant = std::function<void(TObjetAffichage* AObjet, uint8_t AParam, bool& AAccepte)>;
  using TEvenementQuitter = std::function<void(TObjetAffichage* AObjet, uint8_t AParam)>;

  // Uncounted (NouveauDetenu): its collection frees it.
  explicit TObjetAffichage(const QString& AID) : TObjetInterfacable(false), FID(AID) {}
  // A new node AID appended to ACollection, which owns it; nil, nothing
  // made, when ACollection has a node of that identifier.
  static TObjetAffichage* CreerDans(TCollectionAffichage& ACollection, const QString& AID);

  const QString& ID() const { return FID; }
  TCollectionAffichage* Collection() const { return FCollection; }
  // The sub-nodes; nil until CreerSousObjets.
  TCollectionAffichage* SousObjets() const { return FSousObjets.get(); }
  TCollectionAffichage& CreerSousObjets();

  // Loads each text given into its field (a nil one leaves its field), and
  // keeps the resource strings to reload them.
  void SetLibelles(const TChaineRessource* ALibelle, const TChaineRessource* ALibelleSecondaire,
                   const TChaineRessource* ABulle);
  const QString& Libelle() const { return FLibelle; }
  const QString& LibelleSecondaire() const { return FLibelleSecondaire; }
  const QString& Bulle() const { return FBulle; }
  bool Visible() const { return FVisible; }
  bool Actif() const { return FActif; }

  // The position in its collection; -1 without one.
  int PositionDansCollection() const;
  // The position less the invisible nodes before it; -1 without collection.
  int PositionVisible() const;
  // It is its collection's current node.
  bool EstCourant() const;
  // It and every ancestor are active and visible.
  bool EstAccessible() const;
  // The owner of its collection when that is a node; else nil.
  TObjetAffichage* Parent() const;
  // The topmost ancestor; itself without parent.
  TObjetAffichage* Racine() const;
  // Of it and its ancestors, the one whose parent is the root; nil for a root.
  TObjetAffichage* FilsDeLaRacine() const;
  // The node to make current in its place: with ADansCollection, or without
  // parent, the first other active and visible node of its collection; else
  // that, when its parent is accessible, failing which its parent's.
  TObjetAffichage* ChercherRemplacant(bool ADansCollection) const;
  // Makes it current, with the current nodes below it and, with
  // AAvecParents, its ancestors: from the top of that chain down each node's
  // OnPeutDevenirCourant may refuse (False, nothing changed); then, from the
  // top down, each collection's current node leaves and the chain's node
  // becomes current. True when done.
  bool RendreCourant(bool AAvecParents, uint8_t AParam);
  // Fires OnQuitter, then makes the current sub-node leave.
  void Quitter(uint8_t AParam);

  // Colours of the node (descendants take them from their work group's set).
  virtual TColor GetCouleurSombre() const { return 255; }
  virtual TColor GetCouleurClaire() const { return clBtnFace; }
  virtual TColor GetCouleurFoncee() const { return clHighlight; }
  virtual TColor GetCouleurLight() const { return 0; }
  virtual TBitmap* GetBitmap() const { return nullptr; }

  TEvenementMiseAJour OnMiseAJour;
  TEvenementDevenirCourant OnDevenirCourant;
  TEvenementPeutDevenirCourant OnPeutDevenirCourant;
  TEvenementQuitter OnQuitter;

 protected:
  void Destroy() override;

 private:
  friend class TCollectionAffichage;
  friend class TSetupObjetAffichage;

  TCollectionAffichage* FCollection = nullptr;
  QString FID;
  QString FLibelle;
  QString FLibelleSecondaire;
  QString FBulle;
  const TChaineRessource* FTexteLibelle = nullptr;
  const TChaineRessource* FTexteLibelleSecondaire = nullptr;
  const TChaineRessource* FTexteBulle = nullptr;
  bool FVisible = true;
  bool FActif = true;
  std::unique_ptr<TCollectionAffichage> FSousObjets;
};

// Plain setters of a node's flags, without any event.
class TSetupObjetAffichage {
 public:
  static void SetActif(TObjetAffichage& AObjet, bool AValeur) { AObjet.FActif = AValeur; }
  static void SetVisible(TObjetAffichage& AObjet, bool AValeur) { AObjet.FVisible = AValeur; }
};

}  // namespace ks
