#include "seat/computer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/levels.h"
#include "engine/search.h"
#include "seat/history.h"
#include "seat/thinking.h"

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

  // The positions of the game so far, on the program's thread: those it was asked about
  // and those after its own turns. `asked_history` is what went with the last question,
  // kept for the same question asked again (a turn typed again after the play menu).
  GameHistory history;
  std::vector<uint64_t> asked_history;
  int asked_quiet = 0;
  uint64_t history_asked = 0;
  bool history_valid = false;

  std::mutex lock;
  bool thinking = false;     // the worker has a position
  bool answered = false;     // `answer` is the turn for the position of `asked`
  bool taken = false;        // and has been handed over
  uint64_t asked = 0;        // the hash of the position thought about
  engine::Turn answer;

  // The seed of one position: the same position gets the same choice in one run.
  engine::Limits limits_for(const engine::Board& b) {
    engine::Limits limits = engine::level_limits(level, timed, seed ^ b.hash);
    if (!history_valid || history_asked != b.hash) {
      history.see(b);
      asked_history = history.before;
      asked_quiet = history.quiet;
      history_asked = b.hash;
      history_valid = true;
    }
    limits.history = asked_history;
    limits.quiet_plies = asked_quiet;
    return limits;
  }

  // The position its turn leaves, which the other player's turn must follow.
  void answered_with(const engine::Board& b, const engine::Turn& t) {
    engine::Board after = b;
    engine::make(after, t);
    history.see(after);
  }

  bool is_asked(const engine::Board& b) const { return asked == b.hash; }

  void stop_worker() {
    stopping = true;
    if (worker.joinable()) worker.join();
    stopping = false;
    thinking = false;
    thinking_ended(this);
  }

  bool ready(const engine::Board& b, engine::Turn& turn) {
    if (!timed) {
      if (!answered || !is_asked(b)) {
        answer = search.run(b, limits_for(b)).best;
        asked = b.hash;
        answered = true;
        answered_with(b, answer);
      }
      turn = answer;
      return true;
    }
    bool have = false, first = false;
    {
      std::lock_guard<std::mutex> guard(lock);
      if (is_asked(b) && answered) {
        turn = answer;
        first = !taken;
        taken = have = true;
      } else if (is_asked(b) && thinking) {
        return false;
      }
    }
    if (have) {
      if (first) {
        thinking_ended(this);
        answered_with(b, turn);
      }
      return true;
    }
    // A position not thought about yet (or another one: a game was loaded meanwhile).
    stop_worker();
    const engine::Limits limits = limits_for(b);
    {
      std::lock_guard<std::mutex> guard(lock);
      asked = b.hash;
      answered = taken = false;
      thinking = true;
    }
    thinking_began(this);
    worker = std::thread([this, b, limits] {
      const engine::Result result = search.run(b, limits, &stopping);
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
