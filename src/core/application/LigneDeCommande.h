// The program's command line: the parameters it reads and its switches.
//
// Parameter 0 is the program's path; the others are numbered from 1. A
// parameter "--" ends the parameters the program reads: it and everything
// after it are left to others (a process this one starts, say), and nothing
// here ever answers them. A switch is "-" or "/" immediately followed by its
// name, letter case included; its value is the parameter that follows it.
//
// The parameters are those of QCoreApplication::arguments(), unless a list
// has been installed with DefinirParametres (tests do). The count of
// parameters read is cached process-wide once it is non-zero.
//
// Threads: any. A list is installed before the code that reads it runs, and
// stays alive while installed.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

class TLigneDeCommande : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TLigneDeCommande, TClasseNonInstanciable)
 public:
  // Installs AParametres (not owned; the program's path first) as the command
  // line and forgets the cached count; nullptr puts the process's own back.
  static void DefinirParametres(const QStringList* AParametres);

  // The number of parameters before the first one that is exactly "--" (all
  // of them when there is none). The first non-zero answer is kept and
  // answered by later calls; a zero answer is computed again on each call.
  static int32_t ParamCount();
  // The parameter at APosition when 0 <= APosition <= ParamCount() (0 is the
  // program's path), else the empty string.
  static QString ParamStr(int32_t APosition);
  // True when ParamStr(APosition) is "-" or "/" followed by aCommutateur,
  // compared exactly (letter case matters).
  static bool IemeParametreEst(int32_t APosition, const QString& aCommutateur);
  // True when some parameter from 0 to ParamCount() is the switch aCommutateur.
  static bool ParametrePresent(const QString& aCommutateur);
  // Finds the first parameter from 0 to ParamCount() that is the switch
  // aCommutateur: when found, aValeur := the parameter after it (the empty
  // string when the switch is the last parameter read) and answers true; else
  // answers false and leaves aValeur as it was.
  static bool ValeurParam(const QString& aCommutateur, QString& aValeur);
};

}  // namespace ks
