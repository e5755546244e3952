// mkdata DATADIR RUNDIR: writes the installation set into RUNDIR from the sources in
// DATADIR. Documents become DOS text (code page 437, CR LF, at most 79 columns); the help
// text is laid out in its pages and combined with the help key; the music is made from its
// score, and the files standing for the FM driver and the command interpreter are written
// here. The intro pictures come from mktitle.
// mkdata --archiver FILE: writes the LHARC.EXE of the sample disks.
#include "mkdata.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

bool read_file(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool write_file(const fs::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), std::streamsize(size));
  return bool(out);
}

bool copy_document(const fs::path& data, const fs::path& run, const char* name) {
  std::string text, document, why;
  if (!read_file(data / name, text)) {
    std::fprintf(stderr, "mkdata: cannot read %s\n", (data / name).c_str());
    return false;
  }
  if (!mkdata::make_document(text, document, why)) {
    std::fprintf(stderr, "mkdata: %s: %s\n", (data / name).c_str(), why.c_str());
    return false;
  }
  return write_file(run / name, document.data(), document.size());
}

bool write_help(const fs::path& data, const fs::path& run) {
  std::string text, help, why;
  if (!read_file(data / "LUMHELP.TXT", text)) {
    std::fprintf(stderr, "mkdata: cannot read %s\n", (data / "LUMHELP.TXT").c_str());
    return false;
  }
  if (!mkdata::make_help(text, help, why)) {
    std::fprintf(stderr, "mkdata: %s\n", why.c_str());
    return false;
  }
  return write_file(run / "LUMHELP.DAT", help.data(), help.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--archiver") {
    std::vector<uint8_t> archiver = mkdata::make_archiver_stand_in();
    return write_file(argv[2], archiver.data(), archiver.size()) ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdata DATADIR RUNDIR | mkdata --archiver FILE\n");
    return 2;
  }
  const fs::path data = argv[1], run = argv[2];
  std::error_code error;
  fs::create_directories(run, error);

  bool ok = true;
  for (const char* name : {"LUMJOUST.DOC", "LUMJOUST.TXT", "LUMORDER.TXT"})
    ok = copy_document(data, run, name) && ok;
  ok = write_help(data, run) && ok;

  std::vector<uint8_t> music;
  std::string why;
  if (mkdata::make_music(data / "lummusic.score", music, why))
    ok = write_file(run / "LUMMUSIC.DAT", music.data(), music.size()) && ok;
  else
    std::fprintf(stderr, "mkdata: %s\n", why.c_str()), ok = false;
  std::vector<uint8_t> driver = mkdata::make_driver_stand_in();
  ok = write_file(run / "SBFMDRV.COM", driver.data(), driver.size()) && ok;
  std::vector<uint8_t> shell = mkdata::make_shell_stand_in();
  ok = write_file(run / "COMMAND.COM", shell.data(), shell.size()) && ok;

  if (!ok) std::fprintf(stderr, "mkdata: the installation set in %s is incomplete\n", run.c_str());
  return ok ? 0 : 1;
}
