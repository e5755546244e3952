/*
 * Hands out the fixed descriptions of keys and installed files that the documentation shows. The
 * tables are static locals: the two vectors are built on the first call, and later calls return
 * the same objects by const reference, so a caller owns nothing and must not free anything. The
 * strings are literals and stay valid as long as the program runs.
 */
#include "harness/key_docs.h"

#include <string_view>

namespace harness {

const std::vector<KeyDoc>& key_docs() {
  // The fields are filled by position: key, game, editor. All three are plain strings, so a
  // swapped pair would still compile and only show in the finished table.
  static const std::vector<KeyDoc> docs = {
      {"arrow keys", "move the cursor frame", "move the pointer, also to the boxes beside the board"},
      {"A or Enter", "accept: select the piece under the cursor, choose a destination, confirm",
       "pick a cell; keep a piece as it is turned"},
      {"R or Space", "rotate the piece under the cursor", "turn the piece under the pointer"},
      {"U or Esc", "undo the current selection or move", "undo the step while its piece is turned"},
      {"F", "fire the laser (after a move: confirm it and fire)", ""},
      {"F1 (in the game also ;)", "the play menu with help", "the play menu; leaves the editor"},
      {"Alt+S, Alt+L", "save or load a game",
       "save the position (with no kills) or load a game; leaves the editor"},
      {"Alt+E", "board editor", "draw the editor screen again"},
      {"Alt+C", "DOS shell", "DOS shell; leaves the editor"},
      {"Alt+B", "beeps on or off", "beeps on or off"},
      {"Alt+Q", "end the game", "leave the editor and play on"},
      {"F2 (with --hints)", "a hint: the computer's suggestion, shown and not played", ""},
  };
  return docs;
}

const std::vector<WindowKeyDoc>& window_key_docs() {
  static const std::vector<WindowKeyDoc> docs = {
      {"Alt+Enter", "switches between window and full screen"},
      {"Ctrl+F4", "puts the next disk of a floppy drive's set in"},
  };
  return docs;
}

const char* set_file_doc(const char* name) {
  struct Doc {
    const char* name;
    const char* what;
  };
  static const Doc docs[] = {
      {"COMMAND.COM", "the DOS shell (Alt+C), which starts the player's own shell"},
      {"LUMCGA.DAT", "the intro picture for the 4-colour adapters"},
      {"LUMEGA.DAT", "the intro picture program for EGA"},
      {"LUMVGA.DAT", "the intro picture program for VGA"},
      {"LUMHELP.DAT", "the help pages"},
      {"LUMJOUST.DOC", "the game's manual"},
      {"LUMJOUST.TXT", "the read-me and quick start"},
      {"LUMMUSIC.DAT", "the music"},
      {"LUMORDER.TXT", "how to get the game, and its licence"},
      {"SBFMDRV.COM", "the FM music driver"},
  };
  // The string_view makes this compare characters and not pointers. Case counts: "LUMHELP.DAT"
  // finds the help pages, "lumhelp.dat" falls through to "". A null name must not be passed.
  for (const Doc& d : docs)
    if (std::string_view(d.name) == name) return d.what;
  return "";
}

}  // namespace harness
