// How the program was started: from a remote disk, or as the local copy of a
// program that was.
//
// A program started from a remote disk may copy itself to a local folder and
// start that copy with the switches "CopieLocale" and "ExeOriginal" (the
// path of the program on the remote disk); the copy then knows it was
// started remotely at first. The library option LancementADistance.Simuler
// makes a local program behave as a remote one (tests of that path).
//
// Threads: the main thread creates the singleton; it is read from any after.
#pragma once

#include <QString>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

class TLancementADistance : public TObject {
  KS_CLASSE_DECLAREE(TLancementADistance, TObject)
 public:
  // Reads the library option LancementADistance.Simuler, the disk of the
  // executable's folder and the command line.
  TLancementADistance();

 private:
  friend class TSingletonLancementADistance;
  bool FEstLanceSurDisqueDistant = false;
  bool FEstInitialementLanceSurDisqueDistant = false;
  QString FExeOriginalDistant;
};

// The one TLancementADistance, made on first use, freed at the end.
class TSingletonLancementADistance : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TSingletonLancementADistance, TClasseFinalisable)
 public:
  // True when the option Simuler is set, or the executable's folder is on a
  // remote disk.
  static bool EstLanceSurDisqueDistant();
  // True when the command line holds the switch "CopieLocale".
  static bool EstInitialementLanceSurDisqueDistant();
  // The value of the switch "ExeOriginal".
  static QString ExeOriginalDistant();
  // The command line the remote program was started with: ExeOriginalDistant,
  // a blank, then each parameter followed by a blank, leaving out the switch
  // "CopieLocale" and the switches "ExeOriginal" and "Contexte" with their values.
  static QString LigneDeCommandeOriginale();
  static void Finaliser();
};

}  // namespace ks
