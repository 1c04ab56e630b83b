// Fuzz target of the Cookie header the console's sessions read: the input is
// the header's text. A value read holds no ";" and no outer blank, and no
// header but one carrying an open session's value opens the console.
#include "core/testing/Fuzz.h"
#include "http/server/SessionsConsoleHttp.h"
#include "http/testing/EchangeEssai.h"

KS_FUZZ(SessionsConsoleHttp) {
  using namespace ks;
  const QByteArray entete = fuzz::Octets(Donnees, Taille);
  const QString valeur = TSessionsConsoleHttp::ValeurCookie(QString::fromUtf8(entete), QStringLiteral("KSSessionConsole"));
  KS_FUZZ_VERIFIER(!valeur.contains(u';'));
  KS_FUZZ_VERIFIER(valeur == valeur.trimmed());

  static TSessionsConsoleHttp sessions(QStringLiteral("/console"));
  static const QString ouverte = sessions.Ouvrir();
  auto echange = test::EchangeEssai("GET", QStringLiteral("/console/log.html"), {}, {{"Cookie", entete}});
  if (sessions.EstOuverte(echange.get())) KS_FUZZ_VERIFIER(entete.contains(ouverte.toLatin1()));
}

KS_FUZZ_GRAINES(SessionsConsoleHttp) {
  Graines.append("KSSessionConsole=00112233445566778899aabbccddeeff");
  Graines.append("a=b; KSSessionConsole=x; c=d");
  Graines.append(" KSSessionConsole = ; ;=;");
}
