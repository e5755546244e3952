// The stroked fonts 1..4 (triplex, small, sans serif, gothic), made at build time from the
// Hershey fonts by tools/mkstroke. Coordinates are font units with y growing downward.
#pragma once
#include <cstdint>

namespace graph {

constexpr int STROKE_FIRST_CHAR = 32, STROKE_LAST_CHAR = 126;
constexpr int8_t STROKE_PEN_UP = -128;  // a point with this x lifts the pen

struct StrokePoint {
  int8_t x, y;
};

struct StrokeGlyph {
  int8_t left, right;  // bounds: the advance is right - left
  uint16_t first;      // index of the first point in the font's points
  uint16_t count;
};

struct StrokeFont {
  const char* name;
  int cap_top, baseline, descender;  // top of the capitals, baseline, bottom of descenders
  const StrokePoint* points;
  StrokeGlyph glyphs[STROKE_LAST_CHAR - STROKE_FIRST_CHAR + 1];
};

// Index 0 is font 1 (triplex).
extern const StrokeFont STROKE_FONTS[4];

}  // namespace graph
