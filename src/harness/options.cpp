/*
 * Reads the command line into Options and holds the texts that --help prints. parse_options works
 * in two passes: a loop over the words that checks each value by itself, then tests of which
 * options go together, made last so that the order on the command line does not matter. The first
 * mistake ends the parse with a message in error, and the Options may then be half filled. The
 * parser does not read the option_docs table, so a new option has to be added to both.
 */
#include "harness/options.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "net/address.h"

namespace harness {
namespace {

// Pairs the spelling that --adapter accepts with the machine's adapter. The match is exact and in
// lower case; the list of names in option_docs is separate text and must be kept in step.
struct AdapterName {
  const char* name;
  machine::Adapter adapter;
};
constexpr AdapterName ADAPTERS[] = {
    {"vga", machine::Adapter::vga},         {"ega", machine::Adapter::ega},
    {"ega64", machine::Adapter::ega64},     {"egamono", machine::Adapter::egamono},
    {"cga", machine::Adapter::cga},         {"mcga", machine::Adapter::mcga},
    {"att400", machine::Adapter::att400},   {"ibm8514", machine::Adapter::ibm8514},
    {"herc", machine::Adapter::herc},       {"pc3270", machine::Adapter::pc3270},
};

// Total bytes that DOS reports for each floppy format.
struct FloppySize {
  const char* name;
  long bytes;
};
constexpr FloppySize FLOPPY_SIZES[] = {
    {"360K", 362496}, {"720K", 730112}, {"1.2M", 1213952}, {"1.44M", 1457664}};

bool is_directory(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a directory counts as one. The mode is looked at
  // only when stat succeeded.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// DIR[,DIR...][:SIZE]: the set of disks of one drive, the first in the drive at start.
bool parse_floppy(const std::string& option, const std::string& value, machine::Floppy& floppy,
                  std::string& error) {
  std::string dirs = value;
  long capacity = 730112;
  // The last colon starts the size, so a directory with a colon in its name needs an explicit size
  // after it: "a:b" fails with unknown disk size 'b', while "a:b:720K" gives the directory "a:b".
  const size_t colon = value.rfind(':');
  if (colon != std::string::npos) {
    const std::string size = value.substr(colon + 1);
    bool found = false;
    // The comma in the body joins both assignments into one statement under the if.
    for (const FloppySize& s : FLOPPY_SIZES)
      if (size == s.name) capacity = s.bytes, found = true;
    if (!found) {
      error = option + ": unknown disk size '" + size + "' (360K, 720K, 1.2M or 1.44M)";
      return false;
    }
    dirs = value.substr(0, colon);
  }
  std::vector<std::string> disks;
  // Splits at the commas. For "d1,d2:1.2M" the size is already off, so the first round takes "d1"
  // and moves start to 3, and the second finds no comma, takes "d2" and stops. An empty piece, as
  // after a trailing comma, is refused because "" is no directory.
  for (size_t start = 0;;) {
    const size_t comma = dirs.find(',', start);
    const std::string dir = dirs.substr(start, comma == std::string::npos ? comma : comma - start);
    if (!is_directory(dir)) {
      error = option + ": '" + dir + "' is not a directory";
      return false;
    }
    disks.push_back(dir);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The loop stores a disk before it can break, so front() has an element. The drive is written
  // only here, so a refused value leaves it as it was.
  floppy = {true, disks.front(), capacity, disks, 1};
  return true;
}

// Accepts what strtod reads, fractions and exponents included, but only when it uses the whole
// text: "12x" stops at the x and is refused. The value may have been overwritten even when the
// result is false.
bool parse_number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

}  // namespace

// The order here is the order in the help. A line break in a text marks where usage() starts a
// new, indented line; no wrapping is done for a text that runs too long.
const std::vector<OptionDoc>& option_docs() {
  static const std::vector<OptionDoc> docs = {
      {"--headless", "", "no window and no audio device; a virtual clock (with\n--script, which plays)"},
      {"--script", "FILE", "keyboard and mouse input from FILE ('-' for standard input)"},
      {"--record-input", "FILE",
       "write what the player does (keys, mouse, waits) as a\nscript to play back with --script"},
      {"--game-dir", "DIR",
       "the game directory to run in (default: the current\ndirectory when it holds the "
       "game's files, else the\nplayer's own, made from the installed set)"},
      {"--snap-dir", "DIR",
       "where snap, state and audio files go (default: the\ncurrent directory; created if missing)"},
      {"--record-audio", "FILE", "write the speaker and FM sound as a 48000 Hz mono WAV file"},
      {"--timeout", "SECONDS", "real-time bound on the whole run (exit status 124)"},
      {"--adapter", "NAME",
       "vga (default), ega, ega64, egamono, cga, mcga, att400,\nibm8514, herc, pc3270"},
      {"--no-mouse", "", "no mouse driver is installed"},
      {"--no-soundcard", "", "no sound card (and no FM chip)"},
      {"--floppy-a", "DIR[,DIR...][:SIZE]",
       "the disk in drive A: (SIZE 360K, 720K (default),\n1.2M, 1.44M); several are a set "
       "of disks, the first in the\ndrive (Ctrl+F4 in the window puts the next one in)"},
      {"--floppy-b", "DIR[,DIR...][:SIZE]", "the same for drive B:"},
      {"--computer", "1|2|both",
       "the computer plays player 1, player 2 or both (a game\nto watch), typing its turns "
       "as a player would"},
      {"--level", "N", "the computer's strength, 1 (gentle) to 5 (strongest);\ndefault 3"},
      {"--hints", "", "F2 in a person's turn shows the computer's suggestion\n(the frame on the piece and its destination, words in\nthe message strip) without playing it"},
      {"--analyse", "FILE", "print the best turn of a saved game ('-' for standard\ninput), its score, depth and expected line, and exit;\nwith --level N or --seconds S"},
      {"--seconds", "S", "with --analyse: think S seconds instead of the level's\nnode count"},
      {"--host", "[[ADDR:]PORT]",
       "host a game between two machines: wait on PORT (default\n27720) of every address, or of ADDR "
       "only, for the other\nplayer, who is given a join code"},
      {"--join", "HOST[:PORT]", "join the game hosted at HOST (with --code)"},
      {"--code", "NNNNNN", "the host's six-digit join code (given to the host: its code)"},
      {"--scale", "N", "window size: N times 640 x 480"},
      {"--fullscreen", "", "start full screen (Alt+Enter switches)"},
      {"--help", "", "this list"},
      {"--version", "", "the program's version"},
  };
  return docs;
}

const char* usage() {
  // Built once on the first call. The string is static because the returned pointer refers to its
  // buffer.
  static const std::string text = [] {
    std::string out = "usage: lumenjoust [OPTION...]\n";
    constexpr size_t COLUMN = 24;  // where the explanations start
    for (const OptionDoc& d : option_docs()) {
      std::string left = std::string("  ") + d.name + (*d.arg ? std::string(" ") + d.arg : "");
      // Short options are padded to the column: "  --headless" has 12 characters and gets 12
      // spaces. One that leaves less than two spaces, such as --floppy-a with its argument (32
      // characters), gets just two, and its first line of text starts further right than the
      // following ones.
      left += left.size() + 2 <= COLUMN ? std::string(COLUMN - left.size(), ' ') : "  ";
      out += left;
      for (const char* p = d.text; *p; ++p) {
        out += *p;
        if (*p == '\n') out += std::string(COLUMN, ' ');
      }
      out += '\n';
    }
    return out;
  }();
  return text.c_str();
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    std::string value;
    bool has_value = false;
    const size_t eq = option.find('=');
    // Splits --name=value at the first equals sign, so further ones stay in the value:
    // --game-dir=a=b gives "a=b". Words without the leading dashes are left whole.
    if (option.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = option.substr(eq + 1);
      option.resize(eq);
      has_value = true;
    }
    // Takes the value after the equals sign, or else the next word, and moves i past it so that
    // the loop does not read it as an option. The next word is taken even when it begins with a
    // dash, which lets "-" stand for standard input.
    auto take_value = [&]() {
      if (has_value) return true;
      if (i + 1 >= argc) {
        error = option + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    // Refuses a value attached to a plain switch, such as --hints=1.
    auto no_value = [&]() {
      if (!has_value) return true;
      error = option + " takes no value";
      return false;
    };

    if (option == "--headless") {
      if (!no_value()) return false;
      o.headless = true;
    } else if (option == "--script") {
      if (!take_value()) return false;
      o.script = value;
    } else if (option == "--snap-dir") {
      if (!take_value()) return false;
      o.snap_dir = value;
    } else if (option == "--record-input") {
      if (!take_value()) return false;
      o.record_input = value;
    } else if (option == "--game-dir") {
      if (!take_value()) return false;
      o.game_dir = value;
    } else if (option == "--record-audio") {
      if (!take_value()) return false;
      o.record_audio = value;
    } else if (option == "--timeout") {
      if (!take_value()) return false;
      // Zero is refused because 0 in Options means that there is no time limit.
      if (!parse_number(value, o.timeout_seconds) || o.timeout_seconds <= 0) {
        error = "--timeout: '" + value + "' is not a positive number of seconds";
        return false;
      }
    } else if (option == "--adapter") {
      if (!take_value()) return false;
      bool found = false;
      for (const AdapterName& a : ADAPTERS)
        if (value == a.name) o.machine.adapter = a.adapter, found = true;
      if (!found) {
        error = "--adapter: unknown adapter '" + value + "'";
        return false;
      }
    } else if (option == "--no-mouse") {
      if (!no_value()) return false;
      o.machine.mouse = false;
    } else if (option == "--no-soundcard") {
      if (!no_value()) return false;
      o.machine.soundcard = false;
    } else if (option == "--floppy-a" || option == "--floppy-b") {
      if (!take_value()) return false;
      // Index 0 is drive A and 1 is drive B. parse_floppy writes the message itself, with the
      // option's name in it.
      if (!parse_floppy(option, value, o.machine.floppy[option == "--floppy-a" ? 0 : 1], error))
        return false;
    } else if (option == "--computer") {
      if (!take_value()) return false;
      if (value == "1" || value == "2") {
        o.computer = value == "1" ? 1 : 2;
      } else if (value == "both") {
        // Both player bits together: 1 | 2 = 3.
        o.computer = 3;
      } else {
        error = "--computer: '" + value + "' is not 1, 2 or both";
        return false;
      }
    } else if (option == "--level") {
      if (!take_value()) return false;
      double n = 0;
      // The last test refuses fractions: 2.5 differs from int(2.5), which is 2. The range is
      // tested first, so a huge number does not reach the conversion to int.
      if (!parse_number(value, n) || n < 1 || n > 5 || n != int(n)) {
        error = "--level: '" + value + "' is not a whole number from 1 to 5";
        return false;
      }
      o.level = int(n);
    } else if (option == "--hints") {
      if (!no_value()) return false;
      o.hints = true;
    } else if (option == "--analyse") {
      if (!take_value()) return false;
      if (value.empty()) {
        error = "--analyse: the saved game's file is needed ('-' for standard input)";
        return false;
      }
      o.analyse = true;
      o.analyse_file = value;
    } else if (option == "--seconds") {
      if (!take_value()) return false;
      // Written as !(x > 0) so that "nan", which strtod accepts, is refused too: no comparison
      // with it is true.
      if (!parse_number(value, o.seconds) || !(o.seconds > 0) || o.seconds > 3600) {
        error = "--seconds: '" + value + "' is not a number of seconds above 0 (at most 3600)";
        return false;
      }
    } else if (option == "--host") {
      // The port (or address and port) is optional: the next word when it is no option.
      if (!has_value && i + 1 < argc && argv[i + 1][0] != '-') {
        value = argv[++i];
        has_value = true;
      }
      o.host = true;
      // Digits alone are a port, other values an address. An empty value, as in --host=, also has
      // no other character in it, so it comes this way and parse_number refuses it.
      if (has_value && value.find_first_not_of("0123456789") == std::string::npos) {
        double n = 0;
        if (!parse_number(value, n) || n < 1 || n > 65535 || n != int(n)) {
          error = "--host: '" + value + "' is not a port from 1 to 65535";
          return false;
        }
        o.port = uint16_t(n);
      } else if (has_value) {
        // The port given here for a value without one is 0, which install_network later replaces
        // with its default.
        if (!net::split_address(value, 0, o.host_address, o.port) || !net::is_numeric_address(o.host_address)) {
          error = "--host: '" + value + "' is not PORT or ADDRESS:PORT (a numeric IPv4 address, or IPv6 in [ ])";
          return false;
        }
      }
    } else if (option == "--join") {
      if (!take_value()) return false;
      o.join = value;
    } else if (option == "--code") {
      if (!take_value()) return false;
      // With exactly six digits the stoi below can neither throw nor overflow. "000042" becomes
      // 42, and the zeros come back when the code is shown.
      if (value.size() != 6 || value.find_first_not_of("0123456789") != std::string::npos) {
        error = "--code: '" + value + "' is not six digits";
        return false;
      }
      o.code = std::stoi(value);
    } else if (option == "--scale") {
      if (!take_value()) return false;
      double n = 0;
      if (!parse_number(value, n) || n < 1 || n > 16 || n != int(n)) {
        error = "--scale: '" + value + "' is not a whole number from 1 to 16";
        return false;
      }
      o.scale = int(n);
    } else if (option == "--fullscreen") {
      if (!no_value()) return false;
      o.fullscreen = true;
    } else if (option == "--help" || option == "-h") {
      // The loop goes on after this, so a mistake further along the line is still reported.
      o.help = true;
    } else if (option == "--version") {
      o.version = true;
    } else {
      // Names the word as it was typed, with any =value that was split off above.
      error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  // From here on the options are checked against each other. "Not given" is an empty join, a code
  // of -1, and 0 for computer, level and seconds.
  if (o.host && !o.join.empty()) {
    error = "--host and --join: a machine hosts a game or joins one";
    return false;
  }
  if (!o.join.empty() && o.code < 0) {
    error = "--join: the host's join code is needed (--code)";
    return false;
  }
  if (o.code >= 0 && !o.host && o.join.empty()) {
    error = "--code: only with --host or --join";
    return false;
  }
  if ((o.host || !o.join.empty()) && o.computer) {
    error = "--computer: not in a game between two machines";
    return false;
  }
  if (o.analyse) {
    // An analysis plays no game: of the rest, only how long it thinks.
    const bool game_options = o.headless || !o.script.empty() || !o.record_input.empty() || !o.record_audio.empty() ||
                              o.computer || o.hints || o.host || !o.join.empty() || o.timeout_seconds > 0 ||
                              o.scale || o.fullscreen || !o.snap_dir.empty() || !o.game_dir.empty();
    if (game_options) {
      error = "--analyse: prints the analysis of a saved game and plays none (only --level or --seconds with it)";
      return false;
    }
    if (o.level && o.seconds > 0) {
      error = "--analyse: thinks by --level or by --seconds, not both";
      return false;
    }
    // Returns before the remaining rules, which are for a game: they would refuse --seconds, and
    // also --level without --computer or --hints.
    return true;
  }
  if (o.seconds > 0) {
    error = "--seconds: how long --analyse thinks, only with --analyse";
    return false;
  }
  if (o.level && !o.computer && !o.hints) {
    error = "--level: the computer's level, only with --computer or --hints";
    return false;
  }
  // Help and version need no player, so --headless --help passes without a script.
  if (o.headless && o.script.empty() && !o.help && !o.version) {
    error = "--headless needs --script: without a window only a script can play";
    return false;
  }
  return true;
}

}  // namespace harness
