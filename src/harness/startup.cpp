/*
 * Takes the run from parsed options to a machine the program can start on. The steps run in
 * sequence, and the first one that fails ends the setup with a status for the process. Script,
 * snap directory and exit settings go into the harness's shared state, where the input points and
 * finish_run read them later. The order counts: the machine configuration comes before the script
 * parse, and the recording before the seats.
 */
#include "harness/startup.h"

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "harness/outside.h"
#include "harness/state.h"
#include "harness/watchdog.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "harness/capture.h"
#include "harness/record.h"
#include "harness/run_end.h"
#include "harness/script.h"
#include "harness/network.h"
#include "harness/seats.h"
#include "pc/host/headless/headless.h"
#include "pc/host/sdl/sdl_host.h"
#include "pc/machine/seam/halt.h"
#include "pc/machine/seam/host_processes.h"
#include "pc/machine/devices/interrupts.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/devices/video.h"
#include "pc/programs/command.h"
#include "pc/programs/fmdriver.h"
#include "pc/programs/lharc.h"
#include "pc/programs/viewer.h"

namespace harness {
namespace {

bool read_script(const std::string& name, std::string& text) {
  if (name == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    text = all.str();
    return true;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int start_machine(const Options& o) {
  // Started first so that the time limit also covers the setup, such as reading a script from
  // standard input.
  if (o.timeout_seconds > 0) start_watchdog(o.timeout_seconds);
  // parse_script checks disk lines against this configuration; set any later, a valid disk number
  // would be measured against the wrong set.
  machine::config() = o.machine;
  machine::video().adapter = o.machine.adapter;

  std::vector<harness::ScriptCommand> commands;
  if (!o.script.empty()) {
    std::string text;
    if (!read_script(o.script, text)) {
      std::fprintf(stderr, "lumenjoust: cannot read the script '%s'\n", o.script.c_str());
      return host::EXIT_CANNOT_START;
    }
    harness::ScriptError error;
    if (!parse_script(text, commands, error)) {
      std::fprintf(stderr, "lumenjoust: script '%s' line %d: %s\n", o.script.c_str(), error.line,
                   error.message.c_str());
      return host::EXIT_CANNOT_START;
    }
  }
  if (!o.snap_dir.empty()) {
    struct stat st {};
    if (stat(o.snap_dir.c_str(), &st) != 0) mkdir(o.snap_dir.c_str(), 0777);
    // Looks again after mkdir, which catches both a directory that could not be made, for instance
    // because its parent is missing, and a plain file of that name.
    if (stat(o.snap_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      std::fprintf(stderr, "lumenjoust: --snap-dir: '%s' is not a directory\n", o.snap_dir.c_str());
      return host::EXIT_CANNOT_START;
    }
  }

  if (!o.record_input.empty() && (o.headless || !o.script.empty())) {
    std::fprintf(stderr, "lumenjoust: --record-input records a player in the window: not with %s\n",
                 o.headless ? "--headless" : "--script");
    return host::EXIT_CANNOT_START;
  }
  if (o.headless) {
    host::headless::install();
  } else {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      std::fprintf(stderr, "lumenjoust: no display to open a window on; try --headless\n");
      return host::EXIT_CANNOT_START;
    }
    std::string error;
    if (!host::sdl::install({o.scale, o.fullscreen}, error)) {
      std::fprintf(stderr, "lumenjoust: %s; try --headless\n", error.c_str());
      return host::EXIT_CANNOT_START;
    }
  }

  // Handed over only now, so a failure above leaves no script active.
  if (!o.script.empty()) harness::script_load(std::move(commands));
  harness::set_snap_dir(o.snap_dir.empty() ? o.start_dir : o.snap_dir);
  harness::run_settings().snapshots_on_exit = !o.script.empty() || !o.snap_dir.empty();
  // A recording writes the exit state too, so it can be compared with the state its replay writes.
  harness::run_settings().state_on_exit = !o.script.empty() || !o.record_input.empty();
  if (!o.record_input.empty() && !harness::record_input_to(o.record_input)) {
    std::fprintf(stderr, "lumenjoust: cannot write '%s'\n", o.record_input.c_str());
    return host::EXIT_CANNOT_START;
  }
  if (!o.record_audio.empty()) harness::capture_audio_to(o.record_audio);
  // Comes after record_input_to because install_seats asks recording_input() and records the
  // computer's opening names.
  install_seats(o);
  // A nonzero status from the network setup is passed on, and the BIOS is then not installed.
  if (const int status = install_network(o)) return status;

  machine::install_bios();
  machine::install_mouse_driver();  // leaves vector 33h null with --no-mouse
  dos::register_program("SBFMDRV.COM", programs::SBFMDRV);
  machine::set_text_mode();
  crt::init();
  install_outside();
  dos::register_program("LUMEGA.EXE", programs::LUMEGA_EXE);
  dos::register_program("LUMVGA.EXE", programs::LUMVGA_EXE);
  dos::register_program("LUMEGA.DAT", programs::LUMEGA_DAT);
  dos::register_program("LUMVGA.DAT", programs::LUMVGA_DAT);
  dos::register_program("LHARC.EXE", programs::LHARC_EXE);
  dos::register_program("COMMAND.COM", programs::COMMAND_COM);
  return 0;
}

}  // namespace harness
