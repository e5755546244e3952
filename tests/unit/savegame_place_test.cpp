// Saving under a name: the new file is written beside the old one and replaces it only
// when complete, so a save that fails leaves an old saved game of that name as it was.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "dos_fixture.h"
#include "lasgraph/state.h"
#include "lummenu/savefile.h"

namespace {

const std::string OLD = "an older saved game of the same name, 223 bytes long or not";

void set_up_game() {
  PIECEDATA = {};
  PIECEDATA[4][0] = {1, 6, 4};
  PIECEDATA[4][7] = {2, 6, 4};
  CURRENTPLAYER = 1;
  KILLS = {};
  PLAYER1NAME = "Ann";
  PLAYER2NAME = "Bob";
}

bool only_these_files(std::initializer_list<std::string> names) {
  size_t count = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    (void)e;
    count++;
  }
  for (const std::string& n : names)
    if (!std::filesystem::exists(std::filesystem::symlink_status(n))) return false;
  return count == names.size();
}

}  // namespace

using SavingUnderAName = DosTest;

TEST_F(SavingUnderAName, CreatesTheFileAndLeavesNothingElse) {
  set_up_game();
  ASSERT_TRUE(SAVEGAMEFILE("NEW"));
  EXPECT_EQ(get("NEW.LMJ").size(), 223u);
  EXPECT_TRUE(only_these_files({"NEW.LMJ"}));
  EXPECT_EQ(dos::IORESULT(), 0);
}

TEST_F(SavingUnderAName, ReplacesAnExistingSavedGameWithoutAQuestion) {
  set_up_game();
  put("GAME.LMJ", OLD);
  ASSERT_TRUE(SAVEGAMEFILE("GAME"));
  const std::string f = get("GAME.LMJ");
  ASSERT_EQ(f.size(), 223u);
  EXPECT_EQ(f.substr(205, 3), "Ann");
  EXPECT_TRUE(only_these_files({"GAME.LMJ"}));
}

TEST_F(SavingUnderAName, FailureLeavesTheOldSavedGameAsItWas) {
  struct Case {
    const char* what;
    void (*prepare)();
    std::initializer_list<std::string> left;  // the files there afterwards
  };
  const Case cases[] = {
      // /dev/full takes no byte: every write fails as on a full disk. The temporary file
      // is the first thing a save writes, so this is a disk that fills up during the save.
      {"disk full while writing",
       [] { std::filesystem::create_symlink("/dev/full", "GAME.$$$"); },
       {"GAME.LMJ", "GAME.$$$"}},
      // Without the owner's write bit the file is read-only for DOS: it cannot be
      // replaced, and the complete new file is not kept either.
      {"read-only saved game",
       [] { chmod("GAME.LMJ", 0444); },
       {"GAME.LMJ"}},
      // A directory holding the temporary name: the new file cannot be created.
      {"no room for the new file",
       [] { std::filesystem::create_directory("GAME.$$$"); },
       {"GAME.LMJ", "GAME.$$$"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    std::filesystem::current_path(dir);
    set_up_game();
    put("GAME.LMJ", OLD);
    c.prepare();
    EXPECT_FALSE(SAVEGAMEFILE("GAME")) << c.what;
    EXPECT_EQ(get("GAME.LMJ"), OLD) << c.what;
    EXPECT_TRUE(only_these_files(c.left)) << c.what;
    EXPECT_EQ(dos::IORESULT(), 0) << c.what << ": an error left pending";
  }
}

TEST_F(SavingUnderAName, ATargetThatIsADirectoryFailsAndKeepsIt) {
  set_up_game();
  std::filesystem::create_directory("GAME.LMJ");
  EXPECT_FALSE(SAVEGAMEFILE("GAME"));
  EXPECT_TRUE(std::filesystem::is_directory("GAME.LMJ"));
  EXPECT_TRUE(only_these_files({"GAME.LMJ"}));
}
