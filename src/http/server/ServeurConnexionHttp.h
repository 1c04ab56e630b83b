// The connection server: the HTTP server the program instantiates. In the
// main thread it checks each request's headers (the keep-alive policy and
// the default response settings, the redirection of the bare base path, the
// refusal of a POST before its body is read), routes the complete request
// through its router to a handler, finalises the response (text or stream,
// compression, body or length only) and tells its journal manager of each
// step (EvenementsHttp.h): the headers received, the body of a POST
// received, the response ready.
//
// Collaborators (not owned): the router, the compressor manager and the
// journal manager (may be nil); set, with the base path and the keep-alive
// policy, before the listener takes requests. Threads: as TServeurHttp.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "http/server/PlagesAdressesIp.h"
#include "http/server/ServeurHttp.h"

namespace ks {

class TAiguilleurHttp;
class TEchangeConnexionHttp;
class TGestionnaireCompresseursHttp;
class TGestionnaireJournauxHttp;

KS_CHAINE_RESSOURCE_EXTERNE(ServeurConnexionHttp, AiguilleurNonAssigne)
KS_CHAINE_RESSOURCE_EXTERNE(ServeurConnexionHttp, ContentLengthTropGrand)
KS_CHAINE_RESSOURCE_EXTERNE(ServeurConnexionHttp, EchecVerifierPost)

class TServeurConnexionHttp : public TServeurHttp {
  KS_CLASSE_DECLAREE(TServeurConnexionHttp, TServeurHttp)
 public:
  // The keep-alive policies.
  static constexpr uint8_t cPolitiqueSuivreClient = 0;
  static constexpr uint8_t cPolitiqueToujoursGarder = 1;
  static constexpr uint8_t cPolitiqueToujoursFermer = 2;

  TServeurConnexionHttp(const QString& aUrl, TCustomTraceur* aTraceur, bool aActiver, TAiguilleurHttp* aAiguilleur,
                        TGestionnaireCompresseursHttp* aGestionnaireCompresseurs,
                        TGestionnaireJournauxHttp* aGestionnaireJournaux);

  // A TEchangeConnexionHttp with the base path and the header Server.
  Detenu<TEchangeServeurHttp> CreerEchange() override;

  // The base path of the application's URLs ("/ks/administration/serveur").
  const QString& Racine() const { return FRacine; }
  void SetRacine(const QString& AValeur) { FRacine = AValeur; }
  // 0 follow the client, 1 always "keep-alive", 2 always close.
  uint8_t PolitiqueConnexion() const { return FPolitiqueConnexion; }
  void SetPolitiqueConnexion(uint8_t AValeur) { FPolitiqueConnexion = AValeur; }
  // The MIME types whose responses may be compressed.
  const QStringList& TypesMIMECompressibles() const { return FTypesMIMECompressibles; }
  // The trusted proxies are those of the settings (ProxiesConfiance).
  void SetReglages(const TReglagesServeurHttp& AReglages) override;

  // The response's bytes from its stream (else its text, as UTF-8): compressed
  // when the type may be and the client accepts it (a shared body's stream,
  // TFluxCorpsPartage, by its compressed form kept with it); with body, or
  // only its length (HEAD); 406 when no coding the client accepts can be given; no
  // Content-Type when the body is empty.
  void FinaliserReponse(TEchangeConnexionHttp* AEchange, bool AAvecCorps);

 protected:
  void VerifierEntetes(TEchangeServeurHttp* AEchange) override;
  void TraiterRequete(TEchangeServeurHttp* AEchange) override;
  // The failure is told through SurException only.
  void TraiterExceptionEcoute(std::exception_ptr) override {}

 private:
  void PreparerReponseParDefaut(TEchangeConnexionHttp* AEchange);

  TAiguilleurHttp* FAiguilleur;
  TGestionnaireCompresseursHttp* FGestionnaireCompresseurs;
  TGestionnaireJournauxHttp* FGestionnaireJournaux;
  uint8_t FPolitiqueConnexion = cPolitiqueSuivreClient;
  QStringList FTypesMIMECompressibles;
  QString FRacine;
  TPlagesAdressesIp FProxiesConfiance;
};

}  // namespace ks
