// Fuzz target of what a request brings that the server reads itself: the
// codings of Accept-Encoding, a date of a header, a form body and a multipart
// body (through the exchange's parameters), a query string, a path. The input
// is split at its first two zero bytes: a name (and boundary), a header text,
// a body.
#include <cmath>

#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "http/server/CodageUrl.h"
#include "http/server/UtilitaireConnexionHttp.h"
#include "http/testing/EchangeEssai.h"

KS_FUZZ(UtilitaireConnexionHttp) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const qsizetype premier = octets.indexOf('\0');
  const qsizetype second = premier < 0 ? -1 : octets.indexOf('\0', premier + 1);
  const QByteArray nom = octets.left(premier < 0 ? octets.size() : premier);
  const QByteArray entete = premier < 0 ? QByteArray() : octets.mid(premier + 1, second < 0 ? -1 : second - premier - 1);
  const QByteArray corps = second < 0 ? QByteArray() : octets.mid(second + 1);
  const QString texte = QString::fromLatin1(entete);

  // Codings: by weight, the same list read twice, identity there unless the client named it or "*".
  const TListeFormatsCompressionHttp formats = TUtilitaireConnexionHttp::GetFormatsCompressionAcceptes(texte);
  KS_FUZZ_VERIFIER(formats.Count() >= 1);
  for (int i = 1; i < formats.Count(); ++i) KS_FUZZ_VERIFIER(!(formats[i - 1].Poids() < formats[i].Poids()));
  KS_FUZZ_VERIFIER(formats.Contient(QStringLiteral("identity")) || formats.Contient(QStringLiteral("*")));
  KS_FUZZ_VERIFIER(TUtilitaireConnexionHttp::GetFormatsCompressionAcceptes(texte).Count() == formats.Count());

  // A date read is written back and read again the same (to the second).
  try {
    const TDateTime date = TUtilitaireConnexionHttp::RFC1123_StrToDate(texte);
    if (texte.contains(QLatin1String("GMT"))) {
      const QString ecrite = TUtilitaireConnexionHttp::RFC1123_Date(date);
      KS_FUZZ_VERIFIER(ecrite.size() == 29 && ecrite.endsWith(QLatin1String(" GMT")));
      // Within an hour: a local hour that happens twice in the year reads back either way.
      KS_FUZZ_VERIFIER(std::abs(double(TUtilitaireConnexionHttp::RFC1123_StrToDate(ecrite)) - double(date)) <= 1.0 / 24);
    }
  } catch (const EConvertError&) {
  }

  // A multipart part is bytes of the body, and a refusal gives nothing.
  QString nomFichier;
  QByteArray valeur;
  if (TUtilitaireConnexionHttp::ExtraireDonneeFormulaireMultiPartie(QString::fromLatin1(nom), texte, corps, nomFichier,
                                                                    valeur)) {
    KS_FUZZ_VERIFIER(valeur.isEmpty() || corps.contains(valeur));
  } else {
    KS_FUZZ_VERIFIER(nomFichier.isEmpty() && valeur.isEmpty());
  }

  // The exchange's parameters from a form, a multipart body and a query.
  for (const QByteArray& type : {QByteArray("application/x-www-form-urlencoded"),
                                 QByteArray("multipart/form-data; boundary=") + entete}) {
    Detenu<TEchangeConnexionHttp> echange =
        test::EchangeEssai("POST", QStringLiteral("/f"), u'?' + QString::fromLatin1(corps), {{"Content-Type", type}}, corps);
    echange->GetParametre(QString::fromLatin1(nom));
    QString fichier;
    const std::unique_ptr<TMemoryStream> flux = echange->GetParametreFlux(QString::fromLatin1(nom), fichier);
    KS_FUZZ_VERIFIER(flux->Size() <= corps.size());
    echange->GetContenuRequeteEnChaine();
  }

  // A query without its parameter is the query less that parameter.
  QString requete = QString::fromLatin1(corps);
  const qsizetype avant = requete.size();
  QString lue;
  ExtraireParametreUrl(QString::fromLatin1(nom), requete, false, lue);
  KS_FUZZ_VERIFIER(requete.size() <= avant && (lue.isEmpty() || requete.size() + lue.size() < avant + 1));
  QString brute;
  TUtilitaireConnexionHttp::ExtraireParametreHttp(QString::fromLatin1(corps), QString::fromLatin1(nom), brute);
  KS_FUZZ_VERIFIER(brute.size() <= corps.size());

  // A path loses its "." and ".." segments, never grows.
  KS_FUZZ_VERIFIER(TUtilitaireConnexionHttp::AbsolutisePath(QString::fromLatin1(corps)).size() <= corps.size() + 1);
}

KS_FUZZ_GRAINES(UtilitaireConnexionHttp) {
  const auto graine = [&](const QByteArray& ANom, const QByteArray& AEntete, const QByteArray& ACorps) {
    Graines.append(ANom + '\0' + AEntete + '\0' + ACorps);
  };
  graine("fichier", "XyZ",
         "--XyZ\r\nContent-Disposition: form-data; name=\"fichier2\"; filename=\"a.kal\"\r\n\r\noctets\r\n--XyZ--\r\n");
  graine("a", "gzip;q=0.5, deflate; q=0.2, *;q=0", "a=1%2B2&b=%C3%A9");
  graine("p", "Sun, 06 Nov 1994 08:49:37 GMT", "?p=1+2&q=3");
  graine("x", "identity;q=0", "C:\\a\\..\\..\\b\\.\\c");
  graine("", "", "\\\\srv\\share\\..\\x");
}
