// A time-stamped record of changes (speaker divisors, FM chip writes) for the audio side.
//
// Entries are numbered from the last reset on. The log keeps only what an open reader has
// not taken yet: with no reader open nothing is kept, so a long run uses no more memory
// than a short one. Thread-safe: the program and the timer push, the audio thread reads.
#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace machine {

template <class Entry>
class ChangeLog {
 public:
  using Reader = int;

  void push(const Entry& entry) {
    std::lock_guard<std::mutex> guard(lock_);
    ++count_;
    if (readers_.empty()) {
      base_ = count_;
      return;
    }
    entries_.push_back(entry);
  }

  // A reader starts at the end of the log: it sees what is pushed from now on.
  Reader open_reader() {
    std::lock_guard<std::mutex> guard(lock_);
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

  // Appends to `out` what was pushed since the reader's last read; that much is then
  // forgotten unless another reader still needs it.
  void read(Reader id, std::vector<Entry>& out) {
    std::lock_guard<std::mutex> guard(lock_);
    for (ReaderPlace& r : readers_) {
      if (r.id != id) continue;
      for (size_t i = r.next; i < count_; ++i) out.push_back(entries_[i - base_]);
      r.next = count_;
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
    for (size_t i = index < base_ ? base_ : index; i < count_; ++i) copy.push_back(entries_[i - base_]);
    return copy;
  }

  // How many entries are kept now.
  size_t kept() const {
    std::lock_guard<std::mutex> guard(lock_);
    return entries_.size();
  }

  // Power-on: empty, numbering from 0, no readers.
  void reset() {
    std::lock_guard<std::mutex> guard(lock_);
    entries_.clear();
    readers_.clear();
    base_ = count_ = 0;
  }

 private:
  struct ReaderPlace {
    Reader id;
    size_t next;
  };

  void trim() {
    size_t keep_from = count_;
    for (const ReaderPlace& r : readers_) keep_from = r.next < keep_from ? r.next : keep_from;
    while (base_ < keep_from) {
      entries_.pop_front();
      ++base_;
    }
  }

  mutable std::mutex lock_;
  std::deque<Entry> entries_;
  std::vector<ReaderPlace> readers_;
  size_t base_ = 0;   // the number of entries_.front()
  size_t count_ = 0;  // entries pushed
  Reader next_id_ = 1;
};

}  // namespace machine
