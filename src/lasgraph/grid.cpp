// The board grid. Placeholder: draws nothing yet.
#include "lasgraph/graphics.h"

void BUILDGRID() {}
