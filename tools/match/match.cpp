// lumenjoust-match: the computer's levels against one another or against the baselines.
//
//   lumenjoust-match PLAYER OPPONENT [--games N] [--threads T] [--seed S]
//                    [--search-threads N[,M]] [--seconds S[,T]]
//
// PLAYER and OPPONENT are a level 1..5, "greedy" or "random". Each opening (4 to 8 random
// plies from the initial position that leave no king to be taken at once) is played twice, PLAYER once as player 1 and once as
// player 2; a game still going after 400 plies is a draw. Prints wins, draws and losses of
// PLAYER, its score with the 95 % interval, the Elo difference with its interval, and the
// verdict of an SPRT(0, 10). --threads is the games played at once; --search-threads the
// threads of each engine's search (PLAYER's, OPPONENT's; one number for both), and
// --seconds a time for each turn in place of the level's nodes (a timed match does not
// come out the same twice).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/turns.h"
#include "tools/match/opening.h"
#include "tools/match/players.h"
#include "tools/match/stats.h"

namespace {

constexpr int DRAWN_AT = 400;


// +1 when player 1 won, -1 when player 2 won, 0 for a draw: a game still going at
// DRAWN_AT plies, or one ended by a shot through both kings.
int play(const engine::Board& start, match::Player& first, match::Player& second, bool& unfinished) {
  engine::Board b = start;
  std::vector<uint64_t> history;  // the positions of the game before the current one
  int quiet = 0;                  // plies since a piece was last destroyed or taken
  for (int ply = 0; ply < DRAWN_AT && !b.over(); ++ply) {
    const engine::Turn t = match::choose(b.side == 1 ? first : second, b, history, quiet);
    history.push_back(b.hash);
    const int before = __builtin_popcountll(b.pieces[1] | b.pieces[2]);
    engine::make(b, t);
    quiet = __builtin_popcountll(b.pieces[1] | b.pieces[2]) == before ? quiet + 1 : 0;
  }
  unfinished = !b.over();
  if (b.kings[1] && !b.kings[2]) return 1;
  if (!b.kings[1] && b.kings[2]) return -1;
  return 0;
}

int usage() {
  std::fprintf(stderr, "usage: lumenjoust-match PLAYER OPPONENT [--games N] [--threads T] [--seed S]\n"
                       "                        [--search-threads N[,M]] [--seconds S[,T]]\n"
                       "  PLAYER, OPPONENT: a level 1..5, greedy, random or the old engine old1..old5\n"
                       "  --threads: games at once; --search-threads, --seconds: each engine's (PLAYER's, OPPONENT's)\n");
  return 2;
}

// "A" or "A,B": the value for PLAYER and the one for OPPONENT (the same when one is given).
bool pair_of(const std::string& text, double& first, double& second) {
  char* end = nullptr;
  first = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  second = first;
  if (*end == ',') {
    const char* rest = end + 1;
    second = std::strtod(rest, &end);
    if (end == rest) return false;
  }
  return *end == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string a = argv[1], b = argv[2];
  int games = 200, threads = int(std::thread::hardware_concurrency());
  uint64_t seed = 1;
  double search_threads[2] = {1, 1}, seconds[2] = {0, 0};
  for (int i = 3; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return usage();
    if (option == "--games") games = std::atoi(argv[i + 1]);
    else if (option == "--threads") threads = std::atoi(argv[i + 1]);
    else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (option == "--search-threads") {
      if (!pair_of(argv[i + 1], search_threads[0], search_threads[1])) return usage();
    } else if (option == "--seconds") {
      if (!pair_of(argv[i + 1], seconds[0], seconds[1])) return usage();
    } else {
      return usage();
    }
  }
  for (int side = 0; side < 2; ++side)
    if (search_threads[side] < 1 || search_threads[side] > 64 || search_threads[side] != int(search_threads[side]) ||
        seconds[side] < 0)
      return usage();
  if (!match::make_player(a, 0) || !match::make_player(b, 0) || games < 2 || threads < 1) return usage();
  auto set_up = [&](match::Player& p, int side) {
    p.search_threads = int(search_threads[side]);
    p.seconds = seconds[side];
  };
  const int openings = games / 2;

  std::mutex lock;
  match::Tally tally;
  uint64_t nodes = 0, engine_turns = 0;
  int unfinished_games = 0;  // draws with both kings standing at DRAWN_AT plies
  std::atomic<int> next{0};
  auto worker = [&] {
    auto me = match::make_player(a, 0);
    auto them = match::make_player(b, 0);
    set_up(*me, 0);
    set_up(*them, 1);
    for (int o; (o = next++) < openings;) {
      const engine::Board start = match::opening(seed * 7919 + uint64_t(o));
      for (int colour = 0; colour < 2; ++colour) {
        // Each game from its opening and colour alone, whichever thread plays it: a match
        // comes out the same with any number of threads.
        if (me->search) me->search->clear();
        if (them->search) them->search->clear();
        if (me->old_search) me->old_search->clear();
        if (them->old_search) them->old_search->clear();
        me->random.seed(seed * 1000003 + uint64_t(o) * 2 + uint64_t(colour));
        them->random.seed(seed * 2000003 + uint64_t(o) * 2 + uint64_t(colour));
        bool unfinished = false;
        const int result = colour == 0 ? play(start, *me, *them, unfinished) : -play(start, *them, *me, unfinished);
        std::lock_guard<std::mutex> guard(lock);
        (result > 0 ? tally.wins : result < 0 ? tally.losses : tally.draws)++;
        unfinished_games += unfinished;
      }
    }
    std::lock_guard<std::mutex> guard(lock);
    nodes += me->nodes + them->nodes;
    engine_turns += (me->kind == "level" || me->kind == "old" ? me->turns : 0) +
                    (them->kind == "level" || them->kind == "old" ? them->turns : 0);
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();

  const match::Figures f = match::figures(tally);
  std::printf("%s against %s, %d games (%d openings, both colours):\n", match::player_name(*match::make_player(a, 0)).c_str(),
              match::player_name(*match::make_player(b, 0)).c_str(), tally.games(), openings);
  std::printf("  wins %d, draws %d, losses %d\n", tally.wins, tally.draws, tally.losses);
  std::printf("  draws: %d at %d plies with both kings standing, %d by a shot through both kings\n",
              unfinished_games, DRAWN_AT, tally.draws - unfinished_games);
  std::printf("  score %.1f %% (95 %%: %.1f .. %.1f %%)\n", 100 * f.score, 100 * f.score_low, 100 * f.score_high);
  std::printf("  Elo difference %+.0f (95 %%: %+.0f .. %+.0f)\n", f.elo, f.elo_low, f.elo_high);
  std::printf("  SPRT(0, 10): LLR %.2f (bounds %.2f, %.2f): %s\n", f.llr, f.llr_low, f.llr_high, f.verdict.c_str());
  if (engine_turns) std::printf("  %.0f nodes a turn of the engine\n", double(nodes) / double(engine_turns));
  for (int side = 0; side < 2; ++side)
    if (seconds[side] > 0 || search_threads[side] > 1)
      std::printf("  %s: %g s a turn%s, %d search threads\n", side == 0 ? "player" : "opponent", seconds[side],
                  seconds[side] > 0 ? "" : " (the level's nodes)", int(search_threads[side]));
  return 0;
}
