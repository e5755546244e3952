/*
 * Runs the dos file calls on real host files in a temporary directory that stands for drive C:,
 * then checks both the error code and what is left on disk. A dos::FILE carries the state: ASSIGN
 * gives it a name, RESET, REWRITE or CREATENEW opens it, and after CLOSE the name stays for
 * another open. A failure does not show at the call: the first code stays pending until IORESULT
 * returns and clears it, and reads, writes, seeks, renames and erasures do nothing meanwhile. A
 * test must therefore collect each expected error before its next file call.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <set>

#include "dos_fixture.h"

using namespace dos;

namespace {

// The default is the current directory at the time of the call, so after a change into "drive" it
// lists drive C: alone. Subdirectories and links appear under their own names and are not entered.
std::set<std::string> host_names(const std::filesystem::path& dir = ".") {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

// MAX counts records but sizes the buffer in bytes, so the file must be open with record size 1.
// Passing a count to BLOCKREAD makes a short read acceptable, and the string is cut to what
// arrived.
std::string read_all(dos::FILE& f, uint16_t max = 64) {
  std::string buffer(max, '\0');
  uint16_t got = 0;
  BLOCKREAD(f, buffer.data(), max, &got);
  buffer.resize(got * f.recsize);
  return buffer;
}

}  // namespace

using DosFiles = DosTest;

TEST_F(DosFiles, PendingErrorBlocksEveryFileOperationUntilCollected) {
  struct Case {
    const char* what;
    std::function<void(dos::FILE& open)> op;
    // The check waits for IORESULT because FILEPOS is itself a file call and needs the error
    // cleared first.
    std::function<void(dos::FILE& open)> unchanged;  // checked after IORESULT
  };
  const Case cases[] = {
      {"REWRITE creates nothing",
       [](dos::FILE&) { dos::FILE f; ASSIGN(f, "NEW.DAT"); REWRITE(f); },
       [](dos::FILE&) { EXPECT_FALSE(exists("NEW.DAT")); }},
      {"BLOCKWRITE writes nothing",
       [](dos::FILE& open) { BLOCKWRITE(open, "zz", 2); },
       [](dos::FILE&) { EXPECT_EQ(get("OPEN.DAT"), "abcd"); }},
      {"BLOCKREAD reads nothing",
       [](dos::FILE& open) {
         char buffer[4] = {};
         // Starts at a value the call must overwrite: a blocked read still has to report 0
         // records.
         uint16_t got = 7;
         BLOCKREAD(open, buffer, 4, &got);
         EXPECT_EQ(got, 0);
         EXPECT_EQ(buffer[0], 0);
       },
       [](dos::FILE& open) { EXPECT_EQ(FILEPOS(open), 0); }},
      {"RENAME renames nothing",
       [](dos::FILE&) { dos::FILE f; ASSIGN(f, "OLD.DAT"); RENAME(f, "RENAMED.DAT"); },
       [](dos::FILE&) { EXPECT_TRUE(exists("OLD.DAT")); EXPECT_FALSE(exists("RENAMED.DAT")); }},
      {"ERASE erases nothing",
       [](dos::FILE&) { dos::FILE f; ASSIGN(f, "OLD.DAT"); ERASE(f); },
       [](dos::FILE&) { EXPECT_TRUE(exists("OLD.DAT")); }},
      {"CLOSE leaves the file open",
       [](dos::FILE& open) { CLOSE(open); },
       [](dos::FILE& open) { EXPECT_GE(open.handle, 0); }},
      {"SEEK does not move",
       [](dos::FILE& open) { SEEK(open, 3); },
       [](dos::FILE& open) { EXPECT_EQ(FILEPOS(open), 0); }},
      {"a second failure keeps the first code",
       [](dos::FILE&) { dos::FILE never_opened; ASSIGN(never_opened, "X.DAT"); CLOSE(never_opened); },
       [](dos::FILE&) {}},
      {"a typed READ keeps the first code",
       [](dos::FILE& open) { int32_t record = 0; READ(open, record); EXPECT_EQ(record, 0); },
       [](dos::FILE& open) { EXPECT_EQ(FILEPOS(open), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are written again for each case, so one case's damage cannot hide or cause a
    // failure in the next.
    put("OPEN.DAT", "abcd");
    put("OLD.DAT", "x");
    dos::FILE open;
    ASSIGN(open, "OPEN.DAT");
    RESET(open, 1);
    ASSERT_EQ(IORESULT(), 0);

    // The failed RESET leaves code 2 pending on purpose; it must not be collected before the
    // operation under test runs.
    dos::FILE missing;
    ASSIGN(missing, "MISSING.DAT");
    RESET(missing);
    c.op(open);
    // Still 2, even where the operation would fail by itself: CLOSE on a file never opened gives
    // 103 when nothing is pending. The second call gives 0 because the first one cleared the code.
    EXPECT_EQ(IORESULT(), 2);
    EXPECT_EQ(IORESULT(), 0);
    c.unchanged(open);

    // With the error gone the same CLOSE works, which also shows that the file was still open.
    CLOSE(open);
    EXPECT_EQ(IORESULT(), 0);
  }
}

TEST_F(DosFiles, OpensHostFilesWhateverTheirCase) {
  put("lumorder.txt", "order form");
  // The drive letter, the root and the current directory all lead to the one host file here, since
  // the test directory is both the root of C: and the current directory.
  for (const char* name : {"LUMORDER.TXT", "lumorder.txt", "LumOrder.Txt", "C:LUMORDER.TXT",
                           "c:\\LUMORDER.TXT", "\\LUMORDER.TXT", ".\\LUMORDER.TXT"}) {
    SCOPED_TRACE(name);
    dos::FILE f;
    ASSIGN(f, name);
    RESET(f, 1);
    ASSERT_EQ(IORESULT(), 0);
    EXPECT_EQ(read_all(f), "order form");
    CLOSE(f);
    EXPECT_EQ(IORESULT(), 0);
  }
}

TEST_F(DosFiles, CreatesUpperCaseNamesAndReplacesExistingFiles) {
  // Longer than the "new" written later, so leftover bytes would show if REWRITE did not empty the
  // file.
  put("old.lmj", "previous game");
  dos::FILE f;
  for (const char* name : {"save1.lmj", "Old.Lmj", "longfilename.text"}) {
    ASSIGN(f, name);
    REWRITE(f, 1);
    BLOCKWRITE(f, "new", 3);
    CLOSE(f);
    ASSERT_EQ(IORESULT(), 0) << name;
  }
  // An existing file keeps its host name; DOS cuts long names to 8.3.
  EXPECT_EQ(host_names(), (std::set<std::string>{"SAVE1.LMJ", "old.lmj", "LONGFILE.TEX"}));
  EXPECT_EQ(get("old.lmj"), "new");
}

// A link under the name is refused: the file it points at, or the place a dangling one
// names, is never written.
TEST_F(DosFiles, RewriteRefusesALink) {
  std::filesystem::create_directory("drive");
  put("OUT.TXT", "outside");
  // From here C: is the subdirectory, which puts OUT.TXT outside the drive, where only a followed
  // link could reach it.
  std::filesystem::current_path(dir / "drive");
  for (const char* target : {"../OUT.TXT", "../NOWHERE.TXT"}) {
    SCOPED_TRACE(target);
    // Removes the link and not its target; on the first pass there is nothing to remove, which is
    // no error.
    std::filesystem::remove("NEW.DAT");
    std::filesystem::create_symlink(target, "NEW.DAT");
    dos::FILE f;
    ASSIGN(f, "NEW.DAT");
    REWRITE(f, 1);
    EXPECT_EQ(IORESULT(), 5);
    EXPECT_LT(f.handle, 0);
    EXPECT_EQ(get(dir / "OUT.TXT"), "outside");
    EXPECT_FALSE(exists(dir / "NOWHERE.TXT"));
  }
}

TEST_F(DosFiles, NamesThatAreNot83CannotBeOpened) {
  for (const char* host : {"longfilename.txt", "a.b.c", "sp ace.txt", ".hidden", "name.toolong",
                           "trail."}) {
    SCOPED_TRACE(host);
    // The host file exists under exactly the name asked for, so the 2 comes from the form of the
    // name and not from a missing file.
    put(host, "x");
    dos::FILE f;
    ASSIGN(f, host);
    RESET(f);
    EXPECT_EQ(IORESULT(), 2);
  }
}

// A read-only file opens for reading only: it can be read, and a write to it is refused
// with 5 as DOS refuses it, whether or not the caller counts the records written.
TEST_F(DosFiles, ReadOnlyFilesOpenForReadingAndRefuseWritesAndErasing) {
  put("LOCKED.DAT", "locked");
  chmod("LOCKED.DAT", 0444);
  for (bool with_result : {false, true}) {
    SCOPED_TRACE(with_result ? "with result" : "without result");
    dos::FILE f;
    ASSIGN(f, "LOCKED.DAT");
    RESET(f, 1);
    ASSERT_EQ(IORESULT(), 0);
    EXPECT_EQ(read_all(f, 3), "loc");
    uint16_t written = 99;
    BLOCKWRITE(f, "xyz", 3, with_result ? &written : nullptr);
    EXPECT_EQ(IORESULT(), 5);
    if (with_result) {
      EXPECT_EQ(written, 0);
    }
    // The refused write must not move the position: after "loc" the next three bytes are "ked".
    EXPECT_EQ(read_all(f, 3), "ked") << "the file stays usable for reading";
    CLOSE(f);
    EXPECT_EQ(IORESULT(), 0);
  }
  dos::FILE f;
  ASSIGN(f, "LOCKED.DAT");
  REWRITE(f);
  EXPECT_EQ(IORESULT(), 5);
  // The failed REWRITE leaves the assigned name in place, so ERASE tries the same file.
  ERASE(f);
  EXPECT_EQ(IORESULT(), 5);
  EXPECT_EQ(get("LOCKED.DAT"), "locked");
}

TEST_F(DosFiles, ShortReadsCountWholeRecordsOrFailWith100) {
  put("TEN.DAT", "0123456789");
  struct Case {
    uint16_t recsize, count;
    bool with_result;
    int error;
    uint16_t records;
  };
  // With a count variable a short read is no error and reports whole records: 10 bytes at size 4
  // give 2. Without one, the same read fails with 100.
  const Case cases[] = {
      {4, 3, true, 0, 2},   // 10 bytes are two whole records and a partial one
      {4, 3, false, 100, 0},
      {5, 2, false, 0, 0},  // exactly the file
      {1, 10, true, 0, 10},
      {1, 11, true, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.recsize << "x" << c.count << " result " << c.with_result);
    dos::FILE f;
    ASSIGN(f, "TEN.DAT");
    RESET(f, c.recsize);
    char buffer[32] = {};
    uint16_t got = 99;
    BLOCKREAD(f, buffer, c.count, c.with_result ? &got : nullptr);
    EXPECT_EQ(IORESULT(), c.error);
    if (c.with_result) {
      EXPECT_EQ(got, c.records);
    }
    // All ten bytes arrive in every case, including the two of the partial record and those of the
    // read that fails.
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    CLOSE(f);
    EXPECT_EQ(IORESULT(), 0);
  }

  // One byte longer than the file, so the typed READ cannot fill a single record.
  struct Record {
    char bytes[11];
  } record;
  dos::FILE typed;
  ASSIGN(typed, "TEN.DAT");
  RESET(typed, sizeof(Record));
  READ(typed, record);
  EXPECT_EQ(IORESULT(), 100);
  CLOSE(typed);
}

TEST_F(DosFiles, ShortWritesOnAFullDiskFailWith101WithoutResult) {
  for (bool with_result : {true, false}) {
    dos::FILE f;
    // Linux refuses every write to /dev/full for lack of space. The handle and record size are set
    // by hand because no DOS name leads to this device.
    f.handle = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(f.handle, 0);
    f.recsize = 2;
    uint16_t written = 99;
    BLOCKWRITE(f, "abcd", 2, with_result ? &written : nullptr);
    // With a count variable the shortage shows only as 0 records written; without one it becomes
    // error 101.
    EXPECT_EQ(IORESULT(), with_result ? 0 : 101);
    if (with_result) {
      EXPECT_EQ(written, 0);
    }
    CLOSE(f);
    // Whatever CLOSE reported is dropped here, or it would block the BLOCKWRITE of the next pass.
    IORESULT();
  }
}

TEST_F(DosFiles, PositionSizeAndEndInRecords) {
  dos::FILE f;
  ASSIGN(f, "REC.DAT");
  REWRITE(f, 3);
  BLOCKWRITE(f, "abcdefghi", 3);
  EXPECT_EQ(FILESIZE(f), 3);
  EXPECT_EQ(FILEPOS(f), 3);
  EXPECT_TRUE(EOF_(f));
  // Records count from 0: record 1 of size 3 is bytes 3 to 5, "def", which the read below returns.
  SEEK(f, 1);
  EXPECT_EQ(FILEPOS(f), 1);
  EXPECT_FALSE(EOF_(f));
  char record[3];
  BLOCKREAD(f, record, 1);
  EXPECT_EQ(std::string(record, 3), "def");
  SEEK(f, -1);
  // Has to be collected before CLOSE, which a pending error would turn into a no-op and leave the
  // file open.
  EXPECT_EQ(IORESULT(), 100);
  CLOSE(f);

  RESET(f, 4);  // 9 bytes: the partial last record does not count
  EXPECT_EQ(FILESIZE(f), 2);
  // Position 2 is byte 8, with one byte still to come, yet it is the end because only whole
  // records count.
  SEEK(f, 2);
  EXPECT_TRUE(EOF_(f));
  CLOSE(f);
  EXPECT_EQ(IORESULT(), 0);
}

TEST_F(DosFiles, OperationsOnAFileThatIsNotOpenGive103) {
  put("THERE.DAT", "x");
  const std::function<void(dos::FILE&)> ops[] = {
      [](dos::FILE& f) { CLOSE(f); },
      [](dos::FILE& f) { char b[1]; uint16_t got; BLOCKREAD(f, b, 1, &got); },
      [](dos::FILE& f) { BLOCKWRITE(f, "x", 1); },
      [](dos::FILE& f) { FILESIZE(f); },
      [](dos::FILE& f) { FILEPOS(f); },
      [](dos::FILE& f) { SEEK(f, 0); },
      [](dos::FILE& f) { EXPECT_TRUE(EOF_(f)); },
  };
  for (size_t i = 0; i < std::size(ops); ++i) {
    dos::FILE f;
    // The file exists and has its name, so 103 can only mean that it was not opened.
    ASSIGN(f, "THERE.DAT");
    ops[i](f);
    EXPECT_EQ(IORESULT(), 103) << "operation " << i;
  }
  // Without ASSIGN there is no name to look up, and RESET reports 102 instead of 2.
  dos::FILE unassigned;
  RESET(unassigned);
  EXPECT_EQ(IORESULT(), 102);
}

TEST_F(DosFiles, RenameAndEraseErrors) {
  put("a.dat", "a");
  put("b.dat", "b");
  std::filesystem::create_directory("SUB");
  struct Case {
    const char* from;
    const char* to;  // nullptr: ERASE
    int error;
  };
  // Codes: 2 no such file, 3 no such directory, 5 refused, 17 another drive. A.DAT to a.dat is
  // refused as well, because the file itself already answers to the new name.
  const Case cases[] = {
      {"MISSING.DAT", "X.DAT", 2},
      {"A.DAT", "B.DAT", 5},  // the target exists, in whatever case
      {"A.DAT", "a.dat", 5},
      {"A.DAT", "NODIR\\X.DAT", 3},
      {"A.DAT", "A:X.DAT", 17},
      {"NODIR\\A.DAT", "X.DAT", 3},
      {"MISSING.DAT", nullptr, 2},
      {"SUB", nullptr, 5},
      {"NODIR\\A.DAT", nullptr, 3},
  };
  // Each case must fail and change nothing, so all of them share the two files without setting
  // them up again.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << (c.to ? c.to : "erase"));
    dos::FILE f;
    ASSIGN(f, c.from);
    if (c.to)
      RENAME(f, c.to);
    else
      ERASE(f);
    EXPECT_EQ(IORESULT(), c.error);
    EXPECT_EQ(f.name, c.from);
  }
  EXPECT_EQ(get("a.dat"), "a");
  EXPECT_EQ(get("b.dat"), "b");

  dos::FILE f;
  ASSIGN(f, "A.DAT");
  RENAME(f, "sub\\moved.dat");
  ASSERT_EQ(IORESULT(), 0);
  // The variable keeps the new name as it was passed, while the host file is MOVED.DAT in the
  // existing SUB. The ERASE that follows works through this new name.
  EXPECT_EQ(f.name, "sub\\moved.dat");
  EXPECT_EQ(get("SUB/MOVED.DAT"), "a");
  ERASE(f);
  ASSERT_EQ(IORESULT(), 0);
  ASSIGN(f, "B.DAT");
  ERASE(f);
  ASSERT_EQ(IORESULT(), 0);
  EXPECT_EQ(host_names(), (std::set<std::string>{"SUB"}));
  EXPECT_TRUE(host_names("SUB").empty());
}

// A new file is created only where nothing stands under its name, whether DOS sees it or
// not, and never through a link.
TEST_F(DosFiles, CreateNewTakesOnlyAFreeName) {
  std::filesystem::create_directory("drive");  // drive C:; OUT.TXT lies beside it
  put("OUT.TXT", "outside");
  std::filesystem::current_path(dir / "drive");
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* name;
    int error;
  };
  // A name that is taken gives 80 whatever holds it: a file in any case, a directory or a link. B:
  // gives 15 because the fixture leaves both floppy drives empty.
  const Case cases[] = {
      {"a free name", [] {}, "new.dat", 0},
      {"a file in another case", [] { put("New.Dat", "there"); }, "NEW.DAT", 80},
      {"a directory", [] { std::filesystem::create_directory("NEW.DAT"); }, "NEW.DAT", 80},
      {"a link to a file", [] { std::filesystem::create_symlink("../OUT.TXT", "NEW.DAT"); }, "NEW.DAT", 80},
      {"a dangling link", [] { std::filesystem::create_symlink("../NOWHERE.TXT", "NEW.DAT"); }, "NEW.DAT", 80},
      {"no such directory", [] {}, "NODIR\\NEW.DAT", 3},
      {"no disk in B:", [] {}, "B:NEW.DAT", 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the drive between cases. For a link, remove_all deletes the link alone, so OUT.TXT
    // survives.
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e);
    c.prepare();
    // Taken after prepare, so a refused CREATENEW must leave exactly what the case set up.
    const std::set<std::string> before = host_names();
    dos::FILE f;
    ASSIGN(f, c.name);
    CREATENEW(f, 1);
    EXPECT_EQ(IORESULT(), c.error);
    if (c.error == 0) {
      BLOCKWRITE(f, "made", 4);
      COMMIT(f);
      CLOSE(f);
      // One check covers the write, COMMIT and CLOSE, as the first error among them would still be
      // pending.
      EXPECT_EQ(IORESULT(), 0);
      EXPECT_EQ(get("NEW.DAT"), "made") << "under its upper-case name";
      EXPECT_EQ(host_names(), (std::set<std::string>{"NEW.DAT"}));
    } else {
      EXPECT_LT(f.handle, 0);
      EXPECT_EQ(host_names(), before);
    }
    EXPECT_EQ(get(dir / "OUT.TXT"), "outside");
    EXPECT_FALSE(exists(dir / "NOWHERE.TXT"));
  }
}

// REPLACE moves a file over the one its target name shows, in one step.
TEST_F(DosFiles, ReplaceMovesAFileOverTheOneItsTargetShows) {
  std::filesystem::create_directory("drive");  // drive C:; OUT.TXT lies beside it
  put("OUT.TXT", "outside");
  // Must come before the change of directory: floppy() creates "fda" relative to the current
  // directory but records its path under the test directory.
  floppy(0, "fda", 737280);
  std::filesystem::current_path(dir / "drive");
  struct Case {
    const char* what;
    std::function<void()> prepare;  // beside NEW.TMP, which holds "new"
    const char* from;
    const char* target;
    int error;
    std::set<std::string> after;  // host names afterwards
    const char* replaced;         // the host file that then holds "new"
  };
  // A target that exists keeps its host spelling, and where two spellings exist the exact one is
  // replaced. A link is replaced itself, while a directory or a read-only file is refused with 5
  // and NEW.TMP stays.
  const Case cases[] = {
      {"no file of that name", [] {}, "NEW.TMP", "old.dat", 0, {"OLD.DAT"}, "OLD.DAT"},
      {"one in lower case", [] { put("old.dat", "old"); }, "NEW.TMP", "OLD.DAT", 0, {"old.dat"}, "old.dat"},
      {"two spellings", [] { put("old.dat", "old"); put("OLD.DAT", "old"); }, "NEW.TMP", "OLD.DAT", 0,
       {"old.dat", "OLD.DAT"}, "OLD.DAT"},
      {"a link to a file outside", [] { std::filesystem::create_symlink("../OUT.TXT", "OLD.DAT"); },
       "NEW.TMP", "OLD.DAT", 0, {"OLD.DAT"}, "OLD.DAT"},
      {"a directory", [] { std::filesystem::create_directory("OLD.DAT"); }, "NEW.TMP", "OLD.DAT", 5,
       {"NEW.TMP", "OLD.DAT"}, "NEW.TMP"},
      {"a read-only file", [] { put("OLD.DAT", "old"); chmod("OLD.DAT", 0444); }, "NEW.TMP", "OLD.DAT", 5,
       {"NEW.TMP", "OLD.DAT"}, "NEW.TMP"},
      {"no file to move", [] { put("OLD.DAT", "old"); }, "GONE.TMP", "OLD.DAT", 2, {"NEW.TMP", "OLD.DAT"},
       "NEW.TMP"},
      {"another drive", [] {}, "NEW.TMP", "A:OLD.DAT", 17, {"NEW.TMP"}, "NEW.TMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e);
    put("NEW.TMP", "new");
    c.prepare();
    dos::FILE f;
    ASSIGN(f, c.from);
    REPLACE(f, c.target);
    EXPECT_EQ(IORESULT(), c.error);
    // The variable takes the target's name only on success; after an error it still names the
    // source.
    EXPECT_EQ(f.name, c.error ? c.from : c.target);
    EXPECT_EQ(host_names(), c.after);
    // Looks at the entry without following links, which the content check below would do: it
    // proves that the link gave way to a real file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(c.replaced)));
    EXPECT_EQ(get(c.replaced), "new");
    EXPECT_EQ(get(dir / "OUT.TXT"), "outside");
  }
}
