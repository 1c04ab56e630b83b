// Fuzz target of the mail writer fed outside texts (subject, names,
// addresses, HTML, a file name): a mail is written, or refused with its own
// message; a written mail is ASCII, its lines end CR LF and stay within 998
// characters, its header lines cannot be told apart from the ones it means
// (no value starts a header of its own), and its addresses can stand in a
// command.
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "messaging/ClientSmtp.h"
#include "messaging/ObjetMime.h"

#include <QBuffer>

using namespace ks;

KS_FUZZ(CourrierHtml) {
  const QStringList parties = QString::fromUtf8(fuzz::Octets(Donnees, Taille)).split(QChar(1));
  auto partie = [&](int AIndice) { return AIndice < parties.size() ? parties.at(AIndice) : QString(); };
  TypeParametresSmtp p;
  p.NomExpediteur = partie(2);
  p.AdresseExpediteur = QStringLiteral("secretariat@lycee.essai");
  TCourrierHtml courrier(QStringLiteral("S"));
  courrier.SetTitre(partie(0));
  courrier.AjouterDestinataire(TCourrierHtml::FormerAdresseEMail(partie(1), partie(2), partie(3)),
                               TCourrierHtml::TypeDestinataire::Direct);
  courrier.AjouterDestinataire(partie(4), TCourrierHtml::TypeDestinataire::EnCopie);
  courrier.SetContenuHtml(partie(5));
  QByteArray octets = partie(6).toUtf8();
  QBuffer piece(&octets);
  piece.open(QIODevice::ReadOnly);
  if (!partie(7).isEmpty()) courrier.AjouterPieceJointe(&piece, partie(7));
  QString texte;
  try {
    texte = courrier.EntetesEtContenu(p);
  } catch (const Exception&) {
    return;
  }
  const QStringList lignes = texte.split(QStringLiteral("\r\n"));
  bool entetes = true;
  for (const QString& ligne : lignes) {
    KS_FUZZ_VERIFIER(!ligne.contains(QLatin1Char('\r')) && !ligne.contains(QLatin1Char('\n')));
    for (const QChar c : ligne) KS_FUZZ_VERIFIER(c.unicode() < 128);
    if (entetes) {
      KS_FUZZ_VERIFIER(ligne.size() <= 998);
      if (ligne.isEmpty()) {
        entetes = false;
        continue;
      }
      // A header line is a known header or the continuation of one.
      static const QStringList noms = {"MIME-Version:", "Content-Type:", "Content-Transfer-Encoding:", "From:",
                                       "TO:", "CC:", "Subject:", "Date:", "X-Mailer:", "Message-ID:"};
      bool connue = ligne.startsWith(QLatin1Char(' ')) || ligne.startsWith(QLatin1Char('\t'));
      for (const QString& nom : noms) connue = connue || ligne.startsWith(nom);
      KS_FUZZ_VERIFIER(connue);
    }
  }
  for (const QString& adresse : courrier.AdressesDestinataires()) KS_FUZZ_VERIFIER(TClientSmtp::AdresseAcceptable(adresse));
  for (const QString& ligne : TObjetMime::EcrireLigneEntete(QStringLiteral("Subject: ") + partie(0)).split("\r\n"))
    KS_FUZZ_VERIFIER(ligne.size() <= 998);
  return;
}

KS_FUZZ_GRAINES(CourrierHtml) {
  const QByteArray s(1, '\x01');
  Graines.append(QByteArray("R\xc3\xa9union d'\xc3\xa9t\xc3\xa9") + s + "Zo\xc3\xa9" + s + "Dupont \"X\"" + s +
                 "z@e.essai;y@e.essai" + s + "\"B\" <b@e.essai>" + s + "<p>\xc3\xa9</p>" + s + "abc" + s +
                 "rapport final.PDF");
  Graines.append(QByteArray("Objet\r\nBcc: x@y") + s + s + s + "a@b" + s + "<a@b");
}
