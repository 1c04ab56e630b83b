/*
 * Keeps the program's skins in numbered slots, the built-in colour sets in a sorted list, and the
 * set last chosen for each skin. Creation fills the slots, then subscribes to the window's colour
 * changes; Destroy unsubscribes before it frees the skins. Forms, menus and pictures take their
 * look from a slot by its number. A slot may be empty: GetSkinData then returns null, while the
 * methods that need a skin go through SkinExistant, which throws.
 */
#include "ecran/controles/GestionSkin.h"

#include <QCollator>
#include <QLocale>
#include <QWidget>
#include <algorithm>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "ecran/controles/MenuContextuel.h"
#include "ecran/skin/CacheImages.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/Skinnable.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionSkin, SkinHorsLimites, "Index de liste hors limites (%1)")
KS_CHAINE_RESSOURCE(GestionSkin, SkinAbsent, "Le skin %1 n'existe pas")
KS_CHAINE_RESSOURCE(GestionSkin, JeuNonRetenu, "Aucun jeu de couleurs n'a été retenu pour le skin %1")
KS_CHAINE_RESSOURCE(GestionSkin, ComposantNonSkinnable, "Le composant %1 ne peut pas recevoir de skin")

Ptr<IGestionSkin> ExtensionGestionSkin() {
  // Whether the lookup succeeded is not reported apart: the caller has only the returned pointer
  // to test.
  Ptr<IGestionSkin> gestion;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion);
  return gestion;
}

// Each name serves twice, as the resource to load and as the key under which the skin keeps the
// picture. The list is built at the first call and lives until the program ends, so the reference
// stays valid.
const std::vector<QString>& TGestionSkin::NomsImagesBandeauTitre() {
  static const std::vector<QString> noms{
      QStringLiteral("CroixPourFermetureFenetre"),   QStringLiteral("CroixPourFicheCours"),
      QStringLiteral("MonsieurBrindel"),             QStringLiteral("OutilsPourBandeauTitre"),
      QStringLiteral("PhotoPourBandeauTitre"),       QStringLiteral("ContactPourBandeauTitre"),
      QStringLiteral("PunaisePourBandeauTitre"),     QStringLiteral("AssistantSaisieAppreciation"),
      QStringLiteral("PleinEcranPourBandeauTitre"),  QStringLiteral("OrdreChronologiquePourBandeauTitre")};
  return noms;
}

TGestionSkin::TGestionSkin(TGestionnaireInvocateursMultiples* AMulticast)
    : TObjetInterfacable(true), FJeuxCouleurs(JeuxCouleursIntegres()), FMulticast(AMulticast) {
  // The names are the language's: the order is its locale's, case-sensitive.
  QCollator collation{QLocale()};
  collation.setCaseSensitivity(Qt::CaseSensitive);
  // The positions taken by GetNomJeuCouleurs and GetJeuCouleurs are those of this order, so they
  // can change with the locale; a name identifies a set better than a position. Sets whose names
  // compare equal keep their built-in order.
  std::stable_sort(FJeuxCouleurs.begin(), FJeuxCouleurs.end(),
                   [&collation](const TJeuxCouleurs& A, const TJeuxCouleurs& B) {
                     return collation.compare(A.Nom, B.Nom) < 0;
                   });
}

TGestionSkin::~TGestionSkin() = default;

void TGestionSkin::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  // Called here and not in the constructor, where a virtual call would not reach the derived
  // class. The skins come before the subscription because the handler works on skin 1.
  InitialiserSkins();
  if (FMulticast)
    FMulticast->GetInvocateurMultiple<TJeuCouleursFenetreChangeEvent>().Ajouter(
        Methode<&TGestionSkin::SurChangementJeuCouleursFenetre>(this));
}

void TGestionSkin::Destroy() {
  // Must name the same method and object as the subscription. It comes first so that no colour
  // change reaches this object while its skins are being freed.
  if (FMulticast)
    FMulticast->GetInvocateurMultiple<TJeuCouleursFenetreChangeEvent>().Enlever(
        Methode<&TGestionSkin::SurChangementJeuCouleursFenetre>(this));
  FJeuxRetenus.clear();
  FSkins.clear();
  TObjetInterfacable::Destroy();
}

// Takes ownership; a null skin empties the slot. The list grows as needed: setting slot 3 of an
// empty list gives four slots, with 0 to 2 null.
void TGestionSkin::SetSkinData(int ANumero, std::unique_ptr<TQSbsSkinData> ASkinData) {
  if (ANumero < 0) throw ERangeError(GestionSkin_RS_SkinHorsLimites().arg(ANumero));
  TQSbsSkinData* skin = ASkinData.get();
  if (skin) {
    // The pictures go in before the first set, so that they too count as drawn in it and follow
    // the later sets.
    AjouterImagesBandeauTitre(skin);
    // Its first set: its pictures count as drawn in the reference set.
    skin->SetSkinJeuxCouleurs(JeuCouleursReference());
  }
  if (size_t(ANumero) >= FSkins.size()) FSkins.resize(size_t(ANumero) + 1);
  // The slot's former skin is destroyed here, so pointers obtained from GetSkinData for this
  // number end with it.
  FSkins[size_t(ANumero)] = std::move(ASkinData);
}

void TGestionSkin::SurChangementJeuCouleursFenetre(const TJeuxCouleurs& AJeuCouleurs) {
  // Only skin 1 follows the window. The retained set is not touched, so GetJeuCouleursRetenu still
  // answers what SetJeuCouleurs was last given.
  if (FSkins.size() > 1 && FSkins[1]) FSkins[1]->SetSkinJeuxCouleurs(AJeuCouleurs);
}

std::unique_ptr<TQSbsSkinData> TGestionSkin::CreerSkinData() {
  auto skin = std::make_unique<TQSbsSkinData>();
  skin->Charger(TSkinPack::DossierSkinCommun());
  return skin;
}

void TGestionSkin::RechargerImagesNommees() {
  for (const auto& skin : FSkins)
    if (skin) skin->RechargerImagesNommees();
}

// A number outside the list throws, an empty slot returns null; the list keeps ownership.
TQSbsSkinData* TGestionSkin::GetSkinData(int ANumero) {
  if (ANumero < 0 || size_t(ANumero) >= FSkins.size())
    throw ERangeError(GestionSkin_RS_SkinHorsLimites().arg(ANumero));
  return FSkins[size_t(ANumero)].get();
}

TQSbsSkinData& TGestionSkin::SkinExistant(int ANumero) {
  TQSbsSkinData* skin = GetSkinData(ANumero);
  if (!skin) throw EListError(GestionSkin_RS_SkinAbsent().arg(ANumero));
  return *skin;
}

QWidget* TGestionSkin::CreerFicheSkinnee(const TFabriqueFiche& AFabrique, QWidget* AOwner, int ANumero) {
  // Held until the skin is applied, so that a failure there destroys the form instead of leaking
  // it.
  std::unique_ptr<QWidget> fiche(AFabrique(AOwner));
  AffecterSkin(fiche.get(), ANumero);
  return fiche.release();
}

void TGestionSkin::CreerFicheApplicationSkinnee(const TFabriqueFiche& AFabrique, QWidget*& AReference) {
  std::unique_ptr<QWidget> fiche(AFabrique(nullptr));
  // Published before the skin is applied, so code that runs during the skinning already finds the
  // form through the reference.
  AReference = fiche.get();
  try {
    AffecterSkin(fiche.get(), 1);
  } catch (...) {
    // The form is destroyed as the exception leaves, and the reference must not keep pointing to
    // it.
    AReference = nullptr;
    throw;
  }
  fiche.release();
}

void TGestionSkin::AffecterSkin(QObject* AComposant, int ANumero) {
  const Ptr<ISkinnable> skinnable = SkinnableDe(AComposant);
  if (!skinnable)
    throw EIntfCastError(GestionSkin_RS_ComposantNonSkinnable().arg(
        AComposant ? AComposant->metaObject()->className() : "nil"));
  // An empty slot is not an error here: the component is then given a null skin.
  skinnable->SetQSSkinData(GetSkinData(ANumero));
}

void TGestionSkin::AppliquerCouleursMenu(TQSPopupMenu* AMenu, int ANumero) {
  TQSbsSkinData* skin = GetSkinData(ANumero);
  // The number is checked first, so one outside the list throws even for a null menu.
  if (!skin || !AMenu) return;
  const TJeuxCouleurs& jeu = skin->SkinJeuxCouleurs();
  AMenu->Degrade = false;
  AMenu->Color = jeu.CouleurClaire;
  AMenu->BarColor = jeu.CouleurClaire;
  AMenu->SelectedColor = jeu.CouleurFoncee;
  AMenu->SelectedBorderColor = jeu.CouleurMoyen1;
  AMenu->SeparatorColor = jeu.CouleurFoncee;
  AMenu->update();
}

void TGestionSkin::AppliquerCouleursMenuSecondaire(TQSPopupMenu* AMenu, int ANumero) {
  AppliquerCouleursMenu(AMenu, ANumero);
}

TBitmap* TGestionSkin::GetImageParNom(const QString& ANom, int ANumero) {
  TQSbsSkinData* skin = GetSkinData(ANumero);
  return skin ? skin->GetImageParNom(ANom) : nullptr;
}

void TGestionSkin::GetJeuCouleursSkin(int ANumero, TJeuxCouleurs& AJeuCouleurs) {
  AJeuCouleurs = SkinExistant(ANumero).SkinJeuxCouleurs();
}

TQSbsSkinData* TGestionSkin::GetSkinDataPrincipal() { return GetSkinData(1); }

void TGestionSkin::GetJeuCouleursRetenu(int ANumero, TJeuxCouleurs& AJeuCouleurs) {
  // Only SetJeuCouleurs fills this map: a skin that has merely been put in its slot has no
  // retained set and throws here.
  const auto trouve = FJeuxRetenus.find(ANumero);
  if (trouve == FJeuxRetenus.end()) throw EListError(GestionSkin_RS_JeuNonRetenu().arg(ANumero));
  AJeuCouleurs = trouve->second;
}

void TGestionSkin::SetJeuCouleurs(int ANumero, const TJeuxCouleurs& AJeuCouleurs) {
  // Looked up first, so that a bad number or an empty slot throws before anything is retained.
  TQSbsSkinData& skin = SkinExistant(ANumero);
  FJeuxRetenus[ANumero] = AJeuCouleurs;
  skin.SetSkinJeuxCouleurs(AJeuCouleurs);
}

std::unique_ptr<TBitmap> TGestionSkin::CreerImageSkinnee(const QString& ANom, int ANumero,
                                                          bool AUniquementCouleursDuJeu) {
  TQSbsSkinData& skin = SkinExistant(ANumero);
  std::unique_ptr<TGraphic> graphique = CreerGraphiqueDepuisRessource(TBitmap::Class(), ANom);
  // The cast holds because the TBitmap class was asked for in the line above.
  std::unique_ptr<TBitmap> image(static_cast<TBitmap*>(graphique.release()));
  // Recoloured from the reference set to the skin's current one. The caller owns the result, which
  // does not follow later changes of set.
  skin.ChangerCouleursImages(image.get(), JeuCouleursReference(), AUniquementCouleursDuJeu);
  return image;
}

void TGestionSkin::AjouterImagesBandeauTitre(TQSbsSkinData* ASkinData) {
  if (!ASkinData) return;
  for (const QString& nom : NomsImagesBandeauTitre()) {
    std::unique_ptr<TGraphic> graphique = CreerGraphiqueDepuisRessource(TBitmap::Class(), nom);
    ASkinData->AjouterImageNommee(std::unique_ptr<TBitmap>(static_cast<TBitmap*>(graphique.release())), nom,
                                  nullptr, false);
  }
}

int TGestionSkin::NombreJeuxCouleurs() { return int(FJeuxCouleurs.size()); }

QString TGestionSkin::GetNomJeuCouleurs(int APosition) {
  if (APosition < 0) throw ERangeError::VerificationEtendue();
  // A position past the end gives an empty name, where a negative one throws.
  return size_t(APosition) < FJeuxCouleurs.size() ? FJeuxCouleurs[size_t(APosition)].Nom : QString();
}

bool TGestionSkin::ChercherJeuCouleurs(const QString& ANom, TJeuxCouleurs& AJeuCouleurs) {
  QCollator collation{QLocale()};
  // Looser than the sort, which is case-sensitive, so the list is walked from the start and the
  // first match wins.
  collation.setCaseSensitivity(Qt::CaseInsensitive);
  for (const TJeuxCouleurs& jeu : FJeuxCouleurs)
    if (collation.compare(jeu.Nom, ANom) == 0) {
      AJeuCouleurs = jeu;
      return true;
    }
  // When nothing matches, the output is reset to a default set and does not keep the caller's
  // value.
  AJeuCouleurs = TJeuxCouleurs();
  return false;
}

void TGestionSkin::GetJeuCouleurs(int APosition, TJeuxCouleurs& AJeuCouleurs) {
  if (APosition < 0) throw ERangeError::VerificationEtendue();
  // A position past the end falls back on the Souris set, although GetNomJeuCouleurs gives no name
  // for it.
  AJeuCouleurs = size_t(APosition) < FJeuxCouleurs.size() ? FJeuxCouleurs[size_t(APosition)] : JeuCouleursSouris();
}

// ---------------------------------------------------------------------------

void TGestionSkinOutils::InitialiserSkins() {
  // Two separate instances loaded from the same folder, so that each can carry its own colour set.
  SetSkinData(0, CreerSkinData());
  SetSkinData(1, CreerSkinData());
  // Comes after both slots are filled, since SetJeuCouleurs throws on an empty one; it also
  // retains the sets, so GetJeuCouleursRetenu answers for 0 and 1 from the start.
  SetJeuCouleurs(0, JeuCouleursCaramel());
  SetJeuCouleurs(1, JeuCouleursSouris());
}

KS_CLASSE_DEFINIE(TGestionSkin)
KS_CLASSE_DEFINIE(TGestionSkinOutils)

}  // namespace ks
