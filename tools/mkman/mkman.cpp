// mkman FILE: writes the manual page lumenjoust.6 from the option table that --help shows.
#include <cstdio>
#include <fstream>
#include <string>

#include "harness/options.h"

namespace {

// Roff text: backslashes doubled, hyphens kept as hyphens, no line starting with a dot.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else if (c == '\n') out += ' ';
    else out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkman FILE\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::trunc);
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
  for (const harness::OptionDoc& d : harness::option_docs()) {
    out << ".TP\n.B " << roff(d.name);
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
  out << ".SH FILES\n"
         "The game runs in its game directory, where it finds its files and keeps saved games:\n"
         "the current directory when it holds the game's files, else\n"
         ".I $XDG_DATA_HOME/lumenjoust\n"
         "(or\n.IR ~/.local/share/lumenjoust ),\n"
         "made from the installed set in\n.I share/lumenjoust\n"
         "on first start. The installed set is never written.\n"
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
