// The music as a Creative Music File of version 1.1: the header, the title strings, an
// instrument block of our own voices, and one music block of MIDI-style events, each
// after its delta time in driver ticks.
//
// Every voice of the score has a MIDI channel of its own and keeps one instrument. Notes
// end as note-ons of velocity 0 (9n kk 00), which every CMF reader takes as a note-off.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <tuple>

#include "mkdata.h"
#include "score.h"

namespace mkdata {

namespace {

constexpr uint16_t HEADER_SIZE = 0x28, RECORD_SIZE = 16;
constexpr size_t LARGEST = 64040;  // what the game's music buffer holds
constexpr int FM_VOICES = 9;       // melodic voices of the chip

void put16(std::vector<uint8_t>& out, size_t at, size_t value) {
  out[at] = uint8_t(value & 0xFF);
  out[at + 1] = uint8_t(value >> 8);
}

void put_vlq(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[5];
  int n = 0;
  do bytes[n++] = uint8_t(value & 0x7F), value >>= 7;
  while (value);
  while (n--) out.push_back(uint8_t(bytes[n] | (n ? 0x80 : 0)));
}

struct Event {
  uint32_t tick;
  int order;  // at one tick: notes end before others start
  std::vector<uint8_t> bytes;
};

// Title, composer and remarks stand between the header and the instruments.
size_t put_string(std::vector<uint8_t>& out, const std::string& text) {
  if (text.empty()) return 0;
  size_t at = out.size();
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  return at;
}

bool events_of(const Song& song, std::vector<Event>& events, uint32_t& end, std::string& error) {
  const double tps = song.ticks_per_second;
  events.push_back({0, 0, {0xB0, 0x67, 0x00}});  // nine melodic voices, before the programs
  for (size_t v = 0; v < song.voices.size(); ++v)
    events.push_back({0, 1, {uint8_t(0xC0 | v), uint8_t(song.voices[v].instrument)}});
  end = 0;
  std::vector<std::tuple<uint32_t, int>> changes;  // tick, +1 on / -1 off, to count voices
  for (const Note& n : song.notes) {
    uint32_t on = uint32_t(std::lround(n.on * tps));
    uint32_t off = std::max(on + 1, uint32_t(std::lround(n.off * tps)));
    uint8_t channel = uint8_t(n.voice);
    events.push_back({on, 3, {uint8_t(0x90 | channel), uint8_t(n.key), uint8_t(n.velocity)}});
    events.push_back({off, 2, {uint8_t(0x90 | channel), uint8_t(n.key), 0}});
    changes.emplace_back(on, 1);
    changes.emplace_back(off, -1);
    end = std::max(end, off);
  }
  std::sort(changes.begin(), changes.end());  // at one tick the -1 comes first
  int sounding = 0;
  for (auto [tick, change] : changes) {
    sounding += change;
    if (sounding > FM_VOICES) {
      error = "more than nine notes sound at tick " + std::to_string(tick);
      return false;
    }
  }
  // Let the last notes ring out for half a second.
  end = std::max(end + uint32_t(tps / 2), uint32_t(std::lround(song.length * tps)));
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
  });
  return true;
}

}  // namespace

bool make_music(const std::filesystem::path& score, std::vector<uint8_t>& out, std::string& error) {
  std::ifstream in(score, std::ios::binary);
  if (!in) {
    error = "cannot read " + score.string();
    return false;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Song song;
  if (!parse_score(text, song, error)) {
    error = score.string() + ": " + error;
    return false;
  }
  std::vector<Event> events;
  uint32_t end = 0;
  if (!events_of(song, events, end, error)) return false;

  out.assign(HEADER_SIZE, 0);
  out[0] = 'C', out[1] = 'T', out[2] = 'M', out[3] = 'F';
  out[4] = 1, out[5] = 1;  // version 1.1: minor, major
  put16(out, 0x0E, put_string(out, song.title));
  put16(out, 0x10, put_string(out, song.composer));
  put16(out, 0x12, put_string(out, song.remarks));
  const size_t instruments = out.size();
  for (const Instrument& ins : song.instruments) {
    out.insert(out.end(), ins.bytes.begin(), ins.bytes.end());
    out.insert(out.end(), RECORD_SIZE - ins.bytes.size(), 0);
  }
  const size_t music = out.size();
  put16(out, 0x06, instruments);
  put16(out, 0x08, music);
  put16(out, 0x0A, size_t(std::lround(song.ticks_per_second * 60 / song.first_tempo)));
  put16(out, 0x0C, size_t(song.ticks_per_second));
  for (size_t v = 0; v < song.voices.size(); ++v) out[0x14 + v] = 1;  // channels in use
  put16(out, 0x24, song.instruments.size());
  put16(out, 0x26, size_t(std::lround(song.first_tempo)));

  uint32_t now = 0;
  for (const Event& e : events) {
    put_vlq(out, e.tick - now);
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    now = e.tick;
  }
  put_vlq(out, end - now);
  out.insert(out.end(), {0xFF, 0x2F, 0x00});  // end of music

  if (out.size() > LARGEST) {
    error = "the music file would be " + std::to_string(out.size()) + " bytes, more than " +
            std::to_string(LARGEST);
    return false;
  }
  return true;
}

}  // namespace mkdata
