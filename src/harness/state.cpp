// The state file: the game's shared variables as one JSON object.
#include "harness/state.h"

#include <cstdio>
#include <string>
#include <utility>

#include "lasgraph/state.h"
#include "seat/hints.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/cp437.h"
#include "pc/machine/devices/video.h"

namespace harness {

namespace {

// Names are code page 437; the file is UTF-8.
std::string quoted(const std::string& cp437) {
  // Escaping works on the UTF-8 bytes: those of a multi-byte character are 0x80 or above, so none
  // can be mistaken for a quote, a backslash or a control code. The name A"B comes out as "A\"B".
  std::string out = "\"";
  for (unsigned char c : cp437) {
    std::string utf8 = machine::cp437_to_utf8(c);
    for (unsigned char u : utf8) {
      if (u == '"' || u == '\\') {
        out += '\\';
        out += char(u);
      } else if (u < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", u);
        out += escape;
      } else {
        out += char(u);
      }
    }
  }
  return out + "\"";
}

std::string boolean(bool b) { return b ? "true" : "false"; }

// The value goes in as it stands, so it must already be JSON: text has to come through quoted.
// Setting last leaves out the comma and belongs to the final field alone.
void field(std::string& out, const char* name, const std::string& value, bool last = false) {
  out += "  \"";
  out += name;
  out += "\": ";
  out += value;
  out += last ? "\n" : ",\n";
}

// The outer array runs over x, so a reader finds PIECEDATA[2][5] at board[2][5], and each printed
// row holds one x with its eight y cells.
std::string board() {
  std::string out = "[";
  for (int x = 0; x < 8; x++) {
    out += x ? ",\n    [" : "\n    [";
    for (int y = 0; y < 8; y++) {
      const CELLTYPE& cell = PIECEDATA[x][y];
      if (y) out += ", ";
      out += "{\"player\":" + std::to_string(cell.PLAYER) +
             ",\"piece\":" + std::to_string(cell.PIECE) +
             ",\"rotation\":" + std::to_string(cell.ROTATION) + "}";
    }
    out += "]";
  }
  return out + "\n  ]";
}

std::string kills() {
  std::string out = "[";
  // KILLS is read from index 1 in both dimensions while JSON arrays start at 0: KILLS[2][1]
  // becomes kills[1][0].
  for (int p = 1; p <= 2; p++) {
    out += p == 1 ? "[" : ", [";
    for (int k = 1; k <= 6; k++) {
      if (k > 1) out += ", ";
      out += std::to_string(KILLS[p][k]);
    }
    out += "]";
  }
  return out + "]";
}

std::string flags() {
  // The pairs copy the variables at the moment of the call. The text is the key a reader looks up,
  // and a new flag needs only a new pair here.
  const std::pair<const char*, bool> all[] = {
      {"SELECTED", SELECTED}, {"ROTATE", ROTATE},   {"QUIT", QUIT},
      {"FIRE", FIRE},         {"HALTPROGRAM", HALTPROGRAM},
      {"GAMEOVER", GAMEOVER}, {"MOVED", MOVED},     {"KEYBOARD", KEYBOARD},
      {"SKIP", SKIP},         {"SAVE", SAVE},       {"LOAD", LOAD},
      {"GODOS", GODOS},       {"MENU", MENU},       {"EDIT", EDIT},
      {"SOUNDON", SOUNDON},   {"MUSIC", MUSIC},     {"DIP", DIP},
      {"MSUCCESS", MSUCCESS}, {"ABSOLUTEQUIT", ABSOLUTEQUIT},
  };
  std::string out = "{";
  bool first = true;
  for (const auto& [name, value] : all) {
    if (!first) out += ", ";
    first = false;
    out += "\"" + std::string(name) + "\": " + boolean(value);
  }
  return out + "}";
}

}  // namespace

std::string state_json() {
  const bool graphics = machine::video().graphics;
  std::string out = "{\n";
  field(out, "screen", graphics ? "\"graphics\"" : "\"text\"");
  field(out, "gd", std::to_string(GD));
  field(out, "gm", std::to_string(GM));
  // The graph calls are made only in graphics mode; in text mode both limits are written as 0.
  field(out, "maxx", std::to_string(graphics ? graph::GETMAXX() : 0));
  field(out, "maxy", std::to_string(graphics ? graph::GETMAXY() : 0));
  field(out, "boxsize", std::to_string(BOXSIZE));
  field(out, "gridstartx", std::to_string(GRIDSTARTX));
  field(out, "gridstarty", std::to_string(GRIDSTARTY));
  // Beyond the fields every checker relies on: the colour scheme of the layout.
  field(out, "colors",
        "{\"gridline\": " + std::to_string(GRIDLINECOLOR) +
            ", \"player1\": " + std::to_string(PLAYER1COLOR) +
            ", \"player1pointer\": " + std::to_string(PLAYER1POINTERCOLOR) +
            ", \"player2\": " + std::to_string(PLAYER2COLOR) +
            ", \"player2pointer\": " + std::to_string(PLAYER2POINTERCOLOR) +
            ", \"reflector\": " + std::to_string(REFLECTORCOLOR) + "}");
  field(out, "board", board());
  field(out, "kills", kills());
  field(out, "currentplayer", std::to_string(CURRENTPLAYER));
  field(out, "pointer", "[" + std::to_string(POINTER.X) + ", " + std::to_string(POINTER.Y) + "]");
  field(out, "names", "[" + quoted(PLAYER1NAME) + ", " + quoted(PLAYER2NAME) + "]");
  field(out, "flags", flags());
  // soundon and music stand here as well as among the flags, from the same variables.
  field(out, "soundon", boolean(SOUNDON));
  // With --hints only, so that the state of a run without is as it always was.
  if (seat::hints_on()) field(out, "hint", quoted(seat::hint_said()));
  // Written on each call and in last place, so the optional hint before it can come or go without
  // leaving a stray comma.
  field(out, "music", boolean(MUSIC), true);
  return out + "}\n";
}


}  // namespace harness
