#include "importexport/formats/FluxImportExport.h"

namespace ks {

QString TCollectionFluxImportExport::CleFlux(const QString& ANom) {
  QString cle = ANom;
  for (QChar& c : cle)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  return cle;
}

std::unique_ptr<TEnumerateurFluxImportExport> TCollectionFluxImportExport::GetEnumerator() {
  return std::make_unique<TEnumerateurFluxImportExport>(FListe);
}

Ptr<IFluxImportExport> TCollectionFluxImportExport::GetElement(int32_t APosition) {
  if (APosition < 0 || APosition >= Count()) return {};
  return FListe[std::size_t(APosition)];
}

Ptr<IFluxImportExport> TCollectionFluxImportExport::Chercher(const QString& ANom) {
  return Ptr<IFluxImportExport>(FDictionnaire.value(CleFlux(ANom), nullptr));
}

bool TCollectionFluxImportExport::Ajouter(IFluxImportExport* AFlux) {
  if (!AFlux) return false;
  const QString cle = CleFlux(AFlux->GetNom());
  if (FDictionnaire.contains(cle)) return false;
  FListe.emplace_back(AFlux);
  FDictionnaire.insert(cle, AFlux);
  return true;
}

bool TCollectionFluxImportExport::Contient(const QString& ANom) { return FDictionnaire.contains(CleFlux(ANom)); }

void TCollectionFluxImportExport::Destroy() {
  FDictionnaire.clear();
  FListe.clear();
  TObjetInterfacable::Destroy();
}

KS_CLASSE_DEFINIE(TCollectionFluxImportExport)

}  // namespace ks
