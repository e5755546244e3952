// How DOS names map onto the host: drives, directories and 8.3 names.
//
// Only host entries whose upper-cased name is a valid 8.3 name are visible, and only
// regular files and directories. A DOS name is resolved one part at a time against those
// entries, so it never leads outside its drive's directory.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace dos::names {

// The canonical DOS form of one name part: upper case, the name cut to 8 and the
// extension to 3 characters as DOS does. Empty when the part is no DOS name (empty
// name, a second dot, an illegal character, or '*'/'?' without `wildcards`).
std::string canonical(std::string_view part, bool wildcards);

// The DOS name a host name shows as: its upper-case form when that is already a valid
// 8.3 name (no cutting), empty otherwise.
std::string dos_form(std::string_view host_name);

// The 11-character blank-padded name and extension, '*' expanded to '?'.
std::string padded(std::string_view canonical_name);

struct Entry {
  std::string host_name;
  std::string dos_name;
  struct stat info;
};

// The visible entries of a host directory, one per DOS name, sorted by DOS name.
std::vector<Entry> list(const std::string& dir);

// The visible entry of a host directory with the given canonical DOS name.
std::optional<Entry> find(const std::string& dir, std::string_view dos_name);

// Where a DOS name leads.
struct Location {
  int error = 0;     // 0, 3 path not found, 15 invalid drive
  int drive = 3;     // 1 A:, 2 B:, 3 C:, 4 D: ...
  std::string dir;   // host directory holding the named entry
  std::string name;  // canonical final part, empty when it is no DOS name
  bool root = true;  // dir is the drive's own directory
};
Location locate(std::string_view dos_name, bool wildcards);

std::string join(const std::string& dir, const std::string& host_name);

}  // namespace dos::names
