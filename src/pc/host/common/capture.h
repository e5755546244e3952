// --record-audio: everything the machine played, written as a WAV file at the end.
#pragma once
#include <string>

namespace host {

void capture_audio_to(const std::string& path);
// Renders up to the machine's present time and writes the file (at the end of the run).
bool finish_audio_capture();

}  // namespace host
