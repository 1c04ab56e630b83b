// The binding of a parameter's number to its table in every method of a
// service's description that has the parameter (the bindings the timetable
// and grading services declare by parameter name rather than by method).
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

#include "core/invocation/InfoServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"

namespace ks {

struct TGUID;
class TServiceInvocable;

// Binds AParametre to ATable in each method of ADescription that has it;
// the count of methods bound (0: a name no method has, a misspelt row).
inline int32_t LierNumeroDansLesMethodes(IInfoServiceInvocable* ADescription, const QString& AParametre,
                                         TXiClientServeur_* ATable) {
  // Each method's parameter bound where it is found (no second look-up by
  // the method's name).
  int32_t liees = 0;
  for (int32_t i = 0; i < ADescription->GetNombreMethodes(); ++i) {
    TInfoParametreServiceInvocable* parametre = ADescription->GetInfoMethodeDIndice(i)->GetInfoParametre(AParametre);
    if (!parametre) continue;
    parametre->Serialisateur = Nouveau<TSerialisateurNumeroArticle>(ATable);
    ++liees;
  }
  if (liees > 0) ChangerGenerationDescriptionsProxies();
  return liees;
}

// A parameter (by name, in every method that has it) and the table of its numbers.
struct TypeLiaisonNumero {
  const char* Parametre;
  TXiClientServeur_* Table;
};

// The description of AInterface's declaration with each row of ALiaisons
// bound by LierNumeroDansLesMethodes, in order; a row that binds no method
// raises an Exception of AMessage formatted with the parameter's name.
Ptr<IInfoServiceInvocable> DescriptionLiee(const TGUID& AInterface, const QString& AMessage,
                                           std::initializer_list<TypeLiaisonNumero> ALiaisons);

// Registers in AService the generic proxy over ADescription for the
// planning's clients.
void RecenserProxyPlanning(TServiceInvocable& AService, const Ptr<IInfoServiceInvocable>& ADescription);

}  // namespace ks
