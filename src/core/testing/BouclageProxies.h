// A remote call inside one process, for the tests of what calls or serves a
// service through proxies: a calling proxy marshals the call into bytes, a
// loopback invoker hands them to a proxy list, whose owning proxy runs the
// implementation and sends the answer bytes back the same way. Exceptions of
// the owning side reach the caller as they are (no transport in between).
//
// Also: a proxy that hands the bytes of every call to a function (the tests
// of parties and orders, which look at the bytes themselves).
//
// Threads: the test's.
#pragma once

#include <QByteArray>
#include <functional>
#include <utility>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks::test {

// Carries each call into a proxy list of this process.
class TInvocateurBouclage : public TObjetInterfacable, public virtual IInvocateurService {
  KS_CLASSE(TInvocateurBouclage, TObjetInterfacable)
  KS_INTERFACES(IInvocateurService)
 public:
  explicit TInvocateurBouclage(TListeProxiesServicesInvocables* AListe) : TObjetInterfacable(true), Liste(AListe) {}

  TListeProxiesServicesInvocables* Liste;  // not owned
  // The serialisation context given to both sides' formatters.
  Ptr<IInterface> Contexte;
  uint32_t Type = TousTypesDeClient;
  // The last call as it travelled, and how many calls went.
  TGUID DernierService;
  int32_t DerniereMethode = -1;
  TByteDynArray DerniersParametres, DerniereReponse;
  QByteArray DernieresAnnexes;
  int32_t DernieresAutorisations = 0;
  bool DernierAsynchrone = false;
  int32_t Appels = 0;

  void Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AParametres,
                int32_t AAutorisationsSpeciales, bool AAsynchrone, TByteDynArray& AReponse) override {
    ++Appels;
    DernierService = AGuidService;
    DerniereMethode = AIndiceMethode;
    // Swapped, not moved: the caller keeps a buffer to reuse.
    DerniersParametres.swap(AParametres);
    AParametres.clear();
    DernieresAutorisations = AAutorisationsSpeciales | FSupplementaires;
    DernierAsynchrone = AAsynchrone;
    DernieresAnnexes.clear();
    if (FAnnexes) FAnnexes->GetDonneesAnnexes(DernieresAnnexes);
    const TByteDynArray annexes(DernieresAnnexes.begin(), DernieresAnnexes.end());
    // The answer made in the caller's buffer (reused from call to call).
    Liste->InvoquerViaProxy(AGuidService, AIndiceMethode, AReponse, annexes, DerniersParametres, Contexte.get());
    DerniereReponse = AReponse;
    if (AAsynchrone) AReponse.clear();
  }
  uint32_t TypeDeClient() override { return Type; }
  bool EstInvocateurNotifications() override { return false; }
  int32_t GetAutorisationsSpecialesSupplementaires() override { return FSupplementaires; }
  void SetAutorisationsSpecialesSupplementaires(int32_t A) override { FSupplementaires = A; }
  void GetContexteSerialisation(Ptr<IInterface>& AContexte) override { AContexte = Contexte; }
  Ptr<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override { return FAnnexes; }
  void SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) override { FAnnexes = AGestion; }

 private:
  int32_t FSupplementaires = 0;
  Ptr<IGestionDonneesAnnexes> FAnnexes;
};

// The description of the interface I built from its generated declaration
// (the interface's code must be registered).
template <class I>
Ptr<IInfoServiceInvocable> DescriptionDe() {
  const TCodeInterface* code = TrouverCodeInterface(I::IID);
  if (!code) throw Exception(QStringLiteral("no generated code for %1").arg(QLatin1String(I::NomInterface)));
  return Nouveau<TInfoServiceInvocableAuto>(code->Declaration);
}

// Registers AImplementation in AListe behind an owning generic proxy of I; the proxy.
template <class I>
Ptr<TProxyGeneriqueServiceInvocable> RecenserEssai(TListeProxiesServicesInvocables& AListe, IInterface* AImplementation,
                                                   uint32_t ATypesDeClient = TousTypesDeClient) {
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(DescriptionDe<I>(), false, ATypesDeClient);
  proxy->SetImplementation(AImplementation);
  AListe.AjouterProxy(proxy.get());
  return proxy;
}

// A calling-side proxy of I whose calls go through AInvocateur.
template <class I>
Ptr<TProxyGeneriqueServiceInvocable> ProxyAppelant(IInvocateurService* AInvocateur, bool AAsynchrone = false) {
  Ptr<TProxyGeneriqueServiceInvocable> proxy = Nouveau<TProxyGeneriqueServiceInvocable>(DescriptionDe<I>(), AAsynchrone);
  proxy->SetInvocateur(AInvocateur);
  return proxy;
}

// A proxy that hands every call's method number and parameter bytes to
// Recevoir, which gives the answer bytes.
class TProxyEssaiOctets : public TProxyServiceInvocable {
  KS_CLASSE(TProxyEssaiOctets, TProxyServiceInvocable)
 public:
  using TRecevoir = std::function<void(int32_t, const TByteDynArray&, TByteDynArray&)>;
  TProxyEssaiOctets(const TGUID& AGuidService, TRecevoir ARecevoir)
      : TProxyServiceInvocable(true), Recevoir(std::move(ARecevoir)) {
    FGuidService = AGuidService;
  }
  TRecevoir Recevoir;
  void Invoquer(int32_t AIndiceMethode, IInterface*, const TByteDynArray& AParametres, TByteDynArray& AReponse) override {
    AReponse.clear();
    Recevoir(AIndiceMethode, AParametres, AReponse);
  }
};

}  // namespace ks::test
