#include "pc/programs/shell_process.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "pc/machine/seam/host_processes.h"
#include "pc/machine/devices/video.h"

extern char** environ;

namespace programs {
namespace {

// A program name without a slash is looked for along PATH, here, before the fork.
std::string program_path(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return name;
}

const char* const SCRATCH_FILES[] = {"EXIT", nullptr};

// EXIT, as DOS spells it: a hang-up for the shell that runs it, which ends it as exit does.
constexpr char EXIT_COMMAND[] =
    "#!/bin/sh\n"
    "# The command interpreter of Lumenjoust ends with EXIT, as on DOS.\n"
    "kill -HUP \"$PPID\"\n";

// A directory of our own holding the EXIT command; empty when none could be made.
std::string make_scratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumenjoust-shell-XXXXXX";
  if (!mkdtemp(dir.data())) return {};
  const std::string path = dir + "/EXIT";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
  const bool written = fd >= 0 && write(fd, EXIT_COMMAND, sizeof EXIT_COMMAND - 1) ==
                                      ssize_t(sizeof EXIT_COMMAND - 1);
  if (fd >= 0) close(fd);
  if (!written) {
    machine::remove_scratch(dir.c_str(), SCRATCH_FILES);
    return {};
  }
  return dir;
}

// The user's environment, with the terminal's type, without a size of another terminal,
// and with the EXIT command at the end of PATH.
std::vector<std::string> shell_environment(const std::string& scratch) {
  std::vector<std::string> env;
  bool has_path = false;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("TERM=", 0) == 0 || entry.rfind("LINES=", 0) == 0 ||
        entry.rfind("COLUMNS=", 0) == 0)
      continue;
    if (entry.rfind("PATH=", 0) == 0 && !scratch.empty()) {
      entry += ":" + scratch;
      has_path = true;
    }
    env.push_back(entry);
  }
  if (!has_path && !scratch.empty()) env.push_back("PATH=/usr/local/bin:/usr/bin:/bin:" + scratch);
  env.push_back("TERM=xterm");
  return env;
}

// In the child, between fork and exec, only async-signal-safe calls.
[[noreturn]] void become_shell(const char* program, char* const argv[], char* const envp[],
                               int report) {
  // The report pipe goes to descriptor 3, closed by a successful exec; all others of
  // this program (the window system's connection, the audio device) are closed now.
  if (report != 3) dup2(report, 3);
  fcntl(3, F_SETFD, FD_CLOEXEC);
  if (syscall(SYS_close_range, 4U, ~0U, 0U) != 0)
    for (int fd = 4; fd < 65536; ++fd) close(fd);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  for (int s = 1; s < NSIG; ++s) sigaction(s, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(program, argv, envp);
  const int error = errno;
  const ssize_t told = write(3, &error, sizeof error);
  _exit(told == ssize_t(sizeof error) ? 127 : 126);
}

bool session_empty(int leader) { return machine::signal_session(leader, 0) == 0; }

}  // namespace

std::string user_shell() {
  const char* shell = std::getenv("SHELL");
  return shell && *shell ? shell : "/bin/sh";
}

int start_shell(const std::string& shell_path, ShellProcess& shell) {
  std::string program = program_path(shell_path);
  std::string scratch = make_scratch();
  std::vector<std::string> env = shell_environment(scratch);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {program.data(), nullptr};

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    machine::remove_scratch(scratch.c_str(), SCRATCH_FILES);
    return 8;
  }
  winsize size{};
  size.ws_row = machine::TEXT_ROWS;
  size.ws_col = machine::TEXT_COLUMNS;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    machine::remove_scratch(scratch.c_str(), SCRATCH_FILES);
    return 8;
  }
  if (pid == 0) become_shell(program.c_str(), argv, envp.data(), report[1]);

  close(report[1]);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  int error = 0;
  ssize_t n;
  do n = read(report[0], &error, sizeof error);
  while (n < 0 && errno == EINTR);
  close(report[0]);
  if (n == ssize_t(sizeof error)) {  // the exec failed: there is no such shell
    waitpid(pid, nullptr, 0);
    close(master);
    machine::remove_scratch(scratch.c_str(), SCRATCH_FILES);
    return 2;
  }
  shell = ShellProcess{pid, master, false, scratch};
  machine::session_started(pid, shell.scratch.c_str(), SCRATCH_FILES);
  return 0;
}

bool shell_has_ended(ShellProcess& shell) {
  if (shell.pid < 0) return true;
  int status = 0;
  pid_t got;
  do got = waitpid(shell.pid, &status, WNOHANG);
  while (got < 0 && errno == EINTR);
  // ECHILD: someone else reaped it (children that end unwaited-for are reaped at once
  // while SIGCHLD is ignored).
  if (got != shell.pid && !(got < 0 && errno == ECHILD)) return false;
  shell.reaped = true;
  return true;
}

void finish_shell(ShellProcess& shell) {
  if (shell.pid < 0) return;
  // Closing our side hangs the terminal up; the jobs left in the background hear it too.
  close(shell.master);
  shell.master = -1;
  machine::signal_session(shell.pid, SIGHUP);
  machine::signal_session(shell.pid, SIGCONT);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < give_up) {
    if (!shell.reaped) shell_has_ended(shell);
    if (session_empty(shell.pid)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  machine::signal_session(shell.pid, SIGKILL);
  if (!shell.reaped) waitpid(shell.pid, nullptr, 0);
  machine::session_ended();
  machine::remove_scratch(shell.scratch.c_str(), SCRATCH_FILES);
  shell = ShellProcess{};
}

}  // namespace programs
