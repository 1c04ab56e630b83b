// The application's branch of the registry: the values the screens keep
// under "Session" (the last import formats, the state of dynamic
// information) and the placement of their windows.
//
// The branch, "Software\Quarn Solvane\" + product name + "\" + the first
// two version numbers joined by "." + "\", is set when the application object
// initialises (TRegistreApplication::Creer); before that the session values
// read nothing and the placements are neither saved nor restored. Placements
// are values here: the screen layer reads and applies them, and gives the
// list of screens.
//
// Threads: the main thread.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/objects/ClasseFinalisable.h"
#include "core/system/Registre.h"

namespace ks {

struct TypeVersion;

class TRegistreApplication : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TRegistreApplication, TClasseFinalisable)
 public:
  // Sets the branch from the application's version and product name and
  // makes the registry object the routines below go through.
  static void Creer(const TypeVersion& AVersion, const QString& ANomProduit);
  // The branch, ending with "\"; empty before Creer.
  static QString Branche();
  // The branch's registry object (its error flag tells how the last routine
  // went); nullptr before Creer.
  static TRegistre* Registre();
  // Frees the branch and its registry object.
  static void Finaliser();
};

// The value Key of the key branch + "Session" of the current user's hive;
// empty on any error and before the branch exists.
QString LireValeurSession(const QString& Key);
// Writes it; nothing before the branch exists.
void EcrireValeurSession(const QString& Key, const QString& Value);

// ---------------------------------------------------------------------------
// Window placement.

// The positions of a window that the program knows, as the form-position
// setting of the screen layer numbers them.
enum class TypeModePosition : uint8_t {
  mpConception,             // where it was designed
  mpDefaut,                 // where the system puts it, at its size
  mpDefautPosition,         // where the system puts it
  mpDefautTaille,           // at the size the system gives
  mpCentreEcran,            // centred on the primary screen
  mpCentreBureau,           // centred on the whole desktop
  mpCentreFichePrincipale,  // centred on the main window
  mpCentreFicheProprietaire // centred on its owner window
};

// A window as its placement is saved and restored.
struct TypeFenetre {
  QString NomClasse;       // the window's class: with the suffix, names the saved value
  QRect Normal;            // its normal (restored) rectangle
  bool Maximisee = false;  // whether it is shown maximised
};

// Saves the placement of AFenetre under branch + "Windows" and a level per
// sub-key, as the value NomClasse + ASuffixe: "M;T;L;B;R", M being 1 when
// maximised and 0 otherwise, then the top, left, bottom and right of the
// normal rectangle (right and bottom just outside it). Nothing before the
// branch exists.
void EnregistrerPlacementFenetre(const TypeFenetre& AFenetre, const QStringList& ASousClefs, const QString& ASuffixe);

// Applies the saved placement of AFenetre, answering whether it did: when it
// is saved maximised, or when its rectangle lies entirely inside the desktop
// (the rectangle bounding AEcrans), AFenetre takes its normal rectangle and
// state. Nothing and false before the branch exists.
// When none was applied (none saved, unreadable, or off the desktop),
// AModePosition may move the window, keeping its size:
//  - mpCentreEcran: centred on the primary screen (the first of AEcrans),
//    left and top raised to at least the desktop's;
//  - mpCentreBureau: left = desktop width minus the window's, halved, top
//    likewise, with no lower bound;
//  - mpCentreFichePrincipale, mpCentreFicheProprietaire: centred on
//    AFicheReference (the main window, or the owner window when it is one),
//    on the primary screen without it; raised to at least the desktop's left
//    and top.
// Halves are taken towards zero; the other modes leave the window alone.
bool RestaurerPlacementFenetre(TypeFenetre& AFenetre, TypeModePosition AModePosition, const QStringList& ASousClefs,
                               const QString& ASuffixe, const QList<QRect>& AEcrans,
                               const std::optional<QRect>& AFicheReference = std::nullopt);

}  // namespace ks
