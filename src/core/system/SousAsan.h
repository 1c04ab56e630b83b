#pragma once

// KS_SOUS_ASAN is defined when the code is built under the address sanitizer:
// GCC says so with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define KS_SOUS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_SOUS_ASAN 1
#endif
#endif
