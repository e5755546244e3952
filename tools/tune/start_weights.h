// The weights the tuning started from, set by hand: kept to play the tuned weights
// against (lumenjoust-tune match tuned start).
#pragma once
#include "engine/weights.h"

namespace tune {

constexpr engine::Weights START_WEIGHTS = {{
    100, 320, 300, 360, 450,  // material
    5, -5,                    // shot gains
    450, -450, -450,          // king shots
    3, 6, 12, -2, 15,         // reach, closeness, cover, exposure, aimed
    10, -10, 60, -60,         // crossings, turns
    3, 2, 0,                  // advance, tempo
}};

}  // namespace tune
