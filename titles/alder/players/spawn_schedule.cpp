// The stage spawn schedule: one list per stage in the program image places
// most of a stage's enemies and objects. Each frame every entry whose stage
// position the scroll has reached takes an object from the list it names;
// an entry that cannot be placed is used up all the same.
#include "titles/alder/board/image_layout.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"

namespace {

constexpr uint32_t kState = 0x04, kLoadedScene = 0x06, kNext = 0x0c;

// Allocators by list code / 4.
constexpr Routine kAllocators[8] = {alder_alloc_none,  alder_alloc_none,  alder_obj_alloc_e, alder_obj_alloc_c,
                                    alder_obj_alloc_d, alder_obj_alloc_b, alder_obj_alloc_a, alder_obj_alloc_f};

constexpr Routine kStates[2] = {alder_spawn_schedule_start, alder_spawn_schedule_run};

uint32_t Word(uint32_t entry, uint32_t n) { return rd16be(entry + 2 * n); }

}  // namespace

void alder_spawn_schedule_update() { kStates[(rd8(cpu.a6 + kState) >> 1) & 1](); }

void alder_spawn_schedule_start() {
  wr8(cpu.a6 + kState, 2);
  alder_spawn_schedule_load();
}

// Scene words past the directory share the empty list.
void alder_spawn_schedule_load() {
  const uint32_t scene = rd16(cpu.a5 + kScene);
  wr16(cpu.a6 + kLoadedScene, scene);
  wr32(cpu.a6 + kNext, AlderDataToken(kSpawnListTag, scene < alder::kSpawnLists ? scene : 0, 0));
}

void alder_spawn_schedule_run() {
  const uint32_t record = cpu.a6;
  if (rd16(record + kLoadedScene) != rd16(cpu.a5 + kScene) && rd16(cpu.a5 + kStageX2) >= 4) {
    wr8(record + kState, 0);
    return;
  }
  uint32_t token = rd32(record + kNext);
  uint32_t entry = alder_data_at(token, kSpawnListTag);
  if (entry == 0) {
    // A reference that does not check ends the list until the next scene.
    wr32(record + kNext, AlderDataToken(kSpawnListTag, 0, 0));
    return;
  }
  const uint32_t position = rd16(cpu.a5 + kStageX2), level = rd16(cpu.a5 + kDifficulty) & 0xff;
  const bool both = rd8(cpu.a5 + kPlayersStarted) == 3, version = rd8(cpu.a5 + kVersionFlag) != 0;
  for (uint32_t at = token;; at += alder::kSpawnEntryBytes, entry += alder::kSpawnEntryBytes) {
    const uint32_t w0 = Word(entry, 0);
    if (w0 == 0xffff) return;
    if ((w0 & 0x8000) != 0 && version) continue;
    if ((w0 & 0x7fff) > position) return;
    // From here on the entry is used up, placed or not.
    wr32(record + kNext, at + alder::kSpawnEntryBytes);
    if ((Word(entry, 5) & 0x1f) > level) continue;
    const uint32_t w3 = Word(entry, 3), condition = w3 >> 8;
    if (condition != 0 && ((condition & 4) != 0) != both) continue;
    const uint32_t code = w3 & 0xff;
    (code < 32 ? kAllocators[code >> 2] : alder_alloc_none)();
    cpu.a6 = record;
    if (cpu.result == 0) continue;
    const uint32_t w4 = Word(entry, 4);
    wr8(cpu.a4 + kObjActive, 0x81);
    wr16(cpu.a4 + kObjXInt, Word(entry, 1));
    wr16(cpu.a4 + kObjYInt, Word(entry, 2));
    wr8(cpu.a4 + kObjKind, w4 >> 8);
    wr8(cpu.a4 + kObjSubKind, w4 & 0xff);
    wr8(cpu.a4 + 0x3d, Word(entry, 5) >> 8);
    wr16(cpu.a4 + 0x4e, Word(entry, 6));
    wr8(cpu.a4 + 0x10, code);
  }
}

void alder_alloc_none() {
  cpu.d0 = 0;
  cpu.result = 0;
}
