// Host processes started for the program: everything in the shell's session is found,
// job groups included, told apart as busy or asleep, and ended with the run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "pc/machine/seam/host_processes.h"

namespace {

// A session like the shell's: a leader that sleeps, with a job in a process group of its
// own that `job` says what to do (run or sleep). Returns the leader.
pid_t start_session(const char* job) {
  const pid_t leader = fork();
  if (leader == 0) {
    setsid();
    if (fork() == 0) {
      setpgid(0, 0);
      execl("/bin/sh", "sh", "-c", job, static_cast<char*>(nullptr));
      _exit(127);
    }
    execl("/bin/sh", "sh", "-c", "trap '' HUP; while :; do sleep 1; done",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return leader;
}

// Waits until the session has `count` live processes (it takes a moment to start).
bool has_members(pid_t leader, int count) {
  for (int i = 0; i < 400; ++i) {
    if (machine::signal_session(leader, 0) >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Whatever a test leaves of a session goes when the test ends, passed or failed.
struct Session {
  pid_t leader;
  explicit Session(const char* job) : leader(start_session(job)) {}
  ~Session() {
    machine::signal_session(leader, SIGKILL);
    waitpid(leader, nullptr, WNOHANG);
  }
};

bool session_gone(pid_t leader) {
  for (int i = 0; i < 400; ++i) {
    if (machine::signal_session(leader, 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(HostProcesses, EndingTheRunKillsTheWholeSessionAndItsScratch) {
  char dir[] = "/tmp/lumhost-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/EXIT";
  close(open(file.c_str(), O_CREAT | O_WRONLY, 0755));
  static const char* const FILES[] = {"EXIT", nullptr};

  // The job ignores hang-ups and lives in its own process group, as a shell's job does.
  const Session session("trap '' HUP; while :; do sleep 1; done");
  const pid_t leader = session.leader;
  ASSERT_TRUE(has_members(leader, 4));  // two shells and their sleeps
  machine::session_started(leader, dir, FILES);
  machine::end_sessions();
  waitpid(leader, nullptr, 0);
  EXPECT_TRUE(session_gone(leader));
  struct stat info;
  EXPECT_NE(stat(dir, &info), 0) << "the scratch directory is still there";
  machine::end_sessions();  // a second time does nothing
}

TEST(HostProcesses, ASessionIsBusyWhileAnyOfItsProcessesRuns) {
  const Session busy_session("while :; do :; done"), asleep_session("sleep 30");
  const pid_t busy = busy_session.leader, asleep = asleep_session.leader;
  ASSERT_TRUE(has_members(busy, 3));
  ASSERT_TRUE(has_members(asleep, 3));
  bool busy_seen = false, asleep_seen_idle = false;
  for (int i = 0; i < 200 && !(busy_seen && asleep_seen_idle); ++i) {
    busy_seen |= machine::session_busy(busy);
    asleep_seen_idle |= !machine::session_busy(asleep);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(busy_seen);
  EXPECT_TRUE(asleep_seen_idle);
  for (pid_t leader : {busy, asleep}) {
    machine::signal_session(leader, SIGKILL);
    waitpid(leader, nullptr, 0);
    EXPECT_TRUE(session_gone(leader));
  }
}

}  // namespace
