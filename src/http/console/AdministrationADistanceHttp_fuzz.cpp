// Fuzz target of what a request brings to the console's page and upload: the
// input is a profile and an upload's file name. The profile cannot close the
// onload attribute nor its script string, and an upload's name is a bare
// base name or nothing.
#include "core/testing/Fuzz.h"
#include "http/console/AdministrationADistanceHttp.h"

KS_FUZZ(AdministrationADistanceHttp) {
  using namespace ks;
  const QString texte = QString::fromUtf8(fuzz::Octets(Donnees, Taille));

  const QString nom = TTraitementRequeteUploadBase::NomBaseTelechargee(texte);
  if (!nom.isEmpty()) {
    KS_FUZZ_VERIFIER(!nom.contains(u'/') && !nom.contains(u'\\') && !nom.startsWith(u'.'));
    const QString extension = nom.section(u'.', -1).toLower();
    KS_FUZZ_VERIFIER(extension == QLatin1String("kal") || extension == QLatin1String("sauv") ||
                     extension == QLatin1String("zip"));
    KS_FUZZ_VERIFIER(TTraitementRequeteUploadBase::NomBaseTelechargee(nom) == nom);
  }

  static TTraitementRequeteAdministrationADistance page(QStringLiteral("Console"), 0, nullptr, nullptr);
  const QString html = page.ComposerPage(0, texte);
  const qsizetype debut = html.indexOf(QLatin1String("onload=\"new Main().start("));
  KS_FUZZ_VERIFIER(debut >= 0);
  const qsizetype fin = html.indexOf(QLatin1String(");\">\r\n"), debut);
  KS_FUZZ_VERIFIER(fin > debut);
  const QString attribut = html.mid(debut + 9, fin - debut - 9);
  KS_FUZZ_VERIFIER(!attribut.contains(u'"') && !attribut.contains(u'<') && !attribut.contains(u'>'));
  // Inside the script string every apostrophe is escaped.
  if (!texte.isEmpty()) {
    const qsizetype ouverture = attribut.indexOf(QLatin1String("profilConnexion:'"));
    KS_FUZZ_VERIFIER(ouverture >= 0 && attribut.endsWith(QLatin1String("'}")));
    const QString chaine = attribut.mid(ouverture + 17, attribut.size() - ouverture - 17 - 2);
    bool echappe = false;
    for (const QChar c : chaine) {
      if (!echappe && c == u'\'') KS_FUZZ_VERIFIER(false);
      KS_FUZZ_VERIFIER(!(!echappe && (c == u'\n' || c == u'\r')));
      echappe = !echappe && c == u'\\';
    }
    KS_FUZZ_VERIFIER(!echappe);
  }
}

KS_FUZZ_GRAINES(AdministrationADistanceHttp) {
  Graines.append("base.kal");
  Graines.append("C:\\Documents\\Lycee.SAUV");
  Graines.append("../../x.zip");
  Graines.append("x\\');alert(1);//");
  Graines.append("a\"b<c>&d\r\ne");
}
