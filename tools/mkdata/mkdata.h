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

// LUMHELP.DAT: the help text `source` laid out in pages and combined with the help key.
// False, with the reason in `error`, when the text does not fit its pages.
bool make_help(const std::string& source, std::string& out, std::string& error);

// SBFMDRV.COM: the file that must be present for the FM driver to be loaded.
std::vector<uint8_t> make_driver_stand_in();
// COMMAND.COM: the file that must be present for the command interpreter to start.
std::vector<uint8_t> make_shell_stand_in();

}  // namespace mkdata
