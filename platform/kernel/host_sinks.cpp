#include "platform/host_sinks.h"

namespace pf {
namespace {
AudioSink* g_audio_sink = nullptr;
}
void SetAudioSink(AudioSink* sink) { g_audio_sink = sink; }
AudioSink* GetAudioSink() { return g_audio_sink; }
}  // namespace pf
