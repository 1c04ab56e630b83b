// Fuzz target of the reader of a verification report (a list of record
// numbers of a table named through the serialisation context): any bytes read
// as a report on the rooms table. A read that succeeds writes back to bytes
// that read again the same; a refused read leaves the report as it was.
#include "core/testing/Fuzz.h"
#include "database/testing/RapportVerificationEssai.h"

namespace {

using namespace ks;

// The report bench with room 2 deleted (its ident is unknown). False when the read raised.
bool LireRapportFuzz(essai::TBancRapportVerification& ABanc, TRapportVerification* ARapport,
                     const QByteArray& AOctets) {
  try {
    ABanc.Lire(ARapport, AOctets);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace

KS_FUZZ(Verification) {
  essai::TBancRapportVerification banc;
  banc.table->SupprimerArticle(2);
  const Ptr<TRapportVerificationListeNumeros> rapport = Nouveau<TRapportVerificationListeNumeros>();
  rapport->Ajouter(7);
  if (!LireRapportFuzz(banc, rapport.get(), ks::fuzz::Octets(Donnees, Taille))) {
    KS_FUZZ_VERIFIER(rapport->Xi() == nullptr);
    KS_FUZZ_VERIFIER(rapport->Numeros() == TCardinalDynArray{7});
    return;
  }
  KS_FUZZ_VERIFIER(rapport->Xi() == banc.table.get());
  const QByteArray ecrit = banc.Ecrire(rapport.get());
  const Ptr<TRapportVerificationListeNumeros> relu = Nouveau<TRapportVerificationListeNumeros>();
  KS_FUZZ_VERIFIER(LireRapportFuzz(banc, relu.get(), ecrit));
  KS_FUZZ_VERIFIER(relu->Numeros() == rapport->Numeros());
  KS_FUZZ_VERIFIER(banc.Ecrire(relu.get()) == ecrit);
}

KS_FUZZ_GRAINES(Verification) {
  essai::TBancRapportVerification banc;
  banc.table->SupprimerArticle(2);
  const Ptr<TRapportVerificationListeNumeros> rapport =
      Nouveau<TRapportVerificationListeNumeros>(QStringLiteral("r"), banc.table.get());
  Graines.append(banc.Ecrire(rapport.get()));
  rapport->Ajouter(3);
  rapport->Ajouter(1);
  rapport->Ajouter(3);
  Graines.append(banc.Ecrire(rapport.get()));
}
