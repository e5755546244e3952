// LUMMUSIC.DAT of the installation set, read here without the tool that wrote it: a
// well-formed CMF 1.1 file, and one that AdPlug's CMF player plays to its end.
#include <adplug/cmf.h>
#include <adplug/opl.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "adplug_memory.h"
#include "music_file.h"

namespace {

// What a walk through the music block finds.
struct Walk {
  // Set to true in one place, at an end event that is the last thing in the file with no note left
  // on. On every other way out it stays false and fault says why.
  bool ok = false;
  std::string fault;
  uint64_t ticks = 0;
  // A note-on with velocity 0 is counted under note_offs. most_sounding is the highest number of
  // notes on at one time.
  int note_ons = 0, note_offs = 0, most_sounding = 0;
};

// Steps through the events from `at`, which is a copy and serves as the cursor, so a fault names
// the offset the walk had reached and not the start of the event.
Walk walk_music(const std::vector<uint8_t>& f, size_t at, unsigned instruments) {
  Walk w;
  // An entry is erased when its count falls to 0, so an empty map means that nothing sounds.
  std::map<std::pair<int, int>, int> sounding;  // (channel, key) -> notes on
  int now_sounding = 0;
  bool first = true, notes_started = false;
  uint8_t status = 0;
  auto fail = [&](const std::string& why) {
    w.fault = why + " at offset " + std::to_string(at);
    return w;
  };
  while (at < f.size()) {
    uint32_t delta = 0;
    // Seven bits a byte, the highest first, going on while bit 7 is set: 0x81 0x48 gives 1 * 128 +
    // 72 = 200 ticks. A fourth byte that still asks for another is refused.
    for (int n = 0;; ++n) {
      if (at >= f.size() || n == 4) return fail("bad delta time");
      uint8_t b = f[at++];
      delta = delta << 7 | (b & 0x7F);
      if (!(b & 0x80)) break;
    }
    w.ticks += delta;
    if (at >= f.size()) return fail("delta time without an event");
    // A byte below 0x80 is already data: it is left unread and the last status holds again. Real
    // statuses have bit 7 set, so 0 can stand for none yet.
    if (f[at] & 0x80) status = f[at++];
    else if (!status) return fail("running status before any status");
    // Sees the moving cursor by reference. It has to come first in each condition below, as the
    // indexing after it is not checked.
    auto data = [&](size_t n) { return at + n <= f.size(); };
    uint8_t kind = status & 0xF0, channel = status & 0x0F;
    if (first && !(status == 0xB0 && data(2) && f[at] == 0x67 && f[at + 1] == 0))
      return fail("the music does not start with B0 67 00");
    first = false;
    if (status == 0xFF) {
      if (!data(2) || f[at] != 0x2F || f[at + 1] != 0) return fail("meta event other than the end");
      at += 2;
      if (at != f.size()) return fail("bytes after the end of music");
      if (!sounding.empty()) return fail("notes still sounding at the end");
      w.ok = true;
      return w;
    }
    if (kind == 0x90 || kind == 0x80) {
      if (!data(2) || (f[at] | f[at + 1]) & 0x80) return fail("bad note event");
      std::pair<int, int> note{channel, f[at]};
      // Velocity 0 goes to the other branch and releases the key, the same as a 0x80 event.
      if (kind == 0x90 && f[at + 1] > 0) {
        ++w.note_ons, ++sounding[note], notes_started = true;
        // A key struck twice without a release counts as two notes here, and needs two note-offs.
        w.most_sounding = std::max(w.most_sounding, ++now_sounding);
      } else {
        // Looked up with count first, because the [] below would create the missing entry and take
        // it to -1.
        if (!sounding.count(note)) return fail("note-off of a note not on");
        if (--sounding[note] == 0) sounding.erase(note);
        ++w.note_offs, --now_sounding;
      }
      at += 2;
    } else if (kind == 0xB0) {
      if (!data(2) || (f[at] | f[at + 1]) & 0x80) return fail("bad controller");
      at += 2;
    } else if (kind == 0xC0) {
      if (!data(1) || f[at] >= instruments) return fail("program outside the instrument block");
      if (notes_started) return fail("program change after the first note");
      at += 1;
    } else {
      return fail("unexpected event");
    }
  }
  return (w.fault = "no FF 2F 00 at the end", w);
}

TEST(MusicFile, HeaderAndInstrumentsAreWellFormed) {
  std::vector<uint8_t> f = music_file();
  // A file that cannot be opened reads as an empty vector, so this stops the test before the
  // header words, the last of them at 0x24 and 0x25, are indexed.
  ASSERT_GE(f.size(), 0x28u) << "LUMMUSIC.DAT missing or short";
  EXPECT_LT(f.size(), 64040u);
  EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "CTMF");
  EXPECT_EQ(f[4], 1);  // minor
  EXPECT_EQ(f[5], 1);  // major
  unsigned instruments_at = get16(f, 6), music_at = get16(f, 8), count = get16(f, 0x24);
  EXPECT_GT(get16(f, 0x0C), 0u);
  ASSERT_GE(count, 3u);
  ASSERT_GE(instruments_at, 0x28u);
  // Records of 16 bytes with no gap before the music: 3 instruments at 0x28 put it at 40 + 48 =
  // 88.
  EXPECT_EQ(music_at, instruments_at + 16 * count);
  ASSERT_LT(music_at, f.size());
  for (size_t text : {0x0E, 0x10, 0x12}) {
    unsigned off = get16(f, text);
    // Offset 0 means that the text is absent. Any other must lead to a terminating zero before the
    // instruments begin.
    if (off == 0) continue;
    EXPECT_LT(off, instruments_at) << "AdPlug drops strings past the instruments";
    EXPECT_NE(std::find(f.begin() + off, f.begin() + instruments_at, 0), f.begin() + instruments_at);
  }
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* r = &f[instruments_at + 16 * i];
    EXPECT_LE(r[8], 3) << "instrument " << i;
    EXPECT_LE(r[9], 3) << "instrument " << i;
    EXPECT_LE(r[10], 0x0F) << "instrument " << i;
    for (int b = 11; b < 16; ++b) EXPECT_EQ(r[b], 0) << "instrument " << i << " byte " << b;
  }
}

TEST(MusicFile, EveryEventIsWellFormedAndNotesBalance) {
  std::vector<uint8_t> f = music_file();
  ASSERT_GE(f.size(), 0x28u);
  Walk w = walk_music(f, get16(f, 8), get16(f, 0x24));
  ASSERT_TRUE(w.ok) << w.fault;
  EXPECT_EQ(w.note_ons, w.note_offs);
  EXPECT_GT(w.note_ons, 200);
  EXPECT_LE(w.most_sounding, 9) << "more notes at once than the chip has voices";
  EXPECT_GE(w.most_sounding, 3) << "several voices";
  // The word at 0x0C is the number of ticks in a second: 12000 ticks at 120 would be 100 seconds.
  double seconds = double(w.ticks) / get16(f, 0x0C);
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 150.0);
}

// A chip that only counts how often a voice is keyed on.
class CountingOpl : public Copl {
 public:
  void write(int reg, int val) override {
    if (reg >= 0xB0 && reg <= 0xB8) {
      bool on = val & 0x20;
      // Only the step from off to on counts. A second write with bit 0x20 still set, as for a
      // change of pitch, is not a new note.
      if (on && !keyed_[reg - 0xB0]) ++key_ons;
      keyed_[reg - 0xB0] = on;
    }
  }
  void init() override {}
  int key_ons = 0;

 private:
  bool keyed_[9] = {};
};

TEST(MusicFile, AdplugPlaysItToTheEndInTheIntendedTime) {
  std::vector<uint8_t> f = music_file();
  ASSERT_GE(f.size(), 0x28u);
  Walk w = walk_music(f, get16(f, 8), get16(f, 0x24));
  ASSERT_TRUE(w.ok) << w.fault;
  const double intended = double(w.ticks) / get16(f, 0x0C);

  CountingOpl opl;
  CcmfPlayer player(&opl);
  MemoryProvider provider(f);
  ASSERT_TRUE(player.load("LUMMUSIC.DAT", provider));
  EXPECT_EQ(player.gettitle(), "In the Hall of the Mountain King");
  // Only the count is cleared; keyed_ goes on following the state of the voices.
  opl.key_ons = 0;  // what loading (a rewind) writes is not music
  // The update that meets the end of music also starts the piece again: its key-ons are
  // the first notes of a second round.
  double seconds = 0;
  int played = 0;
  for (;;) {
    // Taken before each update, so that when update() returns false the key-ons it has just made
    // are left out.
    played = opl.key_ons;
    // The limit of 300 seconds ends the loop even if the player never reports the end.
    if (!player.update() || seconds > 300) break;
    seconds += 1.0 / player.getrefresh();
  }
  EXPECT_NEAR(seconds, intended, 1.0);
  EXPECT_EQ(played, w.note_ons);
}

}  // namespace
