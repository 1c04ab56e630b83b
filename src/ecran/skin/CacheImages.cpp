/*
 * Loads pictures by graphic class and name and keeps them under a key made from both. A request
 * looks in the cache first, then for a treatment registered under the key, and otherwise reads the
 * resource, where colour-blind mode can substitute a variant. A notifiable object empties the
 * cache when the language changes, since resources depend on it. Lent pictures remain the cache's
 * property, so emptying it ends them.
 */
#include "ecran/skin/CacheImages.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <algorithm>

#include "core/application/DictionnaireExtensions.h"
#include "core/text/ReglagesRegionaux.h"

namespace ks {

KS_CLASSE_DEFINIE(TVariantesDaltonien)
KS_CLASSE_DEFINIE(TTraitementImage)
KS_CLASSE_DEFINIE(TTraitementImageEcriture)
KS_CLASSE_DEFINIE(TNotifiableGestionCacheImages)
KS_CLASSE_DEFINIE(TGestionCacheImages)

namespace {

// Created by the first write only; until then readers take its absence as no variant and mode off.
struct TEtatVariantesDaltonien {
  QStringList Cles;  // in capitals
  bool Mode = false;
};

std::unique_ptr<TEtatVariantesDaltonien>& EtatVariantesDaltonien() {
  static std::unique_ptr<TEtatVariantesDaltonien> etat;
  return etat;
}

// Used by the writers. Creating the state also registers the class for finalisation, so Finaliser
// frees it; a write after that would create and register it anew.
TEtatVariantesDaltonien& EtatVariantesDaltonienFait() {
  std::unique_ptr<TEtatVariantesDaltonien>& etat = EtatVariantesDaltonien();
  if (!etat) {
    etat = std::make_unique<TEtatVariantesDaltonien>();
    TClasseFinalisable::EnregistrerFinalisation(TVariantesDaltonien::Class());
  }
  return *etat;
}

// The bytes of the picture resource ANom.AExtension: the current language's,
// else the common one; false when neither exists.
bool LireRessourceImage(const QString& ANom, const char* AExtension, QByteArray& AOctets) {
  const QString fichier = ANom + u'.' + QLatin1String(AExtension);
  const QString chemins[] = {
      QStringLiteral(":/lang/") + ChangementDeLangue_RS_LocaleModuleDeRessources() + QStringLiteral("/img/") + fichier,
      QStringLiteral(":/img/") + fichier,
  };
  for (const QString& chemin : chemins) {
    QFile ressource(chemin);
    // A failed open is how a missing file is noticed, and the next path is tried. A file that
    // opens but is empty still counts as found; the graphic then decides whether it can load it.
    if (!ressource.open(QIODevice::ReadOnly)) continue;
    AOctets = ressource.readAll();
    return true;
  }
  return false;
}

// The texts the check marks stand for.
struct TTexteRemplacementInitial {
  const char16_t* Nom;
  const char16_t* Texte;
};
constexpr TTexteRemplacementInitial cTextesRemplacementInitiaux[] = {
    {u"CocheVerte", u"X"},
    {u"CocheGrise", u"(X)"},
    {u"CocheCroixRouge", u"X"},
    {u"CocheCroixGrise", u"(X)"},
};

}  // namespace

// A null class stands for PNG. The name CocheVerte gives the class name followed by
// "-#CocheVerte". Letter case is kept here; the variant and treatment lists convert to capitals
// themselves.
QString FabriquerCleImage(const QString& ANom, const TGraphicClass* AClasse) {
  const TGraphicClass& classe = AClasse ? *AClasse : TQSPngImage::Class();
  return classe.ClassName() + QStringLiteral("-#") + ANom;
}

std::unique_ptr<TGraphic> CreerGraphiqueDepuisRessource(const TGraphicClass& AClasse, const QString& ANom) {
  // Variants are registered under the plain name, so the key is built before the prefix is added:
  // CocheVerte is then read as DaltonienCocheVerte. Both the mode and a registered variant are
  // needed.
  const QString nom = TVariantesDaltonien::ModeDaltonien() &&
                              TVariantesDaltonien::AUneVarianteDaltonien(FabriquerCleImage(ANom, &AClasse))
                          ? QStringLiteral("Daltonien") + ANom
                          : ANom;
  std::unique_ptr<TGraphic> graphique = AClasse.Creer();
  if (!graphique) return nullptr;
  QByteArray octets;
  if (LireRessourceImage(nom, graphique->FormatRessource().Extension, octets) &&
      graphique->ChargerDepuisDonnees(octets))
    return graphique;
  // Missing or unreadable: a blank 2 x 2 picture.
  if (dynamic_cast<TQSPngImage*>(graphique.get())) {
    // A PNG receives its blank size by copying an empty bitmap, other kinds by SetSize. Callers
    // thus get null only when the class creates nothing, not when a resource is missing.
    TBitmap vierge;
    vierge.SetSize(2, 2);
    graphique->Assign(vierge);
  } else {
    graphique->SetSize(2, 2);
  }
  return graphique;
}

void TVariantesDaltonien::InscrireVarianteDaltonien(const TGraphicClass* AClasse, const QString& ANom) {
  EtatVariantesDaltonienFait().Cles.append(MajusculesUtilisateur(FabriquerCleImage(ANom, AClasse)));
}

bool TVariantesDaltonien::AUneVarianteDaltonien(const QString& ACle) {
  const std::unique_ptr<TEtatVariantesDaltonien>& etat = EtatVariantesDaltonien();
  return etat && etat->Cles.contains(MajusculesUtilisateur(ACle));
}

bool TVariantesDaltonien::ModeDaltonien() {
  const std::unique_ptr<TEtatVariantesDaltonien>& etat = EtatVariantesDaltonien();
  return etat && etat->Mode;
}

// Only switches the mode. Pictures already cached stay as they were loaded until
// RetirerVariantesDaltonien removes them.
void TVariantesDaltonien::DefinirModeDaltonien(bool AValeur) { EtatVariantesDaltonienFait().Mode = AValeur; }

void TVariantesDaltonien::Finaliser() { EtatVariantesDaltonien().reset(); }

// The class is kept by address, so it must outlive the treatment; the texts are held as members.
TTraitementImageEcriture::TTraitementImageEcriture(const TGraphicClass& AClassGraphic, const QString& ANomRessource,
                                                   const QString& ATexte, const QString& AFontName, uint32_t AFontSize,
                                                   TColor AFontColor, TFontStyles AFontStyle)
    : FClassGraphic(&AClassGraphic),
      FTexte(ATexte),
      FNomRessource(ANomRessource),
      FFontName(AFontName),
      FFontSize(AFontSize),
      FFontColor(AFontColor),
      FFontStyle(AFontStyle) {}

// Loads the picture, then writes the text centred over it. A TBitmap is written on directly; any
// other kind is first drawn on a temporary bitmap and copied back at the end.
std::unique_ptr<TGraphic> TTraitementImageEcriture::Traitement() {
  std::unique_ptr<TGraphic> graphique = CreerGraphiqueDepuisRessource(*FClassGraphic, FNomRessource);
  if (!graphique) return nullptr;
  const int largeur = graphique->Width(), hauteur = graphique->Height();
  auto* bitmap = dynamic_cast<TBitmap*>(graphique.get());
  std::unique_ptr<TBitmap> fond;
  if (!bitmap) {
    fond = std::make_unique<TBitmap>();
    fond->SetSize(largeur, hauteur);
    TCanvasImage canevas(*fond);
    // Fuchsia marks what the picture leaves uncovered; it is made transparent again below when the
    // result is a PNG.
    canevas.Brush() = {clFuchsia, TBrushStyle::bsSolid};
    canevas.FillRect(QRect(0, 0, largeur, hauteur));
    canevas.Draw(0, 0, *graphique);
    bitmap = fond.get();
  }
  {
    TCanvasImage canevas(*bitmap);
    TFont police(FFontName, 0, FFontColor, FFontStyle);
    police.SetSize(int(FFontSize));
    canevas.Font() = police;
    // A clear brush keeps the text from filling its own background over the picture.
    canevas.Brush().Style = TBrushStyle::bsClear;
    const QSize taille = canevas.TextExtent(FTexte);
    // Each half is rounded down: a width of 21 and a text of 10 start at 10 - 5 = 5. A text wider
    // than the picture starts at a negative position and overflows on both sides.
    canevas.TextOut(largeur / 2 - taille.width() / 2, hauteur / 2 - taille.height() / 2, FTexte);
  }
  if (fond) {
    graphique->Assign(*fond);
    if (auto* png = dynamic_cast<TQSPngImage*>(graphique.get())) png->SetTransparentColor(clFuchsia);
  }
  return graphique;
}

// Emptied here and again in ChangerDeLangue, so a picture loaded between the two calls does not
// outlive the change.
bool TNotifiableGestionCacheImages::PreparerChangementDeLangue(THandleModule) {
  if (FCache) FCache->Vider();
  return true;
}

void TNotifiableGestionCacheImages::ChangerDeLangue() {
  if (FCache) FCache->Vider();
}

TGestionCacheImages::TGestionCacheImages() : TObjetInterfacable(true) {
  for (const TTexteRemplacementInitial& texte : cTextesRemplacementInitiaux)
    FTextesRemplacement[FabriquerCleImage(QString::fromUtf16(texte.Nom), &TQSPngImage::Class())] =
        QString::fromUtf16(texte.Texte);
}

void TGestionCacheImages::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  FNotifiable = Nouveau<TNotifiableGestionCacheImages>(this);
  TChangementDeLangue::EnregistrerNotifiable(FNotifiable.get());
}

// The notifiable loses its pointer to the cache before anything is freed, so a late language
// notice finds no cache to empty.
void TGestionCacheImages::Destroy() {
  if (FNotifiable) {
    FNotifiable->OublierCache();
    TChangementDeLangue::DesenregistrerNotifiable(FNotifiable.get());
    FNotifiable = nullptr;
  }
  Vider();
  FTraitements.clear();
  TObjetInterfacable::Destroy();
}

// Accepts a key in any letter case, since the stored names are in capitals.
TTraitementImage* TGestionCacheImages::Traitement(const QString& ACle) const {
  const QString cle = MajusculesUtilisateur(ACle);
  for (const auto& [nom, traitement] : FTraitements)
    if (nom == cle) return traitement.get();
  return nullptr;
}

TReferenceGraphique TGestionCacheImages::GetGraphique(const TGraphicClass* AClasse, const QString& ANom, bool ACopie) {
  const TGraphicClass& classe = AClasse ? *AClasse : TQSPngImage::Class();
  const QString cle = FabriquerCleImage(ANom, &classe);
  auto trouve = FCache.find(cle);
  if (trouve == FCache.end()) {
    TTraitementImage* traitement = Traitement(cle);
    std::unique_ptr<TGraphic> graphique =
        traitement ? traitement->Traitement() : CreerGraphiqueDepuisRessource(classe, ANom);
    // A failure is not cached, so the next request tries again. The blank picture for a missing
    // resource is not a failure and is kept.
    if (!graphique) return {};
    // The address is recorded only if the key has a text at load time; a text added later serves
    // pictures loaded after it.
    if (FTextesRemplacement.count(cle)) FClesGraphiques[graphique.get()] = cle;
    trouve = FCache.emplace(cle, std::move(graphique)).first;
  }
  // A lent picture lasts until Vider or RetirerVariantesDaltonien removes it.
  if (!ACopie) return TReferenceGraphique::Pretee(trouve->second.get());
  // A copy belongs to the reference returned. Its address is not recorded, so GetTexteRemplacement
  // finds no text for it.
  std::unique_ptr<TGraphic> copie = classe.Creer();
  if (!copie) return {};
  copie->Assign(*trouve->second);
  return TReferenceGraphique::Copie(std::move(copie));
}

void TGestionCacheImages::AjouterTraitement(const QString& ACle, std::unique_ptr<TTraitementImage> ATraitement) {
  if (!ATraitement || Traitement(ACle)) return;  // the first one stays; a second is freed
  FTraitements.emplace_back(MajusculesUtilisateur(ACle), std::move(ATraitement));
}

void TGestionCacheImages::FabriquerCle(const QString& ANom, const TGraphicClass* AClasse, QString& ACle) {
  ACle = FabriquerCleImage(ANom, AClasse);
}

// Drops every cached picture that has a variant, whichever form was loaded, so the next request
// reads it in the current mode.
void TGestionCacheImages::RetirerVariantesDaltonien() {
  for (auto it = FCache.begin(); it != FCache.end();) {
    if (!TVariantesDaltonien::AUneVarianteDaltonien(it->first)) {
      ++it;
      continue;
    }
    // Its key's record goes with it: a later picture at the same address
    // must not take its text.
    FClesGraphiques.erase(it->second.get());
    it = FCache.erase(it);
  }
}

// Goes from address to key, then from key to text; an unknown picture gives an empty text.
void TGestionCacheImages::GetTexteRemplacement(const TGraphic* AGraphic, QString& ATexte) {
  ATexte.clear();
  const auto cle = FClesGraphiques.find(AGraphic);
  if (cle == FClesGraphiques.end()) return;
  const auto texte = FTextesRemplacement.find(cle->second);
  if (texte != FTextesRemplacement.end()) ATexte = texte->second;
}

void TGestionCacheImages::AjouterTexteRemplacement(const QString& ATexte, const QString& ANom,
                                                   const TGraphicClass* AClasse) {
  // Replaces any text already held for this key.
  FTextesRemplacement[FabriquerCleImage(ANom, AClasse)] = ATexte;
}

// The records go with the pictures because they are keyed by address, which a later picture could
// reuse.
void TGestionCacheImages::Vider() {
  FClesGraphiques.clear();
  FCache.clear();
}

TReferenceGraphique ObtenirImageCache(const QString& ANom, const TGraphicClass* AClasse, bool ACopie) {
  return TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionCacheImages>()->GetGraphique(
      AClasse ? AClasse : &TQSPngImage::Class(), ANom, ACopie);
}

}  // namespace ks
