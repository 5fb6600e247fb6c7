// The host's side of the audio output.
#pragma once

namespace pf::audio {

// Writes the output mixed up to the current virtual time to the audio sink.
// The host calls it once per vertical blank so that silence reaches the sink
// as time passes; queued blocks are mixed whenever it runs, so calling it
// more or less often never changes what the sink receives.
void PumpOutput();

}  // namespace pf::audio
