// The board editor. Placeholder: no editor yet; it leaves at once with the flags it
// promises to clear cleared.
#include "lasgraph/state.h"
#include "lummenu/editor.h"

void EDITBOARD() {
  EDIT = false;
  QUIT = false;
  HALTPROGRAM = false;
  ABSOLUTEQUIT = false;
}
