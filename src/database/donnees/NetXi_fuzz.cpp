// Fuzz target of the stored-table reader: any bytes read as the stored form
// of the rooms table. Whatever the read keeps (it gathers record errors and
// stops at a bad head or marker) writes back to bytes that a fresh table
// reads without error and writes again the same. The records read in place
// in a memory image and those read field by field (over a derived stream)
// are the same, and so is whether the read raised.
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "database/resultats/ResultatsNetBase.h"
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

// Reads AOctets field by field (the stream is not a plain memory stream);
// false when the read raised.
bool LireNetXiParChamps(essai::TNetXiSalles& ANetXi, const QByteArray& AOctets) {
  auto* flux = new TFluxDefaillant(-1);
  flux->Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->SetPosition(0);
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  try {
    ANetXi.Deserialiser(f.get(), TFSTout::Class());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace

KS_FUZZ(NetXi) {
  BancFuzzNetXi lu;
  const bool luSansErreur = test::LireOctets(*lu.netxi, ks::fuzz::Octets(Donnees, Taille));
  const QByteArray ecrit = test::OctetsEcrits(*lu.netxi);
  BancFuzzNetXi parChamps;
  KS_FUZZ_VERIFIER(LireNetXiParChamps(*parChamps.netxi, ks::fuzz::Octets(Donnees, Taille)) == luSansErreur);
  KS_FUZZ_VERIFIER(test::OctetsEcrits(*parChamps.netxi) == ecrit);
  BancFuzzNetXi relu;
  KS_FUZZ_VERIFIER(test::LireOctets(*relu.netxi, ecrit));
  KS_FUZZ_VERIFIER(relu.table->NombreArticles() == lu.table->NombreArticles());
  KS_FUZZ_VERIFIER(test::OctetsEcrits(*relu.netxi) == ecrit);
}

KS_FUZZ_GRAINES(NetXi) {
  BancFuzzNetXi banc;
  Graines.append(test::OctetsEcrits(*banc.netxi));
  for (int i = 0; i < 4; ++i) {
    essai::TypeSalle s{0, QStringLiteral("Salle é%1").arg(i), 10 * i};
    banc.table->CreerArticle(s);
  }
  banc.table->SupprimerArticle(2);
  Graines.append(test::OctetsEcrits(*banc.netxi));
}
