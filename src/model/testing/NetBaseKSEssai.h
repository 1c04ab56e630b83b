// A persisted planning base over a real base file, for tests, benchmarks and
// fuzz targets:
//  - TNetBaseKSComplete: the data server's base in which every table whose
//    descriptor is not written yet is stood in for by a test descriptor (the
//    civilities' layout over no in-memory table: an empty table) registered
//    under the table's name, so that the whole registration order is there;
//  - TInstanciateurBaseKSEssai: its base file (".kal") with the product's
//    formatter list;
//  - TStandNetBaseKS: a test planning base (BaseKSTest.h) and such a base
//    over it, with the program's version registered (13.0.0.1).
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/application/InformationApplication.h"
#include "database/fichier/FichierNetBase.h"
#include "database/fichier/FichierReseau.h"
#include "database/testing/NetXiEssai.h"
#include "model/base/NetFormattersKS.h"
#include "model/stockage/NetBaseKS.h"
#include "model/stockage/NetTableKS_Civilite.h"
#include "model/testing/BaseKSTest.h"

namespace ks::essai {

class TNetBaseKSComplete : public TNetBaseClientServeurKS {
  KS_CLASSE(TNetBaseKSComplete, TNetBaseClientServeurKS)
 public:
  using TNetBaseClientServeurKS::TNetBaseClientServeurKS;
  // False: the tables not written yet are skipped, as in the product.
  bool Substituer = true;

  TNetXi* InstancierLigneKS(const TLigneTableKS& ALigne) override {
    if (ALigne.Instancier || !Substituer) return TNetBaseClientServeurKS::InstancierLigneKS(ALigne);
    if (!ALigne.Disparition.Numeros.empty() && !(GetVersionDonnees() < ALigne.Disparition)) return nullptr;
    return CreerNetXi(&FabriqueNetXiKS<TNetCivilite>, TObject::Class(), ALigne.VersionMinimale,
                      QString::fromLatin1(ALigne.NomInscrit));
  }

 protected:
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaire,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlags,
                                          TBaseXi* ABaseXi) override {
    return NouveauDetenu<TNetBaseKSComplete>(ATousDroits, AGestionnaire, AInstanciateur, AFlags, ABaseXi);
  }
};

class TInstanciateurBaseKSEssai : public TCustomInstanciateurBase {
  KS_CLASSE(TInstanciateurBaseKSEssai, TCustomInstanciateurBase)
 public:
  void Instancier(int32_t, std::unique_ptr<TBaseXi>&, Detenu<TNetBase>&) override {}
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override { return nullptr; }
  Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass() override { return Nouveau<TListeNetFormatterClassKS>(); }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase, TGestionnaireInvocateursMultiples*) override {
    return Nouveau<TFichierNetBase>(ANetBase, nullptr, QStringLiteral(".kal"));
  }
  Ptr<ISessionDeTravail> CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire, TNetBase* ANetBase,
                                               IControleBase*) override {
    return Nouveau<TSessionNetXi>(AGestionnaire, static_cast<IInfosNetBase*>(ANetBase));
  }
};

inline TypeVersion VersionProgrammeKSEssai() { return TypeVersion{13, 0, 0, 1}; }

struct TStandNetBaseKS {
  explicit TStandNetBaseKS(bool ASubstituer = true) {
    // The program's version is this stand's while it lives; the one it
    // replaces (another stand's, a fuzz target's) comes back after it.
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(FPrecedente))
      TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Information.get());
    NetBase = NouveauDetenu<TNetBaseKSComplete>(0, &Application, Instanciateur.get(), 0u, Base.Base.get());
    NetBase->Substituer = ASubstituer;
    NetBase->SetVersions(VersionProgrammeKSEssai(), false);
  }
  ~TStandNetBaseKS() {
    NetBase.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    if (FPrecedente)
      TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, FPrecedente.get());
  }
  TStandNetBaseKS(const TStandNetBaseKS&) = delete;
  TStandNetBaseKS& operator=(const TStandNetBaseKS&) = delete;

  test::TBaseKSTest Base;
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, VersionProgrammeKSEssai());
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseKSEssai> Instanciateur = Nouveau<TInstanciateurBaseKSEssai>();
  Detenu<TNetBaseKSComplete> NetBase;

 private:
  Ptr<IInformationApplication> FPrecedente;
};

}  // namespace ks::essai
