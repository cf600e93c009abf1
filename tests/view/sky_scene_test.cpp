// The sky view's layout, computed without a window.
#include "view/sky_scene.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// One input to placeSkyScene with the layout it must give. Positions are whole pixels from the top
// left corner, y growing downward.
struct PlacementCase {
  const char* what;
  SkyViewInputs inputs;  // sun az/alt, moon az/alt, phase, illumination, daytime, age
  int sunX, sunY, moonX, moonY, moonPicture;
  int moonGrey;  // each of red, green, blue of the moon disc's fill colour
};

// The expected positions follow x = azimuth * 800 / 360 and y = 300 - altitude * 300 / 90, with
// the fraction dropped: azimuth 300 gives 666.67, so 666, and altitude 10 gives 266.67, so 266.
// The grey is illumination * 255, cut the same way: 0.25 gives 63.75, so 63. The picture is the
// whole day of the age, except that 1 also covers day 0 and 25 takes whatever is left.
const PlacementCase placementCases[] = {
    {"sun due south on the horizon, moon east at 45 degrees", {180, 0, 90, 45, 0.5f, 0.5f, true, 0.5f},
     400, 300, 200, 150, 1, 127},
    {"azimuth just short of north, azimuth north, altitude -30", {359.9f, -30, 0, 0, 0.1f, 1.0f, false, 1.5f},
     799, 400, 0, 300, 1, 255},
    {"zenith and nadir; a new moon is a black disc", {270, 90, 45, -90, 0, 0.0f, true, 2.0f},
     600, 0, 100, 600, 2, 0},
    {"last day of picture 24", {90, 10, 300, 20, 0.84f, 0.25f, false, 24.9f},
     200, 266, 666, 233, 24, 63},
    {"picture 25 from day 25", {0, 0, 0, 0, 0.85f, 0.2f, true, 25.0f}, 0, 300, 0, 300, 25, 51},
    {"picture 25 to the end of the month", {0, 0, 0, 0, 0.99f, 0.01f, false, 29.5f}, 0, 300, 0, 300, 25, 2},
    {"a negative age falls through to picture 25", {0, 0, 0, 0, 0, 1.0f, false, -0.1f}, 0, 300, 0, 300, 25, 255},
    {"picture k covers day k to k + 1", {0, 0, 0, 0, 0.25f, 0.5f, true, 7.99f}, 0, 300, 0, 300, 7, 127},
    {"a negative illumination gives black, not a wrapped bright value", {0, 0, 0, 0, 0, -0.01f, true, 14},
     0, 300, 0, 300, 14, 0},
};

// The ground's first two vertices lie on the horizon's two, so the colour changes abruptly at y
// 310 instead of blending. That edge is ten pixels below y 300, where a disc at altitude 0 is
// placed.
void expectBand(const SkyScene& scene, bool daytime, const char* what) {
  SCOPED_TRACE(what);
  const SkyColour top = daytime ? SkyColour{160, 230, 255} : SkyColour{25, 25, 112};
  const SkyColour horizon = daytime ? SkyColour{30, 100, 130} : SkyColour{65, 105, 225};
  const SkyColour ground = daytime ? SkyColour{100, 100, 100} : SkyColour{0, 0, 0};
  const SkyBandVertex expected[6] = {{{0, 0}, top},          {{800, 0}, top},          {{0, 310}, horizon},
                                     {{800, 310}, horizon},  {{0, 310}, ground},       {{800, 310}, ground}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(scene.band[i].position, expected[i].position) << "vertex " << i;
    EXPECT_EQ(scene.band[i].colour, expected[i].colour) << "vertex " << i;
  }
}

TEST(SkyScene, PlacesDiscsBandPictureAndColours) {
  for (const PlacementCase& c : placementCases) {
    SCOPED_TRACE(c.what);
    const SkyScene scene = placeSkyScene(c.inputs);
    EXPECT_EQ(scene.sunX, c.sunX);
    EXPECT_EQ(scene.sunY, c.sunY);
    EXPECT_EQ(scene.moonX, c.moonX);
    EXPECT_EQ(scene.moonY, c.moonY);
    EXPECT_EQ(scene.moonPicture, c.moonPicture);
    const auto grey = static_cast<std::uint8_t>(c.moonGrey);
    EXPECT_EQ(scene.moonFill, (SkyColour{grey, grey, grey, 255}));
    EXPECT_EQ(scene.sunFill, (SkyColour{255, 255, 0, 255}));
    expectBand(scene, c.inputs.daytime, c.what);
    // EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare pointers.
    EXPECT_STREQ(scene.labels[0].text, "South");
    EXPECT_EQ(scene.labels[0].position, (SkyPoint{370, 10}));
    EXPECT_STREQ(scene.labels[1].text, "Horizon");
    EXPECT_EQ(scene.labels[1].position, (SkyPoint{365, 300}));
  }
}

// Walks one mean synodic month in steps of 0.01 day. Each picture must equal the one before or be
// the next, so none is skipped or comes back, and the walk must end on 25.
TEST(SkyScene, EveryAgeOfTheMonthHasAPicture) {
  int previous = 1;
  for (float age = 0.0f; age < 29.530588853f; age += 0.01f) {
    const int n = moonPictureNumber(age);
    ASSERT_GE(n, previous) << "age " << age;  // pictures follow the age
    ASSERT_LE(n, previous + 1) << "age " << age;
    previous = n;
  }
  EXPECT_EQ(previous, 25);
}

// Converting a float beyond int's range is undefined behaviour in C++, so the limit has to be
// applied before the conversion. skyY turns the sign round because a lower altitude lies further
// down the screen.
TEST(SkyScene, ValuesOutsideTheIntRangeSaturateInsteadOfOverflowing) {
  EXPECT_EQ(skyX(1e30f), INT_MAX);
  EXPECT_EQ(skyX(-1e30f), INT_MIN);
  EXPECT_EQ(skyY(-1e30f), INT_MAX);
}

// The moon picture's turn: a waxing picture is lit on the right (270), a waning one on the left
// (90); the turn is clockwise on the screen, counted to the left being counterclockwise.
TEST(MoonPictureRotation, TurnsTheDrawnLitSideToTheObserversOne) {
  struct Case {
    const char* what;
    float age;
    std::optional<float> brightLimb;
    float rotation;
  };
  // The turn is the drawn side minus the bright limb's angle, brought into one circle: waxing and
  // lit from below is 270 - 180 = 90, and 270 - 630 = -360 becomes 0.
  const Case cases[] = {
      {"no angle: as drawn", 4.0f, std::nullopt, 0.0f},
      {"a waxing crescent lit on the right, as drawn", 4.0f, 270.0f, 0.0f},
      {"a waxing crescent lit on the left (the southern hemisphere)", 4.0f, 90.0f, 180.0f},
      {"a waxing crescent lit from below", 4.0f, 180.0f, 90.0f},
      {"a waning Moon lit on the left, as drawn", 20.0f, 90.0f, 0.0f},
      {"a waning Moon lit from above", 20.0f, 0.0f, 90.0f},
      {"an angle past 360", 4.0f, 630.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(moonPictureRotation(c.age, c.brightLimb), c.rotation) << c.what;
    // The same case through the whole scene shows that placeSkyScene passes on both the age and
    // the angle.
    SkyViewInputs inputs;
    inputs.moonAge = c.age;
    inputs.moonZenithBrightLimb = c.brightLimb;
    EXPECT_FLOAT_EQ(placeSkyScene(inputs).moonRotation, c.rotation) << c.what;
  }
}

}  // namespace
