#include "harness/capture.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "pc/machine/sound/audio.h"
#include "pc/machine/devices/clock.h"

namespace harness {
namespace {

// With the real clock the music driver stamps a note with its moment a little after that
// moment has come; the recording stays this far behind so that every note is in place.
constexpr int64_t REAL_CLOCK_LAG_US = 50000;

struct Capture {
  std::string path;
  std::FILE* file = nullptr;
  bool failed = false;
  std::unique_ptr<machine::AudioRenderer> renderer;
  std::vector<int16_t> block = std::vector<int16_t>(4800);
  std::vector<uint8_t> bytes;
  int64_t samples = 0;
};
std::unique_ptr<Capture> capture;

void put16(std::FILE* f, uint16_t v) {
  std::fputc(v & 0xFF, f);
  std::fputc(v >> 8, f);
}
void put32(std::FILE* f, uint32_t v) {
  put16(f, uint16_t(v));
  put16(f, uint16_t(v >> 16));
}

void write_header(std::FILE* f, int64_t samples) {
  const uint32_t data_bytes = uint32_t(samples * 2);
  std::fwrite("RIFF", 1, 4, f);
  put32(f, 36 + data_bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, machine::AUDIO_RATE);
  put32(f, machine::AUDIO_RATE * 2);
  put16(f, 2);
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, data_bytes);
}

// Renders and writes the samples up to (not including) `end`.
void render_until(int64_t end) {
  Capture& c = *capture;
  while (c.renderer->position() < end) {
    const int n = int(std::min<int64_t>(int64_t(c.block.size()), end - c.renderer->position()));
    c.renderer->render(c.block.data(), n);
    if (!c.file) continue;
    c.bytes.resize(size_t(n) * 2);
    for (int i = 0; i < n; ++i) {
      c.bytes[size_t(i) * 2] = uint8_t(uint16_t(c.block[size_t(i)]));
      c.bytes[size_t(i) * 2 + 1] = uint8_t(uint16_t(c.block[size_t(i)]) >> 8);
    }
    if (std::fwrite(c.bytes.data(), 1, c.bytes.size(), c.file) != c.bytes.size()) c.failed = true;
    c.samples += n;
  }
}

}  // namespace

void capture_audio_to(const std::string& path) {
  capture = std::make_unique<Capture>();
  capture->path = path;
  capture->renderer = std::make_unique<machine::AudioRenderer>();
  capture->file = std::fopen(path.c_str(), "wb");
  if (!capture->file) {
    capture->failed = true;
    return;
  }
  write_header(capture->file, 0);  // the sizes are filled in at the end
}

void capture_pump() {
  if (!capture) return;
  const int64_t lag = machine::clock_is_virtual() ? 0 : REAL_CLOCK_LAG_US;
  render_until(machine::sample_at_us(machine::now_us() - lag));
}

bool finish_audio_capture() {
  if (!capture) return true;
  render_until(machine::sample_at_us(machine::now_us()));
  Capture& c = *capture;
  bool ok = !c.failed && c.file;
  if (c.file) {
    ok = ok && std::fseek(c.file, 0, SEEK_SET) == 0;
    if (ok) write_header(c.file, c.samples);
    ok = std::fclose(c.file) == 0 && ok;
  }
  if (!ok) std::fprintf(stderr, "lumenjoust: cannot write the audio file %s\n", c.path.c_str());
  capture.reset();
  return ok;
}

}  // namespace harness
