// The soldier sources: waves, squads and extra soldiers, the runner choice
// and the random source.
#include "titles/kauri/enemies/waves.h"

#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/objects/targets.h"

int32_t kauri_wave_index = 0;
int32_t kauri_squad_member = 0;

namespace {

using namespace kobj;
using namespace kwave;

uint8_t& B(uint32_t a) { return arcade_byte(a); }

uint16_t ScrollPosition() { return uint16_t(B(kram::kScrollHigh) << 8 | B(kram::kScrollLow)); }

// The first free soldier slot (kauri_cur on it), or false.
bool FreeSoldier() {
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
    const uint32_t at = klist::kSoldiers + klist::kRecordBytes * k;
    if (arcade_byte(at) == kFree) {
      kauri_cur = at;
      return true;
    }
  }
  return false;
}

// Position and candidate change together because kauri_spawn_blocked tests the candidate, which
// must match the place where the soldier appears.
void SetX(const KauriObject& o, uint8_t x) { o[kX] = o[kCandX] = x; }
void SetY(const KauriObject& o, uint8_t y) { o[kY] = o[kCandY] = y; }

// Bit 2 of r picks the side, and the low four bits less 8 turn the heading away from straight
// across: r = 5 enters at x 0 with 5 - 8 = -3, stored as 253, and r = 0 enters at x 240 with 120.
// The caller sets y first, since the blocked test at the end needs it.
void SideEntry(uint8_t r) {
  const KauriObject o = kauri_current();
  const bool left = (r & 4) != 0;
  SetX(o, left ? 0 : 240);
  o[kDirection] = o[kFacing] = uint8_t((left ? 0 : 128) + (r & 15) - 8);
  o[ksoldier::kAction] = o[kobj::kTimer] = o[ksoldier::kUntested] = o[ksoldier::kFlag] = 0;
  B(kCount) = B(kInterval);
  kauri_set_velocity();
  if (kauri_spawn_blocked()) o[kState] = kFree;
}

}  // namespace

// Pending squad repeats keep the waves from being checked at all. Otherwise the count must be 0
// and the enemies no more than the limit: a limit of 3 still passes with 3 enemies.
void kauri_soldier_sources() {
  if (B(kExitWalk) != 0) return;
  if (B(kRepeats) != 0) {
    kauri_squad_spawn();
    return;
  }
  if (B(kCount) == 0 && B(kLimit) >= B(kEnemies) && (B(kAreaEnd) == 0 || B(kStillToCome) != 0)) kauri_wave_check();
}

void kauri_wave_check() {
  const KauriCurrentKeeper keep;
  if (kauri_wave_index >= kauri::kWaveCount) kauri_wave_index = kauri::kWaveCount - 1;
  const kauri::KauriWaveRecord& w = kauri::kWaveRecords[kauri_wave_index];
  // The subtraction wraps at 16 bits, so bit 15 marks a record behind the scroll: position 0x1250
  // at scroll 0x1200 gives 80, which is near enough to place, while position 0x1200 at scroll
  // 0x1210 gives 0xFFF0, which is behind.
  const uint16_t d = uint16_t(w.position - ScrollPosition());
  const bool behind = (d & 0x8000) != 0;
  // The last record behind the scroll: no wave is active any more.
  const bool over = behind && kauri_wave_index == kauri::kWaveCount - 1;
  if ((d >> 8) != 0 || over) {
    if (B(kQuiet) == 0) {
      B(kExtraKind) = 1;
      kauri_extra_soldier();
    } else if (behind && !over) {
      kauri_wave_next();
    } else {
      kauri_extra_soldier();
    }
    return;
  }
  if (d < 64) {
    kauri_wave_next();
    return;
  }
  // kVariant runs on freely; 256 is a multiple of 8, so its wrap does not disturb the cycle of
  // eight. A row number out of range falls back to row 0.
  const int32_t v = kauri::kWaveVariants[w.variants < uint32_t(kauri::kWaveCount) ? w.variants : 0][B(kVariant) % 8];
  if (FreeSoldier()) kauri_wave_place(v, uint8_t(d));
}

void kauri_wave_next() {
  if (kauri_wave_index < kauri::kWaveCount - 1) ++kauri_wave_index;
  B(kQuiet) = 255;
  kauri_extra_soldier();
}

// The first byte at variant is x, the second a y offset whose low bit is also the kind, and the
// movement script starts at the third. The slot stays free until kActive is written, so the early
// returns need no clean-up and kauri_extra_soldier can take the same slot.
void kauri_wave_place(int32_t variant, uint8_t distance) {
  const KauriObject o = kauri_current();
  o[kSpeed] = 1;
  o[kobj::kBlocking] = o[ksoldier::kAction] = o[kobj::kTimer] = 0;
  SetX(o, kauri_script_byte(variant));
  const uint8_t offset = kauri_script_byte(variant + 1);
  o[kobj::kKind] = offset & 1;
  // The sum wraps at 256: at distance 80 an offset of 33 gives y 113, but an offset of 200 gives
  // 280 - 256 = 24, which is refused.
  const uint8_t y = uint8_t(offset + distance);
  if (y <= 87) {
    ++B(kVariant);
    kauri_extra_soldier();
    return;
  }
  SetY(o, y);
  kauri_script_set(variant + 2);
  if (o[kobj::kKind] == 1 && kauri_spawn_blocked()) {
    ++B(kVariant);
    kauri_extra_soldier();
    return;
  }
  o[kState] = kActive;
  kauri_runner_choice();
  B(kCount) = B(kInterval);
  ++B(kVariant);
  if (B(kAreaEnd) != 0) --B(kStillToCome);
}

void kauri_extra_soldier() {
  const KauriCurrentKeeper keep;
  if (!FreeSoldier()) return;
  const KauriObject o = kauri_current();
  const uint8_t kind = B(kExtraKind);
  if (kind > 2) return;
  const uint8_t r = kauri_random();
  o[kState] = kActive;
  o[kobj::kBlocking] = 0;
  switch (kind) {
    case 0: {
      o[kobj::kKind] = 3;
      SetX(o, r & 0xE0);
      SetY(o, 240);
      o[ksoldier::kAction] = o[kobj::kTimer] = o[ksoldier::kUntested] = 0;
      B(kCount) = B(kInterval);
      o[kDirection] = o[kFacing] = 192;
      // Tests three places 32 apart, stepping toward the other half of the screen: r = 0x60 tries
      // x 96, 128 and 160, and r = 0xE0 tries 224, 192 and 160.
      for (int32_t k = 0; k < 3; ++k) {
        if (!kauri_spawn_blocked()) return;
        SetX(o, uint8_t(o[kX] + ((r & 0x80) != 0 ? -32 : 32)));
      }
      o[kState] = kFree;
      return;
    }
    case 1:
      o[kobj::kKind] = 4;
      SetY(o, r & 0xE0);
      SideEntry(r);
      return;
    default:
      o[kobj::kKind] = 5;
      SetY(o, uint8_t((r & 0x7F) | 0x80));
      SideEntry(r);
      return;
  }
}

void kauri_squad_spawn() {
  if (B(kram::kFrameCounter) % 32 != 0 || B(kEnemies) > 1) return;
  const KauriCurrentKeeper keep;
  // The section tables load 0-7; the table has 7 entries.
  if (B(kSquad) > 6) return;
  int32_t member = kauri_squad_member = kauri::kSquadTable[B(kSquad)];
  auto byte = [](int32_t at) -> uint8_t { return at >= 0 && at < kauri::kSquadByteCount ? kauri::kSquadBytes[at] : 0; };
  // A squad is a count byte followed by 12 bytes for each member. Reads outside the table give 0,
  // so an offset out of range ends here as an empty squad.
  int32_t n = byte(member);
  if (n == 0) return;
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
    const KauriObject o{klist::kSoldiers + klist::kRecordBytes * k};
    if (o[kState] != kFree) continue;
    kauri_cur = o.at;
    o[kState] = kActive;
    SetX(o, byte(member + 1));
    SetY(o, byte(member + 2));
    kauri_script_set(int32_t(byte(member + 4) | byte(member + 5) << 8 | byte(member + 6) << 16 | byte(member + 7) << 24));
    o[kobj::kKind] = byte(member + 8);
    o[kSpeed] = o[kobj::kBlocking] = o[ksoldier::kAction] = o[kobj::kTimer] = 0;
    member += 12;
    kauri_squad_member = member;
    if (--n == 0) return;
  }
  --B(kRepeats);
}

bool kauri_spawn_blocked() {
  if (kauri_target_blocks()) return true;
  const KauriObject o = kauri_current();
  const KauriGround g = kauri_ground_test(o[kCandX], o[kCandY]);
  return g.cls != 0 && g.blocked;
}

// The request in kRunner waits until bits 5 and 6 of the frame counter are both clear, 32 frames
// in every 128; the first soldier placed then uses it up.
void kauri_runner_choice() {
  if ((B(kram::kFrameCounter) & 0x60) != 0 || B(kRunner) == 0) return;
  B(kRunner) = 0;
  const KauriObject o = kauri_current();
  if (o[kobj::kKind] == 0) o[ksoldier::kUntested] = 64;
  o[kobj::kKind] = 10;
  const bool right = o[kX] >= 128;
  o[ksoldier::kSide] = right ? 1 : 0;
  o[kDirection] = right ? 176 : 208;
  kauri_set_velocity();
}

uint8_t kauri_random() {
  // The oldest history byte, the frame counter and the sprite byte at 0xFF38 are added modulo 256.
  // The result joins the history at its end and is itself the oldest byte ten calls later.
  const uint8_t r = uint8_t(B(kHistory) + B(kram::kFrameCounter) + B(0xFF38));
  for (uint32_t k = 0; k < 9; ++k) B(kHistory + k) = B(kHistory + k + 1);
  B(kHistory + 9) = r;
  return r;
}

void kauri_random_seed() {
  constexpr uint8_t kSeed[10] = {0xAF, 0xE1, 0x32, 0x7D, 0x4B, 0x00, 0x96, 0xC8, 0x64, 0x19};
  for (uint32_t k = 0; k < 10; ++k) B(kHistory + k) = kSeed[k];
}
