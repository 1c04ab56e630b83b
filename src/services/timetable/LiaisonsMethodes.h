// The binding of a parameter's number to its table in every method of a
// service's description that has the parameter (the bindings the timetable
// services declare by parameter name rather than by method).
#pragma once

#include <QString>
#include <cstdint>

#include "core/invocation/InfoServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"

namespace ks {

// Binds AParametre to ATable in each method of ADescription that has it;
// the count of methods bound (0: a name no method has, a misspelt row).
inline int32_t LierNumeroDansLesMethodes(IInfoServiceInvocable* ADescription, const QString& AParametre,
                                         TXiClientServeur_* ATable) {
  int32_t liees = 0;
  for (int32_t i = 0; i < ADescription->GetNombreMethodes(); ++i) {
    TInfoMethodeServiceInvocable* methode = ADescription->GetInfoMethodeDIndice(i);
    if (!methode->GetInfoParametre(AParametre)) continue;
    SetSerialisateurNumeroArticle(ADescription, methode->Nom, AParametre, ATable);
    ++liees;
  }
  return liees;
}

}  // namespace ks
