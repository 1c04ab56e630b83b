/*
 * Walks the map in key order and skips a value equal to the one last returned: values 1, 1, 2, 1
 * in key order give 1, 2, 1.
 */
#include "importexport/engine/AssociationStringDouble.h"

namespace ks {

bool TAssociationStringDouble::PremiereValeur(double& AValeur) {
  QString cle;
  double valeur = 0;
  if (!Premier(cle, valeur)) return false;
  FValeurPrecedente = valeur;
  AValeur = valeur;
  return true;
}

bool TAssociationStringDouble::ValeurSuivante(double& AValeur) {
  QString cle;
  double valeur = 0;
  while (Suivant(cle, valeur)) {
    if (valeur == FValeurPrecedente) continue;
    FValeurPrecedente = valeur;
    AValeur = valeur;
    return true;
  }
  return false;
}

KS_CLASSE_DEFINIE(TAssociationStringDouble)

}  // namespace ks
