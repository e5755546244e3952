#include "pc/machine/seam/host_processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace machine {
namespace {

std::atomic<int> running_leader{0};
// Written before running_leader is set, read after it is taken: no allocation on the way
// out, which may be the time limit's thread.
char running_scratch[4096];
const char* const* running_scratch_files = nullptr;

// The session of process `pid` from /proc/PID/stat (after the command name in
// parentheses: state, parent, process group, session), or -1; and its state letter.
int session_of(const char* pid, char& state) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[512];
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return -1;
  text[n] = 0;
  const char* after_name = std::strrchr(text, ')');
  if (!after_name) return -1;
  int parent = 0, group = 0, session = 0;
  if (std::sscanf(after_name + 1, " %c %d %d %d", &state, &parent, &group, &session) != 4)
    return -1;
  return session;
}

bool has_ended(char state) { return state == 'Z' || state == 'X'; }

// Calls `visit(pid, state)` for every process of the session led by `leader`.
template <class Visit>
void for_each_in_session(int leader, Visit visit) {
  DIR* proc = opendir("/proc");
  if (!proc) return;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != 0) continue;
    char state = 0;
    if (session_of(entry->d_name, state) == leader) visit(pid_t(pid), state);
  }
  closedir(proc);
}

}  // namespace

void session_started(int leader, const char* scratch_dir, const char* const* scratch_files) {
  std::snprintf(running_scratch, sizeof running_scratch, "%s", scratch_dir);
  running_scratch_files = scratch_files;
  running_leader.store(leader, std::memory_order_release);
}
void session_ended() { running_leader = 0; }

bool session_running() { return running_leader != 0; }

void remove_scratch(const char* dir, const char* const* files) {
  if (!dir || !*dir) return;
  char path[4200];
  for (const char* const* f = files; f && *f; ++f) {
    std::snprintf(path, sizeof path, "%s/%s", dir, *f);
    unlink(path);
  }
  rmdir(dir);
}

int signal_session(int leader, int signal) {
  if (leader <= 0) return 0;
  if (signal != 0) kill(-leader, signal);  // the leader's own group
  // The jobs of an interactive shell run in process groups of their own.
  int alive = 0;
  for_each_in_session(leader, [&](pid_t pid, char state) {
    if (signal != 0) kill(pid, signal);
    if (!has_ended(state)) ++alive;
  });
  return alive;
}

bool session_busy(int leader) {
  bool busy = false;
  if (leader > 0)
    for_each_in_session(leader, [&](pid_t, char state) { busy |= state == 'R' || state == 'D'; });
  return busy;
}

void end_sessions() {
  const int leader = running_leader.exchange(0, std::memory_order_acquire);
  if (leader <= 0) return;
  signal_session(leader, SIGKILL);
  remove_scratch(running_scratch, running_scratch_files);
}

}  // namespace machine
