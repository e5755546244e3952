// LHARC.EXE: the command line, the archive on its drive, and the files it writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/dos/names.h"
#include "pc/programs/lharc.h"

namespace programs {
namespace {

constexpr int DONE = 0, NO_MEMBER = 1, FATAL = 2, WRITE_ERROR = 3;

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// "A:DRIVER" names A:DRIVER.LZH; a name with an extension stays as it is.
std::string archive_name(std::string name) {
  const size_t last = name.find_last_of(":\\");
  const size_t part = last == std::string::npos ? 0 : last + 1;
  if (name.find('.', part) == std::string::npos) name += ".LZH";
  return name;
}

bool read_archive(const std::string& path, std::vector<uint8_t>& data) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_size <= off_t(LHARC_MAX_BYTES);
  if (ok) {
    data.resize(size_t(info.st_size));
    size_t got = 0;
    while (ok && got < data.size()) {
      const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
      if (n > 0) got += size_t(n);
      else ok = n < 0 && errno == EINTR;
    }
  }
  ::close(fd);
  return ok;
}

// Writes the member under a name DOS cannot see, then puts it in place in one step: the
// name in the directory is replaced, so a link there is replaced rather than followed.
bool write_member(const std::string& dos_name, const std::vector<uint8_t>& content) {
  std::string target = dos::host_path(dos_name);  // the file as it is there already
  if (target.empty()) {
    target = "./" + dos::names::dos_form(dos_name);
  } else {
    struct stat info;
    if (stat(target.c_str(), &info) != 0 || (info.st_mode & S_IWUSR) == 0) return false;
  }
  char temporary[] = "./.lharc-XXXXXX";
  const int fd = mkstemp(temporary);
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0644) == 0;
  for (size_t done = 0; ok && done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n > 0) done += size_t(n);
    else ok = n < 0 && errno == EINTR;
  }
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary, target.c_str()) == 0;
  if (!ok) ::unlink(temporary);
  return ok;
}

int extract(const std::string& archive, const std::vector<std::string>& members) {
  const std::string path = dos::host_path(archive_name(archive));
  std::vector<uint8_t> data;
  if (path.empty() || !read_archive(path, data)) return FATAL;
  int status = DONE;
  for (const std::string& member : members) {
    std::vector<uint8_t> content;
    switch (read_member(data.data(), data.size(), member, content)) {
      case MemberRead::found:
        if (!write_member(member, content)) return WRITE_ERROR;
        break;
      case MemberRead::missing:
        status = NO_MEMBER;
        break;
      case MemberRead::damaged:
      case MemberRead::too_big:
        return FATAL;
    }
  }
  return status;
}

int run(std::string_view command_line) {
  const std::vector<std::string> words = words_of(command_line);
  if (words.size() < 3 || (words[0] != "e" && words[0] != "E")) return FATAL;
  const std::vector<std::string> members(words.begin() + 2, words.end());
  // Only plain file names of the current directory are written: no drive, no path.
  for (const std::string& member : members)
    if (dos::names::dos_form(member).empty()) return FATAL;
  return extract(words[1], members);
}

}  // namespace

int LHARC_EXE(std::string_view command_line) {
  dos::set_exit_code(uint8_t(run(command_line)));
  return 0;  // started and ended: how it went is its exit code
}

}  // namespace programs
