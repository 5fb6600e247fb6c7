// Sound for the encoders: a 16-bit PCM WAV file, or sound made on the spot:
// a tone ("tone:FREQUENCY:SECONDS[:RATE[:CHANNELS]]", a sine at half of
// full scale), a tune ("tune:SEED:SECONDS[:RATE[:CHANNELS[:END]]]", END 0
// fades out, 1 ends where it begins, 2 leads on to another) or an effect
// ("sfx:KIND:VARIANT:SECONDS[:RATE[:LOOP]]", kinds in tools/synth/synth.h);
// rate 44100 and one channel unless given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wav_file.h"

namespace tools {

using pf::Pcm;

// Reads `source` (a WAV path or a tone). On failure returns false with a
// message in `error`.
bool LoadPcm(const std::string& source, Pcm& out, std::string& error);

Pcm Tone(double frequency, double seconds, uint32_t rate, uint32_t channels);

// LoadPcm for a command-line tool: reports a failure as "TOOL: message".
bool LoadInput(const char* tool, const std::string& source, Pcm& out);

// What a tool's INPUT may be, for its --help.
inline const std::string kInputHelp =
    "a 16-bit PCM WAV file, tone:FREQUENCY:SECONDS[:RATE[:CHANNELS]], tune:SEED:SECONDS[:RATE[:CHANNELS[:END]]] "
    "(END 0 fades out, 1 ends where it begins, 2 leads on to another) or sfx:KIND:VARIANT:SECONDS[:RATE[:LOOP]] "
    "(kinds in tools/synth/synth.h)";

// One channel: the mean of the channels.
std::vector<int16_t> Mono(const Pcm& pcm);

}  // namespace tools
