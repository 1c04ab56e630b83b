// Fuzz target of the answer of the backups-and-archives order, as a client
// reads it from the server: any bytes are refused with a read error or give
// rows that are written and read back the same.
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "programme/ListeSauvegardesArchives.h"

namespace {

// Dates are compared as raw doubles read from arbitrary bytes, so they may be NaN, which never
// equals itself. Two NaN dates count as equal here; otherwise a faithful round trip would be
// reported as a failure.
bool MemesLignesFuzz(const ks::TTableauAffichageListeArchi& A, const ks::TTableauAffichageListeArchi& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i].TypeArchi != B[i].TypeArchi || !(A[i].Identite == B[i].Identite) ||
        A[i].CheminCompletBase != B[i].CheminCompletBase ||
        !(A[i].DateArchi.Valeur == B[i].DateArchi.Valeur ||
          (A[i].DateArchi.Valeur != A[i].DateArchi.Valeur && B[i].DateArchi.Valeur != B[i].DateArchi.Valeur)))
      return false;
  return true;
}

}  // namespace

KS_FUZZ(ListeSauvegardesArchives) {
  using namespace ks;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  auto* flux = static_cast<TMemoryStream*>(formateur->GetFlux());
  if (Taille > 0) flux->Write(Donnees, int32_t(Taille));
  // Writing leaves the position after the last byte, so the stream is rewound for reading to start
  // at the input's first byte.
  flux->Seek(0, TSeekOrigin::soBeginning);
  TOrdreRechercherInfosArchive lu;
  try {
    lu.DeserialiserReponse(formateur.get());
  } catch (const Exception&) {
    return;
  }
  Detenu<TBinaryFormatter> ecrit = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  lu.SerialiserReponse(ecrit.get());
  ecrit->GetFlux()->Seek(0, TSeekOrigin::soBeginning);
  TOrdreRechercherInfosArchive relu;
  // Outside the try on purpose: rows accepted once must be readable again, so an exception here
  // counts as a failure, not a refusal.
  relu.DeserialiserReponse(ecrit.get());
  KS_FUZZ_VERIFIER(MemesLignesFuzz(lu.FInfosArchive, relu.FInfosArchive));
}

KS_FUZZ_GRAINES(ListeSauvegardesArchives) {
  using namespace ks;
  TOrdreRechercherInfosArchive ordre;
  TypeAffichageListeArchi ligne;
  ligne.TypeArchi = TypeEnumereTypeArchi::Sauvegarde;
  // Noon on 2 February 2015: 42037 days after 30 December 1899, plus half a day.
  ligne.DateArchi = TDateTime(42037.5);
  ligne.Identite.NbCours = 12;
  ligne.CheminCompletBase = QStringLiteral("/srv/ks/Sauvegardes/Lycee01.sauv");
  // With two rows, the second is read from where the first one's variable-length path ends.
  ordre.FInfosArchive = {ligne, ligne};
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  ordre.SerialiserReponse(formateur.get());
  auto* flux = static_cast<TMemoryStream*>(formateur->GetFlux());
  // QByteArray copies the bytes, so the seed outlives the formatter.
  Graines.append(QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size())));
  // A row count taken from these bytes has all 32 bits set, far more than 64 bytes can hold.
  Graines.append(QByteArray(64, '\xff'));
}
