// Fuzz target of the saved formats: any bytes read as an import format by a
// text source view and the product's import options. A document refused
// (not well-formed, or an element of no known kind) leaves the tree empty;
// one accepted is written again, and its bytes read back give the same bytes.
#include "core/options/Proprietes.h"
#include "core/testing/Fuzz.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/product/SimulationImport.h"

KS_FUZZ(FormatsImportExport) {
  using namespace ks;
  const QByteArray octets(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  TViewImportSimulation source(TypeSourceImport::tsiTexteAvecSeparateur);
  TImportExportSauvegardeFormat format;
  try {
    format.LireLesParametresDImport(octets, nullptr, nullptr, &source);
  } catch (const EXmlErreur&) {
    KS_FUZZ_VERIFIER(format.Proprietes().NbProprietes() == 0);
    return;
  } catch (const EExceptionPropriete&) {
    KS_FUZZ_VERIFIER(format.Proprietes().NbProprietes() == 0);
    return;
  }
  TOptionsFormatImportKS options;
  TypeValeurProp general;
  if (format.Proprietes().TrouverValeur(QStringLiteral("GENERAL"), general) &&
      general.TypeProp == TypeTypeProp::tvProprietes) {
    try {
      options.LireOptions(*general.VProprietes);
    } catch (const EExceptionPropriete&) {
      // A key of another kind than the option's.
    }
  }
  const QByteArray ecrit = format.RecupereLesParametresDImport(nullptr, &source, nullptr);
  TImportExportSauvegardeFormat relu;
  relu.LireLesParametresDImport(ecrit, nullptr, nullptr, &source);
  KS_FUZZ_VERIFIER(relu.RecupereLesParametresDImport(nullptr, &source, nullptr) == ecrit);
}

KS_FUZZ_GRAINES(FormatsImportExport) {
  Graines.append(QByteArray(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><IMPORT><Proprietes nom=\"GENERAL\">"
      "<Integer nom=\"SEPARATEUR\" val=\"59\"/><Boolean nom=\"AVECENTETE\" val=\"-1\"/>"
      "<Integer nom=\"MODEDEPLOIEMENTLISTE\" val=\"7\"/></Proprietes><Proprietes nom=\"ELEVES\">"
      "<String nom=\"Nom\">NOM</String><Blob nom=\"B\">0AFF</Blob></Proprietes></IMPORT>"));
  Graines.append(QByteArray("<?xml version=\"1.0\"?><EXPORT><Set nom=\"S\">01</Set></EXPORT>"));
  Graines.append(QByteArray("<IMPORT><Integer nom=\"A\" val=\"x\"/>"));
}
