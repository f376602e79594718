/*
 * Helpers the fuzz targets use to view raw input as text and to check split results. Join puts
 * back the separators a split took out, while Count tells how many there were.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkora::fuzz {

template <class C>
std::basic_string<C> Join(const std::vector<std::basic_string<C>>& parts, C separator) {
  std::basic_string<C> out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.push_back(separator);
    out += parts[i];
  }
  return out;
}

template <class C>
std::basic_string<C> Concat(const std::vector<std::basic_string<C>>& parts) {
  std::basic_string<C> out;
  for (const auto& p : parts) out += p;
  return out;
}

template <class C>
size_t Count(std::basic_string_view<C> s, C c) {
  return static_cast<size_t>(std::count(s.begin(), s.end(), c));
}

// Nothing is copied, so the view is good only while data is.
inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace velkora::fuzz
