/*
 * Lets one thread sleep on a descriptor for another, with every shared field guarded by lock_.
 * arm() starts the thread on first use and names the descriptor; run() sleeps until armed, polls
 * without the lock, then disarms and pushes an SDL event. A byte in the cancel_ pipe breaks a poll
 * that would otherwise last forever.
 */
#include "pc/host/sdl/fd_watch.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace host::sdl {
namespace {

Uint32 wake_event_type() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

}  // namespace

void FdWatch::arm(int fd) {
  std::lock_guard<std::mutex> guard(lock_);
  if (stopping_) return;
  if (!thread_.joinable()) {
    if (pipe(cancel_) != 0) return;
    wake_event_type();
    thread_ = std::thread([this] { run(); });
  }
  if (fd_ == fd && armed_) return;
  const bool other = fd_ != fd;
  fd_ = fd;
  armed_ = fd >= 0;
  if (other) {
    const char c = 0;
    // If no poll is running, the byte stays in the pipe and merely cuts the next one short.
    [[maybe_unused]] const ssize_t n = write(cancel_[1], &c, 1);  // a poll of the old one ends
  }
  changed_.notify_all();
}

void FdWatch::run() {
  for (;;) {
    int fd;
    {
      std::unique_lock<std::mutex> guard(lock_);
      changed_.wait(guard, [this] { return stopping_ || (armed_ && fd_ >= 0); });
      if (stopping_) return;
      fd = fd_;
    }
    pollfd p[2] = {{fd, POLLIN, 0}, {cancel_[0], POLLIN, 0}};
    if (poll(p, 2, -1) < 0 && errno != EINTR) return;
    if (p[1].revents) {
      char drain[16];
      [[maybe_unused]] const ssize_t n = read(cancel_[0], drain, sizeof drain);
    }
    // fd_ may have changed during the poll: if 5 became readable after arm(7), no event is pushed
    // and the loop polls 7.
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_) return;
    // Readable (or closed): one wake-up, then nothing until the program has looked and
    // arms the watch again.
    if (p[0].revents && fd_ == fd && armed_) {
      armed_ = false;
      SDL_Event event{};
      event.type = wake_event_type();
      SDL_PushEvent(&event);
    }
  }
}

void FdWatch::stop() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
    if (cancel_[1] >= 0) {
      const char c = 0;
      [[maybe_unused]] const ssize_t n = write(cancel_[1], &c, 1);
    }
    changed_.notify_all();
  }
  // Joined without the lock, which run() needs to see stopping_; the pipe closes only once nobody
  // polls it.
  if (thread_.joinable()) thread_.join();
  for (int& fd : cancel_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  // As new: a host installed again arms it again.
  std::lock_guard<std::mutex> guard(lock_);
  stopping_ = armed_ = false;
  fd_ = -1;
}

}  // namespace host::sdl
