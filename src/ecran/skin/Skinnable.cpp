/*
 * Gives widgets their skin data in two ways. Pushed: a companion's SetQSSkinData hands it to the
 * children through TransmettreSkinDataAuxEnfants, which calls SetQSSkinData on the skinnable ones
 * in turn. Pulled: an event filter calls InitSiNecessaire, and Init takes the skin data of the
 * nearest initialised ancestor. The two companions differ in where the pointer lives, one in its
 * own field, the other in the pack control.
 */
#include "ecran/skin/Skinnable.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/objects/Exception.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/SkinPack.h"

namespace ks {

KS_CLASSE_DEFINIE(TCompagnonSkinnable)
KS_CLASSE_DEFINIE(TQSCustomSkinnable)
KS_CLASSE_DEFINIE(TQSBSCustomSkinnable)
KS_CLASSE_DEFINIE(TOutilSkinnable)

namespace {
// Watches a widget: before its paint and at a change of parent, a companion
// without skin data looks it up.
class TObservateurRechercheSkin : public QObject {
 public:
  TObservateurRechercheSkin(QWidget* AControl, std::function<void()> ARecherche)
      : FControl(AControl), FRecherche(std::move(ARecherche)) {
    // Qt drops a destroyed filter object by itself, so nothing has to be removed when the
    // companion goes first.
    if (AControl) AControl->installEventFilter(this);
  }

  // A filter runs before the widget handles the event, so the first paint already has the skin;
  // false lets the event go on to the widget.
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
    if (AObjet == FControl && (AEvenement->type() == QEvent::Paint || AEvenement->type() == QEvent::ParentChange))
      FRecherche();
    return false;
  }

 private:
  QPointer<QWidget> FControl;
  std::function<void()> FRecherche;
};

TControleSkinPack* ControleSkinPackDe(QWidget* AControl) { return dynamic_cast<TControleSkinPack*>(AControl); }
}  // namespace

// A cross-cast: QObject and IInterface are unrelated bases, joined only in the widget's own class.
Ptr<ISkinnable> SkinnableDe(QObject* AObjet) { return Supports<ISkinnable>(dynamic_cast<IInterface*>(AObjet)); }

// ---------------------------------------------------------------------------

TCompagnonSkinnable::TCompagnonSkinnable(QWidget* AControl)
    : FControl(AControl), FObservateur(std::make_unique<TObservateurRechercheSkin>(AControl, [this] { InitSiNecessaire(); })) {}

TCompagnonSkinnable::~TCompagnonSkinnable() = default;

bool TCompagnonSkinnable::Init() {
  TQSbsSkinData* skin = nullptr;
  // Goes through the virtual SetQSSkinData, so skin data found here also reaches the children and
  // fires the event.
  if (!TOutilSkinnable::ChercherSkinDataParents(FControl, skin)) return false;
  SetQSSkinData(skin);
  return true;
}

void TCompagnonSkinnable::SignalerSkinData(TQSbsSkinData* ASkinData) const {
  if (ASkinData && FOnInitialiseSkinData) FOnInitialiseSkinData(ASkinData);
}

// ---------------------------------------------------------------------------

void TQSCustomSkinnable::SetQSSkinData(TQSbsSkinData* ASkinData) {
  if (ASkinData == FQSSkinData) return;
  FQSSkinData = ASkinData;
  // The field is set before this call, so a child looking up its parents meanwhile finds the new
  // skin data; the event comes last, once the children are served.
  TOutilSkinnable::TransmettreSkinDataAuxEnfants(FControl, ASkinData);
  SignalerSkinData(ASkinData);
}

void TQSCustomSkinnable::ResetSkinData(bool ATraiteControleFils) {
  // With false, the children keep theirs, and as IsInitialized is now false, the next paint looks
  // the parents up again.
  if (ATraiteControleFils)
    SetQSSkinData(nullptr);
  else
    FQSSkinData = nullptr;
}

// ---------------------------------------------------------------------------

TQSbsSkinData* TQSBSCustomSkinnable::GetQSSkinData() const {
  TControleSkinPack* controle = ControleSkinPackDe(FControl);
  if (!controle || !controle->SkinData()) return nullptr;
  auto* skin = dynamic_cast<TQSbsSkinData*>(controle->SkinData());
  if (!skin) throw EInvalidCast();
  return skin;
}

void TQSBSCustomSkinnable::SetQSSkinData(TQSbsSkinData* ASkinData) {
  TControleSkinPack* controle = ControleSkinPackDe(FControl);
  bool change = false;
  if (controle && controle->SkinData() != ASkinData) {
    controle->SetSkinData(ASkinData);
    const TypeGenreControleSkinPack genre = controle->GenreControleSkinPack();
    if (!ASkinData &&
        (genre == TypeGenreControleSkinPack::gcsControle || genre == TypeGenreControleSkinPack::gcsControleGraphique))
      controle->SetSkinIndex(-1);
    change = true;
  }
  // Nil stops here: a skinnable child of a pack control keeps the skin data it had.
  if (change && ASkinData) TOutilSkinnable::TransmettreSkinDataAuxEnfants(FControl, ASkinData);
  SignalerSkinData(ASkinData);
}

bool TQSBSCustomSkinnable::IsInitialized() const {
  const TControleSkinPack* controle = ControleSkinPackDe(FControl);
  // Tests presence, not type: a skin that GetQSSkinData answers with EInvalidCast still counts as
  // initialised.
  return controle && controle->SkinData();
}

void TQSBSCustomSkinnable::ResetSkinData([[maybe_unused]] bool ATraiteControleFils) {
  if (TControleSkinPack* controle = ControleSkinPackDe(FControl)) controle->SetSkinData(nullptr);
}

// ---------------------------------------------------------------------------

bool TOutilSkinnable::ChercherSkinDataParents(QWidget* AControl, TQSbsSkinData*& AObjetSkinData) {
  AObjetSkinData = nullptr;
  // Starts above AControl and steps over ancestors that are skinnable but have no skin data yet.
  for (QWidget* parent = AControl ? AControl->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
    const Ptr<ISkinnable> skinnable = SkinnableDe(parent);
    if (skinnable && skinnable->IsInitialized()) {
      AObjetSkinData = skinnable->GetQSSkinData();
      return true;
    }
  }
  return false;
}

bool TOutilSkinnable::ChercherSkinData(QWidget* AControl, TQSbsSkinData*& AObjetSkinData) {
  const Ptr<ISkinnable> skinnable = SkinnableDe(AControl);
  if (skinnable && skinnable->IsInitialized()) {
    AObjetSkinData = skinnable->GetQSSkinData();
    return true;
  }
  return ChercherSkinDataParents(AControl, AObjetSkinData);
}

void TOutilSkinnable::TransmettreSkinDataAuxEnfants(QWidget* AControl, TQSbsSkinData* ASkinData) {
  if (!AControl) return;
  // A snapshot: a child's event may change the list.
  std::vector<QPointer<QObject>> enfants;
  for (QObject* objet : AControl->children()) enfants.emplace_back(objet);
  // A child deleted by an earlier one's event leaves a null QPointer, skipped below.
  for (const QPointer<QObject>& objet : enfants) {
    if (!objet || !objet->isWidgetType()) continue;
    auto* enfant = static_cast<QWidget*>(objet.data());
    const Ptr<ISkinnable> skinnable = SkinnableDe(enfant);
    // A skinnable child goes on to its own children from its SetQSSkinData, so the recursion here
    // is for plain widgets only. One that keeps its own skin data ends the descent: nothing below
    // it is visited.
    if (!skinnable)
      TransmettreSkinDataAuxEnfants(enfant, ASkinData);
    else if (!skinnable->IsInitialized() || !ASkinData)
      skinnable->SetQSSkinData(ASkinData);
  }
}

}  // namespace ks
