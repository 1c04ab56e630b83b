// Fuzz target of what a request's URL and Host bring to the file handlers:
// the URL's parts (space, value, name), the name of
// a folder's file, the WSDL's host check. The input is the URL as text.
#include "core/testing/Fuzz.h"
#include "http/webfiles/TraitementsFichiersHttp.h"

KS_FUZZ(TraitementsFichiersHttp) {
  using namespace ks;
  const QString url = QString::fromUtf8(fuzz::Octets(Donnees, Taille));

  QString nom, crc;
  uint8_t espace = 0;
  TTraitementRequeteFichierHttp::DecomposerUrl(url, nom, crc, espace);
  // The name is the URL's, converted, never longer; a space comes only with its prefix.
  KS_FUZZ_VERIFIER(nom.size() <= url.size());
  KS_FUZZ_VERIFIER(!nom.contains(u'/'));
  KS_FUZZ_VERIFIER(espace == 0 || url.contains(QLatin1String("E_")));
  // A name taken after the prefix is taken again the same.
  QString nom2, crc2;
  uint8_t espace2 = 0;
  TTraitementRequeteFichierHttp::DecomposerUrl(url, nom2, crc2, espace2);
  KS_FUZZ_VERIFIER(nom2 == nom && crc2 == crc && espace2 == espace);

  // A folder's file never lies outside its folder.
  static const TTraitementRequeteHttpFichier fichiers(QStringLiteral("/tmp/ks-fuzz-racine"));
  const QString chemin = fichiers.CheminDansRacine(url);
  KS_FUZZ_VERIFIER(chemin.isEmpty() || chemin.startsWith(QLatin1String("/tmp/ks-fuzz-racine/")));
  KS_FUZZ_VERIFIER(!chemin.contains(QLatin1String("/../")));

  // An accepted host cannot close the attribute or the element it goes into.
  if (TTraitementRequeteWsdl::HoteAcceptable(url))
    for (const char c : {'"', '\'', '<', '>', '&', '/', ' '}) KS_FUZZ_VERIFIER(!url.contains(QLatin1Char(c)));
}

KS_FUZZ_GRAINES(TraitementsFichiersHttp) {
  Graines.append("/E_0_C_1234567890AB/AdministrationServeur/script/Administration.js");
  Graines.append("/E_0_C_42/traductions.js");
  Graines.append("/E_99999999999_C_x/a.js");
  Graines.append("/E_-1_C_/a");
  Graines.append("/sous/%2e%2e/%2E%2E/secret.txt");
  Graines.append("[::1]:8080");
}
