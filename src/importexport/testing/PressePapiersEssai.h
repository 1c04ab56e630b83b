// A clipboard in memory for the tests of the clipboard ends: it keeps its
// text and counts the writes; TPressePapiersEnregistreEssai registers one in
// the extension dictionary for its own life.
// Only tests and fuzz targets include this folder.
#pragma once

#include <QString>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ObjetInterfacable.h"
#include "importexport/engine/PressePapiers.h"

namespace ks::essai {

class TPressePapiersEssai : public TObjetInterfacable, public virtual IPressePapiers {
  KS_CLASSE(TPressePapiersEssai, TObjetInterfacable)
  KS_INTERFACES(IPressePapiers)
 public:
  TPressePapiersEssai() : TObjetInterfacable(true) {}
  QString GetTexte() override { return Texte; }
  void SetTexte(const QString& ATexte) override {
    Texte = ATexte;
    ++Ecritures;
  }
  QString Texte;
  int Ecritures = 0;
};

class TPressePapiersEnregistreEssai {
 public:
  TPressePapiersEnregistreEssai() {
    TSingletonDictionnaireExtensions::AjouterExtension<IPressePapiers>(IPressePapiers::IID, PressePapiers.get());
  }
  ~TPressePapiersEnregistreEssai() { TSingletonDictionnaireExtensions::SupprimerExtension(IPressePapiers::IID); }
  TPressePapiersEnregistreEssai(const TPressePapiersEnregistreEssai&) = delete;
  TPressePapiersEnregistreEssai& operator=(const TPressePapiersEnregistreEssai&) = delete;

  Ptr<TPressePapiersEssai> PressePapiers = Nouveau<TPressePapiersEssai>();
};

}  // namespace ks::essai
