/*
 * Holds the program's single set of entries, created at first call.
 */
#include "model/serveur/ExecutionsAutomatiques.h"

namespace ks {

TEntreesExecutionsAutomatiques& EntreesExecutionsAutomatiques() {
  static TEntreesExecutionsAutomatiques entrees;
  return entrees;
}

}  // namespace ks
