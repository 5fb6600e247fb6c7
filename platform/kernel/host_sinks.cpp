/*
 * Keeps one process-wide audio sink and log file, both null until set, and writes newline-ended
 * messages.
 */
#include "platform/host_sinks.h"

#include <cstring>

namespace pf {
namespace {

AudioSink* g_audio_sink = nullptr;
std::FILE* g_log = nullptr;

void Put(std::FILE* f, const char* prefix, const char* text) {
  std::fputs(prefix, f);
  std::fputs(text, f);
  const size_t n = std::strlen(text);
  // Testing n first keeps empty text from reading text[-1]; it still ends the line.
  if (n == 0 || text[n - 1] != '\n') std::fputc('\n', f);
}

}  // namespace

void SetAudioSink(AudioSink* sink) { g_audio_sink = sink; }
AudioSink* GetAudioSink() { return g_audio_sink; }

void SetLogFile(std::FILE* file) { g_log = file; }

void LogDebug(const char* text) {
  if (g_log != nullptr) Put(g_log, "", text);
}

// Reaches stderr even with no log file set, where LogDebug drops its text.
void ReportFault(const char* text) {
  if (g_log != nullptr) Put(g_log, "error: ", text);
  Put(stderr, "error: ", text);
}

}  // namespace pf
