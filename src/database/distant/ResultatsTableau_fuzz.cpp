// Fuzz target of the bulk result read from a peer: any bytes read as the own
// part of a bulk result (after its class name), over a base with a few rooms.
// A refused input leaves the result as it was; one read writes back to bytes
// that read and write again the same.
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/testing/BaseSallesFuzzEssai.h"

namespace {

using namespace ks;

struct TBaseResultatsTableauFuzz : essai::TBaseSallesFuzz {
  // The own part of AResultat as written.
  QByteArray Ecrire(TResultatOperationTableau* AResultat) {
    auto* flux = new TMemoryStream;
    auto f = Formateur(flux);
    AResultat->Serialiser(f.get(), TFSTout::Class());
    return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  }
  // Reads AOctets into AResultat.
  void Lire(const QByteArray& AOctets, TResultatOperationTableau* AResultat) {
    AResultat->Deserialiser(Lecteur(AOctets).get(), TFSTout::Class());
  }
};

}  // namespace

KS_FUZZ(ResultatsTableau) {
  TBaseResultatsTableauFuzz base;
  Ptr<TResultatOperationTableau> lu = Nouveau<TResultatBaseSuppressionTableauPartielle>();
  lu->AjouterNumeroAnnule(3);
  try {
    base.Lire(fuzz::Octets(Donnees, Taille), lu.get());
  } catch (const Exception&) {
    KS_FUZZ_VERIFIER(lu->NumerosAnnules() == TCardinalDynArray{3});
    KS_FUZZ_VERIFIER(lu->NombreSucces() == 0 && lu->NumerosEnErreur().empty() && !lu->Table());
    return;
  }
  const QByteArray ecrit = base.Ecrire(lu.get());
  Ptr<TResultatOperationTableau> relu = Nouveau<TResultatBaseSuppressionTableauPartielle>();
  base.Lire(ecrit, relu.get());
  KS_FUZZ_VERIFIER(relu->NumerosEnErreur() == lu->NumerosEnErreur());
  KS_FUZZ_VERIFIER(relu->NumerosAnnules() == lu->NumerosAnnules());
  KS_FUZZ_VERIFIER(base.Ecrire(relu.get()) == ecrit);
}

KS_FUZZ_GRAINES(ResultatsTableau) {
  TBaseResultatsTableauFuzz base;
  Ptr<IEditionResultatOperationTableau> edition;
  CreerResultatSuppressionTableau(false, edition);
  edition->SetTable(base.BaseXi->Salles);
  Graines.append(base.Ecrire(dynamic_cast<TResultatOperationTableau*>(edition.get())));
  edition->AjouterSucces();
  edition->AjouterErreur(Ptr<IResultat>(Nouveau<TResultatBaseDroitsInsuffisants>()).get(), 2,
                         TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  edition->AjouterErreur(Ptr<IResultat>(Nouveau<TErreur>(QStringLiteral("échec"))).get(), 4,
                         TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  edition->AjouterNumeroAnnule(0);
  Graines.append(base.Ecrire(dynamic_cast<TResultatOperationTableau*>(edition.get())));
  edition->SetTable(nullptr);
  Graines.append(base.Ecrire(dynamic_cast<TResultatOperationTableau*>(edition.get())));
}
