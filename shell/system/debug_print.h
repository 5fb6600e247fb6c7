// The shell's diagnostic prints. Debug prints (DebugPrint) go to the
// runner's log (--log FILE), and in debug builds to standard error too.
// Reports of faults (ErrorPrint, FileLoaderAssert and DebugLog when their
// test fails, FaultPrint) go to the log and, in every build, to standard
// error: a newcomer sees a damaged disc file named with its reason.
#pragma once

#include <cstdarg>

// Prints unconditionally.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Print only when `ok` is false.
void ErrorPrint(int ok, const char* text);
void FileLoaderAssert(int ok, const char* format, ...) __attribute__((format(printf, 2, 3)));
void DebugLog(int ok, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A fault the player would notice: data missing or damaged, a call that
// failed. Name the file and the reason.
void FaultPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the formatted texts go instead (tests): every text, debug prints and
// faults alike. Null puts back the default, the host's log and error output.
using DiagnosticSink = void (*)(const char* text);
void SetDiagnosticSink(DiagnosticSink sink);
DiagnosticSink GetDiagnosticSink();
