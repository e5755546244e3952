// The panels and the message strip. Placeholder: nothing is drawn yet; GOGAMEOVER already
// waits for its key and leaves graphics mode.
#include "lasgraph/panels.h"
#include "pc/crt/crt.h"
#include "pc/graph/graph.h"

void DRAWCONTROLPANEL() {}
void ERASEUNDOBUTTON() {}
void DRAWPLAYERSINFO() {}
void DRAWCREDITS() {}
void NOTYOURTURN() {}

void GOGAMEOVER() {
  while (!crt::KEYPRESSED()) {
  }
  crt::READKEY();
  graph::RESTORECRTMODE();
}
