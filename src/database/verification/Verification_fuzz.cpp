// Fuzz target of the reader of a verification report (a list of record
// numbers of a table named through the serialisation context): any bytes read
// as a report on the rooms table. A read that succeeds writes back to bytes
// that read again the same; a refused read leaves the report as it was.
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "database/netbase/ContexteSerialisation.h"
#include "database/netbase/ResultatsNetBase.h"
#include "database/testing/NetXiEssai.h"
#include "database/verification/Verification.h"

namespace {

using namespace ks;

// Rooms 1 to 3 (room 2 deleted: its ident is unknown), the descriptor named "SALLES".
struct BancFuzzRapportVerification {
  BancFuzzRapportVerification() {
    for (int i = 1; i <= 3; ++i) {
      essai::TypeSalle s{0, QStringLiteral("S%1").arg(i), i};
      table->CreerArticle(s);
    }
    table->SupprimerArticle(2);
    contexte->SetObjet(QStringLiteral("SALLES"), netxi.get());
  }
  QByteArray Ecrire(TRapportVerification* ARapport) {
    auto* flux = new TMemoryStream;
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    f->SetContexteSerialisation(contexte.get());
    ARapport->Serialiser(f.get(), TFSTout::Class());
    return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  }
  // False when the read raised.
  bool Lire(TRapportVerification* ARapport, const QByteArray& AOctets) {
    auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    f->SetContexteSerialisation(contexte.get());
    try {
      ARapport->Deserialiser(f.get(), TFSTout::Class());
    } catch (const Exception&) {
      return false;
    }
    return true;
  }

  Ptr<essai::TInfosBaseNetXi> infos = Nouveau<essai::TInfosBaseNetXi>();
  Detenu<essai::TTableSalles> table = NouveauDetenu<essai::TTableSalles>();
  Detenu<essai::TNetXiSalles> netxi = NouveauDetenu<essai::TNetXiSalles>(
      infos.get(), TypeVersion{}, nullptr, QStringLiteral("SALLES"), table.get(), nullptr);
  Ptr<TContexteSerialisation> contexte = Nouveau<TContexteSerialisation>();
};

}  // namespace

KS_FUZZ(Verification) {
  BancFuzzRapportVerification banc;
  const Ptr<TRapportVerificationListeNumeros> rapport = Nouveau<TRapportVerificationListeNumeros>();
  rapport->Ajouter(7);
  if (!banc.Lire(rapport.get(), ks::fuzz::Octets(Donnees, Taille))) {
    KS_FUZZ_VERIFIER(rapport->Xi() == nullptr);
    KS_FUZZ_VERIFIER(rapport->Numeros() == TCardinalDynArray{7});
    return;
  }
  KS_FUZZ_VERIFIER(rapport->Xi() == banc.table.get());
  const QByteArray ecrit = banc.Ecrire(rapport.get());
  const Ptr<TRapportVerificationListeNumeros> relu = Nouveau<TRapportVerificationListeNumeros>();
  KS_FUZZ_VERIFIER(banc.Lire(relu.get(), ecrit));
  KS_FUZZ_VERIFIER(relu->Numeros() == rapport->Numeros());
  KS_FUZZ_VERIFIER(banc.Ecrire(relu.get()) == ecrit);
}

KS_FUZZ_GRAINES(Verification) {
  BancFuzzRapportVerification banc;
  const Ptr<TRapportVerificationListeNumeros> rapport =
      Nouveau<TRapportVerificationListeNumeros>(QStringLiteral("r"), banc.table.get());
  Graines.append(banc.Ecrire(rapport.get()));
  rapport->Ajouter(3);
  rapport->Ajouter(1);
  rapport->Ajouter(3);
  Graines.append(banc.Ecrire(rapport.get()));
}
