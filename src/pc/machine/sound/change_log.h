// A time-stamped record of changes (speaker divisors, FM chip writes) for the audio side.
//
// Entries are numbered from the last reset on. The log keeps only what an open reader has
// not taken yet: with no reader open nothing is kept, so a long run uses no more memory
// than a short one. Thread-safe: the program and the timer push, the audio thread reads.
// The entries are kept in a ring, so that reading (on the audio thread) neither allocates
// nor frees; only a push that finds the ring full allocates, with the lock let go.
#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

namespace machine {

template <class Entry>
class ChangeLog {
 public:
  using Reader = int;

  // Room for this many entries is made when a reader opens; the log grows beyond it only
  // when its readers fall that far behind.
  static constexpr size_t FIRST_ROOM = 4096;

  void push(const Entry& entry) {
    std::vector<Entry> old;  // freed after the lock is let go
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      if (readers_.empty()) {
        base_ = ++count_;
        return;
      }
      const size_t size = ring_.size();
      if (count_ - base_ < size) break;
      // Full: a larger ring is allocated with the lock let go, then filled under it.
      guard.unlock();
      std::vector<Entry> larger(size < FIRST_ROOM ? FIRST_ROOM : 2 * size);
      guard.lock();
      if (ring_.size() != size) continue;  // another push grew it meanwhile
      for (size_t i = base_; i < count_; ++i) larger[i % larger.size()] = ring_[i % size];
      ring_.swap(larger);
      old.swap(larger);
    }
    ring_[count_ % ring_.size()] = entry;
    ++count_;
  }

  // A reader starts at the end of the log: it sees what is pushed from now on.
  Reader open_reader() {
    std::vector<Entry> room(FIRST_ROOM);
    std::lock_guard<std::mutex> guard(lock_);
    if (ring_.size() < FIRST_ROOM) {
      for (size_t i = base_; i < count_; ++i) room[i % room.size()] = ring_[i % ring_.size()];
      ring_.swap(room);
    }
    readers_.push_back({next_id_, count_});
    return next_id_++;
  }

  void close_reader(Reader id) {
    std::lock_guard<std::mutex> guard(lock_);
    for (size_t i = 0; i < readers_.size(); ++i)
      if (readers_[i].id == id) {
        readers_.erase(readers_.begin() + long(i));
        break;
      }
    trim();
  }

  // Copies to `out` at most `room` of the entries pushed since the reader's last read, the
  // oldest first, and returns how many; those are then forgotten unless another reader
  // still needs them, the rest wait for the next read. Neither allocates nor frees: the
  // lock is held for the copy only.
  size_t read(Reader id, Entry* out, size_t room) {
    std::lock_guard<std::mutex> guard(lock_);
    size_t copied = 0;
    for (ReaderPlace& r : readers_) {
      if (r.id != id) continue;
      for (; r.next < count_ && copied < room; ++r.next) out[copied++] = ring_[r.next % ring_.size()];
    }
    trim();
    return copied;
  }

  // Appends to `out` all that was pushed since the reader's last read.
  void read(Reader id, std::vector<Entry>& out) {
    std::lock_guard<std::mutex> guard(lock_);
    for (ReaderPlace& r : readers_) {
      if (r.id != id) continue;
      for (; r.next < count_; ++r.next) out.push_back(ring_[r.next % ring_.size()]);
    }
    trim();
  }

  // Entries pushed since the last reset, kept or not.
  size_t count() const {
    std::lock_guard<std::mutex> guard(lock_);
    return count_;
  }

  // A copy of the kept entries numbered `from` on.
  std::vector<Entry> from(size_t index) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<Entry> copy;
    for (size_t i = index < base_ ? base_ : index; i < count_; ++i) copy.push_back(ring_[i % ring_.size()]);
    return copy;
  }

  // How many entries are kept now.
  size_t kept() const {
    std::lock_guard<std::mutex> guard(lock_);
    return count_ - base_;
  }

  // How many entries the ring holds before a push must make it larger.
  size_t room() const {
    std::lock_guard<std::mutex> guard(lock_);
    return ring_.size();
  }

  // Power-on: empty, numbering from 0, no readers.
  void reset() {
    std::lock_guard<std::mutex> guard(lock_);
    readers_.clear();
    base_ = count_ = 0;
  }

 private:
  struct ReaderPlace {
    Reader id;
    size_t next;
  };

  // Forgets what every reader has taken: only the number of the oldest entry kept moves.
  void trim() {
    size_t keep_from = count_;
    for (const ReaderPlace& r : readers_) keep_from = r.next < keep_from ? r.next : keep_from;
    if (keep_from > base_) base_ = keep_from;
  }

  mutable std::mutex lock_;
  std::vector<Entry> ring_;  // entry number i at ring_[i % ring_.size()]
  std::vector<ReaderPlace> readers_;
  size_t base_ = 0;   // the number of the oldest entry kept
  size_t count_ = 0;  // entries pushed
  Reader next_id_ = 1;
};

}  // namespace machine
