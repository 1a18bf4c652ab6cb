#pragma once
// Shared by the fuzz targets: a failed property prints what broke and aborts,
// so both libFuzzer and the corpus replay report the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

#define FUZZ_CHECK(cond, what)                                                              \
  do {                                                                                      \
    if (!(cond)) {                                                                          \
      std::fprintf(stderr, "%s:%d: property failed: %s\n  %s\n", __FILE__, __LINE__, #cond, \
                   std::string(what).c_str());                                              \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

namespace fuzz {

inline std::string Text(const unsigned char* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Loaders log every refusal; a fuzzer makes millions of them.
inline void QuietLog() {
  static const bool done = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
