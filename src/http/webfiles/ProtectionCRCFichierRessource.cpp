#include "http/webfiles/ProtectionCRCFichierRessource.h"

#include "core/system/Hachage.h"
#include "core/system/Mathematique.h"

namespace ks {

QString TProtectionCRCFichierRessource::CalculerCRC32Protege(uint32_t ACrc32) {
  const QString texte = QString::number(ACrc32) + QLatin1String(cConstanteProtectionCRC);
  const QByteArray octets = texte.toUtf8();
  return Empreinte32EnHexa(HacherSHA256(octets.constData(), octets.size()));
}

bool TProtectionCRCFichierRessource::ComparerCRC32Protege(const QString& ATexte, uint32_t ACrc32) {
  const TypeEmpreinteSha256 lue = HexaEnEmpreinte32(ATexte);
  return EmpreintesEgales32(lue, HexaEnEmpreinte32(CalculerCRC32Protege(ACrc32)));
}

uint32_t TProtectionCRCFichierRessource::Crc32Octets(const QByteArray& AOctets) {
  return TMethodesMathematique::Crc32Suite(0, AOctets.constData(), AOctets.size());
}

QString NomRessourceFichierInternet(const QString& ANomInstance, const QString& ANomRelatif) {
  QString nom = QString(ANomRelatif).replace(u'/', u'\\');
  nom.remove(QLatin1String("wwwroot\\"));
  nom.replace(u'\\', u'_').replace(u'.', u'_');
  nom = ANomInstance + u'_' + nom;
  for (QChar& c : nom)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  nom.replace(u'+', QLatin1String("_PLUS_")).replace(u'-', QLatin1String("_MOINS_"));
  return nom;
}

QString CheminRessourceFichierInternet(const QString& ANomRessource) {
  return QStringLiteral(":/rcdata/") + ANomRessource;
}

KS_CLASSE_DEFINIE(TProtectionCRCFichierRessource)

}  // namespace ks
