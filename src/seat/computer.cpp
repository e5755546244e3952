#include "seat/computer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/levels.h"
#include "engine/search.h"

namespace seat {
namespace {

// One computer player. The worker thread owns the search while it runs; everything it
// shares with the program's thread is behind `lock`.
struct Computer {
  int level = engine::DEFAULT_LEVEL;
  bool timed = false;
  uint64_t seed = 0;
  engine::Search search;
  std::thread worker;
  std::atomic<bool> stopping{false};

  std::mutex lock;
  bool thinking = false;     // the worker has a position
  bool answered = false;     // `answer` is the turn for the position of `asked`
  uint64_t asked = 0;        // the hash of the position thought about
  engine::Turn answer;

  // The seed of one position: the same position gets the same choice in one run.
  engine::Limits limits_for(const engine::Board& b) const {
    return engine::level_limits(level, timed, seed ^ b.hash);
  }

  bool is_asked(const engine::Board& b) const { return asked == b.hash; }

  void stop_worker() {
    stopping = true;
    if (worker.joinable()) worker.join();
    stopping = false;
    thinking = false;
  }

  bool ready(const engine::Board& b, engine::Turn& turn) {
    if (!timed) {
      if (!answered || !is_asked(b)) {
        answer = search.run(b, limits_for(b)).best;
        asked = b.hash;
        answered = true;
      }
      turn = answer;
      return true;
    }
    {
      std::lock_guard<std::mutex> guard(lock);
      if (is_asked(b)) {
        if (answered) {
          turn = answer;
          return true;
        }
        if (thinking) return false;
      }
    }
    // A position not thought about yet (or another one: a game was loaded meanwhile).
    stop_worker();
    {
      std::lock_guard<std::mutex> guard(lock);
      asked = b.hash;
      answered = false;
      thinking = true;
    }
    worker = std::thread([this, b] {
      const engine::Result result = search.run(b, limits_for(b), &stopping);
      std::lock_guard<std::mutex> guard(lock);
      if (!stopping) {
        answer = result.best;
        answered = true;
      }
    });
    return false;
  }

  ~Computer() { stop_worker(); }
};

}  // namespace

TurnSource computer(int level, bool timed, uint64_t seed) {
  auto c = std::make_shared<Computer>();
  c->level = level;
  c->timed = timed;
  c->seed = seed;
  TurnSource source;
  source.ready = [c](const engine::Board& b, engine::Turn& turn) { return c->ready(b, turn); };
  source.stop = [c] { c->stop_worker(); };
  return source;
}

}  // namespace seat
