// Sets of floppy disks: the option that gives them, the script's `disk` command and the
// host's "next disk", seen through what DOS then finds in the drive.
#include "dos_fixture.h"
#include "harness/options.h"
#include "harness/script.h"
#include "pc/machine/bios/keyboard.h"

namespace {

// Builds an argument list like that of main. The pointers are taken after the insert, which may
// move the strings, and hold only while words lives. Resetting o keeps one call's result out of
// the next.
bool parse(std::vector<std::string> words, harness::Options& o, std::string& error) {
  words.insert(words.begin(), "lumenjoust");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  o = {};
  return harness::parse_options(int(argv.size()), argv.data(), o, error);
}

using FloppySets = DosTest;

TEST_F(FloppySets, TheOptionGivesTheSetItsSizeAndTheFirstDiskInTheDrive) {
  std::filesystem::create_directory("d1");
  std::filesystem::create_directory("d2");
  harness::Options o;
  std::string error;
  // Both spellings are tried, the value as the next word and after an equals sign. 360K counts as
  // 362496 bytes, less than 360 * 1024 = 368640.
  ASSERT_TRUE(parse({"--floppy-a", "d1,d2:360K", "--floppy-b=d2"}, o, error)) << error;
  const machine::Floppy& a = o.machine.floppy[0];
  EXPECT_TRUE(a.present);
  EXPECT_EQ(a.dir, "d1");
  EXPECT_EQ(a.disks, (std::vector<std::string>{"d1", "d2"}));
  EXPECT_EQ(a.inserted, 1);
  EXPECT_EQ(a.capacity, 362496);
  EXPECT_EQ(o.machine.floppy[1].capacity, 730112);  // 720K unless said
  EXPECT_EQ(o.machine.floppy[1].disks, std::vector<std::string>{"d2"});

  // In turn: a missing directory, an empty name at the end and at the start, an unknown size and
  // an empty size.
  for (const char* bad : {"d1,nowhere", "d1,", ",d2", "d1:2.88M", "d1,d2:"}) {
    EXPECT_FALSE(parse({"--floppy-a", bad}, o, error)) << bad;
    EXPECT_NE(error.find("--floppy-a"), std::string::npos) << error;
  }
}

TEST_F(FloppySets, TheScriptChangesDisksBeforeTheNextInput) {
  floppy(0, "d1", 362496);
  std::filesystem::create_directory("d2");
  // The set must be complete before the script is parsed, since disk numbers are checked against
  // it there: with one disk, "disk A 2" would be a bad line.
  machine::config().floppy[0].disks.push_back((dir / "d2").string());
  put("d1/LHARC.EXE", "MZ");
  put("d2/DRIVER.LZH", "LZH");

  std::vector<harness::ScriptCommand> commands;
  harness::ScriptError error;
  ASSERT_TRUE(harness::parse_script("disk A 2\nkey a\ndisk a: 0\nkey b\ndisk A 1\nkey c\n", commands, error))
      << error.message;
  harness::script_load(commands);
  EXPECT_EQ(dos::host_path("A:\\DRIVER.LZH"), "");
  // One input point runs the commands up to and including the next key, so the new disk is in the
  // drive once that key arrives. Loading the script alone changed nothing.
  ASSERT_EQ(harness::script_input_point(), host::InputStep::delivered);
  EXPECT_EQ(machine::key_pop(), 0x1E61);
  EXPECT_NE(dos::host_path("A:\\DRIVER.LZH"), "");
  EXPECT_EQ(dos::host_path("A:\\LHARC.EXE"), "");
  EXPECT_EQ(dos::DISKSIZE(1), 362496);

  ASSERT_EQ(harness::script_input_point(), host::InputStep::delivered);
  EXPECT_EQ(dos::DISKSIZE(1), -1);  // no disk: what DOS says for a drive it cannot read
  EXPECT_EQ(dos::host_path("A:\\DRIVER.LZH"), "");

  ASSERT_EQ(harness::script_input_point(), host::InputStep::delivered);
  EXPECT_NE(dos::host_path("A:\\LHARC.EXE"), "");
  harness::script_unload();

  // Disks the set does not have are bad lines.
  for (const char* bad : {"disk A 3", "disk A -1", "disk B 1", "disk C 1", "disk A", "disk AB 1", "disk A x"}) {
    EXPECT_FALSE(harness::parse_script(std::string("wait 1\n") + bad + "\n", commands, error)) << bad;
    EXPECT_EQ(error.line, 2) << bad;
  }
  EXPECT_TRUE(harness::parse_script("disk B 0\n", commands, error));  // an empty drive stays empty
}

TEST_F(FloppySets, TheNextDiskComesRoundAgainAfterTheLast) {
  floppy(1, "d1", 730112);
  std::filesystem::create_directory("d2");
  machine::config().floppy[1].disks.push_back((dir / "d2").string());
  // The machine numbers drives from 0 and DISKSIZE from 1, so B: is 1 here and 2 there. The result
  // is the number of the disk now in the drive, where 0 means empty.
  EXPECT_EQ(machine::next_disk(1), 2);
  EXPECT_EQ(machine::config().floppy[1].dir, (dir / "d2").string());
  EXPECT_EQ(machine::next_disk(1), 1);
  EXPECT_TRUE(machine::insert_disk(1, 0));
  EXPECT_EQ(dos::DISKSIZE(2), -1);
  // From an empty drive the count goes on from 0 to disk 1.
  EXPECT_EQ(machine::next_disk(1), 1);
  EXPECT_EQ(dos::DISKSIZE(2), 730112);
  EXPECT_FALSE(machine::insert_disk(1, 3));
  EXPECT_EQ(machine::config().floppy[1].inserted, 1);
  EXPECT_EQ(machine::next_disk(0), 0);  // A: has no set
}

}  // namespace
