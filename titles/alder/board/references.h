// References that ALDER's program keeps in work RAM (timed continuations,
// positions in the program's lists): 32-bit tokens into fixed registries
// rather than native addresses. Work RAM travels (checkpoints, the hand-over)
// and is written by every object routine, so a token read back from it is
// checked before it is followed: one that names nothing is refused with a
// diagnostic and the caller carries on without it.
//
// Routines: a routine's token is a hash of its file's and its own name, so it
// does not move from one build to the next. Each file registers the routines
// that may be stored (ALDER_ROUTINE) before the program starts.
//
// Data: a token is {table tag, list number, byte offset into the list}; the
// tables register how to find their lists and how long each is.
#pragma once

#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

// ---- Routines ------------------------------------------------------------------------

struct AlderRoutineEntry {
  uint32_t token;
  Routine routine;
  const char* name;
};

// Registers a routine under a name; called by ALDER_ROUTINE before main.
bool alder_register_routine(const char* name, Routine routine);
#define ALDER_ROUTINE_JOIN2(a, b) a##b
#define ALDER_ROUTINE_JOIN(a, b) ALDER_ROUTINE_JOIN2(a, b)
#define ALDER_ROUTINE(name)                                                  \
  [[maybe_unused]] static const bool ALDER_ROUTINE_JOIN(alder_registered_, __LINE__) = \
      alder_register_routine(__FILE_NAME__ ":" #name, name)

// The token of a registered routine; 0 for null. A routine that was never
// registered gives 0 with a diagnostic (so what is armed with it disarms).
uint32_t alder_routine_token(Routine routine);
// The routine of a token; null for 0, and null with a diagnostic for a token
// that names no registered routine.
Routine alder_routine_of(uint32_t token);
// Whether a token is 0 or names a registered routine (no diagnostic).
bool alder_routine_token_valid(uint32_t token);
// The registered name of a routine, or null.
const char* alder_routine_name(Routine routine);

// ---- Data lists ----------------------------------------------------------------------

// A table of lists a token can point into. `span` gives list n's first byte
// (a native address) and its length in bytes, false when the list is absent;
// offsets are multiples of `record_bytes`.
struct AlderDataTable {
  uint8_t tag;
  const char* what;
  uint32_t lists;
  uint32_t record_bytes;
  bool (*span)(uint32_t list, uint32_t& first, uint32_t& bytes);
};
void alder_register_data_table(const AlderDataTable* table);

inline constexpr uint32_t AlderDataToken(uint32_t tag, uint32_t list, uint32_t offset) {
  return tag << 24 | (list & 0xff) << 16 | (offset & 0xffff);
}
// The native address a token of `tag` names, or 0 (with a diagnostic) when
// the token is not of that tag, names no list or points outside its list or
// between its records. A token of 0 gives 0 without a diagnostic.
uint32_t alder_data_at(uint32_t token, uint8_t tag);
// Whether a token of `tag` (or 0) checks, without a diagnostic.
bool alder_data_token_valid(uint32_t token, uint8_t tag);

// Diagnostics of refused references: how many since the start (for tests).
extern uint32_t alder_reference_faults;
