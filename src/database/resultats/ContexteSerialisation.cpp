/*
 * Answers names from two separate hash tables, one of bare object pointers and one of counted
 * interface references, so one name may stand in both. A getter that finds nothing ends in
 * NomAbsent, which throws, while a setter given null removes the name. Interfaces are released
 * after their entry has left the table, because a release can call back into this context.
 */
#include "database/resultats/ContexteSerialisation.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"

namespace ks {

KS_CHAINE_RESSOURCE(ContexteSerialisation, ElementIntrouvable, "Elément introuvable : ")

namespace {
// Marked noreturn because the getters go on to read the iterator right after calling it.
[[noreturn]] void NomAbsent(const QString& ANom) {
  throw EListError(ContexteSerialisation_RS_ElementIntrouvable() + ANom);
}
}  // namespace

TObject* TContexteSerialisation::GetObjet(const QString& ANom) {
  const auto trouve = FObjets.constFind(ANom);
  if (trouve == FObjets.constEnd()) NomAbsent(ANom);
  return trouve.value();
}

void TContexteSerialisation::SetObjet(const QString& ANom, TObject* AObjet) {
  if (AObjet)
    FObjets.insert(ANom, AObjet);
  else
    FObjets.remove(ANom);
}

void TContexteSerialisation::GetInterface(const QString& ANom, Ptr<IInterface>& AInterface) {
  const auto trouve = FInterfaces.constFind(ANom);
  if (trouve == FInterfaces.constEnd()) NomAbsent(ANom);
  AInterface = trouve.value();
}

void TContexteSerialisation::SetInterface(const QString& ANom, IInterface* AInterface) {
  // The previous interface is released once the table is consistent again.
  Ptr<IInterface> precedente = FInterfaces.take(ANom);
  // For an absent name, take() gave a null reference, so removing it does nothing.
  if (AInterface) FInterfaces.insert(ANom, Ptr<IInterface>(AInterface));
}

void TContexteSerialisation::Destroy() {
  // Taken out first: releasing an interface may run code that asks this context.
  QHash<QString, Ptr<IInterface>> interfaces;
  interfaces.swap(FInterfaces);
  FObjets.clear();
  interfaces.clear();
  TObjetInterfacable::Destroy();
}

KS_CLASSE_DEFINIE(TContexteSerialisation)

}  // namespace ks
