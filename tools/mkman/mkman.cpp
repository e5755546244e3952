// mkman FILE [NAME...]: writes the manual page lumenjoust.6 from the option table that
// --help shows and the key tables that README shows; the NAMEs are the installation set.
#include <cstdio>
#include <fstream>
#include <string>

#include "harness/key_docs.h"
#include "harness/options.h"

namespace {

// Roff text: backslashes doubled, hyphens kept as hyphens, no line starting with a dot.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Every hyphen becomes \- and every backslash \e, so --game-dir comes out as \-\-game\-dir. A
    // newline turns into a space, which keeps a whole text on one roff line: the .B requests below
    // take their argument only up to the end of the line.
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else if (c == '\n') out += ' ';
    else out += c;
  }
  return out;
}

}  // namespace

// The page goes out in one pass from top to bottom, fixed prose alternating with entries made from
// the tables. The exit status is 2 without a FILE, 1 when a set file has no description or the
// writing fails, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkman FILE [NAME...]\n");
    return 2;
  }
  // Truncating drops an older page at once. A failed open is not reported here: it puts the stream
  // in a failed state, the writes after it do nothing, and the test at the end finds it.
  std::ofstream out(argv[1], std::ios::trunc);
  // Fixed text bypasses roff(), so it must be roff source already: option hyphens and font changes
  // are escaped by hand, and each backslash is doubled for the C++ literal.
  out << ".TH LUMENJOUST 6 \"\" \"lumenjoust 0.1\" \"Games\"\n"
         ".SH NAME\nlumenjoust \\- a laser board game for two players on an emulated PC\n"
         ".SH SYNOPSIS\n.B lumenjoust\n[\\fIOPTION\\fR...]\n"
         ".SH DESCRIPTION\n"
         "Two people share one keyboard (and mouse) and take turns on a board of eight by eight\n"
         "squares. Each side has the sixteen pieces of a chess set; every piece but the queen\n"
         "faces one of four directions and carries mirror faces. A turn is either a laser shot\n"
         "from your king, or one move or one rotation of one of your pieces, confirmed with or\n"
         "without a shot. Pawns reflect the beam, rooks turn it, bishops split it, queens let it\n"
         "pass, and a piece struck on a side without a mirror is destroyed, a king by any hit.\n"
         "The game ends when a king falls or a player gives up.\n"
         ".PP\n"
         "The game runs on an emulated PC of its own. The game itself has no options: those\n"
         "below set up the emulated PC and the harness around it.\n"
         ".SH OPTIONS\n";
  // .TP takes the next line as the entry's tag and what follows as its indented body, so name and
  // argument must share one line and the text must start a new one.
  for (const harness::OptionDoc& d : harness::option_docs()) {
    out << ".TP\n.B " << roff(d.name);
    // An empty arg marks an option without an argument; the test reads the first character, so arg
    // must not be a null pointer. A name --level with the arg N would give \-\-level \fIN\fR, the
    // argument in italics.
    if (*d.arg) out << " \\fI" << roff(d.arg) << "\\fR";
    out << "\n" << roff(d.text) << "\n";
  }
  out << ".SH THE COMPUTER\n"
         "With \\fB\\-\\-computer 2\\fR one person plays against the computer\n"
         "(\\fB\\-\\-computer 1\\fR lets it open the game, \\fB\\-\\-computer both\\fR shows a\n"
         "game it plays against itself). Its side is named Computer in the new-game menu. It\n"
         "plays its turns through the game's own keys, at about six keys a second in the window;\n"
         "during its turn the person's keys are ignored but for the play menu (F1) and Alt+Q.\n"
         "It waits while a menu or a text screen is up. \\fB\\-\\-level\\fR 1 to 5 sets how long\n"
         "it thinks in the window (0.1, 0.3, 1, 3 and 10 seconds); the two gentle levels may\n"
         "choose a turn a little worse than the best. Headless, each level searches a fixed\n"
         "number of positions, so that a scripted run repeats exactly. The desktop entry's\n"
         "action \\(lqPlay against the computer\\(rq starts it so.\n";
  out << ".SH KEYS\n"
         "In the game and in the board editor (the new-game menu takes the cursor keys, Enter\n"
         "and Alt+Q; the play menu and the help pages say their own keys):\n";
  for (const harness::KeyDoc& k : harness::key_docs()) {
    out << ".TP\n.B " << roff(k.key) << "\n" << roff(k.game);
    if (*k.editor) out << "; in the board editor: " << roff(k.editor);
    out << "\n";
  }
  out << ".PP\nThe window's own keys, which the game never sees:\n";
  for (const harness::WindowKeyDoc& k : harness::window_key_docs())
    out << ".TP\n.B " << roff(k.key) << "\n" << roff(k.what) << "\n";
  out << ".PP\nWith a mouse the left button accepts, the right button rotates, both together undo.\n"
         "Closing the window ends the program.\n";
  out << ".SH FILES\n"
         "The game runs in its game directory, where it finds its files and keeps its saved\n"
         "games (NAME.LMJ): the directory given with \\fB\\-\\-game\\-dir\\fR, else the current\n"
         "directory when it holds the game's files, else the player's own,\n"
         ".I $XDG_DATA_HOME/lumenjoust\n"
         "(or\n.IR ~/.local/share/lumenjoust ),\n"
         "made on the first start from the installed set in\n.I share/lumenjoust\n"
         "below the installation's prefix; a file of the set that it lacks is copied again at\n"
         "every start, and none is ever replaced. The installed set is never written. It holds:\n";
  // argv[1] is the page itself, so the set begins at argv[2]. Entries keep the order of the
  // command line, and without NAMEs the list is empty.
  for (int i = 2; i < argc; ++i) {
    // Status 1 makes the run fail when the set gains a file without a description; the page then
    // ends within this list.
    if (!*harness::set_file_doc(argv[i])) {  // a file of the set that the page would not explain
      std::fprintf(stderr, "mkman: no description of %s\n", argv[i]);
      return 1;
    }
    out << ".TP\n.I " << roff(argv[i]) << "\n" << roff(harness::set_file_doc(argv[i])) << "\n";
  }
  out << ".PP\nThe documents are installed in\n.IR share/doc/lumenjoust :\n"
         ".I README.md\n(the whole program),\n.I COMPUTER.md\n(the computer opponent),\n"
         ".I LINK.md\n(the link between two machines),\n"
         ".I ODDITIES.md\n(faithful behaviour that may surprise),\n.I FONTS.md\n(the fonts and their"
         " licences),\n.I copyright\nand\n.IR changelog.gz ;\n"
         "the game's own manual is\n.I LUMJOUST.DOC\nin the game directory.\n"
         ".SH EXIT STATUS\n"
         "0 when the game ends; 2 for a bad option or script; 3 when a script ran out while the\n"
         "game waited for input; 4 when the game ended with script commands unused; 124 for\n"
         "\\-\\-timeout.\n";
  if (!out) {
    std::fprintf(stderr, "mkman: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
