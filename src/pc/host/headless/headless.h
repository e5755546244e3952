// The headless host: no window, no audio device, a virtual clock.
#pragma once

namespace host::headless {

void install();

}  // namespace host::headless
