// The stage's placement step (placement.h).
#include "titles/cedar/stage/placement.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/pools.h"

namespace {

constexpr uint32_t kEntryBytes = 10;
constexpr uint32_t kWrPlayerY = kWrPlayerX + 2;
// The pool of each kind / 4: A, C, D, D with a type byte, E.
constexpr int kKindPool[5] = {kPoolA, kPoolC, kPoolD, kPoolD, kPoolE};

uint32_t R() { return cedar_wram(kWrPlace); }
int16_t S16(uint32_t at) { return int16_t(rd16(at)); }

// The type table in use: the stage's or title scene's table whose address
// the record holds; none for any other value.
const CedarPlaceTypeTable* Types() {
  const uint32_t at = rd32(R() + kPlaceTypes);
  if (at == 0) return nullptr;
  for (const CedarPlaceTypeTable* t : cedar_place_type_tables)
    if (t != nullptr && Addr(t) == at) return t;
  for (const CedarPlaceTypeTable* t : cedar_title_type_tables)
    if (t != nullptr && Addr(t) == at) return t;
  return nullptr;
}

// Nothing to place: the list is finished until the record is cleared.
void Finished(const char* why, int which) {
  DebugPrint("cedar_place_step: %s %d has no placement list; nothing is placed\n", why, which);
  wr16(R() + kPlaceState, 6);
}

// One entry at `at`: an object of its kind's pool set up, unless the pool
// is empty, its kind is unknown or its type index names no routine.
void PlaceEntry(uint32_t at) {
  const int16_t kind = S16(at);
  if (kind < 0 || kind > 19) {
    DebugPrint("cedar_place_step: an entry of kind %d is skipped\n", int(kind));
    return;
  }
  const bool typed = kind / 4 == 3;
  const uint8_t t = rd8(at + 9);
  CedarRoutine routine = nullptr;
  if (!typed) {
    const CedarPlaceTypeTable* types = Types();
    if (types == nullptr || t >= types->count || types->entries[t] == nullptr) {
      DebugPrint("cedar_place_step: type index %d names no routine; nothing is created\n", int(t));
      return;
    }
    routine = types->entries[t];
  }
  cedar_pool_take(kCedarPools[kKindPool[kind / 4]]);
  if ((cedar_cpu.d0 & 0xffff) == 0) return;  // an empty pool costs the entry
  const uint32_t o = cedar_cpu.a0;
  wr8(o + kObjOwnRoutine, typed ? 1 : 0);
  wr8(o + kObjState, kObjSetupPending);
  wr16(o + kObjX + 2, rd16(at + 2));
  wr16(o + kObjY + 2, rd16(at + 4));
  wr8(o + kObjVariant, rd8(at + 6));
  wr8(o + kObjFlags, rd8(at + 7));
  wr8(o + kObjSize, rd8(at + 8));
  if (typed) {
    wr8(o + kObjType, t);
  } else {
    wr32(o + kObjScript, cedar_routine_addr(routine));
  }
}

// The end word behind a group: another group follows (0) or the list ends.
void GroupEnd(uint32_t at) {
  wr16(R() + kPlaceState, 2);
  if (rd16(at) != 0) {
    wr16(R() + kPlaceState, 6);
  } else {
    wr16(R() + kPlaceGroups, rd16(R() + kPlaceGroups) + 1);
  }
  wr32(R() + kPlaceRead, at + 2);
}

// Up to two entries of a group with n + 1 left; the rest waits in state 4.
void Entries(uint32_t at, uint16_t n) {
  for (int k = 0; k < 2; ++k) {
    PlaceEntry(at);
    at += kEntryBytes;
    if (n-- == 0) return GroupEnd(at);
  }
  wr16(R() + kPlaceState, 4);
  wr16(R() + kPlaceLeft, n);
  wr32(R() + kPlaceRead, at);
}

void GroupTest() {
  if (rd16(R() + kPlaceGroups) >= uint16_t(rd16(R() + kPlacePassed) + 2)) return;
  const uint32_t at = rd32(R() + kPlaceRead);
  const int16_t n = S16(at);
  if (n < 0) return GroupEnd(at + 2);
  Entries(at + 2, uint16_t(n));
}

bool Passed(int16_t kind, uint16_t p) {
  const uint16_t x = rd16(cedar_wram(kWrPlayerX)), y = rd16(cedar_wram(kWrPlayerY));
  switch (kind) {
    case 0: return x >= p;
    case 2: return x <= p;
    case 4: return y >= p;
    case 6: return y <= p;
    default: return false;
  }
}

bool Undone(int16_t kind, uint16_t p) {
  const uint16_t x = rd16(cedar_wram(kWrPlayerX)), y = rd16(cedar_wram(kWrPlayerY));
  switch (kind) {
    case 0: return x < p;
    case 2: return x > p;
    case 4: return y < p;
    case 6: return y > p;
    default: return false;
  }
}

void TriggersCheck() {
  if (rd16(R() + kPlaceChecksOff) != 0) return;
  uint32_t at = rd32(R() + kPlaceTrigger);
  if (Passed(S16(at), rd16(at + 2))) {
    wr16(R() + kPlacePassed, rd16(R() + kPlacePassed) + 1);
    at += 4;
    wr32(R() + kPlaceTrigger, at);
    if (S16(at) < 0) wr16(R() + kPlaceChecksOff, 1);
  }
  if (rd16(R() + kPlacePassed) == 0) return;
  if (Undone(S16(at - 4), rd16(at - 2))) {
    wr16(R() + kPlacePassed, rd16(R() + kPlacePassed) - 1);
    wr32(R() + kPlaceTrigger, at - 4);
  }
}

void Start() {
  const uint32_t r = R();
  wr16(r + kPlaceState, 2);
  wr16(r + kPlacePassed, 0);
  wr16(r + kPlaceGroups, 0);
  const uint8_t stage = rd8(cedar_wram(kWrStage));
  const uint8_t base = stage < kCedarPlaceStages ? cedar_place_stage_base[stage] : 255;
  const uint32_t index = uint8_t(base + rd8(cedar_wram(kWrArea)));
  wr16(r + kPlaceListIndex, 4 * index);
  if (rd8(cedar_wram(kWrSetupAnywhere)) != 0) {
    const uint8_t scene = rd8(cedar_wram(kWrTitleScreen));
    wr16(r + kPlaceChecksOff, 1);
    wr16(r + kPlacePassed, 2);
    if (scene >= kCedarTitleScenes || cedar_title_place_lists[scene] == 0) return Finished("title scene", scene);
    wr32(r + kPlaceRead, cedar_title_place_lists[scene]);
    wr32(r + kPlaceTypes, Addr(cedar_title_type_tables[scene]));
  } else {
    if (base == 255 || index >= uint32_t(kCedarPlaceLists) || cedar_place_lists[index] == 0) return Finished("stage", stage);
    wr32(r + kPlaceRead, cedar_place_lists[index]);
    const uint32_t trigger = cedar_place_trigger_lists[index];
    wr32(r + kPlaceTrigger, trigger);
    if (trigger == 0 || S16(trigger) < 0) wr16(r + kPlaceChecksOff, 1);
    wr32(r + kPlaceTypes, Addr(cedar_place_type_tables[base / 2]));
  }
  GroupTest();
}

}  // namespace

void cedar_place_step() {
  const uint32_t r = R();
  // States outside 0-7 act as 0.
  const uint16_t state = rd16(r + kPlaceState);
  switch (state > 7 ? 0 : state & 6) {
    case 2:
      if ((rd8(cedar_wram(kWrFrameCounter)) & 0xf) != 0) return;
      TriggersCheck();
      return GroupTest();
    case 4:
      return Entries(rd32(r + kPlaceRead), rd16(r + kPlaceLeft));
    case 6:
      return;
    default:
      return Start();
  }
}
