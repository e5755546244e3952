// --record-audio: everything the machine plays from power-on, as a WAV file. The file is
// written as the run goes (so the change logs need not keep the whole run) and finished
// at the end.
#pragma once
#include <string>

namespace harness {

// Starts the recording at the machine's present moment.
void capture_audio_to(const std::string& path);
// Writes what has been played so far (the hosts call it whenever the program waits).
void capture_pump();
// Renders up to the machine's present time and finishes the file (at the end of the run).
bool finish_audio_capture();

}  // namespace harness
