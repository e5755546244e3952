// lumenjoust-tune: the weights of the computer's evaluation fitted to the results of its
// own games.
//
//   lumenjoust-tune play FILE [--games N] [--level L] [--threads T] [--seed S]
//       self-play at level L from random openings (each played with both colours); the
//       quiet positions of the games, with each game's result, to FILE
//   lumenjoust-tune fit FILE [--rounds R]
//       K and then the weights fitted to FILE's positions; prints both tables and the
//       errors, and the new table to put in src/engine/weights.h
//   lumenjoust-tune match A B [--games N] [--level L] [--threads T] [--seed S]
//       level L with the weights A against level L with the weights B: "tuned" (the
//       table the engine plays with), "start" (the hand-set one the tuning began with)
//       or a file of weights (the table as `fit` prints it)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/evaluate.h"
#include "tools/match/stats.h"
#include "tools/tune/fit.h"
#include "tools/tune/games.h"
#include "tools/tune/positions.h"
#include "tools/tune/start_weights.h"

namespace {

constexpr int FIRST_PLY_KEPT = 4;  // the opening's own plies are random: no evidence

struct Options {
  int games = 200, level = 2, threads = 1, rounds = 3000;
  uint64_t seed = 1;
};

int usage() {
  std::fprintf(stderr,
               "usage: lumenjoust-tune play FILE [--games N] [--level L] [--threads T] [--seed S]\n"
               "       lumenjoust-tune fit FILE [--rounds R]\n"
               "       lumenjoust-tune match tuned|start|FILE tuned|start|FILE [--games N] [--level L] [--threads T] [--seed S]\n");
  return 2;
}

bool parse(int argc, char** argv, int first, Options& o) {
  for (int i = first; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const std::string option = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (option == "--games") o.games = value;
    else if (option == "--level") o.level = value;
    else if (option == "--threads") o.threads = value;
    else if (option == "--rounds") o.rounds = value;
    else if (option == "--seed") o.seed = std::strtoull(argv[i + 1], nullptr, 10);
    else return false;
  }
  return o.games >= 2 && o.threads >= 1 && o.level >= 1 && o.level <= 5 && o.rounds >= 0;
}

void print_table(const char* title, const engine::Weights& w) {
  std::printf("%s:\n", title);
  for (int i = 0; i < engine::TERMS; ++i) std::printf("  %-17s %6d\n", engine::TERM_NAMES[i], w.w[i]);
}

int play(const std::string& path, const Options& o) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) {
    std::perror(path.c_str());
    return 1;
  }
  const tune::Side side{o.level, nullptr};
  int games = 0, kept = 0, decided = 0;
  tune::play_games(side, side, o.games / 2, o.seed, o.threads, true, [&](int, bool, const tune::Game& g) {
    ++games;
    decided += g.result != 0;
    for (size_t ply = FIRST_PLY_KEPT; ply < g.positions.size(); ++ply) {
      const engine::Board& b = g.positions[ply];
      if (!tune::quiet(b)) continue;
      const double for_player_1 = g.result > 0 ? 1 : g.result < 0 ? 0 : 0.5;
      tune::write_position(out, {b, b.side == 1 ? for_player_1 : 1 - for_player_1});
      ++kept;
    }
  });
  std::fclose(out);
  std::printf("%d games at level %d (%d decided), %d quiet positions to %s\n", games, o.level, decided, kept,
              path.c_str());
  return 0;
}

int fit(const std::string& path, const Options& o) {
  std::vector<tune::Position> positions;
  if (!tune::read_positions(path, positions)) {
    std::fprintf(stderr, "%s: not a file of positions\n", path.c_str());
    return 1;
  }
  if (positions.size() < 10) {
    std::fprintf(stderr, "%s: %zu positions, too few to fit\n", path.c_str(), positions.size());
    return 1;
  }
  const tune::Fit f = tune::fit_weights(positions, engine::WEIGHTS, o.rounds);
  std::printf("%d positions fitted, %d kept out; K %.4f\n", f.positions, f.held_out, f.k);
  std::printf("mean squared error: fitted %.6f -> %.6f, kept out %.6f -> %.6f\n", f.error_before, f.error_after,
              f.held_error_before, f.held_error_after);
  print_table("before", f.before);
  print_table("after", f.after);
  std::printf("the table:\n   ");
  for (int i = 0; i < engine::TERMS; ++i) std::printf(" %d,", f.after.w[i]);
  std::printf("\n");
  return 0;
}

// "tuned", "start", or a file of the weights in the order of engine::Term (the last line
// of `fit`'s output will do).
const engine::Weights* weights_named(const std::string& name) {
  if (name == "tuned") return &engine::WEIGHTS;
  if (name == "start") return &tune::START_WEIGHTS;
  static engine::Weights from_file[2];
  static int files = 0;
  std::FILE* in = files < 2 ? std::fopen(name.c_str(), "r") : nullptr;
  if (!in) return nullptr;
  engine::Weights& w = from_file[files];
  int read = 0;
  while (read < engine::TERMS && std::fscanf(in, " %d ,", &w.w[read]) == 1) ++read;
  std::fclose(in);
  if (read != engine::TERMS) return nullptr;
  return &from_file[files++];
}

int play_match(const std::string& a, const std::string& b, const Options& o) {
  const engine::Weights* wa = weights_named(a);
  const engine::Weights* wb = weights_named(b);
  if (!wa || !wb) return usage();
  const tune::Side first{o.level, wa}, second{o.level, wb};
  match::Tally tally;
  tune::play_games(first, second, o.games / 2, o.seed, o.threads, false, [&](int, bool a_first, const tune::Game& g) {
    const int result = a_first ? g.result : -g.result;
    (result > 0 ? tally.wins : result < 0 ? tally.losses : tally.draws)++;
  });
  const match::Figures f = match::figures(tally);
  std::printf("level %d, weights %s against %s, %d games:\n", o.level, a.c_str(), b.c_str(), tally.games());
  std::printf("  wins %d, draws %d, losses %d\n", tally.wins, tally.draws, tally.losses);
  std::printf("  score %.1f %% (95 %%: %.1f .. %.1f %%)\n", 100 * f.score, 100 * f.score_low, 100 * f.score_high);
  std::printf("  Elo difference %+.0f (95 %%: %+.0f .. %+.0f)\n", f.elo, f.elo_low, f.elo_high);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string mode = argv[1];
  Options o;
  if (mode == "play" && parse(argc, argv, 3, o)) return play(argv[2], o);
  if (mode == "fit" && parse(argc, argv, 3, o)) return fit(argv[2], o);
  if (mode == "match" && argc >= 4 && parse(argc, argv, 4, o)) return play_match(argv[2], argv[3], o);
  return usage();
}
