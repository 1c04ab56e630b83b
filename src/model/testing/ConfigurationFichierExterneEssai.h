// The product's configuration of external files' kinds, counting what the
// external-files table asks of it: the configurations its instantiator
// makes, and the base names each is initialised with.
// Only tests and benchmarks include this folder.
#pragma once

#include <QStringList>

#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"

namespace ks::test {

class TConfigurationFichierExterneCompteur : public TConfigurationFichierExterneKS {
  KS_CLASSE(TConfigurationFichierExterneCompteur, TConfigurationFichierExterneKS)
 public:
  using TConfigurationFichierExterneKS::TConfigurationFichierExterneKS;
  void Initialiser(const QString& ANomBase) override {
    NomsBase.append(ANomBase);
    TConfigurationFichierExterneKS::Initialiser(ANomBase);
  }
  QStringList NomsBase;
};

class TInstanciateurConfigurationFichierExterneCompteur : public TInstanciateurConfigurationFichierExterneKS {
  KS_CLASSE(TInstanciateurConfigurationFichierExterneCompteur, TInstanciateurConfigurationFichierExterneKS)
 public:
  // The program's folder: ARepertoireProgramme.
  TInstanciateurConfigurationFichierExterneCompteur(TBaseXi* ABase, const QString& ARepertoireProgramme)
      : TInstanciateurConfigurationFichierExterneKS(ABase, ARepertoireProgramme), FProgramme(ARepertoireProgramme) {}
  Ptr<IConfigurationFichierExterne> CreerConfiguration() override {
    ++NombreCreees;
    return Ptr<IConfigurationFichierExterne>(
        Nouveau<TConfigurationFichierExterneCompteur>(dynamic_cast<TBaseXiKS*>(Base()), FProgramme));
  }
  int32_t NombreCreees = 0;

 private:
  QString FProgramme;
};

}  // namespace ks::test
