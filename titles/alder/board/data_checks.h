// Checks of the program's data. The program image comes from the disc, so
// it is checked whole at start-up in every build: its pattern table, every
// record a pattern can reach, the palette blocks and sets and the stage-map
// pages the page tables name lie inside the image.
// The native tables (scripts, palette animations) and the numbers and
// addresses the routines follow are checked as they are used in debug
// builds only; the release build takes the fast path. A script's walk along
// its links is bounded in every build (kMaxScriptLinks). The walks here are
// bounded and report rather than stop, so tests run them in any build.
#pragma once

#include <cstdint>

#ifdef NDEBUG
inline constexpr bool kAlderDataChecks = false;
#else
inline constexpr bool kAlderDataChecks = true;
#endif

// Links a script may follow before it reaches a frame entry.
inline constexpr uint32_t kMaxScriptLinks = 64;

// Prints the fault and ends the run.
[[noreturn]] void alder_data_fault(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Each returns the first fault found as a text, or null. The texts live
// until the next call.
// A program image of alder::kImageBytes (big-endian).
const char* alder_program_image_fault(const uint8_t* image);
// The records a pattern can draw from, starting at 68000 address `record`.
const char* alder_pattern_record_fault(const uint8_t* image, uint32_t record);
// The walk from a script entry to the frame it shows.
const char* alder_script_fault(uint32_t entry);
// A whole script table: links stay inside it, frames name patterns of the
// table and are followed by another entry, every entry reaches a frame.
const char* alder_script_table_fault(const uint32_t* entries, uint32_t count);
// A script that its object waits in for `pattern` to show: the frames it
// runs through (for good) show it.
const char* alder_awaited_frame_fault(uint32_t script, uint32_t pattern);
// A small enemy (list C) of `kind` and `sub_kind` as a spawn list or wave
// record sends it: a kind that walks direction paths must have one for the
// sub-kind (the release build would fly it on the kind's last path).
const char* alder_small_enemy_path_fault(uint32_t kind, uint32_t sub_kind);
// The program's native tables, and every frame a routine waits for in them.
const char* alder_native_data_fault();
