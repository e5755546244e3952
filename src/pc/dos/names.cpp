/*
 * Turns names as the program writes them into host directories and entries, and host names back
 * into the DOS names they show as. Both directions pass through check_83: canonical cuts overlong
 * parts of a name the program gives, while dos_form refuses them in a host name. Every directory
 * read goes through scan, on which list and find are built; both settle duplicates with preferred,
 * so a search and an open pick the same host file. locate walks a path by calling find for each
 * directory part. Nothing is cached, so each call sees the host directory as it is then.
 */
#include "pc/dos/names.h"

#include <algorithm>
#include <cstring>

#include <dirent.h>

#include "pc/machine/devices/config.h"

namespace dos::names {

namespace {

// Lower case is refused, so callers must apply upper first. The dot is refused too, which is how
// check_83 catches a second one: "A.B.C" leaves "B.C" as extension.
bool legal_char(char c, bool wildcards) {
  // Bytes above 127 are left out: host names carry them as UTF-8, not as code page 437.
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  if (wildcards && (c == '*' || c == '?')) return true;
  // strchr also finds the terminating zero of its string, so '\0' must be ruled out first.
  return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Splits "NAME.EXT" and checks it; cuts the parts to 8 and 3 characters when `cut`.
std::string check_83(std::string_view part, bool wildcards, bool cut) {
  std::string s;
  for (char c : part) s += upper(c);
  size_t dot = s.find('.');
  std::string base = s.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  // This also drops ".", ".." and host names that begin with a dot.
  if (base.empty()) return {};
  // "NAME." from the program means NAME, but a host file with a trailing dot stays hidden.
  if (dot != std::string::npos && ext.empty() && !cut) return {};
  for (char c : base + ext)
    if (!legal_char(c, wildcards)) return {};
  if (base.size() > 8 || ext.size() > 3) {
    if (!cut) return {};
    // resize would pad a shorter part with zero characters, hence the min. "LONGFILENAME.TEXT"
    // becomes "LONGFILE.TEX".
    base.resize(std::min<size_t>(base.size(), 8));
    ext.resize(std::min<size_t>(ext.size(), 3));
  }
  return ext.empty() ? base : base + "." + ext;
}

bool visible_type(const struct stat& info) {
  return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

// Of two host entries with the same DOS name, the one DOS sees: the host name that is
// already upper case, else the smallest host name.
bool preferred(const Entry& a, const Entry& b) {
  bool a_exact = a.host_name == a.dos_name, b_exact = b.host_name == b.dos_name;
  if (a_exact != b_exact) return a_exact;
  return a.host_name < b.host_name;
}

// Calls `take` for every visible host entry of `dir` whose DOS name passes `wanted`.
template <class Wanted, class Take>
void scan(const std::string& dir, Wanted wanted, Take take) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    std::string dos_name = dos_form(e->d_name);
    if (dos_name.empty() || !wanted(dos_name)) continue;
    Entry entry{e->d_name, dos_name, {}};
    // stat follows links, so a link to a file shows as that file, and a dangling one is skipped.
    if (stat(join(dir, entry.host_name).c_str(), &entry.info) != 0) continue;
    if (visible_type(entry.info)) take(std::move(entry));
  }
  closedir(d);
}

}  // namespace

std::string canonical(std::string_view part, bool wildcards) {
  return check_83(part, wildcards, true);
}

std::string dos_form(std::string_view host_name) { return check_83(host_name, false, false); }

std::string padded(std::string_view name) {
  std::string out(11, ' ');
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  auto fill = [&](std::string_view part, size_t at, size_t width) {
    for (size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        std::fill(out.begin() + long(at + i), out.begin() + long(at + width), '?');
        return;
      }
      out[at + i] = part[i];
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return out;
}

std::vector<Entry> list(const std::string& dir) {
  std::vector<Entry> all;
  scan(dir, [](const std::string&) { return true; },
       [&](Entry e) { all.push_back(std::move(e)); });
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    if (a.dos_name != b.dos_name) return a.dos_name < b.dos_name;
    return preferred(a, b);
  });
  // unique keeps the first of each run, which the sort has made the preferred entry.
  all.erase(std::unique(all.begin(), all.end(),
                        [](const Entry& a, const Entry& b) { return a.dos_name == b.dos_name; }),
            all.end());
  return all;
}

// The comparison is exact, so dos_name must already be canonical; an empty one matches nothing.
std::optional<Entry> find(const std::string& dir, std::string_view dos_name) {
  std::optional<Entry> best;
  scan(dir, [&](const std::string& name) { return name == dos_name; },
       [&](Entry e) {
         if (!best || preferred(e, *best)) best = std::move(e);
       });
  return best;
}

Location locate(std::string_view s, bool wildcards) {
  Location loc;
  loc.dir = ".";
  if (s.size() >= 2 && s[1] == ':') {
    char letter = upper(s[0]);
    // The drive is set even when the error is 15, because RENAME and REPLACE compare drives before
    // they look at the error.
    loc.drive = (letter >= 'A' && letter <= 'Z') ? letter - 'A' + 1 : 0;
    if (letter == 'A' || letter == 'B') {
      const machine::Floppy& floppy = machine::config().floppy[letter - 'A'];
      if (!floppy.present || floppy.dir.empty()) loc.error = 15;
      loc.dir = floppy.dir;
    } else if (letter != 'C') {
      loc.error = 15;
    }
    if (loc.error) return loc;
    s.remove_prefix(2);
  }
  // Paths start at the drive's own directory either way, so "C:\X" and "C:X" are the same.
  if (!s.empty() && s[0] == '\\') s.remove_prefix(1);

  std::vector<std::string> below;  // host names of the directories below the drive's own
  auto path = [&] {
    std::string p = loc.dir;
    for (const std::string& d : below) p = join(p, d);
    return p;
  };
  for (size_t slash; (slash = s.find('\\')) != std::string_view::npos; s.remove_prefix(slash + 1)) {
    std::string_view part = s.substr(0, slash);
    if (part == ".") continue;
    if (part == "..") {
      if (below.empty()) {
        loc.error = 3;
        return loc;
      }
      // ".." takes back the last directory entered instead of asking the host, so "DATA\..\X" ends
      // where it began.
      below.pop_back();
      continue;
    }
    std::string name = canonical(part, false);
    std::optional<Entry> e = name.empty() ? std::nullopt : find(path(), name);
    if (!e || !S_ISDIR(e->info.st_mode)) {
      loc.error = 3;
      return loc;
    }
    below.push_back(e->host_name);
  }
  loc.dir = path();
  loc.root = below.empty();
  // The last part is not looked up, and an empty name sets no error; callers check for both.
  loc.name = canonical(s, wildcards);
  return loc;
}

std::string join(const std::string& dir, const std::string& host_name) {
  if (dir.empty()) return host_name;
  return dir.back() == '/' ? dir + host_name : dir + "/" + host_name;
}

}  // namespace dos::names
