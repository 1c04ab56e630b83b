#include "core/invocation/Invocable.h"

#include "core/serialisation/SerialisateursParametres.h"

namespace ks {

namespace detail {
TTypeInfo DecrireInterface(const char* ANom, const TGUID& AGuid, std::size_t ATaille) {
  TTypeInfo i;
  i.Kind = TTypeKind::tkInterface;
  i.Nom = QString::fromLatin1(ANom);
  i.Taille = ATaille;
  i.AFinaliser = true;
  i.Attributs.push_back(std::make_shared<const TAttributGuidInterface>(AGuid));
  return i;
}

const TTypeInfo* EnregistrerInterface(const TTypeInfo* AType) {
  EnregistrerTypeInterface(GuidInterfaceDeType(*AType), AType);
  return AType;
}
}  // namespace detail

TGUID GuidInterfaceDeType(const TTypeInfo& AType) {
  if (AType.Kind != TTypeKind::tkInterface) return {};
  const auto* guid = AType.Attribut<TAttributGuidInterface>();
  return guid ? guid->Guid : TGUID{};
}

}  // namespace ks
