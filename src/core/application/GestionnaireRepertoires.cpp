#include "core/application/GestionnaireRepertoires.h"

#include "core/application/DictionnaireExtensions.h"

namespace ks {

QString GetRepertoireGestionnaire(const QString& AClef) {
  Ptr<IGestionnaireRepertoire> gestionnaire;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire)) return {};
  return gestionnaire->GetRepertoire(AClef);
}

}  // namespace ks
