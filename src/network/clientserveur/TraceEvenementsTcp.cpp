/*
 * Looks the tracer up again on each call, so no pointer to it is kept between lines.
 */
#include "network/clientserveur/TraceEvenementsTcp.h"

#include "core/application/DictionnaireExtensions.h"

namespace ks {

void TracerEvenementTcp(const QString& ALigne) {
  Ptr<ITraceurEvenementsTcp> traceur;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(traceur) && traceur) traceur->Tracer(ALigne);
}

}  // namespace ks
