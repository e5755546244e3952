// The control panel: four buttons under the board that label the keys A, R, U and F
// (Q in the board editor), filled in the colour of the player to move. They are labels
// only; a mouse click always means the square under it.
#include "fontlib/fontlib.h"
#include "lasgraph/groups.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"

namespace {

struct BUTTONTYPE {
  int16_t X1, Y1, X2, Y2;  // the face of the button
  int16_t LABELX, LABELY;  // centre of its label
};

// [group][button 1..4], indexed by ADAPTERGROUP() - 1.
constexpr BUTTONTYPE BUTTONS[3][4] = {
    {{88, 177, 108, 197, 98, 187},
     {128, 177, 148, 197, 138, 187},
     {168, 177, 188, 197, 178, 187},
     {208, 177, 228, 197, 218, 187}},
    {{180, 307, 240, 327, 210, 317},
     {255, 307, 315, 327, 285, 317},
     {330, 307, 380, 327, 355, 317},
     {395, 307, 455, 327, 427, 317}},
    {{180, 427, 240, 447, 210, 437},
     {255, 427, 315, 447, 285, 437},
     {330, 427, 380, 447, 355, 437},
     {395, 427, 460, 447, 427, 437}},
};

// The 320-pixel screens have room for the key letters only.
const char* const SHORTLABELS[4] = {"A", "R", "U", "F"};
const char* const LONGLABELS[4] = {"Accept", "Rotate", "Undo", "Fire!"};

void DRAWBUTTON(const BUTTONTYPE& B) { graph::BAR3D(B.X1, B.Y1, B.X2, B.Y2, 5, true); }

// An empty black button with its white outline.
void ERASEBUTTON(int NUMBER) {
  const uint8_t GROUP = ADAPTERGROUP();
  if (GROUP == NOGROUP) return;
  graph::SETFILLSTYLE(graph::SOLIDFILL, 0);
  graph::SETCOLOR(15);
  DRAWBUTTON(BUTTONS[GROUP - 1][NUMBER - 1]);
}

}  // namespace

void DRAWCONTROLPANEL() {
  HIDEMOUSEPOINTER();
  const uint8_t FILLCOLOR = CURRENTPLAYER == 1 ? PLAYER1COLOR : PLAYER2COLOR;
  graph::SETTEXTJUSTIFY(graph::CENTERTEXT, graph::CENTERTEXT);
  graph::SETCOLOR(15);
  graph::SETFILLSTYLE(graph::SOLIDFILL, FILLCOLOR);
  SETTEXTSTYLE(0, 0, 1);

  const uint8_t GROUP = ADAPTERGROUP();
  if (GROUP != NOGROUP) {
    for (const BUTTONTYPE& B : BUTTONS[GROUP - 1]) DRAWBUTTON(B);
    const bool SHORT = GROUP == FOURCOLOURGROUP;
    // White letters would vanish on player 2's light cyan; the outlines stay white.
    if (SHORT && CURRENTPLAYER == 2) graph::SETCOLOR(0);
    for (int I = 0; I < 4; I++) {
      const char* LABEL = SHORT ? SHORTLABELS[I] : LONGLABELS[I];
      if (I == 3 && EDIT) LABEL = SHORT ? "Q" : "Quit!";  // the editor is left with Alt+Q
      graph::OUTTEXTXY(BUTTONS[GROUP - 1][I].LABELX, BUTTONS[GROUP - 1][I].LABELY, LABEL);
    }
  }
  SHOWMOUSEPOINTER();
}

// The mouse pointer stays as it is for these two.
void ERASEROTATEBUTTON() { ERASEBUTTON(2); }
void ERASEUNDOBUTTON() { ERASEBUTTON(3); }
