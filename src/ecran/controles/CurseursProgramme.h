// The program's own mouse cursors, which its screens name by number (1 to
// 37: "CurseurDoubleClic", "CurseurClicDroit", ...), registered when the
// screen layer starts (ecran/Ecran.h).
//
// The cursor of a name is the Qt resource ":/curseurs/<name>.png" of the
// program; its hot spot is read from the picture's texts "HotSpotX" and
// "HotSpotY" (0 when absent, kept inside the picture). The program ships none of them, so its screens
// show the default cursor (the arrow) for these numbers until some are added.
//
// Threads: the interface thread (QCursor).
#pragma once

#include <QCursor>
#include <QString>
#include <iterator>
#include <optional>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

// The cursors' resource names, number 1 first.
inline constexpr const char16_t* cNomsCurseursProgramme[] = {
    u"CurseurDoubleClic",
    u"CurseurClicDroit",
    u"CurseurFlecheAvecPoigneeVersLeBas",
    u"CurseurFlecheAvecPoigneeVersLeHaut",
    u"CurseurFlecheAvecPoigneeDoubleVerticale",
    u"CurseurFlecheAvecPoigneeVersLaDroite",
    u"CurseurFlecheAvecPoigneeVersLaGauche",
    u"CurseurFlecheAvecPoigneeDoubleHorizontale",
    u"CurDeplacerFichier",
    u"CurRangerFichier",
    u"CurDetruireFichier",
    u"CurseurAbsence",
    u"CurseurRetard",
    u"CurseurEclusion",
    u"CurseurSensInterdit",
    u"CurseurPinceau",
    u"CurseurPinceauBleu",
    u"CurseurPinceauMagenta",
    u"CurseurPinceauViolet",
    u"CurseurPinceauBleuClair",
    u"CurseurPinceauOrange",
    u"CurseurPinceauRouge",
    u"CurseurPinceauVert",
    u"CurseurCliclong",
    u"CurseurMainOuverte",
    u"CurseurCreationCours",
    u"CurseurInfirmerie",
    u"CurseurClic",
    u"CurseurPinceauGris",
    u"CurseurAssistantActive",
    u"CurseurPeriodeCloturee",
    u"CurseurPinceauBlanc",
    u"CurseurCtrl+Clic",
    u"CurseurInclureDans",
    u"CurseurDeplacerIci",
    u"CurseurCalcul2",
    u"CurseurDevoirCloture",
};
inline constexpr int cNombreCurseursProgramme = int(std::size(cNomsCurseursProgramme));

// The screen's table of cursors by number.
class TCurseursEcran : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TCurseursEcran, TClasseFinalisable)
 public:
  // The cursor registered under ANumero; the arrow when none is.
  static QCursor Curseur(int ANumero);
  // Whether a cursor is registered under ANumero.
  static bool EstDefini(int ANumero);
  // Registers ACurseur under ANumero (replacing the one there).
  static void DefinirCurseur(int ANumero, const QCursor& ACurseur);
  // Forgets ANumero's cursor (the arrow again).
  static void RetirerCurseur(int ANumero);
  static void Finaliser();
};

// The cursor of the resource ANom; nothing when it is missing or unreadable.
std::optional<QCursor> ChargerCurseurRessource(const QString& ANom);
// Registers each of the program's cursors whose resource exists, in the
// order 2, 1, 3 to 17, 20, 18, 19, 21 to 37; a missing one leaves its number
// on the arrow.
void ChargerCurseursProgramme();

}  // namespace ks
