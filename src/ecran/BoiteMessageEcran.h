// The screens' message box behind AfficherMessageAvecBoutons (and so behind
// the assertion question DemanderActionAssertion): installed by the screen
// layer's start, taken out by its end.
//
// A box is a QMessageBox on the main thread, whatever thread asks: another
// thread waits until it is answered (the main thread must be free to show it;
// a main thread waiting for that thread would wait for ever). The buttons are
// those of the style (OK; yes and no; yes, no and cancel), named as the
// caller says; Escape and closing answer "no" when there is one, else OK, so
// that a box put away approves nothing.
//
// Threads: any. Ownership: the box lives while it is shown.
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

struct TypeNomsBoutons;

// The box (above); cReponseNon when there is no application to show it.
int32_t AfficherBoiteMessageEcran(const QString& ATitre, const QString& ATexte, uint32_t AStyle,
                                  const TypeNomsBoutons& ABoutons);

}  // namespace ks
