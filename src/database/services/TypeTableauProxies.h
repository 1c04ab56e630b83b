// The proxies a side hands to a calling side, in the order of its list.
#pragma once

#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"

namespace ks {

using TypeTableauProxies = std::vector<Ptr<IProxyServiceInvocable>>;

}  // namespace ks
