#include "tools/tune/fit.h"

#include <cmath>
#include <cstdio>

#include "engine/evaluate.h"

namespace tune {
namespace {

struct Sample {
  float terms[engine::TERMS];
  float result;
};

// sigmoid(K * eval) with K in the units of a pawn's hundredths over 400, as Elo's scale.
double chance(double eval, double k) { return 1 / (1 + std::pow(10.0, -k * eval / 400)); }

double eval_of(const Sample& s, const double* w) {
  double e = 0;
  for (int i = 0; i < engine::TERMS; ++i) e += w[i] * s.terms[i];
  return e;
}

double mean_error(const std::vector<Sample>& samples, const double* w, double k) {
  double total = 0;
  for (const Sample& s : samples) {
    const double d = chance(eval_of(s, w), k) - s.result;
    total += d * d;
  }
  return samples.empty() ? 0 : total / double(samples.size());
}

void to_doubles(const engine::Weights& w, double* out) {
  for (int i = 0; i < engine::TERMS; ++i) out[i] = w.w[i];
}

}  // namespace

Fit fit_weights(const std::vector<Position>& positions, const engine::Weights& start, int rounds) {
  std::vector<Sample> fitted, held;
  for (size_t i = 0; i < positions.size(); ++i) {
    int terms[engine::TERMS];
    engine::evaluation_terms(positions[i].board, terms);
    Sample s;
    for (int t = 0; t < engine::TERMS; ++t) s.terms[t] = float(terms[t]);
    s.result = float(positions[i].result);
    (i % 10 == 0 ? held : fitted).push_back(s);
  }
  Fit fit;
  fit.positions = int(fitted.size());
  fit.held_out = int(held.size());
  fit.before = start;
  double w[engine::TERMS];
  to_doubles(start, w);

  // K: a golden-section search on the error of the weights as they are.
  double lo = 0.01, hi = 5;
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 60; ++i) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (mean_error(fitted, w, a) < mean_error(fitted, w, b))
      hi = b;
    else
      lo = a;
  }
  const double k = fit.k = (lo + hi) / 2;
  fit.error_before = mean_error(fitted, w, k);
  fit.held_error_before = mean_error(held, w, k);

  // Adam on the full set. A king shot of the mover never comes up in a quiet position
  // (it would be a win at once): its weight stays as it was.
  const double c = k * std::log(10.0) / 400;
  double m[engine::TERMS] = {}, v[engine::TERMS] = {};
  const double rate = 1.0, beta1 = 0.9, beta2 = 0.999;
  for (int round = 1; round <= rounds; ++round) {
    double gradient[engine::TERMS] = {};
    for (const Sample& s : fitted) {
      const double p = chance(eval_of(s, w), k);
      const double slope = 2 * (p - s.result) * p * (1 - p) * c;
      for (int i = 0; i < engine::TERMS; ++i) gradient[i] += slope * s.terms[i];
    }
    for (int i = 0; i < engine::TERMS; ++i) {
      if (i == engine::KING_SHOT_MOVER) continue;
      const double gi = gradient[i] / double(fitted.size());
      m[i] = beta1 * m[i] + (1 - beta1) * gi;
      v[i] = beta2 * v[i] + (1 - beta2) * gi * gi;
      const double mh = m[i] / (1 - std::pow(beta1, round)), vh = v[i] / (1 - std::pow(beta2, round));
      w[i] -= rate * mh / (std::sqrt(vh) + 1e-12);
    }
    if (round % 500 == 0) std::fprintf(stderr, "round %d: error %.6f\n", round, mean_error(fitted, w, k));
  }
  for (int i = 0; i < engine::TERMS; ++i) fit.after.w[i] = int(std::lround(w[i]));
  to_doubles(fit.after, w);
  fit.error_after = mean_error(fitted, w, k);
  fit.held_error_after = mean_error(held, w, k);
  return fit;
}

}  // namespace tune
