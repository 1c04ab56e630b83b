// Fuzz target of what the SMTP client makes of outside bytes: a mail's data
// made ready for the wire (every line ending CR LF, so no bare CR or LF can
// end the data early) and the addresses it accepts (none may carry a second
// command).
#include "core/testing/Fuzz.h"
#include "messaging/ClientSmtp.h"

using namespace ks;

KS_FUZZ(ClientSmtp) {
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const QByteArray normalise = TClientSmtp::NormaliserFinsDeLigne(octets);
  KS_FUZZ_VERIFIER(normalise.endsWith("\r\n"));
  for (qsizetype i = 0; i < normalise.size(); ++i) {
    if (normalise.at(i) == '\r') KS_FUZZ_VERIFIER(i + 1 < normalise.size() && normalise.at(i + 1) == '\n');
    if (normalise.at(i) == '\n') KS_FUZZ_VERIFIER(i > 0 && normalise.at(i - 1) == '\r');
  }
  // Normalised once is normalised for good.
  KS_FUZZ_VERIFIER(TClientSmtp::NormaliserFinsDeLigne(normalise) == normalise);
  const QString adresse = QString::fromUtf8(octets);
  if (TClientSmtp::AdresseAcceptable(adresse))
    KS_FUZZ_VERIFIER(!adresse.contains(QLatin1Char('\r')) && !adresse.contains(QLatin1Char('\n')) &&
                     !adresse.contains(QLatin1Char('>')) && !adresse.contains(QLatin1Char(' ')));
}

KS_FUZZ_GRAINES(ClientSmtp) {
  Graines.append(QByteArrayLiteral("Subject: a\r\n\r\n.b\n.\r\nc\r"));
  Graines.append(QByteArrayLiteral("prof@lycee.essai"));
  Graines.append(QByteArrayLiteral("a@b>\r\nRCPT TO:<c@d"));
}
