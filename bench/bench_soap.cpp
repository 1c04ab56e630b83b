// SOAP calls through the connection server against the same server answering
// the same response bytes without SOAP.
//
// One client thread keeps 8 keep-alive connections to 127.0.0.1; one
// iteration makes 25 POSTs on each (200 calls, every connection with a call
// in flight), reading each response whole and checking its length. "calls/s"
// is calls answered per second (real time: several threads).
//
// BM_SoapEtat: the SOAP request handler (TTraitementRequeteSoap) as the
// router's default for POST, SOAPAction given (the SOAP 1.1 set): the
// envelope read, the test service made and called through the generated
// dispatcher, its answer (a record of ten fields, as a multi-reference
// value) written. BM_SoapEtats200: the same, the answer 200 such records.
// BM_FixeEtat and BM_FixeEtats200, the floor: the same server, router and
// client, a fixed-body handler answering those same response bytes (taken
// from the SOAP layer once, untimed): HTTP without SOAP. The goal is the
// small call at 60% of its floor or better.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "ClientHttpBanc.h"
#include "RapporteurMedianes.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/system/Stream.h"
#include "http/Http.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/soap/TraitementRequeteSoap.h"
#include "http/testing/ServiceEssaiSoap.h"
#include "http/testing/TraitementsEssai.h"

namespace ks::bench_soap {

constexpr int cConnexions = 8;
constexpr int cRequetesParConnexion = 25;
constexpr char cChemin[] = "/ks/administration/serveur/EssaiSoap";

QByteArray EnveloppeBanc(const char* AOperation, const QByteArray& AContenu) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<soap-env:Envelope "
                    "xmlns:soap-env=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap-env:Body><ns0:") +
         AOperation + " xmlns:ns0=\"urn:KSSvcEssai-PortEssaiSoap\">" + AContenu + "</ns0:" + AOperation +
         "></soap-env:Body></soap-env:Envelope>";
}

QByteArray RequeteBanc(const char* AOperation, const QByteArray& AContenu) {
  const QByteArray corps = EnveloppeBanc(AOperation, AContenu);
  return QByteArray("POST ") + cChemin + " HTTP/1.1\r\nHost: banc\r\nContent-Type: text/xml; charset=utf-8\r\n" +
         "SOAPAction: \"urn:KSSvcEssai-PortEssaiSoap#" + AOperation + "\"\r\nContent-Length: " +
         QByteArray::number(corps.size()) + "\r\n\r\n" + corps;
}

// The registry of the test services, the invoker and what each measured call
// sends and gets back.
struct TSoapBanc {
  TRegistreSoap Registre{QString::fromLatin1(test::cEspaceTypesSoapEssai)};
  THTTPSoapPascalInvoker Invocateur{Registre};

  TSoapBanc() { test::EnregistrerServicesSoapEssai(Registre, nullptr); }

  // The answer the SOAP layer gives ACorps under the SOAP 1.1 set.
  QByteArray Reponse(const char* AOperation, const QByteArray& ACorps) {
    Invocateur.SetConverterOptions(cOptionsSoap11);
    TMemoryStream requete(std::vector<uint8_t>(ACorps.begin(), ACorps.end()));
    TMemoryStream reponse;
    TypeBindingSoap binding = TypeBindingSoap::btSOAP;
    Invocateur.DispatchSOAP(QStringLiteral("/soap"),
                            QByteArray("urn:KSSvcEssai-PortEssaiSoap#") + AOperation, requete, reponse, binding);
    return QByteArray(reinterpret_cast<const char*>(reponse.Memory()), qsizetype(reponse.Size()));
  }
};

TSoapBanc& SoapBanc() {
  static TSoapBanc banc;
  return banc;
}

void MesurerBanc(benchmark::State& AEtat, bool ASoap, const char* AOperation, const QByteArray& AContenu) {
  TSoapBanc& soap = SoapBanc();
  const QByteArray reponse = soap.Reponse(AOperation, EnveloppeBanc(AOperation, AContenu));
  if (!reponse.contains("Response")) return AEtat.SkipWithError("réponse SOAP");
  Detenu<TAiguilleurHttp> aiguilleur = NouveauDetenu<TAiguilleurHttp>();
  if (ASoap)
    aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Post,
                                       std::make_unique<TTraitementRequeteSoap>(&soap.Invocateur));
  else
    aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Post,
                                       std::make_unique<test::TTraitementFixeEssai>(reponse, QStringLiteral("text/xml")));
  Detenu<TServeurConnexionHttp> serveur = NouveauDetenu<TServeurConnexionHttp>(
      QStringLiteral("http://127.0.0.1:0/ks/administration/serveur/"), nullptr, false, aiguilleur.get(), nullptr, nullptr);
  serveur->SetRacine(QStringLiteral("/ks/administration/serveur"));
  serveur->SetServiceActif(true);
  if (!serveur->PortEcoute()) return AEtat.SkipWithError("écoute");
  banc::TClientHttpBanc client(serveur->PortEcoute(), cConnexions, cRequetesParConnexion, RequeteBanc(AOperation, AContenu),
                               reponse.size());
  if (!client.Connecte()) return AEtat.SkipWithError("connexions");
  // Connections warmed up, untimed.
  if (!banc::TourBanc(client)) return AEtat.SkipWithError("échange");
  for (auto _ : AEtat)
    if (!banc::TourBanc(client)) return AEtat.SkipWithError("échange");
  AEtat.counters["calls/s"] = benchmark::Counter(double(AEtat.iterations()) * cConnexions * cRequetesParConnexion,
                                                 benchmark::Counter::kIsRate);
  AEtat.counters["octets"] = double(reponse.size());
}

void BM_SoapEtat(benchmark::State& AEtat) { MesurerBanc(AEtat, true, "Etat", {}); }
void BM_FixeEtat(benchmark::State& AEtat) { MesurerBanc(AEtat, false, "Etat", {}); }
void BM_SoapEtats200(benchmark::State& AEtat) { MesurerBanc(AEtat, true, "Etats", "<ANombre>200</ANombre>"); }
void BM_FixeEtats200(benchmark::State& AEtat) { MesurerBanc(AEtat, false, "Etats", "<ANombre>200</ANombre>"); }
BENCHMARK(BM_SoapEtat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FixeEtat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoapEtats200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FixeEtats200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace ks::bench_soap

int main(int argc, char** argv) {
  // The main loop on the program's dispatcher, as KsServeur's (app/main.cpp).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication application(argc, argv);
  ks::InitialiserHttp();
  benchmark::Initialize(&argc, argv);
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const double appels = double(ks::bench_soap::cConnexions * ks::bench_soap::cRequetesParConnexion);
  std::printf("\nMedians of the runs, real time; calls/s of %d POSTs on %d keep-alive connections\n", int(appels),
              ks::bench_soap::cConnexions);
  const auto ligne = [&](const char* AQuoi, const char* ASoap, const char* AFixe, const char* AObjectif) {
    const auto soap = rapporteur.MedianeReelle(ASoap);
    const auto fixe = rapporteur.MedianeReelle(AFixe);
    if (!soap || !fixe) return;
    std::printf("%-30s SOAP %8.0f calls/s, floor %8.0f: %.0f%%%s\n", AQuoi, appels / (*soap / 1000.0),
                appels / (*fixe / 1000.0), 100.0 * *fixe / *soap, AObjectif);
  };
  ligne("a record of ten fields", "BM_SoapEtat", "BM_FixeEtat", " (goal: at least 60%)");
  ligne("200 records", "BM_SoapEtats200", "BM_FixeEtats200", "");
  benchmark::Shutdown();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserHttp();
  return 0;
}
