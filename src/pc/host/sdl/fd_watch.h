// A file descriptor watched while the program waits for input (the shell's terminal): a
// thread of its own waits until it can be read and then wakes the window system's wait,
// once for each time it is armed, so that a wait for a key and for the shell's output are
// one wait.
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

namespace host::sdl {

class FdWatch {
 public:
  // Before a wait: wake it when `fd` (-1: none) can be read. Cheap when already armed.
  void arm(int fd);
  void stop();  // at the host's end: the thread is joined (a later arm starts it again)

 private:
  void run();
  std::mutex lock_;
  std::condition_variable changed_;
  std::thread thread_;
  int fd_ = -1;
  bool armed_ = false, stopping_ = false;
  int cancel_[2] = {-1, -1};  // a pipe that ends the thread's poll at once
};

}  // namespace host::sdl
