// Texel's way of tuning: the game's result of each quiet position taken as the chance of
// winning that the evaluation stands for, sigmoid(K * eval); K fitted first to the weights
// as they are, then the weights to the least mean squared error by gradient descent.
#pragma once
#include <vector>

#include "engine/weights.h"
#include "tools/tune/positions.h"

namespace tune {

struct Fit {
  int positions = 0, held_out = 0;  // every tenth position is kept out of the fit, to check it
  double k = 0;
  double error_before = 0, error_after = 0;        // on the positions fitted
  double held_error_before = 0, held_error_after = 0;  // on those kept out
  engine::Weights before{}, after{};
};

Fit fit_weights(const std::vector<Position>& positions, const engine::Weights& start, int rounds);

}  // namespace tune
