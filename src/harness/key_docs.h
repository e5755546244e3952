// The keys as README's tables and the manual page list them: one table for both, so that
// they cannot disagree (a check compares README with the page made from it).
#pragma once
#include <vector>

namespace harness {

struct KeyDoc {
  const char* key;
  const char* game;    // in the game
  const char* editor;  // in the board editor ("" for nothing there)
};
const std::vector<KeyDoc>& key_docs();

// The window's own keys, which the game never sees.
struct WindowKeyDoc {
  const char* key;
  const char* what;
};
const std::vector<WindowKeyDoc>& window_key_docs();

// What a file of the installation set is, for the manual page ("" when it is not one).
const char* set_file_doc(const char* name);

}  // namespace harness
