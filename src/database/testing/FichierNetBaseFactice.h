// TFichierNetBaseFactice: a base file object that does nothing, the common
// ground of the test doubles of IFichierNetBase (each overrides what its
// tests look at). Closed, no file on disk, every write accepted and dropped.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QStringList>
#include <vector>

#include "database/commandes/CommandesModifications.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/formats/InterfacesFichierNetBase.h"

namespace ks::essai {

class TFichierNetBaseFactice : public TObjetInterfacable, public virtual IFichierNetBase {
  KS_CLASSE(TFichierNetBaseFactice, TObjetInterfacable)
  KS_INTERFACES(IFichierNetBase)
 public:
  TFichierNetBaseFactice() : TObjetInterfacable(true) {}

  // The commands-written flag and the commands appended (their bytes, in order).
  bool Ecrites = false;
  std::vector<TypeCommandeSerialisee>* CommandesAjoutees = nullptr;  // not owned; nil: dropped

  void SetExtension(const QString& AExtension) override { FExtension = AExtension; }
  QString GetExtension() override { return FExtension; }
  QString GetNomFichier() override { return FNom; }
  void SetNomFichier(const QString& ANom, bool) override {
    if (!ANom.isEmpty()) FNom = ANom;
  }
  bool EstOuvert() override { return false; }
  bool Existe() override { return false; }
  bool Supprimer() override { return true; }
  IBinaryFormatter* GetFichierOuvert() override { return nullptr; }
  void SetFichierOuvert(const Ptr<TFichierReseau>&) override {}
  TNetBase* GetNetBase() override { return nullptr; }
  void RemplacerParFichierVide(const QString&, Ptr<IResultat>&) override {}
  void Copier(const QString&, bool, Ptr<IResultat>&) override {}
  void EcrireDansFormateur(IBinaryFormatter*) override {}
  bool AjouterAZip(TCompresseurZip*) override { return false; }
  void Creer(TypeModeOuvertureFichier, Ptr<IResultat>&) override {}
  void Ouvrir(TypeModeOuvertureFichier, bool, Ptr<IResultat>&) override {}
  void Fermer() override {}
  void ForcerEcriture() override { Ecrites = false; }
  int64_t Taille() override { return 0; }
  int32_t ValeurClasseEcriture() override { return 0; }
  void Reouvrir(bool) override {}
  void DeclarerNetDonnee(TCustomNetDonnee*) override {}
  bool CommandesEcrites() override { return Ecrites; }
  void EcrireCommandes(const std::vector<TypeCommandeSerialisee>& ACommandes, Ptr<IResultat>&) override;
  void SetValeurFichier(uint32_t) override {}
  void Lire(QStringList*, IProgression*, Ptr<IResultat>&) override {}
  void Ecrire(IBinaryFormatter*, IProgression*, Ptr<IResultat>&) override {}
  void LireParametresBase(IBinaryFormatter*, Ptr<IResultat>&) override {}
  void EcrireParametresBase(IBinaryFormatter*, Ptr<IResultat>&) override {}
  INetBaseFichier* GetNetBaseFichier() override { return nullptr; }

 protected:
  QString FNom;
  QString FExtension = QStringLiteral(".kal");
};

inline void TFichierNetBaseFactice::EcrireCommandes(const std::vector<TypeCommandeSerialisee>& ACommandes,
                                                    Ptr<IResultat>&) {
  if (CommandesAjoutees) CommandesAjoutees->insert(CommandesAjoutees->end(), ACommandes.begin(), ACommandes.end());
  Ecrites = true;
}

}  // namespace ks::essai
