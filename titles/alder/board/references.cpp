/*
 * Keeps two registries in fixed arrays and answers lookups in them. Each routine is stored twice,
 * in one array sorted by token and one sorted by address, so both directions are binary searches;
 * sorting waits for the first lookup after a registration. Data tables are found by a scan for
 * their tag, and a token's address is worked out anew through the table's span callback. Failed
 * conversions are counted and printed in one place, while the validity queries stay silent.
 */
#include "titles/alder/board/references.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "shell/system/debug_print.h"

uint32_t alder_reference_faults;

namespace {

// Fixed capacities: the registries are filled before main and never grow
// afterwards, so they take no heap.
constexpr uint32_t kMaxRoutines = 2048;
constexpr uint32_t kMaxTables = 16;

// Both arrays hold the same first `count` entries and differ only in order, which holds only while
// `sorted` is true.
struct Routines {
  AlderRoutineEntry by_token[kMaxRoutines];
  AlderRoutineEntry by_routine[kMaxRoutines];
  uint32_t count = 0;
  bool sorted = false;
};
// A function-local static is ready at its first use, whatever order the files' static initialisers
// register in.
Routines& Registry() {
  static Routines r;
  return r;
}

const AlderDataTable* g_tables[kMaxTables];
uint32_t g_table_count;

// FNV-1a over the name; 0 is kept for "no routine".
uint32_t NameToken(const char* name) {
  uint32_t h = 2166136261u;
  // The cast keeps name bytes above 0x7f from being sign-extended into the hash where char is
  // signed.
  for (const char* p = name; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
  return h == 0 ? 1 : h;
}

void Sort(Routines& r) {
  std::sort(r.by_token, r.by_token + r.count,
            [](const AlderRoutineEntry& a, const AlderRoutineEntry& b) { return a.token < b.token; });
  std::sort(r.by_routine, r.by_routine + r.count, [](const AlderRoutineEntry& a, const AlderRoutineEntry& b) {
    return Addr(reinterpret_cast<const void*>(a.routine)) < Addr(reinterpret_cast<const void*>(b.routine));
  });
  // Sorting puts equal tokens side by side, so comparing neighbours finds every clash. The same
  // routine registered twice under one name passes.
  for (uint32_t i = 1; i < r.count; ++i) {
    if (r.by_token[i].token == r.by_token[i - 1].token && r.by_token[i].routine != r.by_token[i - 1].routine) {
      std::fprintf(stderr, "ALDER: routines %s and %s share a token\n", r.by_token[i].name, r.by_token[i - 1].name);
      std::abort();
    }
  }
  r.sorted = true;
}

const Routines& Sorted() {
  Routines& r = Registry();
  if (!r.sorted) Sort(r);
  return r;
}

const AlderRoutineEntry* FindToken(uint32_t token) {
  const Routines& r = Sorted();
  const AlderRoutineEntry* e = std::lower_bound(
      r.by_token, r.by_token + r.count, token, [](const AlderRoutineEntry& a, uint32_t t) { return a.token < t; });
  // The search gives the first entry not below the token, which may be the end or a larger token,
  // so both are ruled out.
  return e != r.by_token + r.count && e->token == token ? e : nullptr;
}

const AlderRoutineEntry* FindRoutine(Routine routine) {
  const Routines& r = Sorted();
  const uint32_t at = Addr(reinterpret_cast<const void*>(routine));
  const AlderRoutineEntry* e = std::lower_bound(
      r.by_routine, r.by_routine + r.count, at,
      [](const AlderRoutineEntry& a, uint32_t v) { return Addr(reinterpret_cast<const void*>(a.routine)) < v; });
  return e != r.by_routine + r.count && e->routine == routine ? e : nullptr;
}

__attribute__((format(printf, 1, 2))) void Refused(const char* format, ...) {
  ++alder_reference_faults;
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DebugPrint("ALDER: %s\n", text);
}

const AlderDataTable* Table(uint8_t tag) {
  for (uint32_t i = 0; i < g_table_count; ++i)
    if (g_tables[i]->tag == tag) return g_tables[i];
  return nullptr;
}

// The address a token names, or 0 when it does not check.
uint32_t Resolve(uint32_t token, uint8_t tag) {
  // Example with 8-byte records: 0x05020010 is tag 5, list 2, offset 16 and passes; offset 20
  // falls inside a record and gives 0.
  if (token >> 24 != tag) return 0;
  const AlderDataTable* t = Table(tag);
  const uint32_t list = token >> 16 & 0xff, offset = token & 0xffff;
  uint32_t first = 0, bytes = 0;
  // The list number is checked before the call because span callbacks may index their arrays with
  // it unchecked.
  if (t == nullptr || list >= t->lists || !t->span(list, first, bytes)) return 0;
  if (offset >= bytes || offset % t->record_bytes != 0) return 0;
  return first + offset;
}

}  // namespace

bool alder_register_routine(const char* name, Routine routine) {
  Routines& r = Registry();
  if (r.count == kMaxRoutines) {
    std::fprintf(stderr, "ALDER: more than %u routines registered\n", kMaxRoutines);
    std::abort();
  }
  const AlderRoutineEntry e{NameToken(name), routine, name};
  // The name pointer is kept, not copied, so the string must outlive the registry.
  r.by_token[r.count] = e;
  r.by_routine[r.count] = e;
  ++r.count;
  r.sorted = false;
  // The constant result lets ALDER_ROUTINE run the registration as a static initialiser.
  return true;
}

uint32_t alder_routine_token(Routine routine) {
  if (routine == nullptr) return 0;
  if (const AlderRoutineEntry* e = FindRoutine(routine)) return e->token;
  Refused("routine at 0x%08x is not registered: nothing armed", Addr(reinterpret_cast<const void*>(routine)));
  return 0;
}

Routine alder_routine_of(uint32_t token) {
  if (token == 0) return nullptr;
  if (const AlderRoutineEntry* e = FindToken(token)) return e->routine;
  Refused("token 0x%08x names no routine: disarmed", token);
  return nullptr;
}

bool alder_routine_token_valid(uint32_t token) { return token == 0 || FindToken(token) != nullptr; }

const char* alder_routine_name(Routine routine) {
  const AlderRoutineEntry* e = routine ? FindRoutine(routine) : nullptr;
  return e ? e->name : nullptr;
}

void alder_register_data_table(const AlderDataTable* table) {
  for (uint32_t i = 0; i < g_table_count; ++i)
    if (g_tables[i]->tag == table->tag) {
      // A repeated tag replaces its table in place, so indexing again takes no further slot.
      g_tables[i] = table;
      return;
    }
  if (g_table_count == kMaxTables) {
    std::fprintf(stderr, "ALDER: more than %u data tables registered\n", kMaxTables);
    std::abort();
  }
  g_tables[g_table_count++] = table;
}

uint32_t alder_data_at(uint32_t token, uint8_t tag) {
  if (token == 0) return 0;
  const uint32_t at = Resolve(token, tag);
  if (at == 0) Refused("token 0x%08x names no place of its list (tag 0x%02x)", token, tag);
  return at;
}

// The answer depends on the tables at the time of the call: until its table is registered, a
// nonzero token fails.
bool alder_data_token_valid(uint32_t token, uint8_t tag) { return token == 0 || Resolve(token, tag) != 0; }
