/*
 * Registers one query object per base among its companions and finds it again by class.
 */
#include "model/caches/RequetesGestionLiensEleves.h"

#include <memory>

#include "database/base/BaseXi.h"

namespace ks {

TRequetesGestionLiensEleves* TRequetesGestionLiensEleves::Creer(TBaseXi& ABase, TCacheLiens* ACacheLiens) {
  // An existing object is returned unchanged, and ACacheLiens is then ignored.
  if (TRequetesGestionLiensEleves* existant = De(&ABase)) return existant;
  std::unique_ptr<TRequetesGestionLiensEleves> requetes(new TRequetesGestionLiensEleves(ABase, ACacheLiens));
  // The unique_ptr keeps ownership until the base has taken the object.
  ABase.AjouterCompagnon(TRequetesGestionLiensEleves::Class(), requetes.get(), true);
  return requetes.release();
}

TRequetesGestionLiensEleves* TRequetesGestionLiensEleves::De(const TBaseXi* ABase) {
  return ABase ? static_cast<TRequetesGestionLiensEleves*>(ABase->GetCompagnon(TRequetesGestionLiensEleves::Class()))
               : nullptr;
}

}  // namespace ks
