#include "tools/match/baseline/search.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "tools/match/baseline/evaluate.h"
#include "engine/laser.h"

namespace baseline {
namespace {

constexpr int MAX_PLY = 96;
constexpr int INF = 1000000;
constexpr int QUIESCENCE_PLIES = 4;

// A turn in 18 bits, for the table: type, from, to, facing, fire.
uint32_t pack(const Turn& t) {
  return uint32_t(t.type) | uint32_t(t.from) << 2 | uint32_t(t.to) << 8 | uint32_t(t.facing & 7) << 14 |
         uint32_t(t.fire) << 17 | 1u << 18;
}
Turn unpack(uint32_t p) {
  Turn t;
  t.type = uint8_t(p & 3);
  t.from = uint8_t(p >> 2 & 63);
  t.to = uint8_t(p >> 8 & 63);
  t.facing = uint8_t(p >> 14 & 7);
  t.fire = (p >> 17 & 1) != 0;
  return t;
}

enum Bound : uint8_t { EXACT, LOWER, UPPER };
struct Entry {
  uint64_t key = 0;
  int32_t score = 0;
  int16_t depth = -1;
  uint8_t bound = EXACT;
  uint32_t turn = 0;
};

// The score of a board whose game is over, for its player to move, `ply` plies from the root.
int final_score(const Board& b, int ply) {
  const bool mine = b.kings[b.side] != 0, theirs = b.kings[opponent(b.side)] != 0;
  if (mine && !theirs) return WIN - ply;
  if (!mine && theirs) return -(WIN - ply);
  return 0;
}

struct Scored {
  Turn turn;
  int score;
};

// Ordering classes, highest first.
constexpr int TABLE_TURN = 1 << 30, KING_SHOT = 1 << 29, GOOD_SHOT = 1 << 28, CAPTURE = 1 << 27,
              KILLER = 1 << 26;

}  // namespace

struct Search::State {
  std::vector<Entry> table;
  uint64_t mask;
  Turn killers[MAX_PLY][2];
  int history[3][64][64];
  Scored moves[MAX_PLY][MAX_TURNS * 2];
  TurnList lists[MAX_PLY];

  uint64_t nodes = 0, node_limit = 0;
  int margin = 0;       // a gentle level's: positions judged up to this much better or worse
  uint64_t seed = 0;

  // The judgement of a position; at a gentle level shifted by a random amount that is the
  // same every time the position comes up, so that turns near the best one tie with it.
  int judge(const Board& b) const {
    const int value = evaluate(b);
    if (margin == 0) return value;
    uint64_t z = (b.hash ^ seed) * 0x9E3779B97F4A7C15ULL;
    z ^= z >> 31;
    return value + int(z % uint64_t(2 * margin + 1)) - margin;
  }
  std::chrono::steady_clock::time_point deadline;
  bool timed = false;
  const std::atomic<bool>* stop = nullptr;
  bool stopped = false;

  explicit State(int bits) : table(size_t(1) << bits), mask((uint64_t(1) << bits) - 1) { clear(); }
  void clear() {
    std::fill(table.begin(), table.end(), Entry{});
    std::memset(killers, 0, sizeof killers);
    std::memset(history, 0, sizeof history);
  }

  bool out_of_time() {
    if (stopped) return true;
    if ((nodes & 1023) == 0) {
      if ((stop && stop->load(std::memory_order_relaxed)) ||
          (timed && std::chrono::steady_clock::now() >= deadline))
        stopped = true;
    }
    if (node_limit && nodes >= node_limit) stopped = true;
    return stopped;
  }

  // The ordering score of a shot by `me` on `after`: taking the other king (and not one's
  // own) first, then by the material it wins; shooting one's own king or losing material
  // last.
  static int shot_score(const Board& after, const Shot& s, uint8_t me) {
    const uint8_t other = opponent(me);
    if (s.destroyed & after.kings[me]) return -KILLER;
    if (s.destroyed & after.kings[other]) return KING_SHOT;
    const int gain = value_of(after, s.destroyed, other) - value_of(after, s.destroyed, me);
    return gain > 0 ? GOOD_SHOT + gain : gain - KILLER;
  }

  // A capture: the most valuable victim by the least valuable piece; the king above all.
  static int capture_score(uint8_t victim, uint8_t attacker) {
    return victim == KING ? KING_SHOT + 1 : CAPTURE + VALUE[victim] * 8 - VALUE[attacker] / 8;
  }

  // The turns of `b`, each with its ordering score: the quiet turns, and those that end
  // with a shot where the shot changes the board. A shot is traced again after a turn only
  // when the turn changes a square its beams cross (or the king's own).
  int order(const Board& b, int ply, const Turn& table_turn) {
    TurnList& quiet = lists[ply];
    generate_quiet(b, quiet);
    const uint8_t me = b.side, other = opponent(me);
    const Shot base = trace_shot(b, me);
    const int king = b.firing_king(me);
    const uint64_t sensitive = base.reached | (king >= 0 ? bit(king) : 0);
    Scored* out = moves[ply];
    int n = 0;
    int last_from = -1, last_to = -1, last_jumped = -1;  // a move's facings follow one another
    auto add = [&](const Turn& t, int score) {
      out[n++] = {t, t == table_turn ? TABLE_TURN : score};
    };
    for (int i = 0; i < quiet.size; ++i) {
      const Turn& t = quiet.turn[i];
      switch (t.type) {
        case Turn::SHOT: add(t, base.destroyed ? shot_score(b, base, me) : -KILLER); break;
        case Turn::PASS: add(t, -KILLER); break;
        case Turn::ROTATE:
        case Turn::MOVE: {
          if (t.type == Turn::MOVE && (t.from != last_from || t.to != last_to)) {
            last_from = t.from;
            last_to = t.to;
            last_jumped = jumped_square(b, t.from, t.to);
          }
          const int jumped = t.type == Turn::MOVE ? last_jumped : -1;
          const bool capture = t.type == Turn::MOVE && (b.owner[t.to] == other || jumped >= 0);
          const uint64_t touched = bit(t.from) | bit(t.to) | (jumped >= 0 ? bit(jumped) : 0);
          if (touched & sensitive) {
            Board after = b;
            make_quiet(after, t);
            const Shot shot = trace_shot(after, me);
            if (shot.destroyed) add(Turn{t.type, t.from, t.to, t.facing, true}, shot_score(after, shot, me));
          } else if (base.destroyed) {
            add(Turn{t.type, t.from, t.to, t.facing, true}, shot_score(b, base, me));
          }
          int score;
          if (capture) {
            score = capture_score(b.kind[b.owner[t.to] == other ? t.to : jumped], b.kind[t.from]);
          } else if (t == killers[ply][0] || t == killers[ply][1]) {
            score = KILLER;
          } else {
            score = history[me][t.from][t.to];
          }
          add(t, score);
          break;
        }
      }
    }
    return n;
  }

  // What the quiescence search looks at: the shot, the king turned to shoot, and captures
  // in the piece's own facing, each also with the shot after it where that destroys.
  int noisy(const Board& b, int ply) {
    const uint8_t me = b.side, other = opponent(me);
    const Shot base = trace_shot(b, me);
    const int king = b.firing_king(me);
    const uint64_t sensitive = base.reached | (king >= 0 ? bit(king) : 0);
    Scored* out = moves[ply];
    int n = 0;
    if (base.destroyed) out[n++] = {Turn{Turn::SHOT, 0, 0, 0, false}, shot_score(b, base, me)};
    if (king >= 0) {
      const uint8_t facings = reachable_facings(KING, b.rotation[king]);
      for (uint8_t f = 1; f <= 4; ++f) {
        if (f == b.rotation[king] || !(facings >> f & 1)) continue;
        Board after = b;
        after.set_rotation(king, f);
        const Shot shot = trace_shot(after, me);
        if (shot.destroyed) out[n++] = {Turn{Turn::ROTATE, uint8_t(king), uint8_t(king), f, true}, shot_score(after, shot, me)};
      }
    }
    for (uint64_t p = b.pieces[me]; p; p &= p - 1) {
      const int from = __builtin_ctzll(p);
      const uint8_t kind = b.kind[from];
      for (uint64_t d = destinations(b, from); d; d &= d - 1) {
        const int to = __builtin_ctzll(d);
        const int jumped = kind == PAWN ? jumped_square(b, from, to) : -1;
        if (b.owner[to] != other && jumped < 0) continue;
        const int victim = jumped >= 0 ? jumped : to;
        const Turn t{Turn::MOVE, uint8_t(from), uint8_t(to), kind == QUEEN ? b.rotation[to] : b.rotation[from], false};
        out[n++] = {t, capture_score(b.kind[victim], kind)};
        if ((bit(from) | bit(to) | (jumped >= 0 ? bit(jumped) : 0)) & sensitive) {
          Board after = b;
          make_quiet(after, t);
          const Shot shot = trace_shot(after, me);
          if (shot.destroyed) out[n++] = {Turn{t.type, t.from, t.to, t.facing, true}, shot_score(after, shot, me)};
        }
      }
    }
    return n;
  }

  // The best of m[i..n) to m[i]: chosen one by one for the first few, which most often
  // end the search of a node; the rest sorted at once when the search gets that far.
  static void pick(Scored* m, int i, int n) {
    constexpr int PICKED = 6;
    if (i == PICKED) {
      std::sort(m + i, m + n, [](const Scored& a, const Scored& b) { return a.score > b.score; });
      return;
    }
    if (i > PICKED) return;
    int best = i;
    for (int j = i + 1; j < n; ++j)
      if (m[j].score > m[best].score) best = j;
    std::swap(m[i], m[best]);
  }

  int quiesce(const Board& b, int alpha, int beta, int ply, int q) {
    ++nodes;
    if (out_of_time()) return 0;
    const int stand = judge(b);
    if (stand >= beta || q >= QUIESCENCE_PLIES || ply >= MAX_PLY - 1) return stand;
    alpha = std::max(alpha, stand);
    const int n = noisy(b, ply);
    Scored* m = moves[ply];
    for (int i = 0; i < n; ++i) {
      pick(m, i, n);
      if (m[i].score < CAPTURE) break;  // only what gains
      Board c = b;
      make(c, m[i].turn);
      const int score = c.over() ? -final_score(c, ply + 1) : -quiesce(c, -beta, -alpha, ply + 1, q + 1);
      if (stopped) return 0;
      if (score >= beta) return score;
      alpha = std::max(alpha, score);
    }
    return alpha;
  }

  int negamax(const Board& b, int depth, int alpha, int beta, int ply, bool pv, bool allow_pass) {
    if (depth <= 0) return quiesce(b, alpha, beta, ply, 0);
    ++nodes;
    if (out_of_time()) return 0;
    if (ply >= MAX_PLY - 1) return judge(b);

    Entry& e = table[b.hash & mask];
    Turn table_turn{Turn::PASS, 63, 63, 7, true};  // none
    if (e.key == b.hash && e.turn) {
      table_turn = unpack(e.turn);
      if (!pv && e.depth >= depth) {
        if (e.bound == EXACT) return e.score;
        if (e.bound == LOWER && e.score >= beta) return e.score;
        if (e.bound == UPPER && e.score <= alpha) return e.score;
      }
    }

    // A pass is a turn of its own in this game: when even passing keeps the score above
    // beta, the position is good enough without searching it fully.
    if (!pv && allow_pass && depth >= 3 && std::abs(beta) < WIN / 2 && judge(b) >= beta) {
      Board c = b;
      c.pass_turn();
      const int score = -negamax(c, depth - 3, -beta, -beta + 1, ply + 1, false, false);
      if (stopped) return 0;
      if (score >= beta) return score;
    }

    const int n = order(b, ply, table_turn);
    Scored* m = moves[ply];
    const int alpha0 = alpha;
    int best = -INF;
    Turn best_turn = m[0].turn;
    for (int i = 0; i < n; ++i) {
      pick(m, i, n);
      const Turn t = m[i].turn;
      Board c = b;
      make(c, t);
      int score;
      if (c.over()) {
        score = -final_score(c, ply + 1);
      } else if (i == 0) {
        score = -negamax(c, depth - 1, -beta, -alpha, ply + 1, pv, true);
      } else {
        const bool quiet = m[i].score < KILLER;
        int reduction = 0;
        if (depth >= 3 && i >= 3 && quiet) reduction = 1 + (i >= 12) + (depth >= 6 && i >= 40);
        score = -negamax(c, depth - 1 - reduction, -alpha - 1, -alpha, ply + 1, false, true);
        if (score > alpha && reduction) score = -negamax(c, depth - 1, -alpha - 1, -alpha, ply + 1, false, true);
        if (score > alpha && score < beta) score = -negamax(c, depth - 1, -beta, -alpha, ply + 1, true, true);
      }
      if (stopped) return 0;
      if (score > best) {
        best = score;
        best_turn = t;
      }
      if (score > alpha) alpha = score;
      if (alpha >= beta) {
        if (m[i].score < KILLER) {
          if (killers[ply][0] != t) {
            killers[ply][1] = killers[ply][0];
            killers[ply][0] = t;
          }
          int& h = history[b.side][t.from][t.to];
          h = std::min(h + depth * depth, KILLER - 1);
        }
        break;
      }
    }
    e.key = b.hash;
    e.score = best;
    e.depth = int16_t(depth);
    e.bound = best >= beta ? LOWER : best > alpha0 ? EXACT : UPPER;
    e.turn = pack(best_turn);
    return best;
  }

  // The root: the turns of `b` searched to `depth`, the best of the last depth first;
  // `scores` gets each turn searched whole with its score (a bound for all but the best).
  int root(const Board& b, int depth, Result& result, std::vector<Scored>& scores) {
    int alpha = -INF, beta = INF;
    const int n = order(b, 0, result.best);
    std::vector<Scored> m(moves[0], moves[0] + n);
    // The best turn of the last depth (the table's turn) first.
    std::stable_sort(m.begin(), m.end(), [](const Scored& a, const Scored& c) { return a.score > c.score; });
    scores.clear();
    int best = -INF;
    Turn best_turn = m.empty() ? Turn{} : m[0].turn;
    for (size_t i = 0; i < m.size(); ++i) {
      const Turn t = m[i].turn;
      Board c = b;
      make(c, t);
      ++nodes;
      int score;
      if (c.over()) {
        score = -final_score(c, 1);
      } else if (i == 0) {
        score = -negamax(c, depth - 1, -beta, -alpha, 1, true, true);
      } else {
        score = -negamax(c, depth - 1, -alpha - 1, -alpha, 1, false, true);
        if (score > alpha && !stopped) score = -negamax(c, depth - 1, -beta, -alpha, 1, true, true);
      }
      if (stopped) break;
      scores.push_back({t, score});
      if (score > best) {
        best = score;
        best_turn = t;
      }
      alpha = std::max(alpha, score);
    }
    if (!scores.empty()) {
      result.best = best_turn;
      result.score = best;
    }
    return best;
  }
};

Search::Search(int table_bits) : state_(std::make_unique<State>(table_bits)) {}
Search::~Search() = default;
void Search::clear() { state_->clear(); }

Result Search::run(const Board& b, const Limits& limits, const std::atomic<bool>* stop) {
  State& s = *state_;
  const auto start = std::chrono::steady_clock::now();
  s.nodes = 0;
  s.node_limit = limits.nodes;
  s.timed = limits.seconds > 0;
  s.deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(limits.seconds));
  s.stop = stop;
  s.stopped = false;
  s.margin = limits.margin;
  s.seed = limits.seed;

  Result result;
  TurnList all;
  generate_quiet(b, all);
  result.best = all.turn[0];
  std::vector<Scored> scores;
  for (int depth = 1; depth <= limits.depth; ++depth) {
    Result trial = result;
    s.root(b, depth, trial, scores);
    if (s.stopped && depth > 1) {
      // A depth cut short counts for the turns it searched whole, the last best first.
      if (!scores.empty()) {
        result.best = trial.best;
        result.score = trial.score;
      }
      break;
    }
    result.best = trial.best;
    result.score = trial.score;
    result.depth = depth;
    if (std::abs(result.score) > WIN / 2) break;  // a won or lost game needs no deeper look
    if (s.stopped) break;
  }
  result.nodes = s.nodes;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace baseline
