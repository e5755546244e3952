#include "pc/machine/host_processes.h"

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

// The session of process `pid` from /proc/PID/stat (after the command name in
// parentheses: state, parent, process group, session), or -1; `ended` for a process
// that has ended and waits for its parent (a zombie).
int session_of(const char* pid, bool& ended) {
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
  char state = 0;
  int parent = 0, group = 0, session = 0;
  if (std::sscanf(after_name + 1, " %c %d %d %d", &state, &parent, &group, &session) != 4)
    return -1;
  ended = state == 'Z' || state == 'X';
  return session;
}

}  // namespace

void session_started(int leader) { running_leader = leader; }
void session_ended() { running_leader = 0; }

int signal_session(int leader, int signal) {
  if (leader <= 0) return 0;
  if (signal != 0) kill(-leader, signal);  // the leader's own group
  // The jobs of an interactive shell run in process groups of their own.
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  int alive = 0;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != 0) continue;
    bool ended = false;
    if (session_of(entry->d_name, ended) != leader) continue;
    if (signal != 0) kill(pid_t(pid), signal);
    if (!ended) ++alive;
  }
  closedir(proc);
  return alive;
}

void end_sessions() {
  const int leader = running_leader.exchange(0);
  signal_session(leader, SIGKILL);
}

}  // namespace machine
