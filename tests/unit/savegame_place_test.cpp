// Saving under a name: the new file is written beside the old one and replaces it only
// when complete, so a save that fails leaves an old saved game of that name as it was.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "lasgraph/state.h"
#include "lummenu/savefile.h"

namespace {

const std::string OLD = "an older saved game of the same name, 223 bytes long or not";

void set_up_game() {
  PIECEDATA[4][0] = {1, 6, 4};
  PIECEDATA[4][7] = {2, 6, 4};
  CURRENTPLAYER = 1;
  PLAYER1NAME = "Ann";
  PLAYER2NAME = "Bob";
}

// Holds the game of set_up_game.
bool holds_the_game(const std::string& content) {
  return content.size() == 223 && content.substr(205, 9) == std::string("Ann") + std::string(6, '\0');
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

struct SavingUnderAName : DosTest {
  void fresh_directory() {
    std::filesystem::current_path(old_cwd);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    std::filesystem::current_path(dir);
  }
};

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
    fresh_directory();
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

// The disk fills up while the new file is written: past 100 bytes the host refuses to
// make any file longer, as a full disk would.
TEST_F(SavingUnderAName, ADiskThatFillsDuringTheSaveKeepsTheOldGame) {
  set_up_game();
  put("GAME.LMJ", OLD);
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = SAVEGAMEFILE("GAME");
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(get("GAME.LMJ"), OLD);
  EXPECT_TRUE(only_these_files({"GAME.LMJ"}));
  EXPECT_EQ(dos::IORESULT(), 0);
}

// A case-sensitive host may hold several spellings of one DOS name. The listing shows one
// of them, loading reads that one, and the save replaces that one and no other.
TEST_F(SavingUnderAName, ReplacesTheSpellingTheListingShows) {
  struct Case {
    const char* what;
    std::vector<std::string> present;
    std::string shown;
  };
  const Case cases[] = {
      {"upper and lower case", {"KEEP.LMJ", "keep.lmj"}, "KEEP.LMJ"},
      {"lower case alone", {"keep.lmj"}, "keep.lmj"},
      {"two mixed spellings", {"keep.LMJ", "Keep.lmj"}, "Keep.lmj"},  // 'K' before 'k'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_directory();
    for (const std::string& name : c.present) put(name, OLD + " " + name);
    set_up_game();
    EXPECT_TRUE(SAVEGAMEFILE("KEEP"));
    EXPECT_EQ(dos::IORESULT(), 0);
    for (const std::string& name : c.present) {
      if (name == c.shown)
        EXPECT_TRUE(holds_the_game(get(name))) << name;
      else
        EXPECT_EQ(get(name), OLD + " " + name) << name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), long(c.present.size()))
        << "no file added or left behind";

    dos::SEARCHREC s;
    dos::FINDFIRST("*.LMJ", dos::ARCHIVE, s);
    ASSERT_EQ(dos::DOSERROR, 0);
    EXPECT_EQ(s.NAME, "KEEP.LMJ");
    EXPECT_EQ(s.SIZE, 223);
    dos::FINDNEXT(s);
    EXPECT_EQ(dos::DOSERROR, 18) << "listed once";
    PLAYER1NAME = "";
    EXPECT_TRUE(READGAMEFILE("KEEP.LMJ"));
    EXPECT_EQ(PLAYER1NAME, "Ann");
  }
}

// Whatever stands under the temporary name or the saved game's name (a stale file, a
// link, a dangling link, a directory), the save writes only into the game's directory:
// the new game replaces the old one, or the save fails and the old one stays.
TEST_F(SavingUnderAName, NeverWritesThroughALink) {
  struct Case {
    const char* what;
    const char* name;    // in the game's directory
    const char* target;  // a link to this, beside the game's directory; nullptr: a file
    bool saves;
  };
  const Case cases[] = {
      {"temporary name links to a file outside", "GAME.$$$", "OUTSIDE.TXT", true},
      {"temporary name is a dangling link", "GAME.$$$", "NOWHERE.TXT", false},
      {"temporary name links to a directory outside", "GAME.$$$", "OUTDIR", false},
      {"a stale temporary file", "GAME.$$$", nullptr, true},
      {"the saved game links to a file outside", "GAME.LMJ", "OUTSIDE.TXT", true},
      {"the saved game is a dangling link", "GAME.LMJ", "NOWHERE.TXT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_directory();
    put("OUTSIDE.TXT", "not a saved game");
    std::filesystem::create_directory("OUTDIR");
    std::filesystem::create_directory("drive");  // drive C:
    std::filesystem::current_path(dir / "drive");
    if (std::string(c.name) != "GAME.LMJ") put("GAME.LMJ", OLD);
    if (c.target)
      std::filesystem::create_symlink(std::string("../") + c.target, c.name);
    else
      put(c.name, "half a game");
    set_up_game();

    EXPECT_EQ(SAVEGAMEFILE("GAME"), c.saves);
    EXPECT_EQ(dos::IORESULT(), 0);
    EXPECT_EQ(get(dir / "OUTSIDE.TXT"), "not a saved game");
    EXPECT_FALSE(exists(dir / "NOWHERE.TXT"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "OUTDIR"));
    if (c.saves) {
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("GAME.LMJ")));
      EXPECT_TRUE(holds_the_game(get("GAME.LMJ")));
      EXPECT_FALSE(exists("GAME.$$$"));
    } else {
      EXPECT_EQ(get("GAME.LMJ"), OLD);
    }
  }
}
