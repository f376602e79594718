#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkora::engine {

/// A key of the automation dump that a component owns and fills in its Report. Declared
/// once at namespace scope in the component's file
/// (`const engine::DumpKey kRowsKey("rows");`), it shows as null while the scene has no
/// such component, so a new component's state reaches the dump without the driver knowing.
class DumpKey {
 public:
  explicit DumpKey(std::string_view name);
  const std::string& name() const { return name_; }

  /// Every key declared so far, in declaration order.
  static const std::vector<std::string>& All();

 private:
  std::string name_;
};

}  // namespace velkora::engine
