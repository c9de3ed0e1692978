// Making clips from samples and reading WAV files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/audio/audio_test_util.h"

using engine::AudioClip;

namespace {

// Holds the latest warning or error. It lives outside the fixture so that the captureless listener
// can write to it.
std::string gLast;
// Listens to the log for the length of one test. The text is cleared only in SetUp, so within a
// table each row needs a message that the row before could not have left behind. The id from
// AddListener must go back to RemoveListener, or the listener would stay on for later tests.
struct LastError : testing::Test {
  int id = 0;
  void SetUp() override {
    gLast.clear();
    id = engine::Debug::AddListener([](engine::LogType t, const std::string& m) {
      if (t != engine::LogType::Log) gLast = m;
    });
  }
  void TearDown() override { engine::Debug::RemoveListener(id); }
};

TEST_F(LastError, CreateFromSamples) {
  // Eight interleaved values in 2 channels make 4 frames, and at 4 frames a second they last 1 s.
  const float stereo[] = {0.f, 0.f, 1.f, -1.f, 2.f, -7.f, 0.5f, 0.5f};
  auto clip = AudioClip::Create("s", stereo, 2, 4);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 1.f);
  EXPECT_EQ(clip->data()[2], 32767);
  // Index 5 is the right channel of the third frame, given as -7. It is clipped to -1 and scaled
  // by 32767, so the result is -32767 and not -32768.
  EXPECT_EQ(clip->data()[5], -32767);  // out of range is clipped

  struct Bad {
    int samples, channels, rate;
    const char* says;
  };
  // Each row breaks one rule: 6 samples divide evenly by 3 channels, so only the channel count is
  // wrong there, while 5 samples cannot fill whole frames of 2.
  const Bad bad[] = {{6, 3, 8000, "3 channels"}, {4, 0, 8000, "0 channels"}, {4, 1, 0, "sample rate 0"},
                     {5, 2, 8000, "not whole frames"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.says);
    std::vector<float> s(b.samples, 0.f);
    EXPECT_EQ(AudioClip::Create("bad", s, b.channels, b.rate), nullptr);
    EXPECT_NE(gLast.find(b.says), std::string::npos) << gLast;
  }
}

TEST_F(LastError, ReadsPcmWav) {
  // 8-bit is unsigned around 128; 16-bit is signed little-endian.
  auto mono8 = AudioClip::FromWavBytes("m", WavBytes(1, 1, 8000, 8, {128, 255, 0}), "m.wav");
  ASSERT_NE(mono8, nullptr);
  EXPECT_EQ(mono8->samples(), 3);
  EXPECT_EQ(mono8->data()[0], 0);
  // 8-bit samples are widened as (value - 128) * 256, so 255 gives 32512 and 0 gives -32768, the
  // full negative range.
  EXPECT_EQ(mono8->data()[1], 127 * 256);
  EXPECT_EQ(mono8->data()[2], -128 * 256);

  auto stereo16 = AudioClip::FromWavBytes("s", WavBytes(1, 2, 22050, 16, {0x01, 0x00, 0xff, 0xff, 0x00, 0x80, 0xff, 0x7f}),
                                          "s.wav");
  ASSERT_NE(stereo16, nullptr);
  EXPECT_EQ(stereo16->channels(), 2);
  EXPECT_EQ(stereo16->frequency(), 22050);
  EXPECT_EQ(stereo16->samples(), 2);
  // Each byte pair is read low byte first: ff ff is -1, 00 80 is 0x8000 or -32768, and ff 7f is
  // 32767.
  EXPECT_EQ(stereo16->data(), (std::vector<std::int16_t>{1, -1, -32768, 32767}));
}

TEST_F(LastError, BrokenWavIsNamedAndRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  std::vector<std::uint8_t> noData = WavBytes(1, 1, 8000, 16, {});
  noData.resize(noData.size() - 8);  // drop the data chunk header
  // Apart from the first row and the one without a data chunk, the files differ from a readable
  // one in a single fmt field, in the order format, channels, rate, bits. Messages start with the
  // source name passed as the last argument, not with the clip name.
  const Case cases[] = {
      {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "bad.wav: not a RIFF/WAVE file"},
      {"float format", WavBytes(3, 1, 8000, 32, {0, 0, 0, 0}), "bad.wav: fmt: format 3 is not PCM"},
      {"24-bit", WavBytes(1, 1, 8000, 24, {0, 0, 0}), "bad.wav: fmt: 24-bit samples"},
      {"surround", WavBytes(1, 6, 8000, 16, {}), "bad.wav: fmt: 6 channels"},
      {"no data", noData, "bad.wav: no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AudioClip::FromWavBytes("bad", c.bytes, "bad.wav"), nullptr);
    EXPECT_NE(gLast.find(c.says), std::string::npos) << gLast;
  }
  // A data chunk cut short keeps the whole frames that arrived, with a warning.
  auto cut = AudioClip::FromWavBytes("cut", WavBytes(1, 1, 8000, 16, {1, 0, 2, 0, 3}, 100), "cut.wav");
  ASSERT_NE(cut, nullptr);
  // Five bytes hold two whole 16-bit mono frames and half of a third; the odd byte is dropped.
  EXPECT_EQ(cut->samples(), 2);
  EXPECT_NE(gLast.find("cut.wav: data: chunk cut short"), std::string::npos) << gLast;
}

TEST_F(LastError, LoadsWavFromFile) {
  auto path = std::filesystem::temp_directory_path() / "unpark-clip-test.wav";
  auto bytes = WavBytes(1, 1, 8000, 16, {0x10, 0x00, 0x20, 0x00});
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadWav opens the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto clip = AudioClip::LoadWav(path.string());
  // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
  // the file behind.
  std::filesystem::remove(path);
  ASSERT_NE(clip, nullptr);
  // The clip takes its name from the file name without folder or extension.
  EXPECT_EQ(clip->name, "unpark-clip-test");
  EXPECT_EQ(clip->data(), (std::vector<std::int16_t>{16, 32}));

  EXPECT_EQ(AudioClip::LoadWav("/nonexistent/x.wav"), nullptr);
  EXPECT_NE(gLast.find("/nonexistent/x.wav: cannot read"), std::string::npos) << gLast;
}

}  // namespace
