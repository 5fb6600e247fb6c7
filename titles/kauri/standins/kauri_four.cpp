// Stand-in until KAURI IV (the soldiers and the placed objects), which
// replaces this file. The typed objects' frame and the soldier step do
// nothing, so their lists stay free; the soldier sources place no soldier,
// but while the scroll stands at an area's end they count its soldiers
// still to come (0xE0A0) down one a soldier interval, as if each had been
// placed and beaten, so the gate opens. The schedules have nothing to
// restart. The random source is the game's whole: the history's first byte
// plus the frame counter plus the player's first sprite tile, shifted in.
#include "titles/kauri/standins/kauri_four.h"

#include "titles/kauri/core/arcade_ram.h"

namespace {
constexpr uint32_t kHistory = 0xEEC0;
constexpr uint32_t kStopped = 0xE09F, kStillToCome = 0xE0A0, kInterval = 0xE0F5, kCount = 0xE0F6, kExitWalk = 0xE11A;
}  // namespace

void kauri_typed_frame() {}

void kauri_soldier_sources() {
  if (arcade_byte(kExitWalk) != 0 || arcade_byte(kStopped) == 0) return;
  if (arcade_byte(kStillToCome) == 0 || arcade_byte(kCount) != 0) return;
  --arcade_byte(kStillToCome);
  arcade_byte(kCount) = arcade_byte(kInterval);
}

void kauri_step_soldiers() {}

void kauri_schedules_restart(uint16_t) {}

uint8_t kauri_random() {
  const uint8_t r = uint8_t(arcade_byte(kHistory) + arcade_byte(0xE002) + arcade_byte(0xFF38));
  for (uint32_t k = 0; k < 9; ++k) arcade_byte(kHistory + k) = arcade_byte(kHistory + k + 1);
  arcade_byte(kHistory + 9) = r;
  return r;
}

void kauri_random_seed() {
  constexpr uint8_t kSeed[10] = {0xAF, 0xE1, 0x32, 0x7D, 0x4B, 0x00, 0x96, 0xC8, 0x64, 0x19};
  for (uint32_t k = 0; k < 10; ++k) arcade_byte(kHistory + k) = kSeed[k];
}
