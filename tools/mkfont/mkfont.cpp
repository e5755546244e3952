// mkfont FONTDIR OUTPUT.cpp
//
// Builds the code page 437 glyph tables of the emulated display adapter from Debian's
// console fonts (gzipped PSF1/PSF2 with Unicode tables): each code is mapped to Unicode and
// looked up in the fonts in order of preference. FullGreek comes first because it has the
// real double-line box glyphs; Uni2 fills in what it lacks.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pc/machine/devices/cp437.h"

namespace {

struct PsfFont {
  std::string name;
  int height = 0;
  int glyph_count = 0;
  std::vector<uint8_t> glyphs;                  // height bytes per glyph (8 pixels wide)
  std::unordered_map<char32_t, int> glyph_of;  // code point -> first glyph listing it
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "mkfont: %s\n", message.c_str());
  std::exit(1);
}

std::vector<uint8_t> read_gzip(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) fail("cannot open font file " + path);
  std::vector<uint8_t> data;
  uint8_t buffer[65536];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  bool bad = n < 0;
  gzclose(f);
  if (bad) fail("cannot read font file " + path);
  return data;
}

uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24;
}

void add_mapping(PsfFont& font, char32_t code_point, int glyph) {
  font.glyph_of.try_emplace(code_point, glyph);
}

// PSF1 table: per glyph UCS-2 values, FFFEh starts sequences (ignored), FFFFh ends the glyph.
void parse_psf1_table(PsfFont& font, const std::vector<uint8_t>& d, size_t at) {
  for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
    bool in_sequence = false;
    for (;;) {
      if (at + 2 > d.size()) fail(font.name + ": Unicode table is cut short");
      char32_t v = d[at] | d[at + 1] << 8;
      at += 2;
      if (v == 0xFFFF) break;
      if (v == 0xFFFE) in_sequence = true;
      else if (!in_sequence) add_mapping(font, v, glyph);
    }
  }
}

// PSF2 table: per glyph UTF-8 code points, FEh starts sequences (ignored), FFh ends the glyph.
void parse_psf2_table(PsfFont& font, const std::vector<uint8_t>& d, size_t at) {
  for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
    bool in_sequence = false;
    for (;;) {
      if (at >= d.size()) fail(font.name + ": Unicode table is cut short");
      uint8_t b = d[at++];
      if (b == 0xFF) break;
      if (b == 0xFE) {
        in_sequence = true;
        continue;
      }
      int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
      char32_t v = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
      for (int i = 0; i < extra; ++i) {
        if (at >= d.size()) fail(font.name + ": Unicode table is cut short");
        v = v << 6 | (d[at++] & 0x3F);
      }
      if (!in_sequence) add_mapping(font, v, glyph);
    }
  }
}

PsfFont load_psf(const std::string& dir, const std::string& file, int expected_height) {
  std::string path = dir + "/" + file;
  std::vector<uint8_t> d = read_gzip(path);
  PsfFont font;
  font.name = file;
  size_t glyph_start, glyph_bytes;
  bool psf2 = false;
  int width = 8;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    uint8_t mode = d[2];
    font.height = d[3];
    font.glyph_count = (mode & 0x01) ? 512 : 256;
    glyph_start = 4;
    glyph_bytes = font.height;
    if (!(mode & 0x06)) fail(file + " has no Unicode table");
  } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572) {
    psf2 = true;
    glyph_start = le32(d, 8);
    if (!(le32(d, 12) & 1)) fail(file + " has no Unicode table");
    font.glyph_count = int(le32(d, 16));
    glyph_bytes = le32(d, 20);
    font.height = int(le32(d, 24));
    width = int(le32(d, 28));
  } else {
    fail(file + " is not a PSF font");
  }
  if (width != 8 || font.height != expected_height || glyph_bytes != size_t(font.height))
    fail(file + " is not an 8x" + std::to_string(expected_height) + " font");
  size_t table_start = glyph_start + glyph_bytes * font.glyph_count;
  if (table_start > d.size()) fail(file + " is cut short");
  font.glyphs.assign(d.begin() + glyph_start, d.begin() + table_start);
  if (psf2) parse_psf2_table(font, d, table_start);
  else parse_psf1_table(font, d, table_start);
  return font;
}

// Code points where the fonts keep a glyph under a neighbouring character: the triangles
// of 10h/11h are listed as U+25B6/U+25C0 only.
std::vector<char32_t> code_points_for(uint8_t code) {
  char32_t u = machine::CP437_TO_UNICODE[code];
  if (u == 0x25BA) return {u, 0x25B6};
  if (u == 0x25C4) return {u, 0x25C0};
  return {u};
}

std::optional<std::vector<uint8_t>> find_glyph(const std::vector<PsfFont>& fonts, uint8_t code) {
  for (const PsfFont& font : fonts) {
    for (char32_t u : code_points_for(code)) {
      auto it = font.glyph_of.find(u);
      if (it == font.glyph_of.end()) continue;
      auto first = font.glyphs.begin() + size_t(it->second) * font.height;
      return std::vector<uint8_t>(first, first + font.height);
    }
  }
  return std::nullopt;
}

// Drawn here for the few codes that no 8x8 console font has.
struct DrawnGlyph {
  uint8_t code;
  uint8_t rows[8];
};
constexpr DrawnGlyph DRAWN_8X8[] = {
    {0x9E, {0xF0, 0xD8, 0xDA, 0xF7, 0xC2, 0xC2, 0xC3, 0x00}},  // peseta sign
    {0xA9, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not sign
    {0xEC, {0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00}},  // infinity
    {0xEF, {0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // intersection
    {0xF0, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // identical to
};

std::string hex_code(int code) {
  char s[8];
  std::snprintf(s, sizeof s, "%02Xh", code);
  return s;
}

void write_table(FILE* out, const char* name, int height,
                 const std::vector<std::vector<uint8_t>>& glyphs) {
  std::fprintf(out, "const uint8_t %s[256][%d] = {\n", name, height);
  for (int code = 0; code < 256; ++code) {
    std::fprintf(out, "  {");
    for (int row = 0; row < height; ++row)
      std::fprintf(out, "%s0x%02X", row ? "," : "", glyphs[code][row]);
    std::fprintf(out, "},  // %s\n", hex_code(code).c_str());
  }
  std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkfont FONTDIR OUTPUT.cpp\n");
    return 2;
  }
  std::string dir = argv[1];
  std::vector<PsfFont> fonts16 = {load_psf(dir, "FullGreek-VGA16.psf.gz", 16),
                                  load_psf(dir, "Uni2-VGA16.psf.gz", 16)};
  std::vector<PsfFont> fonts8 = {load_psf(dir, "FullGreek-VGA8.psf.gz", 8),
                                 load_psf(dir, "Uni2-VGA8.psf.gz", 8)};

  std::vector<std::vector<uint8_t>> glyphs16(256, std::vector<uint8_t>(16, 0));
  std::vector<std::vector<uint8_t>> glyphs8(256, std::vector<uint8_t>(8, 0));
  std::string missing16, squeezed8;
  for (int code = 1; code < 256; ++code) {
    if (auto g = find_glyph(fonts16, uint8_t(code))) glyphs16[code] = *g;
    else missing16 += " " + hex_code(code);
  }
  for (int code = 1; code < 256; ++code) {
    if (auto g = find_glyph(fonts8, uint8_t(code))) {
      glyphs8[code] = *g;
      continue;
    }
    bool drawn = false;
    for (const DrawnGlyph& d : DRAWN_8X8) {
      if (d.code != code) continue;
      glyphs8[code].assign(d.rows, d.rows + 8);
      drawn = true;
    }
    if (drawn) continue;
    // Last resort: squeeze the 8x16 glyph, merging each pair of rows so thin strokes survive.
    for (int row = 0; row < 8; ++row)
      glyphs8[code][row] = glyphs16[code][2 * row] | glyphs16[code][2 * row + 1];
    squeezed8 += " " + hex_code(code);
  }
  if (!missing16.empty()) std::fprintf(stderr, "mkfont: no 8x16 glyph for%s (blank)\n", missing16.c_str());
  if (!squeezed8.empty())
    std::fprintf(stderr, "mkfont: 8x8 glyphs squeezed from the 8x16 ones for%s\n", squeezed8.c_str());

  FILE* out = std::fopen(argv[2], "w");
  if (!out) fail(std::string("cannot write ") + argv[2]);
  std::fprintf(out,
               "// Generated by mkfont from %s (FullGreek-VGA16/VGA8, Uni2-VGA16/VGA8). Do not edit.\n"
               "#include \"pc/machine/devices/textfont.h\"\n\nnamespace machine {\n\n",
               dir.c_str());
  write_table(out, "TEXT_FONT_8X16", 16, glyphs16);
  write_table(out, "FONT_8X8", 8, glyphs8);
  std::fprintf(out, "}  // namespace machine\n");
  if (std::fclose(out) != 0) fail(std::string("cannot write ") + argv[2]);
  return 0;
}
