#pragma once

#include <string>

namespace velkora::platform {

/// A shared library opened at run time, for the big ones whose dependencies need not load
/// before the first frame. It is never closed: the functions found stay valid.
class SharedLibrary {
 public:
  /// Opens `file` ("libcurl.so.4"); false, with error() saying why, when it cannot.
  bool Open(const char* file);
  /// Sets `fn` to the library's function `name`; a missing one makes the library incomplete.
  template <class Fn>
  void Find(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(Symbol(name));
    if (!fn) missing_ = name;
  }
  /// Open, and every Find succeeded.
  bool complete() const { return handle_ && missing_.empty(); }
  /// Why the library is not complete, or empty.
  std::string error() const;

 private:
  void* Symbol(const char* name);

  void* handle_ = nullptr;
  std::string error_;
  std::string missing_;
};

}  // namespace velkora::platform
