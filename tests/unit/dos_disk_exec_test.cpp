/*
 * Tests drive sizes, the start of programs and interrupt vectors as DOS code sees them. Programs
 * are C++ functions registered under a file name; the two here count their runs in a shared
 * variable, so a test can tell whether EXEC reached them. Registrations and vectors outlast a
 * test, so the tests that set them also remove them.
 */
#include "dos_fixture.h"

using namespace dos;

namespace {

std::string last_command_line;
int runs = 0;

int archiver_stand_in(std::string_view command_line) {
  ++runs;
  // Copied because a view does not own its text, and the test reads it after EXEC has returned.
  last_command_line = std::string(command_line);
  return 0;
}
int hungry_stand_in(std::string_view) {
  ++runs;
  // A nonzero return reaches the caller of EXEC as DOSERROR.
  return 8;
}

}  // namespace

using DosDisk = DosTest;
using DosExec = DosTest;

TEST_F(DosDisk, FloppySizesComeFromTheConfiguration) {
  for (long capacity : {737280L, 368640L, 1474560L}) {
    floppy(0, "fda" + std::to_string(capacity), capacity);
    // Half the size of A:, so that mixed-up drives would fail.
    floppy(1, "fdb" + std::to_string(capacity), capacity / 2);
    EXPECT_EQ(DISKSIZE(1), capacity);
    EXPECT_EQ(DISKSIZE(2), capacity / 2);
  }
  machine::config().floppy[1].present = false;
  EXPECT_EQ(DISKSIZE(2), -1);
  for (uint8_t invalid : {4, 5, 26, 255}) EXPECT_EQ(DISKSIZE(invalid), -1) << int(invalid);
  EXPECT_GT(DISKSIZE(3), 0);
  EXPECT_EQ(DISKSIZE(0), DISKSIZE(3));
}

TEST_F(DosExec, StartsOnlyFilesThatExistAndHaveAStandIn) {
  register_program("lharc.exe", archiver_stand_in);
  register_program("HUNGRY.EXE", hungry_stand_in);
  runs = 0;

  EXEC("LHARC.EXE", "e A:DRIVER SBFMDRV.COM");
  EXPECT_EQ(DOSERROR, 2);  // registered, but the file is not there
  EXPECT_EQ(runs, 0);

  put("Lharc.exe", "MZ");
  EXEC("LHARC.EXE", "e A:DRIVER SBFMDRV.COM");
  EXPECT_EQ(DOSERROR, 0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(last_command_line, "e A:DRIVER SBFMDRV.COM");

  put("HUNGRY.EXE", "MZ");
  EXEC("C:\\hungry.exe", "");
  EXPECT_EQ(DOSERROR, 8);
  EXPECT_EQ(runs, 2);

  put("UNKNOWN.EXE", "MZ");
  EXEC("UNKNOWN.EXE", "");
  EXPECT_EQ(DOSERROR, 11);
  EXEC("NODIR\\LHARC.EXE", "");
  EXPECT_EQ(DOSERROR, 3);
  EXEC("D:LHARC.EXE", "");
  EXPECT_EQ(DOSERROR, 15);
  EXPECT_EQ(runs, 2);

  register_program("LHARC.EXE", nullptr);
  EXEC("LHARC.EXE", "");
  EXPECT_EQ(DOSERROR, 11);
  register_program("HUNGRY.EXE", nullptr);
}

TEST(DosInterrupts, VectorsAndCallsGoThroughTheMachineTable) {
  constexpr uint8_t vector = 0x66;
  // The handler gets the caller's registers by reference, so its 41 + 1 comes back in AX.
  machine::set_vector(vector, {0x1234, 0x0103}, [](REGISTERS& r) { r.AX = uint16_t(r.BX + 1); });
  FarPointer at = GETINTVEC(vector);
  EXPECT_EQ(at.segment, 0x1234);
  EXPECT_EQ(at.offset, 0x0103);
  REGISTERS r;
  r.BX = 41;
  INTR(vector, r);
  EXPECT_EQ(r.AX, 42);
  machine::set_vector(vector, {}, nullptr);
  EXPECT_TRUE(GETINTVEC(vector).null());
}
