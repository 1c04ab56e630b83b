/*
 * Keeps one registry branch and the registry object behind it for the whole process, and stores
 * session values and window placements below that branch. Creer sets both and Finaliser clears
 * both; the session and placement routines look the object up on each call and do nothing while it
 * is null. A placement goes out as five numbers in one text. On the way back that text is parsed
 * and checked in full before the window changes, and when it is refused the positioning mode works
 * from the window's untouched size.
 */
#include "core/application/RegistreApplication.h"

#include <algorithm>
#include <utility>

#include "core/application/InformationApplication.h"

namespace ks {

namespace {

// Registre is an owning pointer, and its being non-null is the sign that the branch exists; both
// fields are set and cleared together.
struct TEtatBranche {
  QString Branche;
  TRegistre* Registre = nullptr;
};

TEtatBranche& EtatBranche() {
  static TEtatBranche etat;
  return etat;
}

}  // namespace

void TRegistreApplication::Creer(const TypeVersion& AVersion, const QString& ANomProduit) {
  TEtatBranche& etat = EtatBranche();
  // Finalisation is registered only while no registry object exists, so a second Creer in a row
  // replaces the branch without registering again.
  if (!etat.Registre) EnregistrerFinalisation(Class());
  // A pointer obtained earlier from Registre() dangles after this.
  delete std::exchange(etat.Registre, new TRegistre);
  etat.Branche = QStringLiteral("Software\\Quarn Solvane\\") + ANomProduit + u'\\' +
                 TypeVersion(AVersion, 2).EnChaine(QStringLiteral("."), 0) + u'\\';
}

QString TRegistreApplication::Branche() { return EtatBranche().Branche; }

TRegistre* TRegistreApplication::Registre() { return EtatBranche().Registre; }

void TRegistreApplication::Finaliser() {
  TEtatBranche& etat = EtatBranche();
  delete std::exchange(etat.Registre, nullptr);
  etat.Branche.clear();
}

QString LireValeurSession(const QString& Key) {
  TRegistre* registre = TRegistreApplication::Registre();
  return registre ? registre->LireUserClef(TRegistreApplication::Branche() + QStringLiteral("Session"), Key)
                  : QString();
}

void EcrireValeurSession(const QString& Key, const QString& Value) {
  if (TRegistre* registre = TRegistreApplication::Registre())
    registre->EcrireUserClef(TRegistreApplication::Branche() + QStringLiteral("Session"), Key, Value);
}

// ---------------------------------------------------------------------------
// Window placement.

namespace {

// A rectangle by its edges, right and bottom just outside it.
struct TBords {
  int L = 0, T = 0, R = 0, B = 0;
  friend bool operator==(const TBords&, const TBords&) = default;
  bool EstVide() const { return R <= L || B <= T; }
};

TBords Bords(const QRect& ARect) {
  // QRect::right() is left + width - 1, so the outer edges come from the sizes: left 100 and width
  // 800 give R = 900, not 899.
  return {ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height()};
}

// The rectangle bounding every screen.
TBords Bureau(const QList<QRect>& AEcrans) {
  if (AEcrans.isEmpty()) return {};
  // Starts from a real screen, because a zero rectangle would pull the origin into a desktop that
  // does not reach it.
  TBords bureau = Bords(AEcrans.front());
  for (const QRect& ecran : AEcrans) {
    const TBords b = Bords(ecran);
    bureau = {std::min(bureau.L, b.L), std::min(bureau.T, b.T), std::max(bureau.R, b.R), std::max(bureau.B, b.B)};
  }
  return bureau;
}

// Whether ARect's intersection with ABureau is ARect itself (an empty
// intersection counts as the null rectangle).
bool DansBureau(const TBords& ARect, const TBords& ABureau) {
  TBords inter{std::max(ARect.L, ABureau.L), std::max(ARect.T, ABureau.T), std::min(ARect.R, ABureau.R),
               std::min(ARect.B, ABureau.B)};
  // As a result "0;0;0;0;0" passes on any desktop, while an empty rectangle elsewhere, with all
  // four edges at 5 for instance, does not.
  if (inter.EstVide()) inter = {};
  return inter == ARect;
}

QString CheminPlacement(const QStringList& ASousClefs) {
  QString chemin = TRegistreApplication::Branche() + QStringLiteral("Windows");
  for (const QString& sousClef : ASousClefs) chemin += u'\\' + sousClef;
  return chemin;
}

// The saved placement applied to AFenetre, when there is a usable one.
bool AppliquerPlacementEnregistre(TRegistre& ARegistre, TypeFenetre& AFenetre, const QStringList& ASousClefs,
                                  const QString& ASuffixe, const TBords& ABureau) {
  const QString texte = ARegistre.LireUserClef(CheminPlacement(ASousClefs), AFenetre.NomClasse + ASuffixe);
  // The flag describes the latest call on this shared object, so it is tested before anything else
  // uses the object.
  if (ARegistre.WasError()) return false;
  const QStringList parties = texte.split(u';');
  if (parties.size() != 5) return false;
  int valeurs[5];
  for (int i = 0; i < 5; ++i) {
    bool ok = false;
    valeurs[i] = parties[i].toInt(&ok, 10);
    // An empty part, a letter or a number too large for an int refuses the whole text.
    if (!ok) return false;
  }
  const bool maximisee = valeurs[0] == 1;
  // The text gives top, left, bottom, right and TBords takes left first, hence the crossed
  // indexes.
  const TBords rect{valeurs[2], valeurs[1], valeurs[4], valeurs[3]};
  // On a single 1920 x 1080 screen "0;100;2000;600;2500" stops here, while "1;100;5000;600;5500"
  // goes on.
  if (!maximisee && !DansBureau(rect, ABureau)) return false;
  // A maximised window skips the desktop check: its saved edges must still
  // make a rectangle whose sides an int holds.
  const int64_t largeur = int64_t(rect.R) - rect.L, hauteur = int64_t(rect.B) - rect.T;
  // A top of -2147483648 and a bottom of 5 are 2147483653 apart, which the int subtraction below
  // could not hold.
  if (largeur < INT32_MIN || largeur > INT32_MAX || hauteur < INT32_MIN || hauteur > INT32_MAX) return false;
  AFenetre.Normal = QRect(rect.L, rect.T, rect.R - rect.L, rect.B - rect.T);
  AFenetre.Maximisee = maximisee;
  return true;
}

// Moves AFenetre as AModePosition says, keeping its size.
void Positionner(TypeFenetre& AFenetre, TypeModePosition AModePosition, const QList<QRect>& AEcrans,
                 const std::optional<QRect>& AFicheReference, const TBords& ABureau) {
  const int largeur = AFenetre.Normal.width(), hauteur = AFenetre.Normal.height();
  // Centred on ARef, raised to at least the desktop's left and top.
  auto centrerSur = [&](const QRect& ARef) {
    // A 400 x 300 window on a 1920 x 1080 screen at the origin goes to (760, 390). Only left and
    // top are bounded, so a large window may pass the right or bottom edge.
    AFenetre.Normal.moveTo(std::max(ARef.left() + (ARef.width() - largeur) / 2, ABureau.L),
                           std::max(ARef.top() + (ARef.height() - hauteur) / 2, ABureau.T));
  };
  // Without screens this is a null rectangle and the desktop is all zeros, so centring on it ends
  // at (0, 0).
  const QRect primaire = AEcrans.isEmpty() ? QRect() : AEcrans.front();
  switch (AModePosition) {
    case TypeModePosition::mpCentreEcran:
      centrerSur(primaire);
      break;
    case TypeModePosition::mpCentreBureau:
      // Works from the desktop's size alone: 3200 wide with a 400 wide window gives left 1400, and
      // 1920 with 2000 gives -40.
      AFenetre.Normal.moveTo((ABureau.R - ABureau.L - largeur) / 2, (ABureau.B - ABureau.T - hauteur) / 2);
      break;
    case TypeModePosition::mpCentreFichePrincipale:
    case TypeModePosition::mpCentreFicheProprietaire:
      centrerSur(AFicheReference ? *AFicheReference : primaire);
      break;
    default:
      break;
  }
}

}  // namespace

void EnregistrerPlacementFenetre(const TypeFenetre& AFenetre, const QStringList& ASousClefs, const QString& ASuffixe) {
  TRegistre* registre = TRegistreApplication::Registre();
  if (!registre) return;
  const TBords b = Bords(AFenetre.Normal);
  // The order of the five numbers must stay the one AppliquerPlacementEnregistre reads.
  registre->EcrireUserClef(CheminPlacement(ASousClefs), AFenetre.NomClasse + ASuffixe,
                           QStringLiteral("%1;%2;%3;%4;%5")
                               .arg(AFenetre.Maximisee ? 1 : 0)
                               .arg(b.T)
                               .arg(b.L)
                               .arg(b.B)
                               .arg(b.R));
}

bool RestaurerPlacementFenetre(TypeFenetre& AFenetre, TypeModePosition AModePosition, const QStringList& ASousClefs,
                               const QString& ASuffixe, const QList<QRect>& AEcrans,
                               const std::optional<QRect>& AFicheReference) {
  TRegistre* registre = TRegistreApplication::Registre();
  if (!registre) return false;
  const TBords bureau = Bureau(AEcrans);
  if (AppliquerPlacementEnregistre(*registre, AFenetre, ASousClefs, ASuffixe, bureau)) return true;
  // The answer stays false even when this moves the window, so false does not mean that AFenetre
  // is unchanged.
  Positionner(AFenetre, AModePosition, AEcrans, AFicheReference, bureau);
  return false;
}

KS_CLASSE_DEFINIE(TRegistreApplication)

}  // namespace ks
