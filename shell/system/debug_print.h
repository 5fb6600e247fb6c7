// The shell's diagnostic prints. The release build shows nothing; the texts
// go to a sink that a debug build (or a test) sets.
#pragma once

#include <cstdarg>

// Prints unconditionally.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Print only when `ok` is false.
void ErrorPrint(int ok, const char* text);
void FileLoaderAssert(int ok, const char* format, ...) __attribute__((format(printf, 2, 3)));
void DebugLog(int ok, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Where the formatted texts go: null drops them. A debug build starts with a
// sink that writes to standard error; the release build with none.
using DiagnosticSink = void (*)(const char* text);
void SetDiagnosticSink(DiagnosticSink sink);
DiagnosticSink GetDiagnosticSink();
