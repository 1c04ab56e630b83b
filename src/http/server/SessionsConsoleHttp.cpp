/*
 * Keeps the console's sessions in memory, each a random token mapped to the tick of its last use,
 * and carries the token in a cookie. The login handler checks the credentials, opens a session and
 * sets the cookie; later requests go through Exiger, which renews the session or answers with a
 * refusal. Expired sessions have no timer: they are removed whenever one is opened or checked.
 */
#include "http/server/SessionsConsoleHttp.h"

#include "core/system/Horloge.h"
#include "core/text/ChainesAleatoires.h"
#include "http/server/EchangeConnexionHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE(SessionsConsoleHttp, ConnexionRefusee, "Identifiant ou mot de passe incorrect")

TSessionsConsoleHttp::TSessionsConsoleHttp(const QString& ACheminCookie, uint32_t ADelaiInactiviteMs)
    : FCheminCookie(ACheminCookie.endsWith(u'/') ? ACheminCookie : ACheminCookie + u'/'),
      FDelaiInactiviteMs(ADelaiInactiviteMs) {}

void TSessionsConsoleHttp::OterEchues() {
  const uint32_t maintenant = Horloge().Ticks();
  // The unsigned 32-bit difference stays right when the tick counter wraps: last use 0xFFFFFF00
  // and now 0x00000100 give 512. A session idle for exactly the delay is kept.
  for (auto session = FSessions.begin(); session != FSessions.end();)
    session = uint32_t(maintenant - session.value()) > FDelaiInactiviteMs ? FSessions.erase(session) : ++session;
}

QString TSessionsConsoleHttp::Ouvrir() {
  OterEchues();
  // Runs after the expired ones are gone, so a live session is evicted only when the table is
  // really full, and leaves room for the new one.
  while (FSessions.size() >= cNombreMaxSessions) {
    // The one idle the longest goes.
    const uint32_t maintenant = Horloge().Ticks();
    auto ancienne = FSessions.begin();
    for (auto session = FSessions.begin(); session != FSessions.end(); ++session)
      if (uint32_t(maintenant - session.value()) > uint32_t(maintenant - ancienne.value())) ancienne = session;
    FSessions.erase(ancienne);
  }
  uint8_t octets[16];
  OctetsAleatoires(octets, int32_t(sizeof octets));
  // 16 random bytes become 32 hexadecimal digits, which need no quoting in a cookie.
  const QString jeton = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(octets), sizeof octets).toHex());
  FSessions.insert(jeton, Horloge().Ticks());
  return jeton;
}

bool TSessionsConsoleHttp::EstOuverte(IConnexionHttp* aConnexion) {
  OterEchues();
  const QString jeton =
      ValeurCookie(aConnexion->GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderCookie), QString::fromLatin1(cNomCookie));
  const auto session = FSessions.find(jeton);
  if (jeton.isEmpty() || session == FSessions.end()) return false;
  // Each successful check restarts the idle delay, so a session in use does not expire.
  session.value() = Horloge().Ticks();
  return true;
}

bool TSessionsConsoleHttp::Exiger(IConnexionHttp* aConnexion) {
  if (EstOuverte(aConnexion)) return true;
  // The refusal is already written when this returns false, so the caller must not compose another
  // reply.
  aConnexion->RepondreNonAutorise(QString());
  return false;
}

void TSessionsConsoleHttp::Fermer(const QString& AJeton) { FSessions.remove(AJeton); }

QString TSessionsConsoleHttp::EnteteCookie(const QString& AJeton) const {
  return QString::fromLatin1(cNomCookie) + u'=' + AJeton + QLatin1String("; Path=") + FCheminCookie +
         QLatin1String("; HttpOnly; SameSite=Strict");
}

QString TSessionsConsoleHttp::ValeurCookie(const QString& AEntete, const QString& ANom) {
  for (const QString& paire : AEntete.split(u';')) {
    const qsizetype egal = paire.indexOf(u'=');
    // Only the first equals sign splits, so "a=1; b=x=y" gives "x=y" for b; a pair without a name
    // is skipped.
    if (egal > 0 && paire.left(egal).trimmed() == ANom) return paire.mid(egal + 1).trimmed();
  }
  return {};
}

bool TTraitementRequeteConnexionConsole::VerifierPost(IConnexionHttp* aConnexion) {
  // A password travels in the body.
  aConnexion->GetSuivi().ContenuSensible = true;
  return TTraitementRequeteHttp::VerifierPost(aConnexion);
}

void TTraitementRequeteConnexionConsole::ComposerReponse(IConnexionHttp* aConnexion) {
  aConnexion->GetSuivi().ContenuSensible = true;
  aConnexion->InterdireCacheStrictement();
  const QString login = aConnexion->GetParametre(QStringLiteral("login"));
  const QString motDePasse = aConnexion->GetParametre(QStringLiteral("motdepasse"));
  // The order matters: both pointers are tested before use, and an empty login is refused without
  // asking FVerification. Every case gives the same message.
  if (!FSessions || !FVerification || login.isEmpty() || !FVerification->LoginAdministrateur(login, motDePasse)) {
    aConnexion->GetSuivi().Erreur = SessionsConsoleHttp_RS_ConnexionRefusee();
    aConnexion->RepondreNonAutorise(QString());
    return;
  }
  aConnexion->SetCookie(FSessions->EnteteCookie(FSessions->Ouvrir()));
  aConnexion->SetContentType(QStringLiteral("text/plain"));
  aConnexion->SetContenuReponse(QStringLiteral("1"));
}

KS_CLASSE_DEFINIE(TTraitementRequeteConnexionConsole)

}  // namespace ks
