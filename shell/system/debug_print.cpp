/*
 * Formats every diagnostic text in one place and picks where it goes. An installed sink takes
 * everything; without one, faults go to the host's fault report and other texts to its log.
 */
#include "shell/system/debug_print.h"

#include <cstdio>

#include "platform/host_sinks.h"

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

DiagnosticSink g_sink = nullptr;  // null: the host's log and error output

// Texts longer than 511 characters are cut to fit the buffer, which always ends in a NUL.
__attribute__((format(printf, 2, 0))) void Emit(bool fault, const char* format, va_list ap) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, ap);
  if (g_sink != nullptr) {
    g_sink(text);
  } else if (fault) {
    pf::ReportFault(text);
  } else {
    pf::LogDebug(text);
    if (kDebugBuild) std::fputs(text, stderr);
  }
}

void Emit(bool fault, const char* format, ...) __attribute__((format(printf, 2, 3)));
// For callers with plain arguments; a call that passes a va_list picks the overload above, since
// an exact parameter beats an ellipsis.
void Emit(bool fault, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Emit(fault, format, ap);
  va_end(ap);
}

}  // namespace

void SetDiagnosticSink(DiagnosticSink sink) { g_sink = sink; }
DiagnosticSink GetDiagnosticSink() { return g_sink; }

void DebugPrint(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Emit(false, format, ap);
  va_end(ap);
}

void FaultPrint(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Emit(true, format, ap);
  va_end(ap);
}

void ErrorPrint(int ok, const char* text) {
  // Passed through %s so that a percent sign in the text is not read as a format.
  if (!ok) Emit(true, "%s", text);
}

void FileLoaderAssert(int ok, const char* format, ...) {
  if (ok) return;
  va_list ap;
  va_start(ap, format);
  Emit(true, format, ap);
  va_end(ap);
}

void DebugLog(int ok, const char* format, ...) {
  if (ok) return;
  va_list ap;
  va_start(ap, format);
  Emit(true, format, ap);
  va_end(ap);
}
