#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}

}  // namespace

std::optional<WavFile> WavFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes(std::size_t(in.tellg()));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
    return std::nullopt;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;

  WavFile wav;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const std::size_t size = Le32(chunk + 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) return std::nullopt;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      wav.format = Le16(chunk + 8);
      wav.channels = Le16(chunk + 10);
      wav.sampleRate = int(Le32(chunk + 12));
      wav.bitsPerSample = Le16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
      if (wav.bitsPerSample == 16) {
        wav.samples.resize(size / 2);
        const unsigned char* p = bytes.data() + body;
        for (std::int16_t& s : wav.samples) {
          s = std::int16_t(Le16(p));
          p += 2;
        }
      }
      haveData = true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return wav;
}

std::size_t WavFile::Frames() const {
  return channels > 0 ? samples.size() / std::size_t(channels) : 0;
}

double WavFile::Seconds() const {
  return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0;
}

double WavFile::Peak() const {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak / 32768.0;
}

double WavFile::Rms() const {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (std::int16_t s : samples) sum += double(s) * double(s);
  return std::sqrt(sum / double(samples.size())) / 32768.0;
}

double WavFile::At(std::size_t frame, int channel) const {
  return samples[frame * std::size_t(channels) + std::size_t(channel)] / 32768.0;
}

double WavFile::Decibels(double fraction) {
  return fraction > 0.0 ? 20.0 * std::log10(fraction) : -1000.0;
}
