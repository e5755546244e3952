// The title picture, drawn with the graphics kernel in whatever mode is current.
#pragma once

namespace mktitle {

// Colour numbers of the current mode for each part of the picture.
struct Scheme {
  int frame, title, shadow, subtitle, prompt;
  int light_square, dark_square, grid;
  int player1, player2, mirror;
  int beam_outer, beam_core, spark;
};

// The 16-colour schemes of EGA and VGA and the four-colour one of the CGA palette 1
// (cyan, magenta, white).
extern const Scheme SCHEME_16, SCHEME_4;

// Draws the whole title into the current mode, scaled to its size.
void draw_title(const Scheme& s);

}  // namespace mktitle
