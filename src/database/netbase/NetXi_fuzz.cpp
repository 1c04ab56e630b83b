// Fuzz target of the stored-table reader: any bytes read as the stored form
// of the rooms table. Whatever the read keeps (it gathers record errors and
// stops at a bad head or marker) writes back to bytes that a fresh table
// reads without error and writes again the same.
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "database/netbase/ResultatsNetBase.h"
#include "database/testing/NetXiEssai.h"

namespace {

using namespace ks;

// A rooms table with its descriptor.
struct BancFuzzNetXi {
  Ptr<essai::TInfosBaseNetXi> infos = Nouveau<essai::TInfosBaseNetXi>();
  Detenu<essai::TTableSalles> table = NouveauDetenu<essai::TTableSalles>();
  Detenu<essai::TNetXiSalles> netxi = NouveauDetenu<essai::TNetXiSalles>(
      infos.get(), TypeVersion{}, nullptr, QStringLiteral("SALLES"), table.get(), nullptr);
};

QByteArray EcrireTableFuzz(essai::TNetXiSalles* ANetXi) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  ANetXi->Serialiser(f.get(), TFSTout::Class());
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

// Reads AOctets; false when the read raised.
bool LireTableFuzz(essai::TNetXiSalles* ANetXi, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  try {
    ANetXi->Deserialiser(f.get(), TFSTout::Class());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace

KS_FUZZ(NetXi) {
  BancFuzzNetXi lu;
  LireTableFuzz(lu.netxi.get(), ks::fuzz::Octets(Donnees, Taille));
  const QByteArray ecrit = EcrireTableFuzz(lu.netxi.get());
  BancFuzzNetXi relu;
  KS_FUZZ_VERIFIER(LireTableFuzz(relu.netxi.get(), ecrit));
  KS_FUZZ_VERIFIER(relu.table->NombreArticles() == lu.table->NombreArticles());
  KS_FUZZ_VERIFIER(EcrireTableFuzz(relu.netxi.get()) == ecrit);
}

KS_FUZZ_GRAINES(NetXi) {
  BancFuzzNetXi banc;
  Graines.append(EcrireTableFuzz(banc.netxi.get()));
  for (int i = 0; i < 4; ++i) {
    essai::TypeSalle s{0, QStringLiteral("Salle é%1").arg(i), 10 * i};
    banc.table->CreerArticle(s);
  }
  banc.table->SupprimerArticle(2);
  Graines.append(EcrireTableFuzz(banc.netxi.get()));
}
