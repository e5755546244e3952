// The archiver LHARC.EXE of the sound card's disks, as the driver installer starts it:
//
//   e ARCHIVE MEMBER...
//
// extracts each MEMBER (a plain DOS file name) from the LZH archive ARCHIVE (".LZH" is
// added to a name without an extension; a drive letter may stand in front) into the
// current directory. Members are found by their whole stored name, letter case aside, so
// a stored name with a directory or a drive in it is never a plain member and is never
// extracted. Each file is written under a hidden temporary name and renamed only once it
// has been read whole and its check sum has matched, so a damaged member leaves nothing
// behind and an existing file is replaced, never written through.
//
// Exit codes (dos::DOSEXITCODE): 0 all extracted; 1 a member is not in the archive;
// 2 the command line is wrong, or the archive is missing, damaged or too big; 3 a file
// could not be written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace programs {

// Neither an archive nor a member may be larger: no floppy of the machine holds more.
constexpr size_t LHARC_MAX_BYTES = size_t(4) << 20;

enum class MemberRead { found, missing, damaged, too_big };

// Decodes the member named `member` of the LZH archive held in `data` into `out`.
MemberRead read_member(const uint8_t* data, size_t size, std::string_view member,
                       std::vector<uint8_t>& out);

int LHARC_EXE(std::string_view command_line);

}  // namespace programs
