#include "shell/system/debug_print.h"

#include <cstdio>

namespace {

[[maybe_unused]] void StderrSink(const char* text) { std::fputs(text, stderr); }

#ifdef NDEBUG
DiagnosticSink g_sink = nullptr;
#else
DiagnosticSink g_sink = StderrSink;
#endif

void Emit(const char* format, va_list ap) {
  if (g_sink == nullptr) return;
  char text[512];
  std::vsnprintf(text, sizeof text, format, ap);
  g_sink(text);
}

}  // namespace

void SetDiagnosticSink(DiagnosticSink sink) { g_sink = sink; }
DiagnosticSink GetDiagnosticSink() { return g_sink; }

void DebugPrint(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Emit(format, ap);
  va_end(ap);
}

void ErrorPrint(int ok, const char* text) {
  if (!ok && g_sink != nullptr) g_sink(text);
}

void FileLoaderAssert(int ok, const char* format, ...) {
  if (ok) return;
  va_list ap;
  va_start(ap, format);
  Emit(format, ap);
  va_end(ap);
}

void DebugLog(int ok, const char* format, ...) {
  if (ok) return;
  va_list ap;
  va_start(ap, format);
  Emit(format, ap);
  va_end(ap);
}
