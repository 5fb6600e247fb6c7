// BIRCH's vertical-blank routine, run once a rendered frame by the
// scheduler: the video and DIP state between work RAM and the I/O page, the
// scroll registers latched one frame late, the input bytes, the play-time
// countdown, the sound mapper, coins and DIP decoding, and the sleep tick.
// Beside it the object passes over the object arrays and the map clears.
#include <cstring>

#include "titles/birch/birch.h"
#include "titles/birch/objects/stages.h"
#include "translate68k/runtime/instr.h"

namespace {

using namespace birch;

constexpr uint32_t kAllRegisters = 0xFFFE;

// An array of objects walked by a pass: each active record's routine is
// the type table's entry at base + its type byte.
struct ObjectArray {
  uint32_t first;  // a5 offset
  uint32_t count;
  uint32_t stride;
  uint32_t table_base;
  uint32_t type_byte;
};
constexpr ObjectArray kPoolAArray = {kPoolA, 16, kObjectBytes, 0, kObjType};
constexpr ObjectArray kPoolBArray = {kPoolB, 16, kObjectBytes, 26, kObjType};
constexpr ObjectArray kPoolCArray = {kPoolC, 30, kObjectBytes, 48, kObjType};
constexpr ObjectArray kMiscArray = {kMiscObjects, 5, kSmallObjectBytes, 99, kObjType};
constexpr ObjectArray kCharacterArray = {kCharacterObjects, 3, kObjectBytes, 108, kObjCharacter};
constexpr ObjectArray kAttachedArray = {kAttachedObjects, 3, kObjectBytes, 111, kObjType};
constexpr ObjectArray kAuxArray = {kAuxObjects, 2, kObjectBytes, 113, kObjType};

// first_pass: 1 only objects with +124 set, 0 only those with it clear, -1 all.
void RunArray(const ObjectArray& a, int first_pass, const BirchTypeTable& table = BirchObjTypeTable) {
  const uint32_t a5 = BirchA5();
  for (uint32_t i = 0; i < a.count; ++i) {
    const uint32_t object = a5 + a.first + i * a.stride;
    if (rd8(object + kObjActive) == 0) continue;
    if (first_pass >= 0 && (rd8(object + kObjFirstPass) != 0) != (first_pass == 1)) continue;
    const uint32_t index = a.table_base + rd8(object + a.type_byte);
    // A type past the table names no routine.
    if (index >= table.size()) continue;
    cpu.a0 = object;
    table[index]();
  }
}

// One step of a BCD byte down; true on a borrow (it was 0x00).
bool BcdDown(uint32_t at) {
  uint8_t v = rd8(at);
  const uint8_t one = 1;
  ccr_set(0);
  sbcd(&one, &v);
  wr8(at, v);
  return cpu.flag_c != 0;
}

void PlayTimeCountdown(uint32_t a5) {
  if (rd32(a5 + kPlayTime) == 0 || rd8(a5 + kClockStop) != 0 || rd16(a5 + kPlayTimeHold) != 0) return;
  const uint8_t frames = uint8_t(rd8(a5 + kPlayTime) + 1);
  if (frames < 60) {
    wr8(a5 + kPlayTime, frames);
    return;
  }
  wr8(a5 + kPlayTime, 0);
  if (!BcdDown(a5 + kPlayTime + 1)) return;
  wr8(a5 + kPlayTime + 1, 0x59);
  if (!BcdDown(a5 + kPlayTime + 2)) return;
  // Out of time: the clock stays at 0:00.
  wr8(a5 + kPlayTime + 1, 0);
  wr8(a5 + kPlayTime + 2, 0);
}

}  // namespace

void birch_vblank() {
  movem_push_l(kAllRegisters);
  cpu.a5 = BirchA5();
  const uint32_t a5 = cpu.a5;
  wr8(a5 + kFrameCounter, rd8(a5 + kFrameCounter) + 1);
  wr8(a5 + kDipA, BirchIoPage[kIoDipA]);
  wr8(a5 + kDipB, BirchIoPage[kIoDipB]);
  wr8(a5 + kDipC, BirchIoPage[kIoDipC]);
  for (uint32_t i = 0; i < 4; ++i) wr8(a5 + kToggle + i, ~rd8(a5 + kToggle + i));
  wr32(BirchIoAddr(kIoObjectBase), birch_sys.shown_table);
  wr32(BirchImageAddr(kSelfWord), birch_sys.self_word);
  wr16(BirchIoAddr(kIoRowScrollStart), rd16(a5 + kRowScrollStartCopy));
  wr16(BirchIoAddr(kIoVideoControl), uint32_t(sx8(rd8(a5 + kVideoXor))) ^ rd16(a5 + kVideoControlCopy));
  wr16(BirchIoAddr(kIoLayerControl), rd16(a5 + kLayerControlCopy));
  wr16(BirchIoAddr(kIoPaletteControl), 0x3F);
  wr32(BirchIoAddr(kIoPaletteBase), BirchImageAddr(kPalette));
  BirchIoPage[kIoCoinControl] = rd8(a5 + kCoinOutputs);
  BirchIoPage[kIoCoinControl2] = rd8(a5 + kCoinOutputs2);
  birch_dip_to_ram();
  wr32(a5 + kFrameCounterA, rd32(a5 + kFrameCounterA) + 1);
  wr32(a5 + kFrameCounterB, rd32(a5 + kFrameCounterB) + 1);
  PlayTimeCountdown(a5);
  birch_scroll_latch();
  BirchMapSoundCommand();
  birch_coin_step();
  birch_apply_dip_settings();
  birch_task_sleep_tick();
  movem_pop_l(kAllRegisters);
}

void birch_dip_to_ram() {
  const uint32_t a5 = BirchA5();
  wr8(a5 + kDipA, ~BirchIoPage[kIoDipA]);
  wr8(a5 + kDipB, ~BirchIoPage[kIoDipB]);
  wr8(a5 + kDipC, ~BirchIoPage[kIoDipC]);
}

void birch_scroll_latch() {
  const uint32_t a5 = BirchA5();
  // The registers show what the game wrote a frame earlier.
  wr16(BirchIoAddr(kIoScroll1X), rd16(a5 + kScroll1XLatched));
  wr16(BirchIoAddr(kIoScroll1X + 2), rd16(a5 + kScroll1YLatched));
  wr16(a5 + kScroll1XLatched, rd16(a5 + kScroll1X));
  wr16(a5 + kScroll1YLatched, rd16(a5 + kScroll1Y));
  wr16(BirchIoAddr(kIoScroll2X), rd16(a5 + kScroll2XLatched) - 64);
  wr16(BirchIoAddr(kIoScroll2X + 2), 768 - rd16(a5 + kScroll2YLatched));
  wr16(a5 + kScroll2XLatched, rd16(a5 + kScroll2X));
  wr16(a5 + kScroll2YLatched, rd16(a5 + kScroll2Y));
  wr16(BirchIoAddr(kIoScroll3X), rd16(a5 + kScroll3XLatched) - 64);
  wr16(BirchIoAddr(kIoScroll3X + 2), 1792 - rd16(a5 + kScroll3YLatched));
  wr16(a5 + kScroll3XLatched, rd16(a5 + kScroll3X));
  wr16(a5 + kScroll3YLatched, rd16(a5 + kScroll3Y));
  for (uint32_t i = 0; i < 4; ++i) wr16(BirchIoAddr(kIoPriorityMasks + 2 * i), rd16(a5 + kPriorityMasks + 2 * i));
  // The history of the system inputs, newest at +3: a shift right of the
  // 68000 long.
  wr32be(a5 + kSystemHistory, rd32be(a5 + kSystemHistory) >> 8);
  const uint32_t system = BirchIoPage[kIoSystem];
  const uint32_t p3 = BirchIoPage[kIoPort3];
  auto bit = [](uint32_t v, uint32_t n) { return (v >> n) & 1; };
  const uint32_t coins = bit(system, 7) << 5 | bit(system, 6) << 4 | bit(system, 2) << 3 | bit(p3, 6) << 2 |
                         bit(system, 1) << 1 | bit(system, 0);
  wr8(a5 + kSystemHistory + 3, ~coins & 0x3F);
  wr8(a5 + kStartButtons + 1, rd8(a5 + kStartButtons));
  const uint32_t starts = bit(p3, 7) << 2 | bit(system, 5) << 1 | bit(system, 4);
  wr8(a5 + kStartButtons, ~starts & 0x07);
  for (uint32_t p = 0; p < 3; ++p) wr8(a5 + kPlayerInputs + 2 * p + 1, rd8(a5 + kPlayerInputs + 2 * p));
  if (rd8(a5 + kRecordedInput) != 0) return;
  wr8(a5 + kPlayerInputs, ~BirchIoPage[kIoPort1]);
  wr8(a5 + kPlayerInputs + 2, ~BirchIoPage[kIoPort2]);
  wr8(a5 + kPlayerInputs + 4, ~BirchIoPage[kIoPort3]);
}

// ---- Object passes ----------------------------------------------------------------------

void birch_obj_passes() { birch_obj_passes_on(BirchObjTypeTable); }

void birch_obj_passes_on(const BirchTypeTable& table) {
  RunArray(kPoolAArray, 1, table);
  birch_players_update();
  // The cameras follow the play field, not the scenes.
  if (&table == &BirchObjTypeTable) birch_objs_post_pass();
  RunArray(kCharacterArray, -1, table);
  RunArray(kAttachedArray, -1, table);
  RunArray(kPoolAArray, 0, table);
  RunArray(kAuxArray, -1, table);
  RunArray(kPoolBArray, -1, table);
  RunArray(kPoolCArray, -1, table);
  RunArray(kMiscArray, -1, table);
}

void birch_obj_pass_a_first() { RunArray(kPoolAArray, 1); }
void birch_obj_pass_a() { RunArray(kPoolAArray, 0); }
void birch_obj_pass_b() { RunArray(kPoolBArray, -1); }
void birch_obj_pass_c() { RunArray(kPoolCArray, -1); }
void birch_obj_pass_misc() { RunArray(kMiscArray, -1); }
void birch_obj_pass_attached() { RunArray(kCharacterArray, -1); }
void birch_obj_pass_attached2() { RunArray(kAttachedArray, -1); }
void birch_obj_pass_aux() { RunArray(kAuxArray, -1); }

void birch_game_frame_step() {
  birch_levels_tick();
  if (rd8(BirchA5() + kGameKind) != 0 || birch_sys.demo_kind == 0) {
    birch_clock_display_step();
    birch_go_sign_step();
  }
  birch_obj_passes();
}

// ---- Map clears -------------------------------------------------------------------------

namespace {
void FillWholeMap(uint32_t map, uint32_t code) {
  cpu.a1 = BirchImageAddr(map);
  cpu.d0 = code;
  birch_fill_map();
}
}  // namespace

void birch_clear_scroll1_map() { FillWholeMap(kScroll1Map, kBlank1); }
void birch_clear_scroll2() { FillWholeMap(kScroll2Map, kBlank2); }
void birch_clear_scroll3() { FillWholeMap(kScroll3Map, kBlank3); }
