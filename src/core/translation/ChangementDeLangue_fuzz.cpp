// Fuzz target of the language configuration (the .lng file): any text
// chooses a module of the program's folder or is refused with "Fichier .lng
// incorrect"; a value never spans lines; an update path that splits as a URL
// builds back into one.
#include "core/http/UrlDecomposee.h"
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "core/translation/ChangementDeLangue.h"

KS_FUZZ(ChangementDeLangue) {
  using namespace ks;
  const QString configuration = QString::fromUtf8(fuzz::Octets(Donnees, Taille));
  const QString dossier = QStringLiteral("/programme/");
  for (const QString& locale : {QString(), QStringLiteral("fr-FR")}) {
    for (const bool verifier : {false, true}) {
      try {
        const QString module = TChangementDeLangue::NomModuleDansConfiguration(configuration, dossier, locale, verifier);
        KS_FUZZ_VERIFIER(module.isEmpty() == configuration.isEmpty());
        if (!module.isEmpty()) {
          KS_FUZZ_VERIFIER(module.startsWith(dossier));
          KS_FUZZ_VERIFIER(!module.mid(dossier.size()).contains(u'/'));
        }
      } catch (const Exception& e) {
        KS_FUZZ_VERIFIER(e.Message() == QStringLiteral("Fichier .lng incorrect"));
      }
    }
  }
  for (const QString& cle : {QStringLiteral("CheminMiseAJour"), QStringLiteral("CleMiseAJour")}) {
    const QString valeur = TChangementDeLangue::ValeurConfiguration(configuration, cle);
    KS_FUZZ_VERIFIER(!valeur.contains(u'\n'));
  }
  TypeUrlDecomposee url;
  if (url.TrySetUrlComplete(TChangementDeLangue::ValeurConfiguration(configuration, QStringLiteral("CheminMiseAJour")))) {
    QString rebatie;
    KS_FUZZ_VERIFIER(!url.NomServeur.isEmpty() && url.TryGetUrlComplete(rebatie) && !rebatie.isEmpty());
  }
}

KS_FUZZ_GRAINES(ChangementDeLangue) {
  Graines.append(QByteArray("fr-FR=KsServeur.fr-FR.chaines\r\nen=KsServeur.en.chaines\r\nDefaut=KsServeur.fr.chaines\r\n"
                            "CheminMiseAJour=https://jean:secret@maj.example:8443/langues/?v=1#f\r\nCleMiseAJour=MCowBQYDK2VwAyEA\r\n"));
  Graines.append(QByteArray("Defaut=../../etc/passwd\nCheminMiseAJour=ftp://h/x\n=vide\nsans egal"));
  Graines.append(QByteArray("fr=x\r\n"));
}
