// The fighters' version dispatch: a dispatcher holds a routine for each
// fighter version it has one in (NORMAL, ASPEN, DAMSON) and runs the one of
// the version it reads. A version past the three, one the module does not
// carry, or one the dispatcher has no routine for calls nothing, and the
// dispatcher answers the version itself.
#pragma once

#include <cstdint>
#include <type_traits>

inline constexpr int kFighterVersions = 3;

// The module carries this version's fighters (its record's sets).
bool fgt_version_carried(uint32_t version);

// One dispatcher's routines by version (null: none in that version).
template <typename R>
struct VersionRoutines {
  R (*by_version[kFighterVersions])();
};

// The routine of `version`, or null when nothing is called for it.
template <typename R>
R (*fgt_version_routine(const VersionRoutines<R>& v, uint32_t version))() {
  if (version >= uint32_t(kFighterVersions) || !fgt_version_carried(version)) return nullptr;
  return v.by_version[version];
}

// Runs the version's routine: its result, or the version when nothing ran
// (a routine without a result answers the version as well).
template <typename R>
int32_t fgt_version_run(const VersionRoutines<R>& v, uint32_t version) {
  R (*routine)() = fgt_version_routine(v, version);
  if (routine == nullptr) return int32_t(version);
  if constexpr (std::is_void_v<R>) {
    routine();
    return int32_t(version);
  } else {
    return int32_t(routine());
  }
}
