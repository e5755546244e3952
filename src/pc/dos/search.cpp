// Directory search. The host lists a directory in no particular order, so the listing is
// sorted by DOS name, "." and ".." first; each FINDNEXT takes the listing afresh and goes on
// at the index where the last call stopped.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>

#include "pc/dos/dos.h"
#include "pc/dos/names.h"

namespace dos {

namespace {

struct Candidate {
  std::string name;
  std::string padded;
  struct stat info;
};

std::vector<Candidate> listing(const SEARCHREC& s) {
  std::vector<Candidate> all;
  if (s.below_root && (s.attr_mask & DIRECTORY)) {
    struct stat here, parent;
    if (stat(s.pattern_dir.c_str(), &here) == 0) all.push_back({".", ".          ", here});
    if (stat(names::join(s.pattern_dir, "..").c_str(), &parent) == 0)
      all.push_back({"..", "..         ", parent});
  }
  for (names::Entry& e : names::list(s.pattern_dir))
    all.push_back({e.dos_name, names::padded(e.dos_name), e.info});
  return all;
}

// '?' in the pattern takes any character, the padding blank included.
bool matches(const std::string& pattern, const std::string& padded) {
  for (size_t i = 0; i < 11; ++i)
    if (pattern[i] != '?' && pattern[i] != padded[i]) return false;
  return true;
}

uint8_t attributes(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return DIRECTORY;
  return ARCHIVE | ((info.st_mode & S_IWUSR) ? 0 : READONLY);
}

// Normal files always match; directories, hidden and system entries only when asked for.
bool wanted(uint8_t attr, uint8_t mask) {
  return (attr & (HIDDEN | SYSFILE | DIRECTORY) & ~mask) == 0;
}

int32_t packed_time(time_t t) {
  struct tm local {};
  localtime_r(&t, &local);
  int year = local.tm_year + 1900;
  if (year < 1980) return (1 << 5 | 1) << 16;  // 1 January 1980, the earliest DOS date
  if (year > 2107) return int32_t((127u << 9 | 12 << 5 | 31) << 16 | (23 << 11 | 59 << 5 | 29));
  uint32_t date = uint32_t(year - 1980) << 9 | uint32_t(local.tm_mon + 1) << 5 | uint32_t(local.tm_mday);
  uint32_t time = uint32_t(local.tm_hour) << 11 | uint32_t(local.tm_min) << 5 | uint32_t(local.tm_sec / 2);
  return int32_t(date << 16 | time);
}

}  // namespace

void FINDFIRST(std::string_view path, uint8_t attr, SEARCHREC& s) {
  s = SEARCHREC{};
  names::Location where = names::locate(path, true);
  if (where.error) {
    DOSERROR = 3;
    return;
  }
  if (where.name.empty()) {
    DOSERROR = 2;
    return;
  }
  s.pattern_dir = where.dir;
  s.pattern = names::padded(where.name);
  s.attr_mask = attr;
  s.below_root = !where.root;
  // A search for the volume label alone: the host has none to offer.
  if (attr == VOLUMEID) s.next = SIZE_MAX;
  FINDNEXT(s);
}

void FINDNEXT(SEARCHREC& s) {
  DOSERROR = 18;
  if (s.pattern.size() != 11 || s.next == SIZE_MAX) return;
  std::vector<Candidate> all = listing(s);
  for (size_t i = s.next; i < all.size(); ++i) {
    uint8_t attr = attributes(all[i].info);
    if (!matches(s.pattern, all[i].padded) || !wanted(attr, s.attr_mask)) continue;
    s.next = i + 1;
    s.NAME = all[i].name;
    s.ATTR = attr;
    s.SIZE = S_ISDIR(all[i].info.st_mode) ? 0 : int32_t(std::min<off_t>(all[i].info.st_size, INT32_MAX));
    s.TIME = packed_time(all[i].info.st_mtime);
    DOSERROR = 0;
    return;
  }
  s.next = all.size();
}

}  // namespace dos
