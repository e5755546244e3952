#include "harness/game_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "pc/host/host.h"

namespace harness {
namespace {

namespace fs = std::filesystem;

// The files that make a directory a game directory: those the program checks for at start.
constexpr const char* GAME_FILES[] = {"LUMHELP.DAT", "LUMJOUST.DOC", "LUMJOUST.TXT",
                                      "LUMORDER.TXT", "LUMMUSIC.DAT"};

bool holds_game_files(const fs::path& dir) {
  for (const char* name : GAME_FILES) {
    struct stat st {};
    if (stat((dir / name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
  }
  return false;
}

bool exists_no_follow(const fs::path& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Copies one regular file of the set. Neither a link in the set nor one in the game
// directory is followed; the copy gets the ordinary permissions of a new file.
bool copy_set_file(const fs::path& from, const fs::path& to) {
  const int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return false;
  }
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (ssize_t n; ok && (n = read(in, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = write(out, buffer + done, size_t(n - done));
      if (w < 0) ok = errno == EINTR;
      else done += w;
    }
  }
  ok = close(out) == 0 && ok;
  close(in);
  if (!ok) unlink(to.c_str());
  return ok;
}

bool fill_from_set(const fs::path& dir, const fs::path& set) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(set, ec)) {
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    const fs::path to = dir / entry.path().filename();
    if (exists_no_follow(to)) continue;
    if (!copy_set_file(entry.path(), to)) {
      std::fprintf(stderr, "lumenjoust: cannot copy %s into %s: %s\n", entry.path().c_str(),
                   dir.c_str(), std::strerror(errno));
      return false;
    }
  }
  return !ec;
}

// Names on the command line are meant from where the program was started.
void keep_meaning(std::string& name, const fs::path& start) {
  if (!name.empty() && name != "-" && fs::path(name).is_relative()) name = (start / name).string();
}

}  // namespace

std::string installed_set() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  const fs::path set = self.parent_path().parent_path() / "share" / "lumenjoust";
  return holds_game_files(set) ? set.string() : "";
}

std::string player_game_dir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return (fs::path(data) / "lumenjoust").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "lumenjoust").string();
  return "";
}

int enter_game_dir(Options& o) {
  std::error_code ec;
  const fs::path start = fs::current_path(ec);
  const std::string set = installed_set();
  // The installed set itself is never a game directory: the game writes where it runs.
  const auto is_set = [&](const fs::path& d) {
    std::error_code e;
    return !set.empty() && fs::equivalent(d, set, e);
  };
  fs::path dir = o.game_dir;
  if (dir.empty() || is_set(dir)) {
    if (!ec && holds_game_files(start) && !is_set(start)) return 0;
    dir = set.empty() ? "" : player_game_dir();
    if (dir.empty()) return 0;  // nowhere of the player's: the current directory it is
  }
  if (!ec) dir = fs::absolute(dir, ec);
  fs::create_directories(dir, ec);
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::fprintf(stderr, "lumenjoust: cannot make the game directory '%s'\n", dir.c_str());
    return host::EXIT_CANNOT_START;
  }
  if (!set.empty() && !fill_from_set(dir, set)) return host::EXIT_CANNOT_START;
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "lumenjoust: cannot enter the game directory '%s'\n", dir.c_str());
    return host::EXIT_CANNOT_START;
  }
  if (start.empty()) return 0;
  keep_meaning(o.script, start);
  keep_meaning(o.snap_dir, start);
  keep_meaning(o.record_audio, start);
  keep_meaning(o.record_input, start);
  for (machine::Floppy& floppy : o.machine.floppy) {
    keep_meaning(floppy.dir, start);
    for (std::string& disk : floppy.disks) keep_meaning(disk, start);
  }
  o.start_dir = start.string();
  return 0;
}

}  // namespace harness
