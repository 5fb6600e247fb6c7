// The colours and layer-priority words of a stage and round, and the
// stage-event reader that spawns objects as the play field scrolls, with the
// allocators and the pass of the two arrays of 64-byte objects.
#include <cstring>

#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

namespace {

using namespace birch;

// The four layer-priority mask words of stage numbers 0-7 (8-11 are 0).
constexpr uint16_t kPriorityWords[8][4] = {
    {0x0000, 0x001F, 0x0000, 0x0000}, {0x0000, 0x03FF, 0x003F, 0x001F}, {0x0000, 0x7FFF, 0x7FF8, 0x00FF},
    {0x0000, 0x001F, 0x00FF, 0x07FF}, {0x0000, 0x03FF, 0x7E00, 0x7F00}, {0x0000, 0x001F, 0x00FF, 0x07FF},
    {0x0000, 0xFFFE, 0x01FF, 0x7800}, {0x0000, 0x001F, 0x00FF, 0x07FF},
};

constexpr uint32_t kEventBytes = 12;
constexpr uint32_t kEventRoutine = 2, kEventList = 48;

uint32_t PalettePage(uint32_t page) { return BirchImageAddr(kPalette + page * kPalettePageBytes); }

// blocks must be at least 1: the copy takes its count less one in d7, so 0 would become 0xFFFF and
// move 65536 blocks. A null source leaves the page as it was.
void CopyBlocks(const uint16_t* source, uint32_t page, uint32_t blocks) {
  if (source == nullptr) return;
  cpu.a0 = Addr(source);
  cpu.a1 = PalettePage(page);
  cpu.d7 = blocks - 1;
  birch_copy_blocks32();
}

// Null for a stage number outside the table; the callers then skip the stage's own palettes and
// keep what the pages hold.
const StageData* Stage() {
  const uint32_t stage = rd8(BirchA5() + kStage);
  return stage < uint32_t(kStageNumbers) ? &kBirchStages[stage] : nullptr;
}

void PriorityWords() {
  const uint32_t stage = rd8(BirchA5() + kStage);
  for (uint32_t i = 0; i < 4; ++i) wr16(BirchA5() + kPriorityMasks + 2 * i, stage < 8 ? kPriorityWords[stage][i] : 0);
}

void RoundPalettes() {
  const StageData* s = Stage();
  const uint32_t round = rd8(BirchA5() + kRound);
  if (s == nullptr || round >= s->rounds) return;
  CopyBlocks(s->scroll2_palettes[round], 2, 32);
  CopyBlocks(s->scroll3_palettes[round], 3, 32);
}

// The allocators of the event kinds.
const Routine kEventAllocators[5] = {birch_obj_alloc_a, birch_obj_alloc_c, birch_obj_alloc_small, birch_obj_alloc_misc,
                                     birch_obj_alloc_aux};

uint32_t EventObject() { return Addr(birch_sys.stage_event); }

// A list that is just its end mark: the two bytes read as the signed word -1, and a negative
// threshold ends the list.
constexpr uint8_t kNoEvents[2] = {0xFF, 0xFF};

// Runs for one step and moves the routine to 2, so the first events are read on the next step. A
// demo list is taken when the game kind is 0 and demo_kind is not; a stage or round out of range
// gets the empty list.
void ChooseList() {
  wr8(EventObject() + kEventRoutine, 2);
  const uint32_t a5 = BirchA5();
  const uint32_t stage = rd8(a5 + kStage), round = rd8(a5 + kRound);
  const bool normal = rd8(a5 + kGameKind) != 0 || birch_sys.demo_kind == 0;
  const uint8_t* list = kNoEvents;
  if (normal && stage < 8 && round < kStageRounds[stage]) list = kBirchStageEvents[stage][round];
  if (!normal && stage < 3 && round < kStageRounds[stage]) list = kBirchDemoEvents[stage][round];
  wr32(EventObject() + kEventList, Addr(list));
}

}  // namespace

void birch_load_stage_palettes() {
  CopyBlocks(kBirchDefaultPalette, 1, 32);
  PriorityWords();
  if (const StageData* s = Stage()) CopyBlocks(s->object_palette, 0, 32);
  RoundPalettes();
  // Eight blocks are 256 bytes, so pages 4 and 5 get just the first 128 colours of the default
  // palette.
  CopyBlocks(kBirchDefaultPalette, 4, 8);
  CopyBlocks(kBirchDefaultPalette, 5, 8);
}

void birch_reload_round_palettes() {
  PriorityWords();
  RoundPalettes();
}

// The low word of d7 is the number of 32-byte blocks less one. Both address registers end just
// past the copied data, as a caller that chains copies would expect.
void birch_copy_blocks32() {
  const uint32_t blocks = (cpu.d7 & 0xFFFF) + 1;
  std::memmove(Mem(cpu.a1), Mem(cpu.a0), blocks * 32);
  cpu.a0 += blocks * 32;
  cpu.a1 += blocks * 32;
}

void birch_stage_event_step() {
  // Routine 0 picks the list, 2 reads it and 4 means it has ended. The two object passes below run
  // in each of these states, so spawned objects go on moving after the last event.
  switch (rd8(EventObject() + kEventRoutine)) {
    case 0: ChooseList(); break;
    case 2: birch_stage_events(); break;
    default: break;
  }
  birch_obj_pass_small();
  birch_obj_pass_misc();
}

void birch_stage_events() {
  const uint32_t a5 = BirchA5();
  for (;;) {
    // A record is 12 bytes: threshold word, kind byte, then at offset 3 the nine bytes
    // birch_obj_place reads. Records that share a threshold spawn in the same step, because the
    // loop goes on until one lies ahead of the camera.
    const uint32_t e = rd32(EventObject() + kEventList);
    const int32_t threshold = sx16(rd16(e));
    if (threshold < 0) {
      wr8(EventObject() + kEventRoutine, 4);
      return;
    }
    if (rd16(a5 + kCameraX) < uint32_t(threshold)) return;
    const uint32_t kind = rd8(e + 2);
    // The pointer moves on before the checks, so an event refused for a full pool or too many
    // enemies is dropped and not tried again.
    wr32(EventObject() + kEventList, e + kEventBytes);
    birch_enemy_count_over();
    if (cpu.d0 != 0 || kind >= 5) continue;
    kEventAllocators[kind]();
    if (cpu.d0 != 0) continue;
    birch_obj_place(cpu.a1, e + 3, 0);
  }
}

void birch_obj_place(uint32_t object, uint32_t record, uint32_t x_base) {
  wr8(object + kObjActive, 1);
  wr8(object + kObjType, rd8(record));
  wr8(object + kObjVariant, rd8(record + 1));
  wr8(object + kObjVariant2, rd8(record + 2));
  wr8(object + kObjDirection, rd8(record + 3));
  wr8(object + kObjFacing, rd8(record + 4));
  wr16(object + kObjX, x_base + rd16(record + 5));
  wr16(object + kObjZ, rd16(record + 7));
}

// Objects in use are 16 less the first pool's free count, plus the active ones of the two aux
// objects. With 12 free and both aux active that is 4 + 2 = 6, which sets d0 to 1; a count of 5
// still lets one more spawn.
void birch_enemy_count_over() {
  const uint32_t a5 = BirchA5();
  uint32_t count = 16 - rd8(a5 + kPoolFreeCounts);
  for (uint32_t i = 0; i < 2; ++i) count += rd8(a5 + kAuxObjects + i * kObjectBytes + kObjActive) != 0 ? 1 : 0;
  cpu.d0 = count > 5 ? 1 : 0;
  cpu.result = int32_t(cpu.d0);
}

void birch_obj_alloc_small() { birch_alloc_first_free(kSmallObjects, 10, kSmallObjectBytes); }
void birch_obj_alloc_misc() { birch_alloc_first_free(kMiscObjects, 5, kSmallObjectBytes); }

// Returns the slot in a1 with d0 at 0, or d0 at 1 with a1 untouched when all are taken. The slot
// is not marked here: until the caller sets kObjActive, another call would return the same one.
void birch_alloc_first_free(uint32_t first, uint32_t count, uint32_t stride) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t object = BirchA5() + first + i * stride;
    if (rd8(object + kObjActive) != 0) continue;
    cpu.a1 = object;
    cpu.d0 = 0;
    cpu.result = 0;
    return;
  }
  cpu.d0 = 1;
  cpu.result = 1;
}

void birch_obj_pass_small() {
  for (uint32_t i = 0; i < 10; ++i) {
    const uint32_t object = BirchA5() + kSmallObjects + i * kSmallObjectBytes;
    // The flag is read as each slot is reached, so an object placed in a later slot during this
    // pass runs in the same pass.
    if (rd8(object + kObjActive) == 0) continue;
    const uint32_t type = rd8(object + kObjType);
    // Type 8's entry is empty: its record runs nothing.
    if (type >= 13 || BirchSmallObjTypeTable[type] == nullptr) continue;
    cpu.a0 = object;
    BirchSmallObjTypeTable[type]();
  }
}
