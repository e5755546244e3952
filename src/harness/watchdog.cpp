#include "harness/watchdog.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "pc/host/host.h"
#include "pc/machine/seam/halt.h"
#include "pc/machine/seam/host_processes.h"

namespace harness {
namespace {

// The --timeout watchdog. At the limit it asks the program's thread to halt with EXIT_TIMED_OUT at
// its next input point, so that the run ends as any other does (the sessions and the timer
// stopped, the audio device closed, the end-of-run files written). A program that never
// reaches an input point again (a busy loop, the script still being read) would not heed
// that, and the bound must hold all the same: after a grace period the watchdog ends the
// process itself, the only way one thread can end a process whose other thread will not
// stop. On every ordinary way out the watchdog is stopped and joined (at exit, by the
// destructor of its static object).
constexpr std::chrono::milliseconds TIMEOUT_GRACE{2000};

class Watchdog {
 public:
  void start(double seconds) {
    if (!thread_.joinable()) thread_ = std::thread([this, seconds] { watch(seconds); });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  // Waits for `how_long` unless stopped first; returns whether it was stopped.
  bool stopped_within(std::chrono::steady_clock::duration how_long) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, how_long, [this] { return stopping_; });
  }
  void watch(double seconds) {
    const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
    if (stopped_within(limit)) return;
    std::fprintf(stderr, "lumenjoust: timed out after %g seconds\n", seconds);
    std::fflush(stderr);
    machine::request_halt(host::EXIT_TIMED_OUT);
    if (stopped_within(TIMEOUT_GRACE)) return;
    machine::end_sessions();  // a shell that never ends goes too
    std::_Exit(host::EXIT_TIMED_OUT);
  }

  std::mutex lock_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

void start_watchdog(double seconds) {
  static Watchdog watchdog;
  watchdog.start(seconds);
}

}  // namespace harness
