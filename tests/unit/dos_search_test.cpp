/*
 * Checks the FINDFIRST and FINDNEXT search against real host files: which names a pattern matches,
 * which attributes let an entry through, how a search ends, and what the record holds. The search
 * helper gathers a whole listing in the order it is returned, so comparing it with a list also
 * fixes the sorting. Tests that need a record's fields or a particular error code call FINDFIRST
 * directly and look at DOSERROR.
 */
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <vector>

#include "dos_fixture.h"

using namespace dos;

namespace {

// DOSERROR drives the loop: 0 means the record holds a match. The end must be 18, no more files,
// so a bad path (3) fails the test instead of passing as an empty list.
std::vector<std::string> search(const std::string& pattern, uint8_t attr = ARCHIVE) {
  std::vector<std::string> found;
  SEARCHREC s;
  for (FINDFIRST(pattern, attr, s); DOSERROR == 0; FINDNEXT(s)) found.push_back(s.NAME);
  EXPECT_EQ(DOSERROR, 18) << pattern;
  return found;
}

using Names = std::vector<std::string>;

}  // namespace

using DosSearch = DosTest;

TEST_F(DosSearch, WildcardsFollowDosNameAndExtensionRules) {
  // The last three names have no 8.3 form and must stay out of the listings. The directory SUB.LMJ
  // must stay out too, since these searches do not ask for directories.
  for (const char* host : {"A.TXT", "ab.txt", "ABC", "b.lmj", "README", "X.L", "GAME1.LMJ",
                           "GAME12.LMJ", "longfilename.lmj", ".hidden.lmj", "two.dots.lmj"})
    put(host, "x");
  std::filesystem::create_directory("SUB.LMJ");

  struct Case {
    const char* pattern;
    Names expected;
  };
  // Name and extension are compared as fields padded with blanks to 8 and 3. "GAME?" takes GAME1,
  // but GAME12 has '2' where the pattern has a blank; "*.L?" rejects LMJ at its third letter in
  // the same way.
  const Case cases[] = {
      {"*.*", {"A.TXT", "AB.TXT", "ABC", "B.LMJ", "GAME1.LMJ", "GAME12.LMJ", "README", "X.L"}},
      {"*.LMJ", {"B.LMJ", "GAME1.LMJ", "GAME12.LMJ"}},
      {"*.lmj", {"B.LMJ", "GAME1.LMJ", "GAME12.LMJ"}},
      {"*", {"ABC", "README"}},
      {"*.", {"ABC", "README"}},
      {"?.TXT", {"A.TXT"}},
      {"A?.TXT", {"A.TXT", "AB.TXT"}},  // '?' also takes the padding
      {"A*.*", {"A.TXT", "AB.TXT", "ABC"}},
      {"GAME?.LMJ", {"GAME1.LMJ"}},
      {"GAME*X.LMJ", {"GAME1.LMJ", "GAME12.LMJ"}},  // what follows '*' is ignored
      {"*.L?", {"X.L"}},
      {"*.L??", {"B.LMJ", "GAME1.LMJ", "GAME12.LMJ", "X.L"}},
      {"readme", {"README"}},
      {"C:\\*.TXT", {"A.TXT", "AB.TXT"}},
      {"NOPE.*", {}},
      {"LONGFILENAME.LMJ", {}},  // cut to LONGFILE.LMJ, which the host does not have
  };
  for (const Case& c : cases) EXPECT_EQ(search(c.pattern), c.expected) << c.pattern;
}

TEST_F(DosSearch, DirectoriesOnlyWhenAskedAndDotsBelowTheRoot) {
  put("FILE.DAT", "12345");
  std::filesystem::create_directories("SUB/DEEP");
  put("SUB/INNER.DAT");

  EXPECT_EQ(search("*.*", ARCHIVE), Names{"FILE.DAT"});
  // A plain file is listed even though the mask lacks ARCHIVE; DIRECTORY adds entries to the files
  // and does not replace them.
  EXPECT_EQ(search("*.*", READONLY), Names{"FILE.DAT"});
  EXPECT_EQ(search("*.*", DIRECTORY), (Names{"FILE.DAT", "SUB"}));
  EXPECT_EQ(search("*.*", ANYFILE), (Names{"FILE.DAT", "SUB"}));
  EXPECT_EQ(search("sub\\*.*", DIRECTORY), (Names{".", "..", "DEEP", "INNER.DAT"}));
  EXPECT_EQ(search("SUB\\*.*", ARCHIVE), Names{"INNER.DAT"});
  EXPECT_EQ(search("*.*", VOLUMEID), Names{});

  SEARCHREC s;
  FINDFIRST("SUB", DIRECTORY, s);
  EXPECT_EQ(DOSERROR, 0);
  EXPECT_EQ(s.ATTR, DIRECTORY);
  EXPECT_EQ(s.SIZE, 0);
}

TEST_F(DosSearch, BadPathsAndTheEndOfTheSearch) {
  put("ONLY.DAT");
  SEARCHREC s;
  for (const char* bad : {"NOSUCH\\*.*", "ONLY.DAT\\*.*", "..\\*.*", "D:*.*", "B:*.*"}) {
    // An invalid or empty drive gives 3 here, where opening a file on it gives 15.
    FINDFIRST(bad, ANYFILE, s);
    EXPECT_EQ(DOSERROR, 3) << bad;
  }
  FINDFIRST("*.*", ANYFILE, s);
  EXPECT_EQ(DOSERROR, 0);
  FINDNEXT(s);
  EXPECT_EQ(DOSERROR, 18);
  FINDNEXT(s);
  EXPECT_EQ(DOSERROR, 18);
  // A record that FINDFIRST never filled behaves like a finished search.
  SEARCHREC never_started;
  FINDNEXT(never_started);
  EXPECT_EQ(DOSERROR, 18);
}

TEST_F(DosSearch, RecordCarriesSizeAttributesAndPackedTime) {
  put("data.bin", std::string(300, 'x'));
  put("LOCKED.TXT", "ro");
  chmod("LOCKED.TXT", 0444);
  struct tm when {};
  when.tm_year = 2001 - 1900;
  when.tm_mon = 1;  // February
  when.tm_mday = 3;
  when.tm_hour = 4;
  when.tm_min = 5;
  when.tm_sec = 7;
  // Lets mktime work out whether daylight saving time applies, so the local hour stays 4.
  when.tm_isdst = -1;
  struct utimbuf times{mktime(&when), mktime(&when)};
  ASSERT_EQ(utime("data.bin", &times), 0);

  SEARCHREC s;
  FINDFIRST("DATA.BIN", ANYFILE, s);
  ASSERT_EQ(DOSERROR, 0);
  EXPECT_EQ(s.NAME, "DATA.BIN");
  EXPECT_EQ(s.SIZE, 300);
  EXPECT_EQ(s.ATTR, ARCHIVE);
  // Date is 21 << 9 | 2 << 5 | 3 = 10819 and time is 4 << 11 | 5 << 5 | 3 = 8355. Seconds are
  // stored in units of two, so 7 becomes 3 and would read back as 6.
  const int32_t date = (2001 - 1980) << 9 | 2 << 5 | 3, time = 4 << 11 | 5 << 5 | 7 / 2;
  EXPECT_EQ(s.TIME, date << 16 | time);

  FINDFIRST("LOCKED.TXT", ANYFILE, s);
  ASSERT_EQ(DOSERROR, 0);
  EXPECT_EQ(s.ATTR, ARCHIVE | READONLY);

  struct utimbuf epoch{0, 0};  // before 1980: shown as the earliest DOS date
  ASSERT_EQ(utime("data.bin", &epoch), 0);
  FINDFIRST("DATA.BIN", ANYFILE, s);
  // Year 0, month 1, day 1 with a zero time: midnight on 1 January 1980.
  EXPECT_EQ(s.TIME, (1 << 5 | 1) << 16);
}

TEST_F(DosSearch, HostNamesDifferingOnlyInCaseShowOnce) {
  put("dup.txt", "lower");
  put("DUP.TXT", "upper");
  EXPECT_EQ(search("*.*"), Names{"DUP.TXT"});
  dos::FILE f;
  ASSIGN(f, "Dup.Txt");
  RESET(f, 1);
  char text[5];
  BLOCKREAD(f, text, 5);
  EXPECT_EQ(std::string(text, 5), "upper");  // the host name that is already upper case
  CLOSE(f);
  EXPECT_EQ(IORESULT(), 0);

  // Now dup.txt and Dup.txt remain, neither fully upper case; 'D' sorts before 'd', so Dup.txt is
  // taken.
  std::filesystem::remove("DUP.TXT");
  put("Dup.txt", "mixed");
  EXPECT_EQ(dos::host_path("DUP.TXT"), "./Dup.txt");  // else the smallest host name
}
