// The figures of a match: the score with its 95 % interval, the Elo difference that it
// stands for with its interval, and a sequential probability ratio test of "no stronger"
// (0 Elo) against "10 Elo stronger" at 5 % error each way.
#pragma once
#include <string>

namespace match {

struct Tally {
  int wins = 0, draws = 0, losses = 0;
  int games() const { return wins + draws + losses; }
};

struct Figures {
  double score, score_low, score_high;  // 0..1
  double elo, elo_low, elo_high;
  double llr, llr_low, llr_high;        // the SPRT's log-likelihood ratio and its bounds
  std::string verdict;                  // "H1 (stronger)", "H0 (not stronger)", "continue"
};

Figures figures(const Tally& t, double elo0 = 0, double elo1 = 10, double alpha = 0.05, double beta = 0.05);
double elo_of(double score);

}  // namespace match
