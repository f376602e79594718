#pragma once
// What every fuzz target states about its parser. A broken rule aborts, so that
// libFuzzer (or the replayer) keeps the input that broke it.

namespace velkora::fuzz {

/// Called once before aborting, e.g. to save the input at hand. No hook by default.
void SetFailureHook(void (*hook)());

[[noreturn]] void Fail(const char* rule);

inline void Require(bool holds, const char* rule) {
  if (!holds) Fail(rule);
}

}  // namespace velkora::fuzz
