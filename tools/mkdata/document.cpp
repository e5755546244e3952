// The documents of the installation set as a DOS text viewer shows them: the source is
// UTF-8 with LF or CR LF line ends, the result code page 437 with CR LF, and no line may
// be wider than 79 columns (the 80th column of the screen would wrap).
#include <string>

#include "mkdata.h"
#include "pc/machine/devices/cp437.h"

namespace mkdata {

namespace {

constexpr int MAX_COLUMNS = 79;

// The next code point of UTF-8 text, or -1 for a malformed sequence.
long next_code_point(const std::string& text, size_t& i) {
  const unsigned char first = uint8_t(text[i++]);
  if (first < 0x80) return first;
  int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
  if (more < 0 || first > 0xF4) return -1;
  long code = first & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= text.size() || (uint8_t(text[i]) & 0xC0) != 0x80) return -1;
    code = (code << 6) | (uint8_t(text[i++]) & 0x3F);
  }
  return code;
}

// The code page 437 byte of a printable character, or -1.
int cp437_of(long code) {
  if (code >= 0x20 && code < 0x7F) return int(code);
  for (int byte = 0x80; byte <= 0xFF; ++byte)
    if (machine::CP437_TO_UNICODE[byte] == char32_t(code)) return byte;
  return -1;
}

}  // namespace

bool make_document(const std::string& source, std::string& out, std::string& error) {
  out.clear();
  int line = 1, column = 0;
  for (size_t i = 0; i < source.size();) {
    const long code = next_code_point(source, i);
    if (code == '\r' && i < source.size() && source[i] == '\n') continue;  // the LF ends it
    if (code == '\n') {
      out += "\r\n";
      ++line;
      column = 0;
      continue;
    }
    const int byte = cp437_of(code);
    if (byte < 0) {
      error = "line " + std::to_string(line) + ": a character that code page 437 does not have";
      return false;
    }
    if (++column > MAX_COLUMNS) {
      error = "line " + std::to_string(line) + " is wider than " + std::to_string(MAX_COLUMNS) +
              " columns";
      return false;
    }
    out += char(byte);
  }
  return true;
}

}  // namespace mkdata
