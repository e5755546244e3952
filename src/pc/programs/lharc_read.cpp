// Reading one member of an LZH archive, through libarchive's LHA reader (header levels 0
// to 2; stored, lh5, lh6 and lh7 members).
#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include "pc/programs/lharc.h"

namespace programs {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool same_name(const char* stored, std::string_view member) {
  if (!stored) return false;  // a name libarchive could not convert is no member's
  size_t i = 0;
  for (; stored[i] && i < member.size(); ++i)
    if (lower(stored[i]) != lower(member[i])) return false;
  return stored[i] == '\0' && i == member.size();
}

MemberRead read_data(archive* a, archive_entry* entry, std::vector<uint8_t>& out) {
  if (archive_entry_filetype(entry) != AE_IFREG) return MemberRead::damaged;
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > int64_t(LHARC_MAX_BYTES))
    return MemberRead::too_big;
  uint8_t buffer[16384];
  for (;;) {
    const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
    if (n == 0) return MemberRead::found;
    if (n < 0) return MemberRead::damaged;  // a check sum error is a warning: still refused
    if (out.size() + size_t(n) > LHARC_MAX_BYTES) return MemberRead::too_big;
    out.insert(out.end(), buffer, buffer + n);
  }
}

}  // namespace

MemberRead read_member(const uint8_t* data, size_t size, std::string_view member,
                       std::vector<uint8_t>& out) {
  out.clear();
  if (size == 0) return MemberRead::damaged;
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
  if (!a || archive_read_support_format_lha(a.get()) != ARCHIVE_OK ||
      archive_read_open_memory(a.get(), data, size) != ARCHIVE_OK)
    return MemberRead::damaged;
  archive_entry* entry = nullptr;
  for (;;) {
    const int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) return MemberRead::missing;
    // A warning on a header (an unsupported method, say) makes that member unreadable.
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return MemberRead::damaged;
    if (!same_name(archive_entry_pathname(entry), member)) continue;
    if (r != ARCHIVE_OK) return MemberRead::damaged;
    const MemberRead result = read_data(a.get(), entry, out);
    if (result != MemberRead::found) out.clear();
    return result;
  }
}

}  // namespace programs
