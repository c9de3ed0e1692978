/*
 * Feeds argument lists to ParseOptions and checks the result, which carries an options struct and
 * an error text. An empty error means the line was accepted, so the good cases check it before
 * looking at any option. The bad cases compare the whole message, so a change of wording in the
 * parser has to be matched here.
 */
#include <gtest/gtest.h>

#include "app/options.h"

using app::ParseOptions;

TEST(OptionsTest, GoodCommandLines) {
  // Mixes the two spellings of a value, "--fps=30" in one argument and "--frames 600" in two; both
  // must parse alike.
  auto r = ParseOptions({"--headless", "--frames", "600", "--fps=30", "--seed", "7", "--size", "640x480"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 600);
  EXPECT_DOUBLE_EQ(r.options.fps, 30);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.width, 640);
  EXPECT_EQ(r.options.height, 480);
  EXPECT_FALSE(r.options.safeArea);
  // fpsGiven records that the flag was present, which the fps value alone could not tell; the next
  // command line leaves it false.
  EXPECT_TRUE(r.options.fpsGiven);

  r = ParseOptions({"--screenshot", "A.JPEG", "--assets-dir", "/opt/a", "--verbose", "--gm"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.screenshot, "A.JPEG");
  EXPECT_EQ(r.options.assetsDir, "/opt/a");
  EXPECT_TRUE(r.options.verbose && r.options.gm && !r.options.fpsGiven);

  // The safe area is checked against the screen size given after it.
  r = ParseOptions({"--safe-area", "88,68", "--size", "720x1560"});
  ASSERT_EQ(r.error, "");
  // Two numbers are top and bottom, and left and right then stay 0. The four-number form below
  // fills all of them in the order top, bottom, left, right.
  EXPECT_EQ(*r.options.safeArea, (app::SafeAreaInsets{88, 68, 0, 0}));
  r = ParseOptions({"--safe-area=0,0,132,40"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(*r.options.safeArea, (app::SafeAreaInsets{0, 0, 132, 40}));

  // --autoplay takes a level count only when one follows; bare it plays until the limits.
  struct Autoplay {
    std::vector<std::string> args;
    int levels;
  };
  // In the third case the argument after --autoplay is another flag, so it must not be taken as
  // the count; the result is 0 levels, the same as for a bare --autoplay.
  for (const Autoplay& a : {Autoplay{{"--autoplay", "30"}, 30}, Autoplay{{"--autoplay=150"}, 150},
                            Autoplay{{"--autoplay", "--seconds", "5"}, 0}, Autoplay{{"--autoplay"}, 0}}) {
    r = ParseOptions(a.args);
    ASSERT_EQ(r.error, "") << a.args[0];
    EXPECT_TRUE(r.options.autoplay);
    // The argument count is printed because several cases share the same first argument.
    EXPECT_EQ(r.options.autoplayLevels, a.levels) << a.args.size();
  }
}

TEST(OptionsTest, BadCommandLinesNameTheFlag) {
  // The numeric rows sit at the edges: "12x" has a valid start but trailing text, and "1e999" is
  // too large for a double. Both safe-area rows use up one dimension exactly: 400 + 320 is the
  // full height of 720, with no --size given, and 700 + 580 is the full width of 1280. An inset
  // sum equal to the screen is therefore already refused.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames: needs a value N"},
      {{"--frames", "0"}, "--frames: '0' is not a whole number of at least 1"},
      {{"--frames", "12x"}, "--frames: '12x' is not a whole number of at least 1"},
      {{"--seconds", "-1"}, "--seconds: '-1' is not a number above 0"},
      {{"--seconds", "inf"}, "--seconds: 'inf' is not a number above 0"},
      {{"--seconds", "nan"}, "--seconds: 'nan' is not a number above 0"},
      {{"--seconds", "1e999"}, "--seconds: '1e999' is not a number above 0"},
      {{"--screenshot", "shot.bmp"}, "--screenshot: 'shot.bmp' does not end in .png, .jpg or .jpeg"},
      {{"--screenshot", "png"}, "--screenshot: 'png' does not end in .png, .jpg or .jpeg"},
      {{"--assets-dir="}, "--assets-dir: the folder name is empty"},
      {{"--fps", "0"}, "--fps: '0' is not a number from 1 to 1000"},
      {{"--seed", "-3"}, "--seed: '-3' is not a whole number of at least 0"},
      {{"--size", "100"}, "--size: '100' is not WIDTHxHEIGHT with each from 16 to 8192"},
      {{"--headless=yes"}, "--headless: takes no value"},
      {{"--autoplay=0"}, "--autoplay: '0' is not a whole number of at least 1"},
      {{"--autoplay=all"}, "--autoplay: 'all' is not a whole number of at least 1"},
      {{"--safe-area", "400,320"}, "--safe-area: the insets leave nothing of the 1280x720 screen"},
      {{"--safe-area", "0,0,700,580", "--size", "1280x720"}, "--safe-area: the insets leave nothing of the 1280x720 screen"},
  };
  for (const auto& [args, want] : cases) EXPECT_EQ(ParseOptions(args).error, want);
  // Covers one number, an empty second number, three, a negative one, five, and letters; only two
  // or four whole numbers are accepted.
  for (std::string v : {"88", "88,", "1,2,3", "1,-2", "1,2,3,4,5", "a,b"})
    EXPECT_EQ(ParseOptions({"--safe-area", v}).error,
              "--safe-area: '" + v + "' is not TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT in whole pixels of at least 0");
}
