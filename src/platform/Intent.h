#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velkora::platform {

/// What the game puts into an android.content.Intent before starting it.
struct Intent {
  std::string action;   // "android.intent.action.SEND"; empty for none
  std::string data;     // the Uri given to setData
  std::string package;  // setPackage
  std::string type;     // setType
  std::vector<std::pair<std::string, std::string>> extras;  // putExtra, in call order
};

}  // namespace velkora::platform
