// Program start. DOS code cannot run here, so a program file is started by the stand-in
// registered under its file name; a file without one is not a program we can run.
#include <map>

#include "pc/dos/dos.h"
#include "pc/dos/names.h"

namespace dos {

int DOSERROR = 0;

namespace {

uint16_t exit_code = 0;

std::map<std::string, ProgramStandIn, std::less<>>& stand_ins() {
  static std::map<std::string, ProgramStandIn, std::less<>> table;
  return table;
}

}  // namespace

void register_program(std::string_view dos_name, ProgramStandIn program) {
  std::string name = names::canonical(dos_name, false);
  if (program)
    stand_ins()[name] = program;
  else
    stand_ins().erase(name);
}

void set_exit_code(uint8_t code) { exit_code = code; }

uint16_t DOSEXITCODE() {
  const uint16_t code = exit_code;
  exit_code = 0;
  return code;
}

void EXEC(std::string_view path, std::string_view command_line) {
  exit_code = 0;
  names::Location where = names::locate(path, false);
  if (where.error) {
    DOSERROR = where.error;
    return;
  }
  std::optional<names::Entry> file;
  if (!where.name.empty()) file = names::find(where.dir, where.name);
  if (!file) {
    DOSERROR = 2;
    return;
  }
  if (S_ISDIR(file->info.st_mode)) {
    DOSERROR = 5;
    return;
  }
  auto program = stand_ins().find(where.name);
  DOSERROR = program == stand_ins().end() ? 11 : program->second(command_line);
}

std::string host_path(std::string_view dos_name) {
  names::Location where = names::locate(dos_name, false);
  if (where.error || where.name.empty()) return {};
  std::optional<names::Entry> file = names::find(where.dir, where.name);
  if (!file || !S_ISREG(file->info.st_mode)) return {};
  return names::join(where.dir, file->host_name);
}

}  // namespace dos
