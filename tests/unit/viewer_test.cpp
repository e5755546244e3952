// The picture programs: a picture file is shown in the adapter's 16-colour mode, anything
// else is refused with DOS error 11 and leaves the screen alone.
#include <cstring>

#include "dos_fixture.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/video.h"
#include "pc/programs/viewer.h"

namespace {

// A picture of the given size: colour (x + y) % 16 in runs of one row.
std::string picture_file(int width, int height) {
  std::string f(programs::PICTURE_MAGIC, sizeof programs::PICTURE_MAGIC);
  // Width and height are 16-bit, low byte first: 640 is 0x0280, stored as 80h, 02h.
  f += char(width & 0xFF), f += char(width >> 8), f += char(height & 0xFF), f += char(height >> 8);
  // Sixteen palette entries of red, green and blue; entry 3 is 48, 207, 3.
  for (int i = 0; i < 16; ++i) f += char(i * 16), f += char(255 - i * 16), f += char(i);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) f += char(1), f += char((x + y) % 16);
  return f;
}

// Every test starts in text mode, so a refused picture shows by the mode not having changed. The
// adapter setting outlives a test, so it is saved and put back.
class Viewer : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    saved_adapter = machine::config().adapter;
    machine::set_text_mode();
  }
  void TearDown() override {
    machine::config().adapter = saved_adapter;
    graph::CLOSEGRAPH();
    graph::GRAPHRESULT();
    DosTest::TearDown();
  }
  machine::Adapter saved_adapter{};
};

TEST_F(Viewer, ShowsThePictureInTheVgaMode) {
  machine::config().adapter = machine::Adapter::vga;
  put("LUMVGA.EXE", picture_file(640, 480));
  EXPECT_EQ(programs::LUMVGA_EXE(" "), 0);
  const machine::Video& v = machine::video();
  ASSERT_TRUE(v.graphics);
  EXPECT_EQ(v.bios_mode, 0x12);
  ASSERT_EQ(v.gfx.pixels.size(), 640u * 480u);
  EXPECT_EQ(v.gfx.pixels[0], 0);
  // The last pixel: 639 + 479 = 1118, and 1118 % 16 = 14.
  EXPECT_EQ(v.gfx.pixels[size_t(479) * 640 + 639], (639 + 479) % 16);
  // Packed as red, green, blue from the high byte down, here 0x30CF03.
  EXPECT_EQ(v.gfx.palette[3], uint32_t(48 << 16 | (255 - 48) << 8 | 3));
}

TEST_F(Viewer, ShowsThePictureInTheEgaMode) {
  machine::config().adapter = machine::Adapter::ega;
  put("LUMEGA.EXE", picture_file(640, 350));
  EXPECT_EQ(programs::LUMEGA_EXE(" "), 0);
  EXPECT_EQ(machine::video().bios_mode, 0x10);
  EXPECT_EQ(machine::video().gfx.pixels[size_t(10) * 640 + 5], 15);
}

TEST_F(Viewer, RefusesWhatIsNotAPictureAndLeavesTheScreen) {
  machine::config().adapter = machine::Adapter::vga;
  std::string good = picture_file(640, 480);
  std::string short_runs = good.substr(0, good.size() - 2);  // one pixel missing
  // One more run of length 1, so one pixel too many.
  std::string extra = good + std::string(2, '\1');
  std::string bad_colour = good;
  // A run is a count byte and then a colour byte, so this is the first run's colour; 16 is one
  // past the last valid one.
  bad_colour[programs::PICTURE_HEADER_SIZE + 1] = 16;
  // The last content is a well-formed picture, but of the EGA program's size.
  for (const std::string& content : {std::string("MZ not a picture"), short_runs, extra, bad_colour,
                                     picture_file(640, 350)}) {
    put("LUMVGA.EXE", content);
    EXPECT_EQ(programs::LUMVGA_EXE(" "), 11);
    EXPECT_FALSE(machine::video().graphics);
    EXPECT_EQ(machine::video().bios_mode, 3);
  }
}

// No file is put on the disk, so the result is DOS error 2, not the 11 of a bad format.
TEST_F(Viewer, AMissingFileIsNotFound) {
  EXPECT_EQ(programs::LUMVGA_EXE(" "), 2);
  EXPECT_FALSE(machine::video().graphics);
}

TEST(PictureFormat, DecodesRunsAcrossRows) {
  std::vector<uint8_t> f(programs::PICTURE_MAGIC, programs::PICTURE_MAGIC + 6);
  f.insert(f.end(), {3, 0, 2, 0});
  f.insert(f.end(), 48, 0);
  // Four pixels of 7 overrun the three-pixel first row, so the run must carry on into the second.
  f.insert(f.end(), {4, 7, 2, 9});
  std::optional<programs::Picture> p = programs::decode_picture(f);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pixels, (std::vector<uint8_t>{7, 7, 7, 7, 9, 9}));
  // Byte 6, just after the magic, is the low byte of the width; the runs still give only six
  // pixels.
  f[6] = 4;  // now eight pixels are needed
  EXPECT_FALSE(programs::decode_picture(f));
}

}  // namespace
