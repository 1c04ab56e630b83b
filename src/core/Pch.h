// Precompiled header of every library: the standard and Qt headers that
// nearly every unit includes. Project headers never go here.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
