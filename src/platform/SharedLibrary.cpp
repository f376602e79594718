/*
 * Wraps dlopen and dlsym, keeping the reason for a failure as text.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace velkora::platform {

bool SharedLibrary::Open(const char* file) {
  // RTLD_NOW makes unresolved functions fail here instead of at their first call.
  handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = std::string(file) + " is not available: " + (why ? why : "unknown reason");
  }
  return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

std::string SharedLibrary::error() const {
  // The open error comes first, since after it every Find reports a missing function too.
  if (!error_.empty()) return error_;
  if (!missing_.empty()) return "the installed library lacks " + missing_;
  return {};
}

}  // namespace velkora::platform
