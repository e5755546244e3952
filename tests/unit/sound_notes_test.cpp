// LUMMUSIC.DAT played twice: by AdPlug's CMF player, an outside reader of the format, and
// by our resident driver. Both must strike the same notes at the same ticks.
//
// The two players are not register-exact: they give a note to different chip channels,
// load voices and set levels differently. So what is compared is the set of notes that
// start at each tick of the file, whatever channel they sound on.
#include <adplug/cmf.h>
#include <adplug/opl.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "adplug_memory.h"
#include "music_file.h"
#include "pc/machine/sound/speaker.h"
#include "pc/programs/fmdriver.h"
#include "sound_fixture.h"

namespace {

// A note as the chip is told it: the block and frequency number of a key-on, and the tick
// of the file it starts at.
struct KeyOn {
  double tick;  // in ticks of the file, not rounded
  int block, fnum;
};

// Key-ons in a stream of register writes: a write to B0h..B8h with the key bit set on a
// channel whose key was off (or never written). A frequency change while the key stays
// on strikes nothing.
class KeyTracker {
 public:
  void write(double tick, int reg, int value) {
    if (reg >= 0xA0 && reg <= 0xA8) low_[reg - 0xA0] = value & 0xFF;
    if (reg < 0xB0 || reg > 0xB8) return;
    const int ch = reg - 0xB0;
    const bool on = value & 0x20;
    if (on && !keyed_[ch]) keys.push_back({tick, (value >> 2) & 7, (value & 3) << 8 | low_[ch]});
    keyed_[ch] = on;
  }
  std::vector<KeyOn> keys;

 private:
  int low_[9] = {};
  bool keyed_[9] = {};
};

// What the chip sounds for a block and frequency number, as a MIDI note number with its
// fraction: the chip's clock is 14.31818 MHz / 288 = 49716 Hz.
double midi_note(int block, int fnum) {
  const double hz = fnum * 49716.0 / std::pow(2.0, 20 - block);
  return 69.0 + 12.0 * std::log2(hz / 440.0);
}

// A chip that only listens: every write goes to the tracker at the player's time.
class ListeningOpl : public Copl {
 public:
  void write(int reg, int val) override {
    if (listening) tracker.write(tick, reg, val);
  }
  void init() override {}
  bool listening = false;
  double tick = 0;
  KeyTracker tracker;
};

// AdPlug's player: every update() plays what is due now, then getrefresh() tells how long
// until the next one. AdPlug 2.3.3 does not stop at FF 2F: the update that meets it starts
// the piece again at once and plays its first notes, so that update's writes belong to a
// second round and are left out. (A note-on of the file's last tick would go with them;
// the comparison would then find it missing.)
std::vector<KeyOn> adplug_notes(std::vector<uint8_t> file, double& end_tick) {
  const double ticks_per_second = get16(file, 0x0C);
  ListeningOpl opl;
  CcmfPlayer player(&opl);
  MemoryProvider provider(file);
  if (!player.load("LUMMUSIC.DAT", provider)) return {};
  opl.listening = true;  // what loading wrote (a rewind) is not music
  double seconds = 0;
  for (int updates = 0; updates < 100000; ++updates) {
    opl.tick = seconds * ticks_per_second;
    const size_t before = opl.tracker.keys.size();
    if (!player.update()) {
      opl.tracker.keys.resize(before);
      break;
    }
    seconds += 1.0 / player.getrefresh();
  }
  end_tick = seconds * ticks_per_second;
  return opl.tracker.keys;
}

// Our driver, loaded as the game loads it, playing the file from the heap on the virtual
// clock until its status byte reads 0. Its ticks are timer periods of machine::PIT_HZ / 12428 Hz
// (the timer value for 96 ticks a second), so a tick is a hair shorter than 1/96 s; the
// times are counted in its own ticks to compare them with the file's.
std::vector<KeyOn> driver_notes(const std::vector<uint8_t>& file, double& end_tick) {
  sound_test::Piece piece;
  if (!piece.start(file)) return {};
  const int64_t t0 = piece.t0;
  const double us_per_tick = piece.divisor * 1e6 / machine::PIT_HZ;
  int64_t now = t0;
  while (piece.status_byte() != 0 && now - t0 < int64_t(300e6)) machine::wait_until_us(now += 1000);
  EXPECT_EQ(piece.status_byte(), 0) << "still playing after five minutes";
  end_tick = double(now - t0) / us_per_tick;

  KeyTracker tracker;
  for (const auto& w : machine::opl_writes(piece.log_from))
    tracker.write(double(w.time_us - t0) / us_per_tick, w.reg, w.value);
  EXPECT_EQ(programs::SBFMDRV("/U"), 0);
  piece.free();
  return tracker.keys;
}

// The notes starting at each tick, as MIDI note numbers, most notes of a tick in order.
using Score = std::map<long, std::multiset<int>>;

Score by_tick(const std::vector<KeyOn>& keys, const char* who) {
  Score s;
  for (const KeyOn& k : keys) {
    const double note = midi_note(k.block, k.fnum);
    // Far from any semitone would mean a pitch neither player means: no rounding then.
    EXPECT_LT(std::abs(note - std::round(note)), 0.3)
        << who << ": block " << k.block << " fnum " << k.fnum << " at tick " << k.tick;
    s[std::lround(k.tick)].insert(int(std::lround(note)));
  }
  return s;
}

std::string describe(const Score& s, long tick) {
  std::ostringstream out;
  auto it = s.find(tick);
  out << "{";
  if (it != s.end())
    for (int n : it->second) out << " " << n;
  out << " }";
  return out.str();
}

using NotesTest = sound_test::FmDriverTest;

TEST_F(NotesTest, OurDriverPlaysTheNotesAdplugPlaysAtTheSameTicks) {
  const std::vector<uint8_t> file = music_file();
  ASSERT_GE(file.size(), 0x28u) << "LUMMUSIC.DAT missing or short";
  ASSERT_EQ(get16(file, 0x0C), 96u);

  double adplug_end = 0, driver_end = 0;
  const std::vector<KeyOn> theirs = adplug_notes(file, adplug_end);
  const std::vector<KeyOn> ours = driver_notes(file, driver_end);
  ASSERT_GT(theirs.size(), 200u) << "AdPlug did not play the piece";
  ASSERT_GT(ours.size(), 200u) << "our driver did not play the piece";

  // Both are told the file's ticks: each key-on lies on a whole tick, give or take a
  // rounding of the time (AdPlug's refresh rate is a float; the driver stamps whole
  // microseconds).
  for (const auto* keys : {&theirs, &ours})
    for (const KeyOn& k : *keys) ASSERT_LT(std::abs(k.tick - std::round(k.tick)), 0.1) << "tick " << k.tick;
  EXPECT_NEAR(driver_end, adplug_end, 1.0) << "both reach the end at the same tick";
  // In seconds the driver's shorter ticks add up, yet stay within a tick of the file
  // (1/96 s) over the whole piece, so every note is also within a tick of its time.
  const double driver_seconds = driver_end * (machine::PIT_HZ / 96) / double(machine::PIT_HZ);
  EXPECT_NEAR(driver_seconds, adplug_end / 96.0, 1.0 / 96.0);

  // AdPlug takes its frequency numbers from a table worked out for a 50 kHz chip clock,
  // one block per octave of the note; our driver computes them for the chip's 49716 Hz and
  // takes the smallest block that holds the note. The same note is then written as
  // different (block, fnum) pairs (C#4: AdPlug 4/363, ours 3/731), so the pairs are
  // turned back into the frequencies the chip sounds and rounded to the nearest semitone.
  const Score a = by_tick(theirs, "AdPlug"), d = by_tick(ours, "driver");
  std::set<long> ticks;
  for (const auto& [t, n] : a) ticks.insert(t);
  for (const auto& [t, n] : d) ticks.insert(t);
  int differing = 0;
  for (long t : ticks) {
    const auto ia = a.find(t), id = d.find(t);
    if (ia != a.end() && id != d.end() && ia->second == id->second) continue;
    if (++differing <= 10)
      ADD_FAILURE() << "tick " << t << ": AdPlug starts" << describe(a, t) << ", our driver" << describe(d, t);
  }
  EXPECT_EQ(differing, 0) << "ticks whose notes differ";
  EXPECT_EQ(theirs.size(), ours.size());
}

}  // namespace
