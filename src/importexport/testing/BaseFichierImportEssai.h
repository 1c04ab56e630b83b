// A planning over a base file with the data server's local services, as an
// import runs there; saved as the server saves it, and read again as the
// server opens it, so that a test sees what an import leaves on disk.
#pragma once

#include <QString>
#include <memory>
#include <set>

#include "core/serialisation/Resultat.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks::essai {

class TBaseFichierImportEssai {
 public:
  // AParametresReels: the slots whose set is the product's.
  explicit TBaseFichierImportEssai(QString AChemin, std::set<TypeParametresKS> AParametresReels = {})
      : Stand(true, VersionProgrammeKSEssai(), std::move(AParametresReels)), FChemin(std::move(AChemin)) {
    auto liste = std::make_unique<TProxiesServicesLocauxServeurKS>(Stand.Base.Base.get(), Stand.NetBase.get());
    FProxies = liste.get();
    Stand.NetBase->SetProxiesLocaux(std::move(liste));
  }
  ~TBaseFichierImportEssai() { FProxies->Vider(); }
  TBaseFichierImportEssai(const TBaseFichierImportEssai&) = delete;
  TBaseFichierImportEssai& operator=(const TBaseFichierImportEssai&) = delete;

  TBaseXiKS& Base() { return *Stand.Base; }
  // A new base under the file.
  void Creer() { Stand.NetBase->CreerBase(FChemin, {}, {}, nullptr); }
  // The file read into the base; the error's text, empty when read.
  QString Ouvrir() { return Relire(FChemin, Stand); }
  // The base saved under the file; the error's text, empty when saved.
  QString Enregistrer() {
    Ptr<IResultat> erreur;
    Stand.NetBase->EnregistrerSous(FChemin, {}, erreur, nullptr, false, 0, 0, 0, nullptr);
    return erreur ? erreur->GetMessage() : QString();
  }
  // AChemin read into ARelu as the server opens it; the error's text, empty when read.
  static QString Relire(const QString& AChemin, TStandNetBaseKS& ARelu) {
    Ptr<IResultat> erreur;
    ARelu.NetBase->LireBaseDepuisFichiers(AChemin, {}, erreur, nullptr, nullptr, nullptr);
    return erreur ? erreur->GetMessage() : QString();
  }

  TStandNetBaseKS Stand;

 private:
  QString FChemin;
  TProxiesServicesLocauxServeurKS* FProxies = nullptr;
};

}  // namespace ks::essai
