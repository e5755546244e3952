#include "tools/match/stats.h"

#include <algorithm>
#include <cmath>

namespace match {

double elo_of(double score) {
  score = std::clamp(score, 1e-6, 1 - 1e-6);
  return -400 * std::log10(1 / score - 1);
}

namespace {
double score_of(double elo) { return 1 / (1 + std::pow(10, -elo / 400)); }
}  // namespace

Figures figures(const Tally& t, double elo0, double elo1, double alpha, double beta) {
  Figures f{};
  const double n = t.games();
  if (n == 0) return f;
  const double w = t.wins / n, d = t.draws / n, l = t.losses / n;
  const double s = w + d / 2;
  // Every game alike (all won, say) would give no spread at all: a floor keeps the test defined.
  const double variance = std::max(w * (1 - s) * (1 - s) + d * (0.5 - s) * (0.5 - s) + l * s * s, 1e-3);
  f.score = s;
  // Wilson's interval on s (1 - s) bounds the spread from above and stays honest at the
  // ends, where a normal interval on a match won every time would shrink to nothing.
  const double z = 1.96, z2n = z * z / n;
  const double centre = (s + z2n / 2) / (1 + z2n);
  const double half = z / (1 + z2n) * std::sqrt(s * (1 - s) / n + z2n / (4 * n));
  f.score_low = std::max(0.0, centre - half);
  f.score_high = std::min(1.0, centre + half);
  f.elo = elo_of(s);
  f.elo_low = elo_of(f.score_low);
  f.elo_high = elo_of(f.score_high);
  // The normal approximation of the trinomial SPRT.
  const double s0 = score_of(elo0), s1 = score_of(elo1);
  f.llr = (s1 - s0) * (2 * s - s0 - s1) * n / (2 * variance);
  f.llr_low = std::log(beta / (1 - alpha));
  f.llr_high = std::log((1 - beta) / alpha);
  f.verdict = f.llr >= f.llr_high ? "H1 (stronger)" : f.llr <= f.llr_low ? "H0 (not stronger)" : "continue";
  return f;
}

}  // namespace match
