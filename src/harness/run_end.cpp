/*
 * Writes what the run leaves behind and settles the process status, using the settings
 * start_machine stored and the script position at that moment.
 */
#include "harness/run_end.h"

#include <cstdio>

#include "harness/capture.h"
#include "harness/script.h"
#include "pc/host/host.h"

namespace harness {

RunSettings& run_settings() {
  static RunSettings s;
  return s;
}

int finish_run(int status) {
  if (run_settings().snapshots_on_exit) write_snapshot("exit");
  if (run_settings().state_on_exit) write_state_file("exit");
  // A failed capture turns status 0 into 1, which also skips the unused-command check below; an
  // earlier failure status is kept.
  if (!finish_audio_capture() && status == 0) status = 1;
  if (status == 0 && script_active()) {
    const std::vector<std::string> unused = script_unused();
    if (!unused.empty()) {
      std::fprintf(stderr, "lumenjoust: the program ended with %zu script command(s) unused:\n",
                   unused.size());
      for (const std::string& line : unused) std::fprintf(stderr, "  %s\n", line.c_str());
      status = host::EXIT_SCRIPT_UNUSED;
    }
  }
  return status;
}

}  // namespace harness
