// Fuzz target of the directory filters: any bytes read as a user's filter
// and as a value the program puts into a filter (UTF-8). An escaped value
// holds none of the characters that would change the filter, and the
// source filter always keeps its object-class part first.
#include "core/testing/Fuzz.h"
#include "importexport/ldap/SourceImportLDAP.h"

KS_FUZZ(SourceImportLDAP) {
  using namespace ks;
  const QString texte = QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(Donnees), qsizetype(Taille)));
  const QString echappe = TSourceImportLDAP::EchapperValeurFiltre(texte);
  for (const QChar c : echappe) KS_FUZZ_VERIFIER(c != u'(' && c != u')' && c != u'*' && c != QChar(0));
  const QString filtre = TSourceImportLDAP::FiltreSource(texte);
  KS_FUZZ_VERIFIER(filtre.startsWith(QStringLiteral("(objectclass=*)")) ||
                   filtre.startsWith(QStringLiteral("(&(objectclass=*)")));
  const QString avecValeur = TSourceImportLDAP::FiltreSource(QStringLiteral("uid=") + echappe);
  KS_FUZZ_VERIFIER(avecValeur.count(u'(') == 3 && avecValeur.count(u')') == 3);
}

KS_FUZZ_GRAINES(SourceImportLDAP) {
  Graines.append(QByteArray("(uid=a*)"));
  Graines.append(QByteArray("uid=a*)(|(cn=*"));
  Graines.append(QByteArray("\\00\x01\xff("));
}
