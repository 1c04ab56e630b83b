// Fuzz target of the texts web spaces send: every reader of THttpChaine over
// any text. None raises; lists stay within their bounds (no number above a
// Cardinal, at most cMaxNombresListeHttp numbers, web sets within 0..80);
// what a reader reads, its printer writes as a text that reads back the same.
#include <algorithm>

#include "core/testing/Fuzz.h"
#include "database/xi/ListesValeurs.h"
#include "model/web/HttpChaine.h"

KS_FUZZ(HttpChaine) {
  using namespace ks;
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));

  const uint32_t cardinal = THttpChaine::StringToCardinal(texte);
  KS_FUZZ_VERIFIER(THttpChaine::StringToCardinal(THttpChaine::CardinalToString(cardinal, 0)) == cardinal);
  THttpChaine::StringToTypeArrondi(texte);

  const TypeDomaine domaine = THttpChaine::StringCourteToTypeDomaine(texte);
  KS_FUZZ_VERIFIER(THttpChaine::StringCourteToTypeDomaine(domaine.ToString()) == domaine);

  TypeEnsembleCardinal ensemble;
  if (THttpChaine::StringToEnsembleCardinal(texte, ensemble)) {
    KS_FUZZ_VERIFIER(ensemble.Count() <= int32_t(cMaxNombresListeHttp));
    TypeEnsembleCardinal relu;
    KS_FUZZ_VERIFIER(THttpChaine::StringToEnsembleCardinal(THttpChaine::EnsembleCardinalToString(ensemble), relu));
    KS_FUZZ_VERIFIER(relu.Count() == ensemble.Count() && std::equal(relu.begin(), relu.end(), ensemble.begin()));
  } else {
    KS_FUZZ_VERIFIER(ensemble.Count() == 0);
  }

  const TypeEnsembleHttp web = THttpChaine::StringToTypeEnsemble(texte);
  for (int e = 81; e <= 87; ++e) KS_FUZZ_VERIFIER(!web.Contient(uint8_t(e)));

  THttpChaine::StringToTDateTime(texte, true);
  THttpChaine::StringToTDateTime(texte, false);

  QString reste = texte;
  QString partie;
  int32_t entier = 0;
  uint32_t nombre = 0;
  for (int i = 0; i < 4 && !reste.isEmpty(); ++i) {
    THttpChaine::DecoderString(reste, QStringLiteral(";"), partie);
    THttpChaine::DecoderInteger(reste, QStringLiteral(","), entier);
    THttpChaine::DecoderCardinal(reste, QStringLiteral("/"), nombre);
  }
  THttpChaine::SupprimerCaracteresInterditsXml(texte);
}

KS_FUZZ_GRAINES(HttpChaine) {
  for (const char* texte : {"12", "4294967296", "-1", "[1..3,5,7..8]", "[0..4000000000]", "0110", "[1,x]", "[]",
                            "05/01/2015 08:30:00", "05.01.2015", "31/02/2015", "[1..52]", "[0..2,90]"})
    Graines.append(QByteArray(texte));
}
