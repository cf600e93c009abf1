// The real window: velkaris-sky run from a sandbox next to a copy of the program, on a private
// Xvfb server. Each case takes a screenshot of the window (read through the X server with
// XGetImage, saved as PNG under test-artefacts/ in the build tree), looks for the sky band's
// colours and both discs at the pixels the placement gives, and closes the window the way a
// window manager does (WM_DELETE_WINDOW); the program must then exit with status 0.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "almanac/moon_look.h"
#include "calculators/moon_phase_fxp.h"
#include "e2e/program_sandbox.h"
#include "report/position_report.h"
#include "location/civil_time.h"
#include "view/sky_scene.h"
#include "view/sky_view_arguments.h"
#include "view/x_test_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string artefactDirectory = VELKARIS_TEST_ARTEFACTS;

std::string artefactPath(const std::string& name) {
  fs::create_directories(artefactDirectory);
  return (fs::path(artefactDirectory) / name).string();
}

// The band's colour at a row: SFML interpolates the vertex colours at pixel centres.
Rgb bandColour(int y, bool daytime) {
  if (y >= 310) return {0, 0, 0};
  const Rgb top = daytime ? Rgb{160, 230, 255} : Rgb{25, 25, 112};
  const Rgb bottom = daytime ? Rgb{30, 100, 130} : Rgb{65, 105, 225};
  const double t = (y + 0.5) / 310.0;
  return {static_cast<int>(top.r + (bottom.r - top.r) * t), static_cast<int>(top.g + (bottom.g - top.g) * t),
          static_cast<int>(top.b + (bottom.b - top.b) * t)};
}

::testing::AssertionResult near(const Rgb& seen, const Rgb& expected, int tolerance, int x, int y) {
  if (std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
      std::abs(seen.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << seen.r << ", " << seen.g << ", "
                                       << seen.b << "), expected (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ") within " << tolerance;
}

// The band's colours down both edges of the window, away from the discs' bounding squares.
void expectBand(const Screenshot& shot, bool daytime, const SkyScene* scene = nullptr) {
  const auto onDisc = [scene](int x, int y) {
    if (scene == nullptr) return false;
    const auto inside = [x, y](int left, int top, int size) {
      return x >= left - 2 && x <= left + size + 2 && y >= top - 2 && y <= top + size + 2;
    };
    return inside(scene->sunX, scene->sunY, 60) || inside(scene->moonX, scene->moonY, 40);
  };
  for (int x : {10, 790}) {
    for (int y : {0, 80, 155, 240, 309, 311, 450, 599}) {
      if (!onDisc(x, y)) {
        EXPECT_TRUE(near(shot.at(x, y), bandColour(y, daytime), 3, x, y));
      }
    }
  }
}

// A disc whose bounding square has its top-left corner at (left, top): its centre and the points
// four pixels inside its rim show `inside`; four pixels outside it the background shows.
template <typename IsDisc>
void expectDisc(const Screenshot& shot, int left, int top, int radius, bool daytime, IsDisc isDisc, const char* what) {
  SCOPED_TRACE(what);
  const int cx = left + radius, cy = top + radius;
  for (auto [x, y] : {std::pair{cx, cy}, {cx, top + 4}, {cx, top + 2 * radius - 5}, {left + 4, cy},
                      {left + 2 * radius - 5, cy}}) {
    if (x < 0 || x >= windowWidth || y < 0 || y >= windowHeight) continue;  // beyond the window's edge
    EXPECT_TRUE(isDisc(shot.at(x, y))) << "pixel (" << x << ", " << y << ") = (" << shot.at(x, y).r << ", "
                                       << shot.at(x, y).g << ", " << shot.at(x, y).b << ") is not the disc";
  }
  for (auto [x, y] : {std::pair{cx, top - 4}, {cx, top + 2 * radius + 3}, {left - 4, cy}, {left + 2 * radius + 3, cy}}) {
    if (x < 0 || x >= windowWidth || y < 0 || y >= windowHeight) continue;
    EXPECT_TRUE(near(shot.at(x, y), bandColour(y, daytime), 3, x, y)) << "outside the disc";
  }
}

bool grey(const Rgb& p) { return std::abs(p.r - p.g) <= 2 && std::abs(p.g - p.b) <= 2; }
int brightness(const Rgb& p) { return (p.r + p.g + p.b) / 3; }

class SkyWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (XvfbServer::installed()) {
      // A square screen larger than the window, so that the window lies wholly on it wherever it
      // is placed.
      server_ = std::make_unique<XvfbServer>(1600, 1600, artefactPath("xvfb-" + std::to_string(::getpid()) + ".log"));
      // One connection for the whole suite: a connection closed between two cases would let the
      // server reset just as the next case connects.
      x_ = std::make_unique<XClient>(server_->display());
    }
  }
  static void TearDownTestSuite() {
    x_.reset();
    server_.reset();
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "Xvfb is not installed";
  }

  // In the sanitizer build, LeakSanitizer finds blocks that the OpenGL driver (opened and closed
  // at run time, so its frames show as "<unknown module>") never frees; they are not this
  // program's, so leak checking is off for the runs that open a window.
  std::map<std::string, std::string> environment() const {
    return {{"DISPLAY", server_->display()}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  }

  // Waits until the window is shown and has drawn a frame (its top-right corner has the band's top
  // colour), then returns its id and picture.
  std::pair<unsigned long, Screenshot> waitForWindow(BackgroundProgram& program, bool daytime) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (auto ended = program.waitFor(0ms)) {
        ADD_FAILURE() << "the program ended with status " << ended->status << ": " << ended->err;
        return {};
      }
      if (const auto window = x_->findWindow(skyWindowTitle)) {
        const auto shot = x_->capture(*window);
        if (shot && shot->width == windowWidth && shot->height == windowHeight &&
            near(shot->at(799, 0), bandColour(0, daytime), 3, 799, 0)) {
          return {*window, *shot};
        }
      }
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "no window titled \"" << skyWindowTitle << "\" with a drawn frame within 30 s";
    return {};
  }

  // Returns what the program wrote on standard error.
  std::string closeAndExpectStatusZero(BackgroundProgram& program, unsigned long window) {
    x_->sendCloseRequest(window);
    const auto ended = program.waitFor(30s);
    if (!ended) {
      ADD_FAILURE() << "the window did not close on the close request";
      return {};
    }
    EXPECT_EQ(ended->status, 0) << ended->err;
    return ended->err;
  }

  static std::unique_ptr<XvfbServer> server_;
  static std::unique_ptr<XClient> x_;
  ProgramSandbox sandbox_;
};

std::unique_ptr<XvfbServer> SkyWindowTest::server_;
std::unique_ptr<XClient> SkyWindowTest::x_;

TEST_F(SkyWindowTest, DaySceneIgnoresKeysAndClosesOnTheCloseRequest) {
  // Sun south-east at 45°, a nearly full Moon south-west at 20°.
  const SkyViewInputs inputs{135, 45, 225, 20, 0.49f, 1.0f, true, 14.0f};
  const SkyScene scene = placeSkyScene(inputs);
  auto program = sandbox_.start(skyViewArguments(inputs, sandbox_.directory()), environment(), skyViewProgramName());
  const auto [window, shot] = waitForWindow(*program, true);
  ASSERT_NE(window, 0u);
  std::cout << "Day screenshot: " << shot.save(artefactPath("day")) << std::endl;

  expectBand(shot, true);
  expectDisc(shot, scene.sunX, scene.sunY, 30, true, [](Rgb p) { return p.r >= 150 && p.g >= 140 && p.b <= 10; },
             "sun: the limb-darkened picture tinted yellow");
  expectDisc(shot, scene.moonX, scene.moonY, 20, true, [](Rgb p) { return grey(p) && brightness(p) >= 120; },
             "moon: picture 14, lit all over");

  x_->sendKeyPress(window, XK_Escape);
  x_->sendKeyPress(window, XK_q);
  EXPECT_FALSE(program->waitFor(1s)) << "a key press closed the window";
  EXPECT_EQ(closeAndExpectStatusZero(*program, window), "") << "the graphics library's notices reached the user";
}

TEST_F(SkyWindowTest, NightSceneShowsAWaxingCrescentLitOnTheRight) {
  // Sun below the horizon in the west-north-west; a four-day Moon east at 30°, half bright.
  const SkyViewInputs inputs{300, -20, 100, 30, 0.14f, 0.5f, false, 4.0f};
  const SkyScene scene = placeSkyScene(inputs);
  auto program = sandbox_.start(skyViewArguments(inputs, sandbox_.directory()), environment(), skyViewProgramName());
  const auto [window, shot] = waitForWindow(*program, false);
  ASSERT_NE(window, 0u);
  std::cout << "Night screenshot: " << shot.save(artefactPath("night")) << std::endl;

  expectBand(shot, false);
  expectDisc(shot, scene.sunX, scene.sunY, 30, false, [](Rgb p) { return p.r >= 150 && p.g >= 140 && p.b <= 10; },
             "sun below the horizon line");
  const auto moonDisc = [](Rgb p) { return grey(p) && brightness(p) <= 130; };  // half brightness at most
  expectDisc(shot, scene.moonX, scene.moonY, 20, false, moonDisc, "moon: picture 4, dimmed to half");
  const int y = scene.moonY + 20;
  EXPECT_GE(brightness(shot.at(scene.moonX + 34, y)), 50) << "the crescent's lit limb is on the right";
  EXPECT_LE(brightness(shot.at(scene.moonX + 6, y)), 20) << "the left side is dark";

  EXPECT_EQ(closeAndExpectStatusZero(*program, window), "");
}

// A waxing crescent as the observer sees it: the console's zenith bright-limb angle (the Moon's
// look) of the evening two days after the new moon of 17 February 2026, from Sydney and from
// Paris: lit on the left from Australia, on the right from Europe.
TEST_F(SkyWindowTest, AWaxingCrescentIsLitOnTheLeftFromAustraliaAndOnTheRightFromEurope) {
  struct Case {
    const char* name;
    Coordinates place;
    std::int64_t utc;
    bool litLeft;
  };
  for (const Case& c : {Case{"crescent-sydney", {-33.87, 151.21}, 1771491600, true},
                        Case{"crescent-paris", {48.86, 2.35}, 1771524000, false}}) {
    SCOPED_TRACE(c.name);
    const almanac::MoonLook look = almanac::moonLookAt(c.place, Instant::fromUnixSecondsUtc(c.utc));
    SkyViewInputs inputs{280, -10, 260, 15, 0.14f, 1.0f, false, 4.0f};  // picture 4: a broader crescent
    inputs.moonZenithBrightLimb = static_cast<float>(look.zenithBrightLimbAngleDeg);
    const SkyScene scene = placeSkyScene(inputs);
    auto program = sandbox_.start(skyViewArguments(inputs, sandbox_.directory()), environment(), skyViewProgramName());
    const auto [window, shot] = waitForWindow(*program, false);
    ASSERT_NE(window, 0u);
    std::cout << "Crescent screenshot: " << shot.save(artefactPath(c.name)) << std::endl;
    // The lit edge's direction on the screen (x right, y down), and the pixels 14 px from the
    // disc's centre towards it and away from it.
    const double angle = look.zenithBrightLimbAngleDeg * 3.14159265358979 / 180.0;
    const int cx = scene.moonX + 20;
    const int cy = scene.moonY + 20;
    const int dx = static_cast<int>(std::lround(-14.0 * std::sin(angle)));
    const int dy = static_cast<int>(std::lround(-14.0 * std::cos(angle)));
    EXPECT_GE(brightness(shot.at(cx + dx, cy + dy)), 50) << "the lit edge at " << look.zenithBrightLimbAngleDeg;
    EXPECT_LE(brightness(shot.at(cx - dx, cy - dy)), 20) << "the dark side";
    EXPECT_EQ(dx < 0, c.litLeft) << look.zenithBrightLimbAngleDeg;
    EXPECT_EQ(closeAndExpectStatusZero(*program, window), "");
  }
}

TEST_F(SkyWindowTest, MissingPicturesLeaveDiscsInTheirFillColours) {
  const SkyViewInputs inputs{135, 45, 225, 20, 0.49f, 0.5f, false, 14.0f};
  const SkyScene scene = placeSkyScene(inputs);
  auto program = sandbox_.start(skyViewArguments(inputs, sandbox_.directory() + "/no-such-directory"), environment(),
                                skyViewProgramName());
  const auto [window, shot] = waitForWindow(*program, false);
  ASSERT_NE(window, 0u);
  std::cout << "Screenshot without pictures: " << shot.save(artefactPath("no-pictures")) << std::endl;

  expectDisc(shot, scene.sunX, scene.sunY, 30, false,
             [](Rgb p) { return near(p, {255, 255, 0}, 1, 0, 0); }, "plain yellow sun");
  expectDisc(shot, scene.moonX, scene.moonY, 20, false,
             [](Rgb p) { return near(p, {127, 127, 127}, 1, 0, 0); }, "plain moon in its fill colour");
  // The library's reason for each missing picture is shown, and nothing else of what it said.
  const std::string err = closeAndExpectStatusZero(*program, window);
  EXPECT_NE(err.find("theSun.png"), std::string::npos) << err;
  EXPECT_NE(err.find("moonT14.png"), std::string::npos) << err;
  EXPECT_EQ(err.find("vertical sync"), std::string::npos) << err;
}

// A FIFO in place of a picture is not opened for reading (which would wait for a writer for
// ever): the window comes up with that disc plain, and says which picture it could not load.
TEST_F(SkyWindowTest, AFifoInPlaceOfAPictureIsNotWaitedFor) {
  const SkyViewInputs inputs{135, 45, 225, 20, 0.49f, 0.5f, false, 14.0f};
  const SkyScene scene = placeSkyScene(inputs);
  const std::string pictures = sandbox_.directory() + "/fifo-pictures";
  std::filesystem::create_directories(pictures + "/images");
  ASSERT_EQ(::mkfifo((pictures + "/images/theSun.png").c_str(), 0600), 0);
  auto program = sandbox_.start(skyViewArguments(inputs, pictures), environment(), skyViewProgramName());
  const auto [window, shot] = waitForWindow(*program, false);
  ASSERT_NE(window, 0u);
  expectDisc(shot, scene.sunX, scene.sunY, 30, false,
             [](Rgb p) { return near(p, {255, 255, 0}, 1, 0, 0); }, "plain yellow sun");
  const std::string err = closeAndExpectStatusZero(*program, window);
  EXPECT_NE(err.find("theSun.png\". Reason: Not a regular file"), std::string::npos) << err;
}

// Failures before any window: the program says why on standard error and exits with 255, which
// the console program reads as -1.
TEST(SkyWindowFailure, NoFontNoDisplayOrBadArgumentsEndWithAMessage) {
  const ProgramSandbox sandbox;
  const std::string emptyFontConfig = sandbox.directory() + "/fonts.conf";
  std::ofstream(emptyFontConfig) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const auto good = skyViewArguments({180, 0, 90, 45, 0.5f, 0.5f, true, 14.0f}, sandbox.directory());
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    const char* message;
  };
  const Case cases[] = {
      // The font is looked for before the display, so these fail on the font with no window tried.
      {"fontconfig knows no font", good,
       {{"FONTCONFIG_FILE", emptyFontConfig}, {"DISPLAY", ":999"}}, "Failed to load font.\n"},
      {"WINDIR names a directory without arial.ttf", good,
       {{"WINDIR", sandbox.directory()}, {"DISPLAY", ":999"}}, "Failed to load font.\n"},
      {"DISPLAY is empty", good, {{"DISPLAY", ""}}, "Cannot open the sky view window: no graphical display"},
      {"no X server at DISPLAY", good, {{"DISPLAY", ":999"}}, "Cannot open the sky view window: cannot connect"},
      {"a value that is not a number", {"south", "0", "90", "45", "0.5", "0.5", "1", "14", "/"}, {},
       "Usage: velkaris-sky"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto program = sandbox.start(c.arguments, c.environment, skyViewProgramName());
    const auto ended = program->waitFor(30s);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->status, 255);
    EXPECT_NE(ended->err.find(c.message), std::string::npos) << ended->err;
    EXPECT_EQ(ended->out, "");
  }
}

// The whole program with -g: the reports run, then the window shows the Sun and the Moon where
// the position report and the phase calculator put them, over the day or night band of the
// local clock hour.
SkyViewInputs runInputs(double latitude, double longitude, const std::tm& utc, bool daytime) {
  const PositionReport report =
      computePositionReport({latitude, longitude}, Instant::fromUnixSecondsUtc(momentFromUtcRecord(utc)));
  MoonPhaseFXP phase;
  phase.calculate(momentFromUtcRecord(utc));
  return {static_cast<float>(report.sun.azimuth),  static_cast<float>(report.sun.altitude),
          static_cast<float>(report.moon.azimuth), static_cast<float>(report.moon.altitude),
          static_cast<float>(phase.phase),         static_cast<float>(phase.illuminationFraction),
          daytime,                                 static_cast<float>(phase.age)};
}

TEST_F(SkyWindowTest, ProgramWithGraphicsOptionEndsInTheWindow) {
  struct Case {
    const char* name;
    const char* start;  // Kuwait civil time (UTC + 3)
    std::tm utc;
    bool daytime;
  };
  std::tm noon{}, evening{};
  noon.tm_year = evening.tm_year = 124;
  noon.tm_mon = evening.tm_mon = 4;
  noon.tm_mday = evening.tm_mday = 1;
  noon.tm_hour = 9;      // 12:00 in Kuwait
  evening.tm_hour = 20;  // 23:00 in Kuwait
  for (const Case& c : {Case{"program-day", "01-05-2024 12:00:00", noon, true},
                        Case{"program-night", "01-05-2024 23:00:00", evening, false}}) {
    SCOPED_TRACE(c.name);
    const SkyScene scene = placeSkyScene(runInputs(29.3, 47.9, c.utc, c.daytime));
    auto program = sandbox_.start({"-g", "--coords", "29.3 47.9", "--timezone", "asia/kuwait", "--start", c.start},
                                  environment());
    const auto [window, shot] = waitForWindow(*program, c.daytime);
    ASSERT_NE(window, 0u);
    std::cout << "Program screenshot: " << shot.save(artefactPath(c.name)) << std::endl;
    expectBand(shot, c.daytime, &scene);
    expectDisc(shot, scene.sunX, scene.sunY, 30, c.daytime,
               [](Rgb p) { return p.r >= 150 && p.g >= 140 && p.b <= 10; }, "sun");
    // The Moon of 1 May 2024 is a waning crescent (about 43% lit): its disc is grey, its lit limb
    // on the left, so look at the left half.
    const int moonCentreY = scene.moonY + 20;
    EXPECT_TRUE(grey(shot.at(scene.moonX + 8, moonCentreY)));
    EXPECT_GE(brightness(shot.at(scene.moonX + 8, moonCentreY)), 30) << "the waning Moon's lit limb is on the left";
    EXPECT_EQ(closeAndExpectStatusZero(*program, window), "");
  }
}

TEST(SkyWindowFailure, ProgramWithGraphicsOptionAndNoDisplayStillEndsWithStatusZero) {
  const ProgramSandbox sandbox;
  const ProgramRun run = sandbox.run({"-g", "--coords", "29.3 47.9", "--timezone", "asia/kuwait", "--start",
                                      "01-05-2024 21:30:00"},
                                     "", "UTC", {{"DISPLAY", ""}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Cannot open the sky view window"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Time Zone: asia/kuwait"), std::string::npos) << run.out;
}

// Failures after the display was found: the library's connection finds no room on the server (it
// ends the process with abort() then), and the server going away under an open window. Each is a
// message on standard error and status 255, never the abort's 134 or the X library's terse exit.
TEST(SkyWindowFailure, NoRoomForTheLibrarysConnectionEndsWithAMessage) {
  if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer server(1024, 768, artefactPath("xvfb-full-" + std::to_string(::getpid()) + ".log"),
                    {"-maxclients", "64"});
  // Every connection the server allows, less one: the window program's own connection takes that
  // one and the library's finds none.
  std::vector<std::unique_ptr<XClient>> clients;
  while (clients.size() < 64) {
    try {
      clients.push_back(std::make_unique<XClient>(server.display()));
    } catch (const std::runtime_error&) {
      break;
    }
  }
  ASSERT_FALSE(clients.empty());
  ASSERT_LT(clients.size(), 64u) << "the server took more connections than -maxclients allows";
  clients.pop_back();

  const ProgramSandbox sandbox;
  auto program = sandbox.start(skyViewArguments({180, 0, 90, 45, 0.5f, 0.5f, true, 14.0f}, sandbox.directory()),
                               {{"DISPLAY", server.display()}}, skyViewProgramName());
  const auto ended = program->waitFor(30s);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->status, 255) << ended->err;
  EXPECT_NE(ended->err.find("The sky view window cannot be shown"), std::string::npos) << ended->err;
  EXPECT_NE(ended->err.find("Failed to open X11 display"), std::string::npos) << "the library's reason\n" << ended->err;
}

TEST(SkyWindowFailure, LosingTheServerUnderAnOpenWindowEndsWithAMessage) {
  if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
  auto server = std::make_unique<XvfbServer>(1024, 768, artefactPath("xvfb-lost-" + std::to_string(::getpid()) + ".log"));
  const ProgramSandbox sandbox;
  auto program = sandbox.start(skyViewArguments({180, 0, 90, 45, 0.5f, 0.5f, true, 14.0f}, sandbox.directory()),
                               {{"DISPLAY", server->display()}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                               skyViewProgramName());
  {
    // This observer disconnects before the server ends: Xlib would end the test otherwise.
    XClient x(server->display());
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
      shown = x.findWindow(skyWindowTitle).has_value();
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(shown) << "the window did not open";
  }
  server.reset();
  const auto ended = program->waitFor(30s);
  ASSERT_TRUE(ended) << "the window program went on without its display";
  EXPECT_EQ(ended->status, 255) << ended->err;
  EXPECT_NE(ended->err.find("lost its connection to the X display"), std::string::npos) << ended->err;
}

// Whole runs with -g, one after another, on a server that nothing else stays connected to: the
// observer connects only briefly to find each window and close it, so the server resets between
// runs and while they start, as a virtual framebuffer or a kiosk display does. Every run must
// open its window and end with status 0 and nothing on standard error. VELKARIS_SKY_RUNS sets the
// number of runs (tests/view/sky_loop.sh runs 100 of them with the processors kept busy).
TEST(SkyWindowRuns, EveryRunOpensTheWindow) {
  if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
  const char* runsVariable = std::getenv("VELKARIS_SKY_RUNS");
  const int runs = runsVariable != nullptr ? std::atoi(runsVariable) : 10;
  XvfbServer server(1024, 768, artefactPath("xvfb-runs-" + std::to_string(::getpid()) + ".log"));
  const ProgramSandbox sandbox;
  int opened = 0;
  for (int run = 1; run <= runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    auto program = sandbox.start({"-g", "--coords", "29.3 47.9", "--timezone", "asia/kuwait", "--start",
                                  "01-05-2024 12:00:00"},
                                 {{"DISPLAY", server.display()}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    bool closeSent = false;
    std::optional<ProgramRun> ended;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!closeSent && std::chrono::steady_clock::now() < deadline && !(ended = program->waitFor(100ms))) {
      try {
        XClient x(server.display());
        if (const auto window = x.findWindow(skyWindowTitle)) {
          x.sendCloseRequest(*window);
          closeSent = true;
        }
      } catch (const std::runtime_error&) {
        // The observer's own connection was lost to a reset: look again.
      }
    }
    if (!ended) ended = program->waitFor(30s);
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_TRUE(closeSent) << "no window: " << ended->err;
    EXPECT_EQ(ended->status, 0) << ended->err;
    EXPECT_EQ(ended->err, "");
    if (closeSent && ended->status == 0 && ended->err.empty()) ++opened;
  }
  std::cout << opened << " of " << runs << " runs opened the window" << std::endl;
}

}  // namespace
