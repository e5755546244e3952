// The pieces of the installation set that are made rather than copied.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mkdata {

// LUMMUSIC.DAT: the score at `score` as a Creative Music File of version 1.1. False, with
// the reason in `error`, when the score cannot be read or is wrong.
bool make_music(const std::filesystem::path& score, std::vector<uint8_t>& out, std::string& error);

// A document of the installation set from its UTF-8 source: code page 437 with CR LF line
// ends, at most 79 columns a line. False, with the reason, when the source cannot be one.
bool make_document(const std::string& source, std::string& out, std::string& error);
// LUMHELP.DAT: the help text `source` laid out in pages and combined with the help key.
// False, with the reason in `error`, when the text does not fit its pages.
bool make_help(const std::string& source, std::string& out, std::string& error);

// SBFMDRV.COM: the file that must be present for the FM driver to be loaded.
std::vector<uint8_t> make_driver_stand_in();
// COMMAND.COM: the file that must be present for the command interpreter to start.
std::vector<uint8_t> make_shell_stand_in();

// LHARC.EXE: the file that must be on the sound card's disk #1 for the archiver to run.
std::vector<uint8_t> make_archiver_stand_in();

}  // namespace mkdata
