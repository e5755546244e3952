// The window's scaler: a whole new frame at full screen (goal: well under one frame time,
// 16 ms, at 3840 x 2160), and the redraw of one blinking text cell.
#include <benchmark/benchmark.h>

#include <vector>

#include "pc/host/sdl/scaler.h"

namespace {

using host::sdl::Rect;

// Everything up to the loop is set up once, so only draw is timed; `changed` is in source pixels,
// and the source stays the same from one pass to the next.
void frame(benchmark::State& state, int src_w, int src_h, int out_w, int out_h, Rect changed) {
  const Rect drawn = host::sdl::fit_4_3(out_w, out_h);
  host::sdl::Scaler scaler;
  scaler.configure(src_w, src_h, host::sdl::prescale_factor(src_w, src_h, drawn.w, drawn.h), drawn);
  std::vector<uint32_t> src(size_t(src_w) * size_t(src_h));
  // The multiplier scatters the index so that neighbouring pixels differ, and the top byte stays
  // 0xFF: pixel 1 becomes 0xFF9E3779.
  for (size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  std::vector<uint32_t> out(size_t(out_w) * size_t(out_h));
  for (auto _ : state) {
    benchmark::DoNotOptimize(scaler.draw(src.data(), changed, out.data(), out_w));
    // Makes the compiler assume the pixels in `out` are read, so the writes to them cannot be
    // dropped.
    benchmark::ClobberMemory();
  }
}

void WholeVgaFrameAt4K(benchmark::State& state) { frame(state, 640, 480, 3840, 2160, {0, 0, 640, 480}); }
BENCHMARK(WholeVgaFrameAt4K)->Unit(benchmark::kMillisecond);

void WholeTextFrameAt4K(benchmark::State& state) { frame(state, 720, 400, 3840, 2160, {0, 0, 720, 400}); }
BENCHMARK(WholeTextFrameAt4K)->Unit(benchmark::kMillisecond);

void WholeCgaFrameAt4K(benchmark::State& state) { frame(state, 320, 200, 3840, 2160, {0, 0, 320, 200}); }
BENCHMARK(WholeCgaFrameAt4K)->Unit(benchmark::kMillisecond);

// With cells of 9 x 16 the 720 x 400 frame is 80 x 25 cells; this is column 40, row 12, counted
// from 0.
void OneTextCellAt4K(benchmark::State& state) { frame(state, 720, 400, 3840, 2160, {360, 192, 9, 16}); }
BENCHMARK(OneTextCellAt4K)->Unit(benchmark::kMicrosecond);

}  // namespace
