// A dictionary from names to reals: the association map of
// core/containers/AssociationMaps.h with real values, and a walk over its
// distinct values.
//
// Keys are ordered by their UTF-16 code units, case-sensitive, and found by
// bisection; an absent key answers the null value given at creation.
// Ownership and threads: as the other association maps (a counted object
// that is not self-freeing, made with NouveauDetenu; the thread that made it).
#pragma once

#include <QString>

#include "core/containers/AssociationMaps.h"

namespace ks {

using TAssociationStringDouble_BASE = TAssociation_BASE<QString, double>;

class TAssociationStringDouble : public TAssociationStringDouble_BASE {
  KS_CLASSE_DECLAREE(TAssociationStringDouble, TAssociationStringDouble_BASE)
 public:
  explicit TAssociationStringDouble(double AValeurNulle, bool APossedeValeurs = false)
      : TAssociationStringDouble_BASE(AValeurNulle, APossedeValeurs) {}

  using TAssociationStringDouble_BASE::Existe;
  using TAssociationStringDouble_BASE::GetValeur;
  using TAssociationStringDouble_BASE::NbCles;
  using TAssociationStringDouble_BASE::SetValeur;
  using TAssociationStringDouble_BASE::Vider;

  // The distinct values in key order: the first key's value, then each
  // next value that differs from the one before it. False after the last
  // (or for an empty map), AValeur then left as it was.
  bool PremiereValeur(double& AValeur);
  bool ValeurSuivante(double& AValeur);

 private:
  double FValeurPrecedente = 0;
};

}  // namespace ks
