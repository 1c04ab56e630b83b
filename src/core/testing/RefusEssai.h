// The refusing base of a test double of a service interface.
//
// For each interface I of a definition file, the interface generator writes
// TRefusEssai<I> (in <library>/testing/<File>_Refus.h): every method of I and
// of its parents is implemented and refuses the call, naming it, with an
// Exception "non utilisé : I.Method". A fake derives from it (beside its
// counted base) and overrides only the methods its tests answer:
//
//   class TServiceCiviliteEssai : public TObjetInterfacable, public TRefusEssai<IServiceCivilite> {
//     KS_CLASSE(TServiceCiviliteEssai, TObjetInterfacable)
//     KS_INTERFACES(IServiceCivilite)
//    public:
//     void Creer(const QString& ANom, uint32_t& ANumeroCree) override { ... }
//   };
//
// A call the test did not foresee fails the test by its name, never silently.
// Only tests, benchmarks and fuzz targets include this.
#pragma once

#include <QString>

#include "core/objects/Exception.h"

namespace ks {

// The refusing implementation of interface I (generated, one per interface).
template <class I>
class TRefusEssai;

// Raises the refusal of AInterface.AMethode.
[[noreturn]] inline void RefuserAppelEssai(const char* AInterface, const char* AMethode) {
  throw Exception(QStringLiteral("non utilisé : %1.%2").arg(QLatin1String(AInterface), QLatin1String(AMethode)));
}

}  // namespace ks
