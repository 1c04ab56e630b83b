/*
 * Remembers the main thread's id in an atomic, since other threads may ask while it is set.
 */
#include "core/system/ThreadPrincipal.h"

#include <atomic>
#include <thread>

namespace ks {

namespace {
std::atomic<std::thread::id> threadPrincipal{};
}

void DefinirThreadPrincipal() { threadPrincipal.store(std::this_thread::get_id()); }

bool EstThreadPrincipal() {
  const std::thread::id principal = threadPrincipal.load();
  // A default id matches no running thread.
  return principal == std::thread::id{} || principal == std::this_thread::get_id();
}

}  // namespace ks
