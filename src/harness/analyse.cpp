/*
 * Turns a saved game, from a file or standard input, into a printed best turn. The bytes are
 * gathered in memory, written to a temporary directory and loaded from there through a briefly
 * replaced drive A:. The loader leaves its result in the game's own variables, so the board and
 * the player names may be taken only after load has succeeded. The engine then searches that
 * board, and a failure to read or load ends the run through refuse before anything is printed on
 * standard output.
 */
#include "harness/analyse.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/levels.h"
#include "engine/search.h"
#include "lasgraph/state.h"
#include "lummenu/savefile.h"
#include "pc/host/host.h"
#include "pc/machine/devices/config.h"
#include "seat/board_view.h"
#include "seat/notation.h"

namespace harness {
namespace {

// The loader reads the first 223 bytes and ignores the rest; more than this is never read.
constexpr size_t MOST_READ = 65536;
// The file name here must match the one load creates in its temporary directory.
constexpr const char* SAVED_NAME = "A:GAME.LMJ";

int refuse(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "lumenjoust: --analyse: '%s': %s\n", file.c_str(), why.c_str());
  return host::EXIT_CANNOT_START;
}

// The bytes of the file (or of standard input), at most MOST_READ; false with the reason.
bool read_bytes(const std::string& file, std::string& bytes, std::string& why) {
  const int fd = file == "-" ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  char buffer[4096];
  bool ok = true;
  // Longer input is cut at the limit, not refused, so even an endless pipe comes to an end.
  while (bytes.size() < MOST_READ) {
    const ssize_t got = read(fd, buffer, std::min(sizeof buffer, MOST_READ - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::string("cannot be read: ") + std::strerror(errno);
      ok = false;
    }
    if (got <= 0) break;
    bytes.append(buffer, size_t(got));
  }
  // Standard input was not opened here, so it stays open.
  if (fd != STDIN_FILENO) close(fd);
  return ok;
}

// The game's loader on `bytes`: they are put on a disk of their own, in drive A:, which the
// loader reads as it reads any saved game.
bool load(const std::string& bytes, std::string& why) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumenjoust-analyse-XXXXXX";
  // mkdtemp replaces the X's inside dir itself, so the paths built below carry the real name.
  if (!mkdtemp(dir.data())) {
    why = std::string("no room for the loader's disk: ") + std::strerror(errno);
    return false;
  }
  const std::string path = dir + "/GAME.LMJ";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool written = fd >= 0;
  // A write may take only part of the bytes, so it goes on from where the last one stopped. Empty
  // input skips the loop and still reaches the loader as an empty file.
  for (size_t at = 0; written && at < bytes.size();) {
    const ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
    if (put < 0 && errno == EINTR) continue;
    written = put > 0;
    if (written) at += size_t(put);
  }
  // A failed close counts as a failed write, since some errors are reported only then.
  if (fd >= 0 && close(fd) != 0) written = false;
  bool loaded = false;
  if (!written) {
    why = std::string("no room for the loader's disk: ") + std::strerror(errno);
  } else {
    machine::Floppy& a = machine::config().floppy[0];
    // The configured drive is kept and put back whether or not the load succeeds; otherwise A:
    // would go on naming a directory that is removed below.
    const machine::Floppy before = a;
    a = {true, dir, 730112, {dir}, 1};
    loaded = READGAMEFILE(SAVED_NAME);
    a = before;
    if (!loaded)
      why = "Load FAILED!!!  The file is corrupted, or not of a recognized data type" +
            (bytes.size() < size_t(SAVEDGAMESIZE)
                 ? " (" + std::to_string(bytes.size()) + " bytes; a saved game has " + std::to_string(SAVEDGAMESIZE) + ")"
                 : std::string(" (a value out of range, or more pieces of a kind than a player can own)"));
  }
  // The file goes first, because rmdir removes only an empty directory.
  unlink(path.c_str());
  rmdir(dir.c_str());
  return loaded;
}

// A name from the file as it may be shown on a terminal.
std::string printable(const std::string& name) {
  // Byte for byte, so an escape sequence in a name cannot act on the terminal: ESC [2J comes out
  // as ?[2J.
  std::string out;
  for (char c : name) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

std::string line_of(const engine::Board& start, const engine::Result& result) {
  if (result.line.empty()) return seat::compact(result.best, start);
  std::string text;
  engine::Board b = start;
  for (const engine::Turn& t : result.line) {
    if (!text.empty()) text += ", ";
    // The notation is made from the board before the turn, so this must come before engine::make.
    text += seat::compact(t, b);
    engine::make(b, t);
    if (b.over()) break;
  }
  return text;
}

}  // namespace

int analyse(const Options& o) {
  std::string bytes, why;
  const std::string& file = o.analyse_file;
  if (!read_bytes(file, bytes, why)) return refuse(file, why);
  if (!load(bytes, why)) return refuse(file, why);

  const engine::Board board = seat::game_board();
  const uint8_t side = board.side;
  const std::string name = printable(side == 1 ? PLAYER1NAME : PLAYER2NAME);
  std::printf("to move:   player %d%s\n", side, name.empty() ? "" : (" (" + name + ")").c_str());
  if (board.over()) {
    // If player 1 still has a king, it is player 2 who has lost his.
    std::printf("no turn:   the game is over, player %d has no king\n", board.kings[1] ? 2 : 1);
    return 0;
  }
  const int level = o.level ? o.level : engine::DEFAULT_LEVEL;
  engine::Limits limits = engine::level_limits(level, o.seconds > 0, 0);
  // A time given in the options replaces the one that came with the level.
  if (o.seconds > 0) limits.seconds = o.seconds;
  limits.margin = 0;  // the best turn found, at every level
  engine::Search search;
  const engine::Result result = search.run(board, limits);
  std::printf("best turn: %s\n", engine::describe(result.best).c_str());
  std::printf("notation:  %s\n", seat::compact(result.best, board).c_str());
  std::printf("score:     %+d for player %d\n", result.score, side);
  std::printf("depth:     %d\n", result.depth);
  std::printf("nodes:     %llu\n", static_cast<unsigned long long>(result.nodes));
  std::printf("line:      %s\n", line_of(board, result).c_str());
  return 0;
}

}  // namespace harness
