// STAND-IN until the menus and results are built (see play_stats.h).
#include "shell/play_stats.h"

#include <cstring>

#include "shell/system_data.h"

namespace {
StaticSingletonUser<CPlayStats> g_play_stats_user;
StaticSingletonUser<CSystemData> g_system_data_user;
}  // namespace

void CPlayStats::LoadTotals() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  // The copy starts at best_time and stops 24 bytes before the end of raw. The assert ties that
  // span to the 208 bytes of pairs, so a layout change fails the build.
  static_assert(sizeof pairs == sizeof sd->raw - offsetof(SystemDataRawArea, best_time) - 16 - 8);
  std::memcpy(pairs, reinterpret_cast<const uint8_t*>(&sd->raw) + offsetof(SystemDataRawArea, best_time),
              sizeof pairs);
  std::memcpy(header, &sd->stats_header, sizeof header);
  totals_loaded = true;
}
