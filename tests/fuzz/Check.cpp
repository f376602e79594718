/*
 * Reports a broken rule on stderr, runs the hook if one is set, then aborts the process.
 */
#include "Check.h"

#include <cstdio>
#include <cstdlib>

namespace velkora::fuzz {
namespace {
void (*g_hook)() = nullptr;
}

void SetFailureHook(void (*hook)()) {
  g_hook = hook;
}

void Fail(const char* rule) {
  std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
  if (g_hook != nullptr) g_hook();
  std::abort();
}

}  // namespace velkora::fuzz
