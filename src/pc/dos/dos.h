// The DOS services the program calls: files by DOS name with the runtime's pending-error
// rule, directory search, disk size, program start, interrupt vectors and INTR.
//
// Drive C: is the current directory; A: and B: are the floppy directories of the
// configuration. A failed file operation leaves its error code pending; every later file
// operation does nothing until IORESULT collects the code.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "pc/machine/devices/interrupts.h"

namespace dos {

using machine::FarPointer;
using machine::REGISTERS;

// A file variable: assigned a name, opened with a record size.
struct FILE {
  std::string name;     // as assigned
  int handle = -1;      // host file descriptor while open
  uint16_t recsize = 128;
};

void ASSIGN(FILE& f, std::string_view name);
// Opens an existing file. One that cannot be written (read-only, another user's, on a
// read-only disk) is opened for reading only: writes to it then fail with 5.
void RESET(FILE& f, uint16_t recsize = 128);
// Creates a file or empties the one the name shows; a link under the name is refused
// with 5, never written through.
void REWRITE(FILE& f, uint16_t recsize = 128);
// Creates a file that does not exist yet (DOS's "create new file"): 80 when anything
// stands under the name, visible to DOS or not; never opens an existing entry and never
// follows a link.
void CREATENEW(FILE& f, uint16_t recsize = 128);
// Puts what was written to the open file on the disk (DOS's "commit file"); 101 if the
// host cannot.
void COMMIT(FILE& f);
void CLOSE(FILE& f);
// Reads up to `count` records; `result` (if given) receives the whole records read,
// otherwise a short read is error 100.
void BLOCKREAD(FILE& f, void* buffer, uint16_t count, uint16_t* result = nullptr);
void BLOCKWRITE(FILE& f, const void* buffer, uint16_t count, uint16_t* result = nullptr);
void RENAME(FILE& f, std::string_view new_name);  // f assigned and closed
// Moves the closed file f over `target` in one step, so that there is no moment without
// one of them: the file `target` names (the one a listing shows) is replaced, or, with
// none, f takes the name in upper case. 5 when the target is a directory or read-only.
// The directory is put on the disk after the move (101 if the host cannot).
void REPLACE(FILE& f, std::string_view target);
void ERASE(FILE& f);                              // f assigned and closed
int32_t FILESIZE(FILE& f);  // in records
int32_t FILEPOS(FILE& f);   // in records
void SEEK(FILE& f, int32_t record);
bool EOF_(FILE& f);
int IORESULT();  // the pending error, then 0

// Sets the pending error unless one is already pending (for the typed-file helpers).
void set_error_if_clear(int code);

// Typed files: one record of type T at a time (RESET/REWRITE with sizeof(T)).
template <class T>
void READ(FILE& f, T& record) {
  static_assert(std::is_trivially_copyable_v<T>);
  uint16_t got = 0;
  BLOCKREAD(f, &record, 1, &got);
  if (got != 1) set_error_if_clear(100);
}
template <class T>
void WRITE(FILE& f, const T& record) {
  static_assert(std::is_trivially_copyable_v<T>);
  BLOCKWRITE(f, &record, 1);
}

// Directory search.
constexpr uint8_t READONLY = 0x01, HIDDEN = 0x02, SYSFILE = 0x04, VOLUMEID = 0x08,
                  DIRECTORY = 0x10, ARCHIVE = 0x20, ANYFILE = 0x3F;
struct SEARCHREC {
  uint8_t ATTR = 0;
  int32_t TIME = 0;  // packed DOS date and time
  int32_t SIZE = 0;
  std::string NAME;  // "NAME.EXT", upper case
  // where the search stands
  std::string pattern_dir;    // host directory
  std::string pattern;        // 11 characters, name and extension padded, '?' for any
  uint8_t attr_mask = 0;
  bool below_root = false;    // "." and ".." are listed in directories below the drive's own
  size_t next = 0;            // index into the sorted listing
};
void FINDFIRST(std::string_view path, uint8_t attr, SEARCHREC& s);
void FINDNEXT(SEARCHREC& s);

// Total bytes of drive d (0 current, 1 A:, 2 B:, 3 C:), -1 when no usable disk.
int64_t DISKSIZE(uint8_t drive);

// Program start: runs the program file `path` with the command tail `command_line` and
// waits for it. DOSERROR: 0 started and ended, 2 not found, 8 no memory, 11 bad format.
extern int DOSERROR;
void EXEC(std::string_view path, std::string_view command_line);

// The exit code of the program last started (0 when it set none); DOS reports it once,
// then 0.
uint16_t DOSEXITCODE();

// What stands in for an outside program, by its DOS file name ("SBFMDRV.COM").
// Returns the DOS error of the start (0 when it ran); its exit code it sets with
// set_exit_code.
using ProgramStandIn = int (*)(std::string_view command_line);
void register_program(std::string_view dos_name, ProgramStandIn program);
void set_exit_code(uint8_t code);

FarPointer GETINTVEC(uint8_t n);
void INTR(uint8_t n, REGISTERS& regs);

// The host path of a DOS name, if it names an existing file (case-insensitive match of a
// valid 8.3 name); empty otherwise. For the stand-ins of outside programs.
std::string host_path(std::string_view dos_name);

}  // namespace dos
