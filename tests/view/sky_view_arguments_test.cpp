// The command line between the console program and the window companion.
#include "view/sky_view_arguments.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares bit patterns because == treats 0.0f and -0.0f as equal and would miss a sign lost in
// the text form.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SkyViewArguments, EveryValueReadsBackExactly) {
  // The last row holds the extremes: the smallest normal float, the largest finite one and a
  // negative subnormal.
  const SkyViewInputs cases[] = {
      {359.9f, -30.0f, 0.1f, 89.99999f, 0.333333343f, 1e-7f, true, 29.530588853f},
      {0.0f, -0.0f, 123.456789f, -89.5f, 0.999999f, 0.5f, false, 14.0f},
      {1.17549435e-38f, 3.40282347e38f, -1e-45f, 7.0f, 0.0f, 1.0f, true, 25.0f},
  };
  for (const SkyViewInputs& in : cases) {
    const auto arguments = skyViewArguments(in, "/opt/velkaris dir");
    // Seven floats, the daytime flag and the directory make nine; the bright limb angle, left at
    // its default here, adds none.
    ASSERT_EQ(arguments.size(), 9u);
    SkyViewInputs out;
    std::string directory;
    ASSERT_TRUE(parseSkyViewArguments(arguments, out, directory));
    EXPECT_EQ(directory, "/opt/velkaris dir");
    EXPECT_EQ(out.daytime, in.daytime);
    const float SkyViewInputs::* fields[] = {&SkyViewInputs::sunAzimuth,  &SkyViewInputs::sunAltitude,
                                             &SkyViewInputs::moonAzimuth, &SkyViewInputs::moonAltitude,
                                             &SkyViewInputs::moonPhase,   &SkyViewInputs::moonIllumination,
                                             &SkyViewInputs::moonAge};
    for (auto field : fields) EXPECT_TRUE(sameBits(out.*field, in.*field)) << arguments[0] << " ... " << in.*field;
  }
}

TEST(SkyViewArguments, TheBrightLimbAngleIsATenthArgumentWhenGiven) {
  SkyViewInputs in;
  in.moonAge = 4.0f;
  in.moonZenithBrightLimb = 97.25f;
  const auto arguments = skyViewArguments(in, "/x");
  ASSERT_EQ(arguments.size(), 10u);
  EXPECT_EQ(arguments.back(), "97.25");
  SkyViewInputs out;
  std::string directory;
  ASSERT_TRUE(parseSkyViewArguments(arguments, out, directory));
  EXPECT_EQ(out.moonZenithBrightLimb, 97.25f);
  EXPECT_EQ(directory, "/x");
  auto bad = arguments;
  // The optional tenth argument is checked as strictly as the others: a bad one fails the whole
  // parse.
  bad.back() = "nan";
  EXPECT_FALSE(parseSkyViewArguments(bad, out, directory));
}

TEST(SkyViewArguments, RejectsMalformedCommandLinesAndLeavesTheOutputs) {
  const std::vector<std::string> good = {"180", "0", "90", "45", "0.5", "0.5", "1", "14", "/x"};
  struct Bad {
    std::size_t index;
    const char* text;
  };
  // Each entry spoils one position of the good list. 1e99 is a well-formed number but exceeds the
  // float range, and index 6 is the daytime flag, where neither 2 nor true is accepted.
  const Bad bad[] = {{0, "abc"}, {1, "1.5x"}, {2, ""},   {3, "nan"},  {4, "inf"},
                     {5, "1e99"}, {6, "2"},   {6, "true"}, {7, " 14"}, {7, "-inf"}};
  for (const Bad& b : bad) {
    auto arguments = good;
    arguments[b.index] = b.text;
    SkyViewInputs out;
    // The good list would give 180 and /x, so these markers reveal outputs written before a later
    // argument fails, as at index 7.
    out.sunAzimuth = 42.0f;
    std::string directory = "unchanged";
    EXPECT_FALSE(parseSkyViewArguments(arguments, out, directory)) << "argument " << b.index << " = " << b.text;
    EXPECT_EQ(out.sunAzimuth, 42.0f);
    EXPECT_EQ(directory, "unchanged");
  }
  SkyViewInputs out;
  std::string directory;
  EXPECT_FALSE(parseSkyViewArguments({good.begin(), good.end() - 1}, out, directory));
  auto tooMany = good;
  // Ten is a valid count, so it takes two more to reach eleven.
  tooMany.push_back("10");
  tooMany.push_back("extra");
  EXPECT_FALSE(parseSkyViewArguments(tooMany, out, directory));
  // Shows that the unaltered list parses, so the rejections above come from the changes made to
  // it.
  EXPECT_TRUE(parseSkyViewArguments(good, out, directory));
}

}  // namespace
