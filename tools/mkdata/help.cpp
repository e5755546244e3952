// LUMHELP.DAT from its plain-text source. The help pages show 23 rows of 80 columns at a
// time, so the source is written page by page: a line holding nothing but a form feed
// ends a page, every page but the last is filled up to 23 rows, and a line may be 79
// characters long at most (a line of 80 would wrap and leave an empty row under it).
// Only printable ASCII is allowed: the pages show the file's bytes as code page 437.
#include <string>

#include "lummenu/helpkey.h"
#include "mkdata.h"

namespace mkdata {

namespace {

constexpr size_t PAGE_ROWS = 23, LONGEST_LINE = 79;

}  // namespace

bool make_help(const std::string& source, std::string& out, std::string& error) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  int number = 0;
  size_t at = 0;
  while (at < source.size()) {
    size_t end = source.find('\n', at);
    if (end == std::string::npos) end = source.size();
    line = source.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "\f") {
      pages.emplace_back();
      continue;
    }
    const std::string where = "LUMHELP.TXT line " + std::to_string(number) + ": ";
    for (char c : line) {
      if (c < 32 || c > 126) {
        error = where + "only printable ASCII characters belong in the help text";
        return false;
      }
    }
    if (line.size() > LONGEST_LINE) {
      error = where + "longer than " + std::to_string(LONGEST_LINE) + " characters";
      return false;
    }
    pages.back().push_back(line);
    if (pages.back().size() > PAGE_ROWS) {
      error = where + "page " + std::to_string(pages.size()) + " has more than " +
              std::to_string(PAGE_ROWS) + " rows";
      return false;
    }
  }

  out.clear();
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string>& rows = pages[p];
    if (p + 1 < pages.size()) rows.resize(PAGE_ROWS);  // the next page starts on a new screen
    for (const std::string& row : rows) out += row + "\r\n";
  }
  for (char& c : out) c = char(uint8_t(c) ^ HELPKEY);
  return true;
}

}  // namespace mkdata
