#pragma once

#include <string>

namespace velkora::tools {

/// One line of a content report.
struct Finding {
  enum class Kind { kError, kWarning, kNote };

  Kind kind = Kind::kError;
  std::string where;  ///< file, and level where there is one
  std::string text;

  std::string Line() const;
};

}  // namespace velkora::tools
