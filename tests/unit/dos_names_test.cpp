#include <algorithm>

#include "dos_fixture.h"

using namespace dos;

using DosNames = DosTest;

namespace {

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
    ERASE(f);
    EXPECT_NE(IORESULT(), 0);
    REWRITE(f);
    EXPECT_NE(IORESULT(), 0);
    EXPECT_EQ(host_path(c.name), "");
    SEARCHREC s;
    FINDFIRST(c.name, ANYFILE, s);
    EXPECT_NE(DOSERROR, 0);
  }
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
  EXPECT_EQ(reset_error("SAVES\\NOPE\\GAME.LMJ"), 3);
  EXPECT_EQ(reset_error("TOP.TXT\\GAME.LMJ"), 3);  // a file is no directory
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
  EXPECT_EQ(host_path("A:\\LHARC.EXE"), (dir / "fda" / "lharc.exe").string());

  EXPECT_EQ(reset_error("B:\\DRIVER.LZH"), 15);  // no disk in B:
  EXPECT_EQ(reset_error("D:X.DAT"), 15);
  machine::config().floppy[0].present = false;
  EXPECT_EQ(reset_error("A:\\LHARC.EXE"), 15);

  dos::FILE f;
  ASSIGN(f, "B:NEW.DAT");
  REWRITE(f);
  EXPECT_EQ(IORESULT(), 15);
}
