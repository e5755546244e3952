/*
 * Keeps the path given at the start of a run and, at its end, renders the machine's sound into a
 * 16-bit mono WAV file. The length comes from the machine clock before the header goes out, so the
 * sizes in it need no patching later.
 */
#include "pc/host/common/capture.h"

#include <cstdio>
#include <vector>

#include "pc/machine/audio.h"
#include "pc/machine/clock.h"

namespace host {
namespace {

std::string capture_path;

// Low byte first, whatever the processor's own order: 0x1234 goes out as 34 12.
void put16(std::FILE* f, uint16_t v) {
  std::fputc(v & 0xFF, f);
  std::fputc(v >> 8, f);
}
void put32(std::FILE* f, uint32_t v) {
  put16(f, uint16_t(v));
  put16(f, uint16_t(v >> 16));
}

}  // namespace

void capture_audio_to(const std::string& path) { capture_path = path; }

bool finish_audio_capture() {
  if (capture_path.empty()) return true;
  const std::string path = capture_path;
  // Cleared before the work starts, so a second call returns true without writing again.
  capture_path.clear();

  const int64_t total = machine::sample_at_us(machine::now_us());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "lumenjoust: cannot write the audio file %s\n", path.c_str());
    return false;
  }
  const uint32_t data_bytes = uint32_t(total * 2);
  std::fwrite("RIFF", 1, 4, f);
  // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the
  // data chunk's header.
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

  machine::AudioRenderer renderer;
  std::vector<int16_t> block(4800);
  for (int64_t done = 0; done < total;) {
    const int n = int(std::min<int64_t>(int64_t(block.size()), total - done));
    renderer.render(block.data(), n);
    for (int i = 0; i < n; ++i) put16(f, uint16_t(block[size_t(i)]));
    done += n;
  }
  const bool ok = std::fclose(f) == 0;
  if (!ok) std::fprintf(stderr, "lumenjoust: cannot write the audio file %s\n", path.c_str());
  return ok;
}

}  // namespace host
