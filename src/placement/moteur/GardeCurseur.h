// A table's current article kept across an operation that moves the
// cursor: the guard notes the current article when it is made and puts the
// cursor back on it when it goes (exception or not), unless the operation
// keeps the place it reached (Garder). The engine's routines over the
// current course save and restore the course and kinship cursors this way.
//
// Putting back positions by number (no index), as a restore of a saved
// cursor does; an article that has gone since leaves nothing current.
//
// Threads: the table's (main) thread.
#pragma once

#include <cstdint>

#include "database/xi/XiCourant.h"

namespace ks {

class TGardeCurseur {
 public:
  explicit TGardeCurseur(TXiCourant& ATable)
      : FGestion(ATable.GestionCourant()), FNumero(FGestion ? FGestion->NumeroArticleCourant() : 0) {}
  ~TGardeCurseur() {
    if (FGestion && !FGarde) FGestion->Acceder(FNumero);
  }
  TGardeCurseur(const TGardeCurseur&) = delete;
  TGardeCurseur& operator=(const TGardeCurseur&) = delete;

  // The cursor stays where the operation left it.
  void Garder() { FGarde = true; }
  // The article current when the guard was made (0: none).
  uint32_t NumeroInitial() const { return FNumero; }

 private:
  TGestionCourant_* FGestion;
  uint32_t FNumero;
  bool FGarde = false;
};

}  // namespace ks
