// The skin manager: the program's skins by number and the list of built-in
// colour sets, registered under IGestionSkin by the screen layer's start
// (InitialiserEcran: TGestionSkinOutils, skin 0 in "Caramel", skin 1, the main
// one, in "Souris"; the data server's own manager fills 0, 1 and 4).
//
// Skins: a skin data is put at a number with SetSkinData, which frees the one
// it replaces, registers the title-bar images and applies "Olive" first (its
// pictures count as drawn in it from then on); SetJeuCouleurs records the
// set chosen for a number and recolours its skin. A number past the end of
// the list is an error (ERangeError); a number inside it that holds no skin
// gives none.
//
// Colour sets: the 22 built-in sets sorted by name with the collation of the
// language's locale, case-sensitive; since the names are translated, a
// position means a set in one language only. The window colour event
// (TJeuCouleursFenetreChangeEvent, multicast by the application) recolours
// skin 1 without changing the set recorded for it.
//
// Threads: the interface thread. Ownership: the manager owns its skins; a
// window holds none beyond the moment it is given one.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ObjetInterfacable.h"
#include "ecran/skin/JeuxCouleurs.h"

class QObject;
class QWidget;

namespace ks {

class TBitmap;
class TQSbsSkinData;
class TQSPopupMenu;

// Fired by the application when the window colour set changes.
using TJeuCouleursFenetreChangeEvent = TMethode<void(const TJeuxCouleurs&)>;

// Makes a window given its owner (nil: none).
using TFabriqueFiche = std::function<QWidget*(QWidget* AOwner)>;

struct IGestionSkin : virtual IInterface {
  KS_INTERFACE(IGestionSkin, "{963E875E-9014-4F46-8E76-BC030FBE1F9A}")
  // A new skin data, owned by the caller, holding the program's skin
  // (":/skin/SKIN_COMMUN").
  virtual std::unique_ptr<TQSbsSkinData> CreerSkinData() = 0;
  // RechargerImagesNommees on every skin, in order.
  virtual void RechargerImagesNommees() = 0;
  // The skin of ANumero (nil when that number holds none); ERangeError
  // outside the list.
  virtual TQSbsSkinData* GetSkinData(int ANumero) = 0;
  // The window made by AFabrique with AOwner, given skin ANumero.
  virtual QWidget* CreerFicheSkinnee(const TFabriqueFiche& AFabrique, QWidget* AOwner, int ANumero) = 0;
  // A top-level window (AReference takes it; the caller owns it) given skin 1.
  virtual void CreerFicheApplicationSkinnee(const TFabriqueFiche& AFabrique, QWidget*& AReference) = 0;
  // AComposant, which must be skinnable (else EIntfCastError), receives skin
  // ANumero.
  virtual void AffecterSkin(QObject* AComposant, int ANumero) = 0;
  // When skin ANumero exists: no gradient, background and bar in its
  // CouleurClaire, selection in CouleurFoncee framed in CouleurMoyen1,
  // separators in CouleurFoncee.
  virtual void AppliquerCouleursMenu(TQSPopupMenu* AMenu, int ANumero) = 0;
  // The same as AppliquerCouleursMenu.
  virtual void AppliquerCouleursMenuSecondaire(TQSPopupMenu* AMenu, int ANumero) = 0;
  // The named image of skin ANumero; nil without that skin or that name.
  virtual TBitmap* GetImageParNom(const QString& ANom, int ANumero) = 0;
  // A copy of the current colour set of skin ANumero (which must exist).
  virtual void GetJeuCouleursSkin(int ANumero, TJeuxCouleurs& AJeuCouleurs) = 0;
  // GetSkinData(1).
  virtual TQSbsSkinData* GetSkinDataPrincipal() = 0;
  // The set last given to SetJeuCouleurs for ANumero; EListError when none was.
  virtual void GetJeuCouleursRetenu(int ANumero, TJeuxCouleurs& AJeuCouleurs) = 0;
  // Records AJeuCouleurs for ANumero, then recolours that skin with it.
  virtual void SetJeuCouleurs(int ANumero, const TJeuxCouleurs& AJeuCouleurs) = 0;
  // The picture ANom of the resources (owned by the caller), recoloured from
  // "Olive" to the current set of skin ANumero (which must exist).
  virtual std::unique_ptr<TBitmap> CreerImageSkinnee(const QString& ANom, int ANumero,
                                                      bool AUniquementCouleursDuJeu) = 0;
  // Registers the ten title-bar images in ASkinData, not recoloured.
  virtual void AjouterImagesBandeauTitre(TQSbsSkinData* ASkinData) = 0;
  // 22.
  virtual int NombreJeuxCouleurs() = 0;
  // The name of the set at APosition of the sorted list; empty at or past its
  // end; ERangeError below 0.
  virtual QString GetNomJeuCouleurs(int APosition) = 0;
  // The first set named ANom without regard to case; False and an empty set
  // when none is.
  virtual bool ChercherJeuCouleurs(const QString& ANom, TJeuxCouleurs& AJeuCouleurs) = 0;
  // The set at APosition of the sorted list; "Souris" at or past its end;
  // ERangeError below 0.
  virtual void GetJeuCouleurs(int APosition, TJeuxCouleurs& AJeuCouleurs) = 0;

  // A window of class T made with AOwner and given skin ANumero.
  template <class T>
  T* CreerFicheSkinnee(QWidget* AOwner, int ANumero) {
    return static_cast<T*>(CreerFicheSkinnee([](QWidget* AParent) -> QWidget* { return new T(AParent); }, AOwner,
                                             ANumero));
  }

 protected:
  ~IGestionSkin() = default;
};

// The registered skin manager; nil when none is (main thread only).
Ptr<IGestionSkin> ExtensionGestionSkin();

class TGestionSkin : public TObjetInterfacable, public virtual IGestionSkin {
  KS_CLASSE_DECLAREE(TGestionSkin, TObjetInterfacable)
  KS_INTERFACES(IGestionSkin)
 public:
  // The names of the title-bar images, in their order of registration.
  static const std::vector<QString>& NomsImagesBandeauTitre();

  // Subscribes to AMulticast's window colour event when it is given (not
  // owned; it outlives the manager). Counted; call InitialiserSkins through
  // AfterConstruction.
  explicit TGestionSkin(TGestionnaireInvocateursMultiples* AMulticast = nullptr);
  ~TGestionSkin() override;

  // Puts ASkinData (owned from now on) at ANumero, freeing the skin there.
  void SetSkinData(int ANumero, std::unique_ptr<TQSbsSkinData> ASkinData);
  // The window colour event: skin 1, when there is one, takes AJeuCouleurs.
  void SurChangementJeuCouleursFenetre(const TJeuxCouleurs& AJeuCouleurs);
  int NombreSkins() const { return int(FSkins.size()); }

  std::unique_ptr<TQSbsSkinData> CreerSkinData() override;
  void RechargerImagesNommees() override;
  TQSbsSkinData* GetSkinData(int ANumero) override;
  using IGestionSkin::CreerFicheSkinnee;
  QWidget* CreerFicheSkinnee(const TFabriqueFiche& AFabrique, QWidget* AOwner, int ANumero) override;
  void CreerFicheApplicationSkinnee(const TFabriqueFiche& AFabrique, QWidget*& AReference) override;
  void AffecterSkin(QObject* AComposant, int ANumero) override;
  void AppliquerCouleursMenu(TQSPopupMenu* AMenu, int ANumero) override;
  void AppliquerCouleursMenuSecondaire(TQSPopupMenu* AMenu, int ANumero) override;
  TBitmap* GetImageParNom(const QString& ANom, int ANumero) override;
  void GetJeuCouleursSkin(int ANumero, TJeuxCouleurs& AJeuCouleurs) override;
  TQSbsSkinData* GetSkinDataPrincipal() override;
  void GetJeuCouleursRetenu(int ANumero, TJeuxCouleurs& AJeuCouleurs) override;
  void SetJeuCouleurs(int ANumero, const TJeuxCouleurs& AJeuCouleurs) override;
  std::unique_ptr<TBitmap> CreerImageSkinnee(const QString& ANom, int ANumero, bool AUniquementCouleursDuJeu) override;
  void AjouterImagesBandeauTitre(TQSbsSkinData* ASkinData) override;
  int NombreJeuxCouleurs() override;
  QString GetNomJeuCouleurs(int APosition) override;
  bool ChercherJeuCouleurs(const QString& ANom, TJeuxCouleurs& AJeuCouleurs) override;
  void GetJeuCouleurs(int APosition, TJeuxCouleurs& AJeuCouleurs) override;

  // Runs InitialiserSkins (a virtual call, so after construction).
  void AfterConstruction() override;

 protected:
  // Fills the skins.
  virtual void InitialiserSkins() = 0;
  void Destroy() override;

 private:
  // The skin of ANumero, which must exist (ERangeError, EListError).
  TQSbsSkinData& SkinExistant(int ANumero);

  std::vector<std::unique_ptr<TQSbsSkinData>> FSkins;
  std::vector<TJeuxCouleurs> FJeuxCouleurs;
  std::map<int, TJeuxCouleurs> FJeuxRetenus;
  TGestionnaireInvocateursMultiples* FMulticast;
};

// The manager of the configuration mode and of the screen layer: skin 0 in
// "Caramel", skin 1 in "Souris".
class TGestionSkinOutils : public TGestionSkin {
  KS_CLASSE_DECLAREE(TGestionSkinOutils, TGestionSkin)
 public:
  using TGestionSkin::TGestionSkin;

 protected:
  void InitialiserSkins() override;
};

}  // namespace ks
