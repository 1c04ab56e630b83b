// Fuzz target of the texts a calendar takes from the base (resource names,
// labels, local date-time texts): any text, escaped for RFC 5545 and folded,
// gives lines of at most 75 octets that unfold to the line, with no control
// character but tab; as a file name it stays one name of the run's folder
// (no separator, at most 255 octets, ".ics", never given twice); a date-time
// text converts or is refused with an Exception.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "impression/ical/FichiersICAL.h"
#include "impression/ical/ImpressionICAL.h"

KS_FUZZ(TextesICAL) {
  using namespace ks;
  static const QTimeZone paris("Europe/Paris");
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  const TExportIcal ecrivain(TypeDomaine(), QString(), false, true, paris, TypeProfilICal::RFC5545);
  const QString echappe = ecrivain.EchapperTexte(texte);
  for (const QChar c : echappe) KS_FUZZ_VERIFIER(c.unicode() >= 0x20 || c == u'\t');
  const QString ligne = QStringLiteral("SUMMARY;LANGUAGE=fr:") + echappe;
  const QString plie = TExportIcal::PlierLigne(ligne);
  for (const QString& morceau : plie.split(QStringLiteral("\r\n"))) KS_FUZZ_VERIFIER(morceau.toUtf8().size() <= 75);
  QString deplie = plie;
  deplie.replace(QStringLiteral("\r\n "), QString());
  KS_FUZZ_VERIFIER(deplie == ligne);

  TNomsFichiersIcal noms;
  const QString premier = noms.Nommer(texte, QStringLiteral("Salle_3"));
  const QString second = noms.Nommer(texte, QStringLiteral("Salle_3"));
  for (const QString& nom : {premier, second}) {
    KS_FUZZ_VERIFIER(!nom.contains(u'/') && !nom.contains(u'\\') && !nom.contains(QChar(0)));
    KS_FUZZ_VERIFIER(nom.endsWith(QStringLiteral(".ics")) && nom.size() > 4);
    KS_FUZZ_VERIFIER(nom.toUtf8().size() <= 255);
  }
  KS_FUZZ_VERIFIER(premier != second);

  try {
    const QString utc = ecrivain.DateHeureLocaleEnUtc(texte);
    KS_FUZZ_VERIFIER(utc.size() == 16 && utc.endsWith(u'Z'));
  } catch (const Exception&) {
  }
}

KS_FUZZ_GRAINES(TextesICAL) {
  Graines.append(QByteArrayLiteral("20150202T083000"));
  Graines.append(QByteArrayLiteral("20150329T023000"));
  Graines.append(QByteArrayLiteral("Maths; \"algèbre\", TD\\nA\r\n<Salle> C:\\dossier/.."));
  Graines.append(QString(QStringLiteral("é𝄞")).repeated(90).toUtf8());
}
