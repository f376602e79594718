#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A RIFF/WAVE file of integer PCM samples, read whole. Only what the asset checks need.
struct WavFile {
  int format = 0;  // 1 = PCM, 0xFFFE = extensible
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved; filled for 16-bit files only

  /// Empty when the file is missing or is not a WAVE file.
  static std::optional<WavFile> Load(const std::string& path);

  double Seconds() const;
  /// Largest magnitude, as a fraction of full scale (1.0 = 0 dBFS).
  double Peak() const;
  /// Root mean square over every sample, as a fraction of full scale.
  double Rms() const;
  /// Sample of frame `frame` on `channel`, as a fraction of full scale.
  double At(std::size_t frame, int channel) const;
  std::size_t Frames() const;

  static double Decibels(double fraction);
};
