// Fuzz target of the stored-table reader: any bytes read as the stored form
// of the rooms table. Whatever the read keeps (it gathers record errors and
// stops at a bad head or marker) writes back to bytes that a fresh table
// reads without error and writes again the same.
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

}  // namespace

KS_FUZZ(NetXi) {
  BancFuzzNetXi lu;
  test::LireOctets(*lu.netxi, ks::fuzz::Octets(Donnees, Taille));
  const QByteArray ecrit = test::OctetsEcrits(*lu.netxi);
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
