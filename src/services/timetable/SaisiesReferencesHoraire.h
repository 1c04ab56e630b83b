// The checks of what a client sends to the timetable's reference services
// (subjects, cancellation reasons, periods, public holidays, course models,
// labels of the grid), made before anything is read or written, and the
// reach of the services they hand their cascades to.
//
//  - A label (a name a list shows) is not empty and holds at most
//    cLongueurMaxTexteHoraire characters (the widest text column of the
//    stored layouts); a text that may be empty (a code, a memo, a full
//    name) only the length. Refused with TResultatBaseContexteIncorrect.
//  - A colour holds in 24 bits (0 to $FFFFFF): ERangeError "Valeur hors
//    limites".
//  - A span of dates is two finite numbers, the end not before the start:
//    TResultatBaseContexteIncorrect.
//  - A service a cascade needs and the base does not hold: the context
//    refusal (nothing was written before it).
//
// Threads: the main thread. Plain functions.
#pragma once

#include <QString>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"
#include "model/tables/ChampsTables.h"

namespace ks {

inline constexpr int cLongueurMaxTexteHoraire = 255;

// Raises the exception carrying TResultatBaseContexteIncorrect.
[[noreturn]] void LeverContexteIncorrectHoraire();
// The checks above.
void VerifierLibelleSaisi(const QString& ALibelle);
void VerifierTexteSaisi(const QString& ATexte);
void VerifierCouleurSaisie(TColor ACouleur);
void VerifierDatesSaisies(TDateTime ADebut, TDateTime AFin);
// Raises the refusal a failed result carries (nothing for nil or a success).
void LeverSiErreurHoraire(const Ptr<IResultat>& AResultat);

// The service of interface I in AListe; the context refusal when it has none.
template <class I>
Ptr<I> ServiceRequis(TListeProxiesServicesInvocables* AListe) {
  if (!AListe || !AListe->ProxyRecense(I::IID)) LeverContexteIncorrectHoraire();
  return AListe->GetService<I>();
}

}  // namespace ks
