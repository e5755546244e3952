// Where the editor's pointer can go: the board and the two box columns -2 and 9, over the
// gap columns -1 and 8 in one move, never row 0 beside the board; by keys and by clicks.
#include "editor_fixture.h"

namespace editor_test {
namespace {

using Pointer = Editor;

TEST_F(Pointer, KeysJumpTheGapsAndKeepOffRowZeroBesideTheBoard) {
  start(9);
  const size_t mark = machine::speaker_change_count();
  ASSERT_TRUE(edit({
      "Home*3", "@0,0", "Left", "@-2,1",   // left from column 0: the eraser, not row 0
      "Up", "@-2,1", "Left", "@-2,1",      // against the edges: stays
      "Home", "@-2,1",                     // up-left: column -3 and row 0 held back
      "Right", "@0,1", "Up", "@0,0",       // right from the box: column 0
      "Right*7", "@7,0", "Right", "@9,1",  // right from column 7: the box, row 1
      "Up", "@9,1", "PgUp", "@9,1", "Right", "@9,1",
      "Left", "@7,1", "PgUp", "@9,1",      // up-right from row 1 of column 7
      "End", "@7,2",                       // down-left from the box: column 7
      "Left*7", "@0,2", "End", "@-2,3",    // down-left from column 0: the box
      "Down*9", "@-2,7", "PgDn", "@0,7",   // down-right from the box: column 0
      "AltQ",
  }));
  EXPECT_EQ(error_beeps(mark), 0);
}

TEST_F(Pointer, ClicksOnTheGapsAndBeyondLandBesideThem) {
  for (int16_t driver : {9, 3, 1}) {
    SCOPED_TRACE(::testing::Message() << "driver " << driver);
    start(driver);
    const size_t mark = machine::speaker_change_count();
    // A click on a box row picks it, and Undo drops it again; a click on an empty board
    // square is refused with a beep and leaves the pointer there.
    ASSERT_TRUE(edit({
        "L(-1,4)", "@-2,4", "u",             // from the board over the gap: the box
        "L(-1,5)", "@0,5",                   // from box 1 over the gap: the board
        "L(8,4)", "@9,4", "u",
        "L(8,5)", "@7,5",                    // from box 2 over the gap: the board
        "L(8,2)", "@9,2", "u",
        "L(-3,3)", "@-2,3", "u",             // beyond the boxes
        "L(10,3)", "@9,3", "u",
        "L(-2,0)", "@-2,1", "u",             // row 0 beside the board
        "AltQ",
    }));
    EXPECT_EQ(error_beeps(mark), 2);
  }
}

}  // namespace
}  // namespace editor_test
