// The small stage objects of the ten 64-byte objects: the wave spawner
// (type 1), which releases a wave of enemies each time the game signals
// that the next may come; the rising gate (type 0), drawn on scroll layer 3,
// which rises, lets waves out and lowers while the screen is locked, then
// opens the way by changing the background's collision classes; and the
// timed spawner (type 7), which releases groups of hazards while the
// screen is locked.
#include <iterator>

#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/data/stage_objects.h"
#include "titles/birch/objects/object_library.h"

namespace {

using namespace birch;

constexpr uint32_t kRoutine = 2;
constexpr uint32_t kScreenLockFlag = 4303;

uint32_t A5() { return BirchA5(); }
int16_t Scroll() { return int16_t(rd16(A5() + kCameraX)); }
uint32_t FreeA() { return rd8(A5() + kPoolFreeCounts); }
bool Locked() { return rd8(A5() + kScreenLockFlag) != 0; }

void End(uint32_t o) {
  wr8(o + kObjActive, 0);
  wr16(o + 2, 0);
  wr16(o + 4, 0);
}

// The scroll position has reached the object's X.
bool Reached(uint32_t o) { return int16_t(Scroll() - int16_t(rd16(o + kObjX))) >= 0; }

// The variant (+12) a stage event gave the object names one of its type's
// `count` records; an object of another variant is refused and freed.
bool VariantKnown(uint32_t o, uint32_t count, const char* what) {
  const uint32_t variant = rd8(o + kObjVariant);
  if (variant < count) return true;
  ++birch_obj_diag.bad_variants;
  DebugPrint("BIRCH: %s at %04X: variant %u outside its records; freed\n", what, BirchHandleOf(o), variant);
  End(o);
  return false;
}

// ---- The wave spawner --------------------------------------------------------------------

constexpr uint32_t kWaveTable = 32, kWaveIndex = 36, kWavesLeft = 37;

void SpawnerWait(uint32_t o) {
  if (!Reached(o)) return;
  wr8(o + kRoutine, 2);
  wr8(A5() + kWaveTrigger, 0);
  if (!VariantKnown(o, std::size(kBirchSpawnerRecords), "wave spawner")) return;
  const BirchSpawnerRecord& r = kBirchSpawnerRecords[rd8(o + kObjVariant)];
  wr32(o + kWaveTable, r.list);
  wr8(o + kWaveIndex, uint8_t(r.word >> 8));
  wr8(o + kWavesLeft, uint8_t(r.word));
}

void SpawnerRun(uint32_t o) {
  const uint32_t a5 = A5();
  if (rd8(a5 + kWaveTrigger) == 0) return;
  wr8(a5 + kWaveTrigger, 0);
  // Too few free objects: the wave is counted and lost.
  if (FreeA() >= 14) birch_spawn_wave(rd32(rd32(o + kWaveTable) + 4 * rd8(o + kWaveIndex)));
  const uint8_t left = uint8_t(rd8(o + kWavesLeft) - 1);
  wr8(o + kWavesLeft, left);
  if (left == 0) return End(o);
  wr8(o + kWaveIndex, rd8(o + kWaveIndex) + 1);
}

// ---- The rising gate ---------------------------------------------------------------------

constexpr uint32_t kStep = 3, kY = 20, kFlag = 29, kRelease = 32, kCell = 34, kWaves = 38, kNext = 42, kLeft = 43;
constexpr uint32_t kLastWave = 44, kTimer = 45;
constexpr int32_t kRise = 0x1A000, kLower = 0x24000;
constexpr uint32_t kMapColumn = 64, kMapRow = 4;

// The cells the gate blocks, by row below the variant's cell: columns.
struct Span {
  uint32_t row, first, last;
};
constexpr Span kBlocking[3] = {{0, 3, 7}, {1, 5, 7}, {2, 7, 7}};

uint32_t CellAt(uint32_t o, uint32_t row, uint32_t column) {
  return rd32(o + kCell) + row * kMapRow + column * kMapColumn;
}

void SetClass(uint32_t at, uint32_t bits) { wr16(at, (rd16(at) & 0x3FF) | bits); }

void ForBlocking(uint32_t o, uint32_t bits) {
  for (const Span& s : kBlocking)
    for (uint32_t c = s.first; c <= s.last; ++c) SetClass(CellAt(o, s.row, c), bits);
}

void SetY(uint32_t o, int32_t y) {
  wr32(o + kY, uint32_t(y));
  wr16(A5() + kScroll3Y, uint32_t(y >> 16));
}
int32_t Y(uint32_t o) { return int32_t(rd32(o + kY)); }

void GateWave(uint32_t o) {
  const uint8_t left = uint8_t(rd8(o + kLeft) - 1);
  wr8(o + kLeft, left);
  if (left == 0) wr8(o + kLastWave, 0x88);
  const uint32_t index = rd8(o + kNext);
  wr8(o + kNext, index + 1);
  birch_spawn_wave(rd32(rd32(o + kWaves) + 4 * index));
}

void OpenPassage(uint32_t o) {
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 2 * r; c <= 2 * r + 2; ++c) SetClass(CellAt(o, r, c), 0);
  for (uint32_t c = 8; c <= 10; ++c) SetClass(CellAt(o, 4, c), 0x9800);
  ForBlocking(o, 0);
}

void GateWait(uint32_t o) {
  if (!Reached(o) || !Locked() || FreeA() < 15) return;
  birch_sound(70);
  wr8(o + kRoutine, 2);
  const uint32_t variant = rd8(o + kObjVariant) & 1;
  const BirchSpawnerRecord& r = kBirchRisingGateVariants[variant];
  wr32(o + kWaves, r.list);
  wr8(o + kNext, uint8_t(r.word >> 8));
  wr8(o + kLeft, uint8_t(r.word));
  wr16(o + kRelease, variant == 0 ? 0x500 : 0x660);
  wr32(o + kCell, BirchImageAddr(kScroll2Map) + (variant == 0 ? 0x326A : 0x37EA));
  SetY(o, 0);
  ForBlocking(o, 0x8000);
}

void GateRun(uint32_t o) {
  const uint32_t a5 = A5();
  switch (rd8(o + kStep) / 2) {
    case 0: {
      const bool last = rd8(o + kLastWave) != 0;
      const int32_t y = Y(o) - kRise;
      SetY(o, y);
      if (y > (last ? -256 : -120) * 0x10000) return;
      birch_sound(244);
      if (!last) {
        wr8(o + kTimer, 60);
        wr8(o + kStep, 2);
        return GateWave(o);
      }
      wr8(a5 + kScreenLockFlag, 0);
      wr8(o + kStep, 8);
      wr16(a5 + kLayerControlCopy, (rd16(a5 + kLayerControlCopy) & 0x3F) | 0x12C0);
      if (rd8(o + kFlag) != 0) birch_sys.gate_waves = uint8_t(birch_sys.gate_waves - 1);
      return OpenPassage(o);
    }
    case 1:
      wr8(o + kTimer, rd8(o + kTimer) - 1);
      if (rd8(o + kTimer) != 0) return;
      wr8(o + kStep, 4);
      return birch_sound(70);
    case 2:
      if (Y(o) < 0) return SetY(o, Y(o) + kLower);
      birch_sound(244);
      wr16(a5 + kScroll3Y, 0);
      wr8(o + kStep, 6);
      return;
    case 3:
      if (FreeA() < (rd8(o + kLastWave) != 0 ? 16u : 15u)) return;
      birch_sound(70);
      wr8(o + kStep, 0);
      return;
    default:
      if (int16_t(int16_t(rd16(o + kRelease)) - Scroll()) > 0) return;
      wr16(a5 + kScroll3Y, 0);
      return End(o);
  }
}

// ---- The timed spawner -------------------------------------------------------------------

constexpr uint32_t kGroupList = 32, kDelay = 36, kGroups = 38;

void TimedWait(uint32_t o) {
  if (!Reached(o) || !Locked()) return;
  if (!VariantKnown(o, std::size(kBirchTimedSpawnerVariants), "timed spawner")) return;
  wr8(o + kRoutine, 2);
  const BirchSpawnerRecord& r = kBirchTimedSpawnerVariants[rd8(o + kObjVariant)];
  wr32(o + kGroupList, r.list);
  wr16(o + kGroups, r.word);
  wr16(o + kDelay, 1);
}

void TimedRun(uint32_t o) {
  if (!Locked()) return End(o);
  const uint16_t delay = uint16_t(rd16(o + kDelay) - 1);
  wr16(o + kDelay, delay);
  if (delay != 0) return;
  uint32_t at = rd32(o + kGroupList);
  wr16(o + kDelay, rd16(at));
  at += 2;
  bool room = true;
  while ((rd16(at) & 0x8000) == 0) {
    if (room) {
      birch_obj_alloc_b();
      room = cpu.d0 == 0;
    }
    // Without room the group's other records are passed over.
    if (room) {
      const uint32_t h = cpu.a1;
      wr8(h + kObjActive, 1);
      wr8(h + kObjType, 4);
      wr16(h + kObjVariant, rd16(at));
      wr8(h + kObjDirection, rd8(at + 2));
      wr8(h + kObjFacing, rd8(at + 3));
      wr16(h + kObjX, uint32_t(Scroll() + int16_t(rd16(at + 4))));
      wr16(h + kObjHeight, rd16(at + 6));
      wr16(h + kObjZ, rd16(at + 8));
      // Byte 10 goes to +46 and byte 11 over it.
      wr8(h + 46, rd8(at + 10));
      wr8(h + 46, rd8(at + 11));
    }
    at += 12;
  }
  wr32(o + kGroupList, at + 2);
  const uint16_t groups = uint16_t(rd16(o + kGroups) - 1);
  wr16(o + kGroups, groups);
  if (groups == 0) End(o);
}

// The routine byte: 0 waiting, 2 running, 4 and 6 ending.
void Dispatch(void (*wait)(uint32_t), void (*run)(uint32_t)) {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0: return wait(o);
    case 1: return run(o);
    default: return End(o);
  }
}

}  // namespace

void birch_spawn_wave(uint32_t list) {
  const uint32_t a5 = A5();
  const bool one_player = rd8(a5 + kPlayerCount) == 1;
  uint32_t at = list;
  for (;;) {
    uint32_t fields = at + 1, next = at + 10;
    if ((rd8(at) & 0x80) != 0) {
      if (one_player || (rd8(at + 1) & 0x80) != 0) return;
      fields = at + 3;
      next = at + 12;
    }
    birch_enemy_count_over();
    if (cpu.d0 != 0) return;
    birch_obj_alloc_a();
    if (cpu.d0 != 0) return;
    birch_obj_place(cpu.a1, fields, uint32_t(Scroll()));
    at = next;
  }
}

void birch_wave_spawner() { Dispatch(SpawnerWait, SpawnerRun); }
void birch_rising_gate() { Dispatch(GateWait, GateRun); }
void birch_timed_spawner() { Dispatch(TimedWait, TimedRun); }
