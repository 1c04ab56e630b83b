// Fuzz target of the persisted planning base: any bytes as a base received
// whole, read through the product's formatter list (the multi-file, current
// and earlier formats' recognisers) into a planning base where every table of
// the registration list has a descriptor (the tables not written yet stood in
// for). A refused stream leaves the base not loaded and its civilities empty;
// a stream that reads through writes back to bytes that a fresh base reads
// through too and writes again the same.
#include "core/testing/Fuzz.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/testing/BaseCompleteKSEssai.h"
#include "model/testing/NetBaseKSEssai.h"

namespace {

using namespace ks;

bool LireFluxNetBaseKSFuzz(essai::TStandNetBaseKS& AStand, const QByteArray& AOctets) {
  return essai::LireFluxRecuEssai(*AStand.NetBase, AOctets);
}

QByteArray OctetsNetBaseKSFuzz(essai::TStandNetBaseKS& AStand) { return essai::OctetsFluxEssai(*AStand.NetBase); }

QStringList CivilitesFuzz(essai::TStandNetBaseKS& AStand) {
  QStringList noms;
  TXiCivilite* table = AStand.Base->XiCivilite();
  for (uint32_t n : table->Numeros()) noms << QStringLiteral("%1:%2").arg(table->Lire(n).Ident).arg(table->Lire(n).Nom);
  return noms;
}

}  // namespace

KS_FUZZ(NetBaseKS) {
  essai::TStandNetBaseKS stand;
  if (!LireFluxNetBaseKSFuzz(stand, fuzz::Octets(Donnees, Taille))) {
    KS_FUZZ_VERIFIER(!stand.NetBase->EstChargee());
    return;
  }
  const QByteArray ecrit = OctetsNetBaseKSFuzz(stand);
  essai::TStandNetBaseKS relu;
  KS_FUZZ_VERIFIER(LireFluxNetBaseKSFuzz(relu, ecrit));
  KS_FUZZ_VERIFIER(CivilitesFuzz(relu) == CivilitesFuzz(stand));
  KS_FUZZ_VERIFIER(OctetsNetBaseKSFuzz(relu) == ecrit);
}

KS_FUZZ_GRAINES(NetBaseKS) {
  essai::TStandNetBaseKS stand;
  Graines.append(OctetsNetBaseKSFuzz(stand));
  TypeCivilite civilite;
  stand.Base->XiCivilite()->InitialiserNouvelArticle(civilite);
  civilite.Nom = QStringLiteral("Mme");
  stand.Base->XiCivilite()->CreerArticle(civilite);
  QByteArray courant = OctetsNetBaseKSFuzz(stand);
  Graines.append(courant);
  // The same bytes under the earlier format's signature, and a multi-file head.
  Graines.append(QByteArray(courant).replace(0, 2, "\x0E\x0D"));
  Graines.append(QByteArray::fromHex("0300 0100 0100 0000 0000 0000 0000 0000 0000 0000 0000 0500"));
  // A whole base of the earlier format, older than the program: refused.
  Graines.append(essai::FichierAncienFormatOrKS({7, 5, 0, 0}));
  // A new base with every table's initial rows, and a file of each older
  // version path with a row in every table (refused as a stream, which is
  // never converted): the bytes of the end-to-end tests.
  {
    essai::TStandBaseCompleteKS nouvelle;
    nouvelle.NetBase().CreerNouvelleBase({}, true);
    Graines.append(essai::OctetsFluxEssai(nouvelle.NetBase()));
  }
  for (const TypeVersion& version :
       {TypeVersion{9, 5, 0, 0}, TypeVersion{10, 0, 1, 0}, TypeVersion{11, 0, 3, 0}, TypeVersion{12, 0, 0, 0}})
    Graines.append(essai::FichierAnterieurKS(version));
}
