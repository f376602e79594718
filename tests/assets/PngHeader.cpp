#include "PngHeader.h"

#include <cstring>
#include <fstream>

std::optional<PngHeader> PngHeader::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return std::nullopt;
  auto be32 = [](const unsigned char* p) {
    return int(p[0]) << 24 | int(p[1]) << 16 | int(p[2]) << 8 | int(p[3]);
  };
  return PngHeader{be32(head + 16), be32(head + 20)};
}
