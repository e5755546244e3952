/*
 * Checks how DOS names are turned into host files, by running the dos calls against the fixture's
 * temporary directory as drive C: and subdirectories of it as floppies. reset_error is the probe
 * for a single name: it tries an open and hands back the error code. The tests go from names that
 * climb out of a drive, through directories and drive letters, to one DOS name matched by several
 * host spellings. Drive C: follows the host's current directory, so the order of put, floppy and
 * current_path matters.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "dos_fixture.h"

using namespace dos;

using DosNames = DosTest;

namespace {

// IORESULT clears the error as it reports it, so the code is kept in a local before CLOSE runs. A
// failed open skips CLOSE, as there is nothing to close.
int reset_error(const std::string& name) {
  dos::FILE f;
  ASSIGN(f, name);
  RESET(f, 1);
  int error = IORESULT();
  if (!error) CLOSE(f);
  return error;
}

}  // namespace

TEST_F(DosNames, NamesNeverLeadOutOfTheirDrive) {
  // Drive C: is the directory "drive"; A: is "drive/floppy". The secret lies beside "drive".
  std::filesystem::create_directories("drive/SUB");
  // Must come before the change into "drive": floppy and put create their paths relative to the
  // current directory, while the disk path is recorded as dir / name.
  floppy(0, "drive/floppy", 737280);
  put("SECRET.TXT", "secret");
  put("drive/floppy/.keep");
  std::filesystem::current_path(dir / "drive");
  const std::string outside = (dir / "SECRET.TXT").string();
  std::string outside_dos = outside;
  std::replace(outside_dos.begin(), outside_dos.end(), '/', '\\');

  struct Case {
    std::string name;
    int error;
  };
  // 3 is path not found, 2 is file not found. Climbing above the root counts as a bad path,
  // whereas a name holding '/' is one bad file name in a valid directory.
  const Case cases[] = {
      {"..\\SECRET.TXT", 3},
      {"C:..\\SECRET.TXT", 3},
      {"\\..\\SECRET.TXT", 3},
      {"SUB\\..\\..\\SECRET.TXT", 3},
      {"A:..\\..\\SECRET.TXT", 3},
      {"../SECRET.TXT", 2},      // '/' is no DOS name character
      {outside, 2},              // a host path
      {outside_dos, 3},          // read inside the drive, where it does not exist
      {"C:" + outside_dos, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reset_error(c.name), c.error);
    dos::FILE f;
    ASSIGN(f, c.name);
    // For ERASE and REWRITE only failure is required, not a particular code. IORESULT is read
    // between them so that the first error cannot be taken for the second.
    ERASE(f);
    EXPECT_NE(IORESULT(), 0);
    REWRITE(f);
    EXPECT_NE(IORESULT(), 0);
    EXPECT_EQ(host_path(c.name), "");
    SEARCHREC s;
    FINDFIRST(c.name, ANYFILE, s);
    EXPECT_NE(DOSERROR, 0);
  }
  // The error codes alone would not show a file erased, truncated or created outside the drive;
  // the content and the entry count do.
  EXPECT_EQ(get(outside), "secret");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // drive, SECRET.TXT
}

TEST_F(DosNames, DirectoriesAndDotsInsideTheDrive) {
  std::filesystem::create_directories("saves/old");
  put("saves/Game.lmj", "g");
  put("TOP.TXT", "t");
  for (const char* name : {"SAVES\\GAME.LMJ", "saves\\game.lmj", "\\SAVES\\GAME.LMJ",
                           "SAVES\\OLD\\..\\GAME.LMJ", "SAVES\\.\\GAME.LMJ"})
    EXPECT_EQ(reset_error(name), 0) << name;
  EXPECT_EQ(reset_error("SAVES\\..\\TOP.TXT"), 0);
  // A missing directory on the way gives 3; a missing last component would give 2.
  EXPECT_EQ(reset_error("SAVES\\NOPE\\GAME.LMJ"), 3);
  EXPECT_EQ(reset_error("TOP.TXT\\GAME.LMJ"), 3);  // a file is no directory
  // After the trailing backslash the file name is empty, which counts as not found inside an
  // existing directory.
  EXPECT_EQ(reset_error("SAVES\\"), 2);
  EXPECT_EQ(reset_error("SAVES"), 5);  // a directory cannot be opened as a file
  EXPECT_EQ(host_path("saves\\GAME.LMJ"), "./saves/Game.lmj");
  EXPECT_EQ(host_path("SAVES"), "");
}

TEST_F(DosNames, FloppyDrivesAndInvalidDrives) {
  floppy(0, "fda", 368640);
  put("fda/lharc.exe", "archiver");
  EXPECT_EQ(reset_error("A:\\LHARC.EXE"), 0);
  EXPECT_EQ(reset_error("a:lharc.exe"), 0);
  EXPECT_EQ(reset_error("LHARC.EXE"), 2);  // not on C:
  // A floppy file resolves to a path under the disk's absolute directory, unlike the "./" form of
  // drive C:.
  EXPECT_EQ(host_path("A:\\LHARC.EXE"), (dir / "fda" / "lharc.exe").string());

  EXPECT_EQ(reset_error("B:\\DRIVER.LZH"), 15);  // no disk in B:
  EXPECT_EQ(reset_error("D:X.DAT"), 15);
  // The directory and its file remain on the host; clearing the flag alone makes the same name
  // fail with 15, invalid drive.
  machine::config().floppy[0].present = false;
  EXPECT_EQ(reset_error("A:\\LHARC.EXE"), 15);

  dos::FILE f;
  ASSIGN(f, "B:NEW.DAT");
  REWRITE(f);
  EXPECT_EQ(IORESULT(), 15);
}

// Several host files answering to one DOS name: every operation takes the same one, the
// upper-case spelling, else the first in byte order, and leaves the others alone.
TEST_F(DosNames, EveryOperationTakesTheSameOfSeveralSpellings) {
  struct Case {
    std::vector<std::string> spellings;
    std::string chosen;
  };
  // Upper-case letters sort before lower-case ones: 'T' (0x54) precedes 't' (0x74), so "Twin.dat"
  // beats "tWIN.DAT", and 'D' before 'd' decides for "twin.DAT". The host file system has to be
  // case-sensitive for these files to coexist.
  const Case cases[] = {
      {{"twin.dat", "TWIN.DAT"}, "TWIN.DAT"},
      {{"twin.dat", "Twin.dat", "tWIN.DAT"}, "Twin.dat"},
      {{"twin.DAT", "twin.dat"}, "twin.DAT"},
  };
  // Each operation on "Twin.Dat" and what the chosen file then holds (nullopt: gone).
  struct Operation {
    const char* what;
    std::function<void()> run;
    std::optional<std::string> chosen_after;
  };
  const Operation operations[] = {
      {"listed", [] {
         SEARCHREC s;
         FINDFIRST("*.DAT", ARCHIVE, s);
         EXPECT_EQ(DOSERROR, 0);
         EXPECT_EQ(s.NAME, "TWIN.DAT");
         // "chosen" is 6 bytes, while "other twin.dat" is 14, so the size tells which file was
         // listed.
         EXPECT_EQ(s.SIZE, 6) << "the size of the chosen one";
         FINDNEXT(s);
         EXPECT_EQ(DOSERROR, 18) << "and only once";
       }, "chosen"},
      {"read", [] {
         dos::FILE f;
         ASSIGN(f, "Twin.Dat");
         RESET(f, 1);
         char text[6] = {};
         BLOCKREAD(f, text, 6);
         EXPECT_EQ(std::string(text, 6), "chosen");
         CLOSE(f);
       }, "chosen"},
      {"rewritten", [] {
         dos::FILE f;
         ASSIGN(f, "Twin.Dat");
         REWRITE(f, 1);
         BLOCKWRITE(f, "new", 3);
         CLOSE(f);
       }, "new"},
      {"erased", [] {
         dos::FILE f;
         ASSIGN(f, "Twin.Dat");
         ERASE(f);
       }, std::nullopt},
      {"renamed", [] {
         dos::FILE f;
         ASSIGN(f, "Twin.Dat");
         RENAME(f, "MOVED.DAT");
         EXPECT_EQ(IORESULT(), 0);
         EXPECT_EQ(get("MOVED.DAT"), "chosen");
       }, std::nullopt},
      {"replaced", [] {
         // NEW.TMP takes the place of the chosen file, and its content must appear under the
         // existing host spelling.
         put("NEW.TMP", "new");
         dos::FILE f;
         ASSIGN(f, "NEW.TMP");
         REPLACE(f, "Twin.Dat");
       }, "new"},
  };
  for (const Case& c : cases) {
    for (const Operation& op : operations) {
      SCOPED_TRACE(testing::Message() << c.chosen << " " << op.what);
      // Operations erase, move or add files, so the directory is emptied and refilled for each
      // pair of case and operation.
      for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e);
      for (const std::string& name : c.spellings) put(name, name == c.chosen ? "chosen" : "other " + name);
      EXPECT_EQ(host_path("Twin.Dat"), "./" + c.chosen);
      op.run();
      // Collects the error of operations that do not read IORESULT themselves, such as the erase.
      EXPECT_EQ(IORESULT(), 0);
      if (op.chosen_after)
        EXPECT_EQ(get(c.chosen), *op.chosen_after);
      else
        EXPECT_FALSE(exists(c.chosen));
      for (const std::string& name : c.spellings) {
        if (name != c.chosen) {
          EXPECT_EQ(get(name), "other " + name);
        }
      }
    }
  }
}
