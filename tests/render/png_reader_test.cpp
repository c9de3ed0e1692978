// PNG pictures read into textures: the pixels and their alpha as stored, and a file that is
// missing, not a PNG or cut short refused with a sentence naming it, the file left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/png_reader.h"
#include "engine/render/texture.h"

namespace {
namespace fs = std::filesystem;

const fs::path kFixture = fs::path(__FILE__).parent_path() / "fixtures" / "alpha_3x2.png";

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PngReader, ReadsEveryPixelWithItsAlpha) {
  std::string error;
  auto texture = engine::LoadPng(kFixture.string(), &error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  // Row 0 at the top, straight (not premultiplied) colours.
  const std::vector<std::uint8_t> expected{255, 0,   0,   255, 0,  255, 0,  128, 0,   0,   255, 0,
                                           255, 255, 255, 255, 10, 20,  30, 64,  200, 100, 50,  255};
  EXPECT_EQ(texture->pixels, expected);
  EXPECT_EQ(texture->name, kFixture.string());
}

TEST(PngReader, RefusesWhatIsNoPictureAndLeavesTheFile) {
  const fs::path dir = fs::temp_directory_path() / ("unpark-png-reader-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string png = Bytes(kFixture);
  ASSERT_GT(png.size(), 40u);
  struct Case {
    const char* name;
    std::string contents;  // empty: no file at all
    const char* says;
  } cases[] = {
      {"missing.png", "", "no such file"},
      {"text.png", "not a picture at all", "not a PNG file"},
      {"empty.png", std::string("\0", 1), "not a PNG file"},
      {"cut.png", png.substr(0, png.size() - 30), "broken PNG"},
      {"huge.png", [&] {
         std::string s = png;  // the header claims 100000 pixels across
         s[16] = 0, s[17] = 1, s[18] = static_cast<char>(0x86), s[19] = static_cast<char>(0xA0);
         return s;
       }(), "outside 1..4096"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    if (!c.contents.empty()) std::ofstream(file, std::ios::binary) << c.contents;
    std::string error;
    EXPECT_EQ(engine::LoadPng(file.string(), &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    if (!c.contents.empty()) {
      EXPECT_EQ(Bytes(file), c.contents) << "the file is left as it was";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
