// The harness as the hosts see it: it stands in for the player with a script, records the
// live player's input for a replay, writes the audio as the run goes and the files of the
// run's end, through the hooks the hosts offer (pc/host/host.h).
#pragma once

namespace harness {

void install_outside();

}  // namespace harness
