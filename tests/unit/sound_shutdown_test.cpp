// Leaving at the first new-game menu: with the music driver resident the program says it
// is de-installing the driver and unloads it before the farewell; when the driver never
// loaded it says nothing of the kind.
//
// The de-installing text is written and cleared again with no input point in between, so
// no snapshot of the harness can show it. Instead the whole program runs in a child
// process, set up as the lumenjoust binary sets itself up, with one change: SBFMDRV.COM is
// a stand-in that writes a line to standard error at every start, and the text screen at
// every start with "/U", before it hands over to the real driver. At the end the screen is
// written once more. The test reads the child's standard error.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "harness/options.h"
#include "harness/startup.h"
#include "lumjoust/lumjoust.h"
#include "pc/dos/dos.h"
#include "pc/host/common/snapshot.h"
#include "pc/host/host.h"
#include "pc/machine/seam/halt.h"
#include "pc/programs/fmdriver.h"

namespace {

// The text screen, each row between bars so that its blanks can be matched.
void write_screen() {
  std::istringstream rows(host::screen_text());
  for (std::string row; std::getline(rows, row);) std::fprintf(stderr, "|%s|\n", row.c_str());
}

int recording_driver(std::string_view args) {
  std::string trimmed(args);
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
  std::fprintf(stderr, "SBFMDRV.COM started with \"%s\", %s\n", trimmed.c_str(),
               programs::fmdriver_vector() ? "resident" : "not resident");
  if (trimmed == "/U" || trimmed == "/u") write_screen();
  std::fflush(stderr);
  return programs::SBFMDRV(args);
}

// The host's own end, after the screen has been written one last time.
int (*host_finish)(int) = nullptr;
int finish_after_writing_the_screen(int status) {
  std::fprintf(stderr, "at the end:\n");
  write_screen();
  std::fflush(stderr);
  return host_finish(status);
}

std::filesystem::path copy;
void remove_copy() {
  std::error_code ignored;
  std::filesystem::remove_all(copy, ignored);
}

// In the child: a copy of the installation set as the current directory, the machine set
// up from options as on the command line `--headless --script FILE [--no-soundcard]`, the
// game, and the end of the process.
[[noreturn]] void run_the_game(bool soundcard) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumshutdown-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::_Exit(90);
  copy = pattern;
  std::atexit(remove_copy);
  std::filesystem::copy(LUMENJOUST_RUN_DIR, copy, std::filesystem::copy_options::recursive);
  if (chdir(copy.c_str()) != 0) std::_Exit(91);
  // A key ends the intro; Alt+Q in the first new-game menu leaves the program.
  std::ofstream(copy / "quit.script") << "key Space\nkey Alt+Q\n";

  harness::Options options;
  options.headless = true;
  options.script = (copy / "quit.script").string();
  options.snap_dir = (copy / "snaps").string();
  options.timeout_seconds = 60;
  options.machine.soundcard = soundcard;
  if (harness::start_machine(options) != 0) std::_Exit(92);
  dos::register_program("SBFMDRV.COM", recording_driver);
  host::Driver driver = host::driver();
  host_finish = driver.finish;
  driver.finish = finish_after_writing_the_screen;
  host::install(driver);

  LUMENJOUSTGAME();
  machine::halt(0);
}

// Twenty-five rows: a blank screen, and the blank rows below some lines of text.
const std::string BLANK_ROW = R"(\| {80}\|)" "\n";
std::string blank_rows(int n) { return "(" + BLANK_ROW + "){" + std::to_string(n) + "}"; }
const std::string FAREWELL = "at the end:\n"
                             R"(\|I hope you enjoyed Lumenjoust\.\.\. {48}\|)" "\n"
                             R"(\| {28}-Orvel Tamsin {39}\|)" "\n" +
                             blank_rows(23);

struct ShutdownTest : ::testing::Test {
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ShutdownTest, WithTheDriverLoadedTheDeinstallingTextIsOnTheScreenWhenItIsUnloaded) {
  // Started three times: unloading an old copy at start-up (the screen still blank), loading
  // (nothing written to stderr), and unloading at the end, while the text stands alone on
  // the cleared screen; the farewell replaces it.
  const std::string expected =
      "^SBFMDRV\\.COM started with \"/U\", not resident\n" + blank_rows(25) +
      "SBFMDRV\\.COM started with \"\", not resident\n"
      "SBFMDRV\\.COM started with \"/U\", resident\n"
      R"(\|Now de-installing SBFMDRV\.COM origanilly from Creative Lab's Sound Blaster Disk \|)" "\n" +
      blank_rows(24) + FAREWELL + "$";
  EXPECT_EXIT(run_the_game(true), ::testing::ExitedWithCode(0), expected);
}

TEST_F(ShutdownTest, WhenTheDriverDidNotLoadNothingIsDeinstalled) {
  // Without a card the driver is never loaded: the only start is the unload at start-up,
  // before the text could be written, and nothing starts the driver at the end.
  const std::string expected =
      "^SBFMDRV\\.COM started with \"/U\", not resident\n" + blank_rows(25) + FAREWELL + "$";
  EXPECT_EXIT(run_the_game(false), ::testing::ExitedWithCode(0), expected);
}

}  // namespace
