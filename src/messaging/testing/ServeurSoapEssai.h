// A SOAP service on loopback for the tests of the outgoing SOAP calls: the
// SOAP layer's request handler (http/soap/TraitementRequeteSoap.h) behind the
// server's listening socket, serving the ports of a registry over HTTP on
// an ephemeral port. Its exchanges run on the main loop: a call made on the
// main thread waits with a waiting object, one made on a job thread is
// waited for by turning the loop (core/testing/PompeBoucleEssai.h).
#pragma once

#include <QString>
#include <memory>

#include "http/server/AiguilleurHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/soap/TraitementRequeteSoap.h"

namespace ks::test {

class TServeurSoapEssai {
 public:
  explicit TServeurSoapEssai(const TRegistreSoap& ARegistre) : FInvocateur(ARegistre) {
    FAiguilleur = NouveauDetenu<TAiguilleurHttp>();
    FAiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Post,
                                        std::make_unique<TTraitementRequeteSoap>(&FInvocateur));
    FServeur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0/ks/"), nullptr, false,
                                                    FAiguilleur.get(), nullptr, nullptr);
    FServeur->SetRacine(QStringLiteral("/ks"));
    FServeur->SetServiceActif(true);
  }
  ~TServeurSoapEssai() {
    FServeur.reset();
    FAiguilleur.reset();
  }
  TServeurSoapEssai(const TServeurSoapEssai&) = delete;
  TServeurSoapEssai& operator=(const TServeurSoapEssai&) = delete;

  uint16_t Port() const { return FServeur->PortEcoute(); }
  QString Url() const { return QStringLiteral("http://127.0.0.1:%1/ks/soap").arg(Port()); }

 private:
  THTTPSoapPascalInvoker FInvocateur;
  Detenu<TAiguilleurHttp> FAiguilleur;
  Detenu<TServeurConnexionHttp> FServeur;
};

}  // namespace ks::test
