// The archiver stand-in LHARC.EXE on real LZH archives: the lh5 archive of the sample
// disks, and stored archives written here with any names and any damage.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "dos_fixture.h"
#include "pc/programs/lharc.h"

namespace fs = std::filesystem;

namespace {

uint16_t crc16(const std::string& data) {
  uint16_t crc = 0;
  for (unsigned char byte : data) {
    crc ^= byte;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
  }
  return crc;
}

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// One stored (lh0) member with a level-0 header; `size` overrides the sizes written.
std::string stored_member(const std::string& name, const std::string& data, int64_t size = -1) {
  std::string fields = "-lh0-";
  put32(fields, uint32_t(size < 0 ? data.size() : size_t(size)));
  put32(fields, uint32_t(size < 0 ? data.size() : size_t(size)));
  fields += std::string("\x00\x60\xC1\x14\x20\x00", 6);  // time, date, attribute, level 0
  fields += char(name.size());
  fields += name;
  const uint16_t crc = crc16(data);
  fields += char(crc & 0xFF);
  fields += char(crc >> 8);
  unsigned sum = 0;
  for (unsigned char c : fields) sum += c;
  return std::string(1, char(fields.size())) + char(sum & 0xFF) + fields + data;
}

std::string archive_of(std::initializer_list<std::string> members) {
  std::string out;
  for (const std::string& m : members) out += m;
  return out + '\0';
}

std::string sample_archive() {
  std::ifstream in(std::string(LUMENJOUST_DISKS_DIR) + "/sb720/DRIVER.LZH", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string our_driver() {
  std::ifstream in(std::string(LUMENJOUST_RUN_DIR) + "/SBFMDRV.COM", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Archiver : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    fs::create_directory("game");
    fs::current_path(dir / "game");  // drive C:, with room beside it for what must not be
    floppy(0, (dir / "fda").string(), 730112);
  }
  // Runs LHARC.EXE with `command_line` on an archive A:\DRIVER.LZH holding `archive`;
  // returns its exit code.
  int run(const std::string& archive, const std::string& command_line = "e A:DRIVER SBFMDRV.COM") {
    put(dir / "fda" / "DRIVER.LZH", archive);
    programs::LHARC_EXE(command_line);
    return dos::DOSEXITCODE();
  }
  // The names in the game directory and beside it.
  static std::vector<std::string> names_in(const fs::path& where) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(where)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> game() const { return names_in(dir / "game"); }
  std::vector<std::string> beside() const { return names_in(dir); }
  const std::vector<std::string> BESIDE = {"fda", "game"};
};

TEST_F(Archiver, ExtractsOurDriverFromTheLh5ArchiveOfTheSampleDisks) {
  const std::string archive = sample_archive();
  ASSERT_EQ(archive.substr(2, 5), "-lh5-");
  EXPECT_EQ(run(archive), 0);
  EXPECT_EQ(get("SBFMDRV.COM"), our_driver());
  EXPECT_EQ(game(), std::vector<std::string>{"SBFMDRV.COM"});  // no temporary left behind

  // Started as a program: the DOS error is that of the start, the outcome its exit code.
  dos::register_program("LHARC.EXE", programs::LHARC_EXE);
  put("LHARC.EXE", "MZ");
  fs::remove("SBFMDRV.COM");
  dos::EXEC("LHARC.EXE", "e A:\\DRIVER.LZH sbfmdrv.com");
  EXPECT_EQ(dos::DOSERROR, 0);
  EXPECT_EQ(dos::DOSEXITCODE(), 0);
  EXPECT_EQ(dos::DOSEXITCODE(), 0);  // reported once
  EXPECT_EQ(get("SBFMDRV.COM"), our_driver());
  dos::EXEC("LHARC.EXE", "e A:NOTHERE SBFMDRV.COM");
  EXPECT_EQ(dos::DOSERROR, 0);
  EXPECT_EQ(dos::DOSEXITCODE(), 2);
  dos::register_program("LHARC.EXE", nullptr);
}

TEST_F(Archiver, StoredNamesWithAPathOrADriveAreNeverMembers) {
  for (const std::string& name : std::vector<std::string>{"../SBFMDRV.COM", "..\\SBFMDRV.COM", "/tmp/SBFMDRV.COM",
                                 "C:\\SBFMDRV.COM", "SUB\\SBFMDRV.COM", "./SBFMDRV.COM",
                                 (dir / "SBFMDRV.COM").string(), "SBFMDRV.COM "}) {
    EXPECT_EQ(run(archive_of({stored_member(name, "EVIL")})), 1) << name;
    EXPECT_TRUE(game().empty()) << name;
    EXPECT_EQ(beside(), BESIDE) << name;
  }
  // After a hostile name the plain member is found, in any letter case.
  EXPECT_EQ(run(archive_of({stored_member("../SBFMDRV.COM", "EVIL"), stored_member("sbfmdrv.com", "GOOD")})), 0);
  EXPECT_EQ(get("SBFMDRV.COM"), "GOOD");
  EXPECT_EQ(beside(), BESIDE);
}

TEST_F(Archiver, DamagedEmptyAndHugeArchivesExtractNothing) {
  const std::string good = sample_archive();
  std::string flipped = good;
  flipped[flipped.size() - 20] ^= 0x55;  // in the compressed data: the check sum fails
  std::string stored_flipped = archive_of({stored_member("SBFMDRV.COM", "GOOD DATA")});
  stored_flipped[stored_flipped.size() - 3] ^= 0x01;
  const std::string cases[] = {
      good.substr(0, 7),               // inside the header
      good.substr(0, 40),              // after the header, inside the data
      good.substr(0, good.size() - 8),  // the data cut short
      flipped,
      stored_flipped,
      "",
      "just some text, no archive\r\n",
      std::string(100000, '\0'),
      archive_of({stored_member("SBFMDRV.COM", "tiny", int64_t(1) << 31)}),  // says 2 GiB
      archive_of({stored_member("SBFMDRV.COM", std::string(programs::LHARC_MAX_BYTES + 1, 'x'))}),
  };
  int i = 0;
  for (const std::string& archive : cases) {
    put("SBFMDRV.COM", "OLD");
    EXPECT_EQ(run(archive), 2) << "case " << i;
    EXPECT_EQ(get("SBFMDRV.COM"), "OLD") << "case " << i;
    EXPECT_EQ(game(), std::vector<std::string>{"SBFMDRV.COM"}) << "case " << i;
    ++i;
  }
}

TEST_F(Archiver, AMemberDecodingBeyondTheLimitIsRefused) {
  if (std::system("command -v jlha >/dev/null 2>&1") != 0) GTEST_SKIP() << "jlha is not installed";
  // Six mebibytes of zeros pack into a few kilobytes of lh5.
  fs::create_directory(dir / "bomb");
  std::ofstream(dir / "bomb" / "SBFMDRV.COM", std::ios::binary) << std::string(6 << 20, '\0');
  const std::string make = "cd '" + (dir / "bomb").string() + "' && jlha a1o5q B.LZH SBFMDRV.COM >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const std::string bomb = get(dir / "bomb" / "B.LZH");
  ASSERT_LT(bomb.size(), size_t(100000));
  std::vector<uint8_t> out;
  EXPECT_EQ(programs::read_member(reinterpret_cast<const uint8_t*>(bomb.data()), bomb.size(),
                                  "SBFMDRV.COM", out),
            programs::MemberRead::too_big);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(run(bomb), 2);
  EXPECT_TRUE(game().empty());
}

TEST_F(Archiver, CommandLinesThatAreNotAPlainExtractionAreRefused) {
  const std::string archive = archive_of({stored_member("SBFMDRV.COM", "GOOD")});
  for (const char* line : {"", "e", "e A:DRIVER", "x A:DRIVER SBFMDRV.COM", "l A:DRIVER SBFMDRV.COM",
                           "e A:DRIVER ..\\SBFMDRV.COM", "e A:DRIVER C:SBFMDRV.COM",
                           "e A:DRIVER \\SBFMDRV.COM", "e B:DRIVER SBFMDRV.COM",
                           "e A:DRIVER.ARC SBFMDRV.COM"}) {
    EXPECT_EQ(run(archive, line), 2) << line;
    EXPECT_TRUE(game().empty()) << line;
  }
  EXPECT_EQ(run(archive, "e A:DRIVER SBFMDRV.COM OTHER.COM"), 1);  // one is missing
  EXPECT_EQ(get("SBFMDRV.COM"), "GOOD");
}

TEST_F(Archiver, AFileThereIsReplacedNeverWrittenThrough) {
  const std::string archive = archive_of({stored_member("SBFMDRV.COM", "GOOD")});
  put(dir / "outside.txt", "KEEP");
  fs::create_symlink(dir / "outside.txt", "sbfmdrv.com");
  EXPECT_EQ(run(archive), 0);
  EXPECT_EQ(get(dir / "outside.txt"), "KEEP");
  EXPECT_FALSE(fs::is_symlink("sbfmdrv.com"));
  EXPECT_EQ(get("sbfmdrv.com"), "GOOD");  // the name that was there stays the name
  EXPECT_EQ(game(), std::vector<std::string>{"sbfmdrv.com"});

  // A read-only file is not replaced.
  chmod("sbfmdrv.com", 0444);
  EXPECT_EQ(run(archive_of({stored_member("SBFMDRV.COM", "NEWER")})), 3);
  EXPECT_EQ(get("sbfmdrv.com"), "GOOD");
  EXPECT_EQ(game(), std::vector<std::string>{"sbfmdrv.com"});
}

}  // namespace
