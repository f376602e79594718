#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "WavFile.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSounds = fs::path(VELKORA_ASSETS_DIR) / "sounds";

struct Expected {
  const char* name;
  int channels;
  double minSeconds;
  double maxSeconds;
  double peakDb;  // the level each sound is normalised to
};

void PrintTo(const Expected& e, std::ostream* os) {
  *os << e.name;
}

class SoundAsset : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundAsset, IsSixteenBitAndLoudEnoughWithoutClipping) {
  const Expected& e = GetParam();
  const auto wav = WavFile::Load((kSounds / (std::string(e.name) + ".wav")).string());
  ASSERT_TRUE(wav.has_value()) << "missing or not a WAVE file";
  EXPECT_TRUE(wav->format == 1 || wav->format == 0xFFFE) << "format " << wav->format;
  EXPECT_EQ(wav->bitsPerSample, 16);
  EXPECT_EQ(wav->sampleRate, 44100);
  EXPECT_EQ(wav->channels, e.channels);
  EXPECT_GE(wav->Seconds(), e.minSeconds);
  EXPECT_LE(wav->Seconds(), e.maxSeconds);

  const double peak = WavFile::Decibels(wav->Peak());
  EXPECT_LE(peak, -3.0) << "no headroom";
  EXPECT_NEAR(peak, e.peakDb, 1.0);
  EXPECT_GT(WavFile::Decibels(wav->Rms()), -45.0) << "next to silent";
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundAsset,
    ::testing::Values(Expected{"click", 1, 0.02, 0.2, -6}, Expected{"tap", 1, 0.05, 0.3, -6},
                      Expected{"answer", 1, 0.3, 1.5, -6}, Expected{"bonus", 1, 0.3, 1.5, -6},
                      Expected{"error", 1, 0.15, 1.0, -6}, Expected{"win", 1, 1.0, 4.0, -6},
                      Expected{"music", 2, 60, 120, -14}),
    [](const auto& info) { return std::string(info.param.name); });

double RmsOf(const WavFile& wav, std::size_t first, std::size_t count) {
  double sum = 0.0;
  for (std::size_t f = first; f < first + count; ++f)
    for (int c = 0; c < wav.channels; ++c) sum += wav.At(f, c) * wav.At(f, c);
  return std::sqrt(sum / double(count * std::size_t(wav.channels)));
}

// The music source loops it: the jump from its last frame to its first must be no louder
// than an ordinary step, and the loop point must not sit in a fade.
TEST(MusicLoop, WrapsWithoutAClickOrADip) {
  const auto wav = WavFile::Load((kSounds / "music.wav").string());
  ASSERT_TRUE(wav.has_value());
  ASSERT_GT(wav->Frames(), 44100u);
  const std::size_t last = wav->Frames() - 1;
  for (int c = 0; c < wav->channels; ++c)
    EXPECT_LT(std::abs(wav->At(last, c) - wav->At(0, c)), 0.01) << "channel " << c;

  const double whole = WavFile::Decibels(wav->Rms());
  const std::size_t half = 22050;
  EXPECT_GT(WavFile::Decibels(RmsOf(*wav, 0, half)), whole - 12.0) << "fades in";
  EXPECT_GT(WavFile::Decibels(RmsOf(*wav, wav->Frames() - half, half)), whole - 12.0)
      << "fades out";
}

// The music is streamed from Ogg Vorbis: the first page holds the Vorbis identification.
TEST(MusicLoop, IsAlsoEncodedAsOggVorbisForStreaming) {
  std::ifstream in(kSounds / "music.ogg", std::ios::binary);
  ASSERT_TRUE(in) << "missing music.ogg";
  std::string head(64, '\0');
  in.read(head.data(), 64);
  EXPECT_EQ(head.substr(0, 4), "OggS");
  EXPECT_NE(head.find("\x01vorbis"), std::string::npos);
}

}  // namespace
