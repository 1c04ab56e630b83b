// The logins of the administration console: POST "connexion" checks a login
// and password (IVerificationLoginConsole: the users base, the administrator
// right of this data server) and answers a session, a random 128-bit value
// of the system's generator in a cookie that scripts cannot read
// ("HttpOnly") and that no other site's page sends ("SameSite=Strict"). A
// session lapses after an idle time (a setting); the console's handlers that
// act (SOAP posts, the upload, the journal page) answer 401 without one.
//
// At most cNombreMaxSessions are open: a new one past it closes the one idle
// the longest. Idle times are read on the clock's tick counter (Horloge()),
// lapsed sessions dropped whenever a session is asked for.
//
// Threads: the main thread.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "http/server/AiguilleurHttp.h"

namespace ks {

struct IConnexionHttp;

KS_CHAINE_RESSOURCE_EXTERNE(SessionsConsoleHttp, ConnexionRefusee)

// Whether a login and password open the console.
struct IVerificationLoginConsole {
  virtual ~IVerificationLoginConsole() = default;
  // True when ALogin is a user of the users base whose password is
  // AMotDePasse and who holds the administrator right of this data server.
  virtual bool LoginAdministrateur(const QString& ALogin, const QString& AMotDePasse) = 0;
};

class TSessionsConsoleHttp {
 public:
  static constexpr uint32_t cDelaiInactiviteDefautMs = 20 * 60 * 1000;
  static constexpr int32_t cNombreMaxSessions = 64;
  static constexpr char cNomCookie[] = "KSSessionConsole";

  // ACheminCookie: the console's base path (the cookie's Path, with a final
  // "/"); ADelaiInactiviteMs: a session's idle time before it lapses.
  explicit TSessionsConsoleHttp(const QString& ACheminCookie,
                                uint32_t ADelaiInactiviteMs = cDelaiInactiviteDefautMs);

  // A new session; its value.
  QString Ouvrir();
  // The request carries the cookie of an open session (its idle time then
  // starts again).
  bool EstOuverte(IConnexionHttp* aConnexion);
  // EstOuverte, else answers 401 (the handlers' check).
  bool Exiger(IConnexionHttp* aConnexion);
  void Fermer(const QString& AJeton);
  // The Set-Cookie value of the session AJeton.
  QString EnteteCookie(const QString& AJeton) const;
  int32_t Nombre() const { return int32_t(FSessions.size()); }
  uint32_t DelaiInactiviteMs() const { return FDelaiInactiviteMs; }
  // For the sessions open too (their idle time so far counts).
  void SetDelaiInactiviteMs(uint32_t ADelaiMs) { FDelaiInactiviteMs = ADelaiMs; }

  // The value of the cookie ANom in a Cookie header; empty when absent.
  static QString ValeurCookie(const QString& AEntete, const QString& ANom);

 private:
  void OterEchues();

  QString FCheminCookie;
  uint32_t FDelaiInactiviteMs;
  QHash<QString, uint32_t> FSessions;  // value to the tick of its last use
};

// POST "connexion": parameters "login" and "motdepasse". Opened: "1" and the
// session's cookie; refused: 401 with its page. Body and response are never
// traced.
class TTraitementRequeteConnexionConsole : public TTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteConnexionConsole, TTraitementRequeteHttp)
 public:
  // Neither is owned.
  TTraitementRequeteConnexionConsole(TSessionsConsoleHttp* ASessions, IVerificationLoginConsole* AVerification)
      : FSessions(ASessions), FVerification(AVerification) {}

  bool VerifierPost(IConnexionHttp* aConnexion) override;
  void ComposerReponse(IConnexionHttp* aConnexion) override;

 private:
  TSessionsConsoleHttp* FSessions;
  IVerificationLoginConsole* FVerification;
};

}  // namespace ks
