// What a module that carries DAMSON's program differs in: the program-data
// entries of its own version, the title numbers its versions count as, the
// version a fresh start chooses and the version modules it starts. Each
// module defines its record once (DAMSON's in module.cpp), beside its
// TitleConfig, which holds the shell's side of the same differences.
#pragma once

#include <cstdint>

struct DamsonModuleRecord {
  // The game program and the second game program of the module's version
  // (entries of the program-data table).
  int32_t game_programs[2];
  // The program data every start loads first.
  int32_t test_program;
  // The title number of module versions 0, 1, 2, and of any other value.
  int32_t title_numbers[3];
  int32_t other_title_number;
  // The module version of a fresh start (-1: none is chosen).
  int32_t fresh_start_version;
  // The module of versions 0, 1, 2; the last also for any other value.
  const char* version_modules[3];
};

extern const DamsonModuleRecord kModuleRecord;

// The title number of the current module version (TitleConfig's
// title_number_fn).
int32_t TitleNumberByVersion();
// StartupRestore's hook: a received header's title number chooses the
// version (by the record's title numbers); a fresh start takes the
// record's version.
void StartupVersionChoice(int32_t handover_title);
