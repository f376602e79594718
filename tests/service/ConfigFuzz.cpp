// Fuzz target for the config parser: any text either parses into a config whose replies keep
// the game's grammar, or is refused with a ConfigError; nothing else may happen.
//
// With Clang it links libFuzzer:  velkora_service_config_fuzz [CORPUS_DIR]
// Otherwise it replays files:     velkora_service_config_fuzz FILE...

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "service/ConfigError.h"
#include "service/ReplyTable.h"
#include "service/ServiceConfig.h"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool one_line(std::string_view body) {
  return std::none_of(body.begin(), body.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velkora::service;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ServiceConfig config;
  try {
    config = ServiceConfig::parse(text);
  } catch (const ConfigError& error) {
    require(error.line() >= 0);
    return 0;
  }
  const ReplyTable replies(config);
  require(!replies.version().empty() &&
          replies.version().find_first_not_of("0123456789") == std::string::npos);
  for (const std::string& body : {replies.banner(), replies.promo()}) {
    require(std::count(body.begin(), body.end(), ';') == 2);
    require(one_line(body));
  }
  require(replies.banner().ends_with(config.banner_show ? ";true" : ";false"));
  require(replies.promo().ends_with(config.promo_show ? ";1" : ";0"));
  require(config.banner_number >= 1 && config.version >= 0);
  return 0;
}

#ifndef VELKORA_LIBFUZZER
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  return 0;
}
#endif
