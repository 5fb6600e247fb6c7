// The large enemies' helpers that lists A, C and D share: list B kind 2's
// state block, hit points and shot step tables by difficulty level, the
// scoring and target routines of large-enemy parts, and the small object
// helpers the parts ride on.
#include "titles/alder/objects/list_b_services.h"

#include "titles/alder/board/data_checks.h"
#include "titles/alder/effects/effects.h"
#include "titles/alder/objects/enemy_support.h"
#include "titles/alder/board/image_layout.h"

AlderKind2State alder_kind2_state;
uint16_t alder_shared_score_counter;
// The large enemies' program variables that the other lists read: list B
// kind 15's return counter, kind 11's pause, and the escort stop the large
// enemies set when their fight is over.
uint8_t alder_b15_budget;
uint8_t alder_b11_move_pause;
uint8_t alder_escort_stop;

namespace {

// Hit points by row and column (placeholders of our own, in the program's
// form). Rows 20, 21, 23 and 24 are the launcher pod's hit points, the
// carried turret's hit points, the pod's launches per burst and its pause.
struct HpRow {
  int16_t column[5];
};
constexpr HpRow Row(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) { return {{a, b, c, d, e}}; }
constexpr HpRow kHpTable[2][kHpRows] = {
    {Row(10, 12, 14, 16, 20),      Row(20, 24, 28, 32, 40),      Row(30, 36, 42, 48, 60),
     Row(40, 48, 56, 64, 80),      Row(50, 60, 70, 80, 100),     Row(60, 72, 84, 96, 120),
     Row(80, 96, 112, 128, 160),   Row(100, 120, 140, 160, 200), Row(120, 144, 168, 192, 240),
     Row(150, 180, 210, 240, 300), Row(200, 240, 280, 320, 400), Row(250, 300, 350, 400, 500),
     Row(300, 360, 420, 480, 600), Row(400, 480, 560, 640, 800), Row(500, 600, 700, 800, 1000),
     Row(600, 720, 840, 960, 1200), Row(800, 960, 1120, 1280, 1600), Row(1000, 1200, 1400, 1600, 2000),
     Row(1200, 1440, 1680, 1920, 2400), Row(1500, 1800, 2100, 2400, 3000), Row(300, 350, 400, 450, 500),
     Row(60, 70, 80, 90, 100),     Row(100, 120, 140, 160, 200), Row(2, 3, 3, 4, 5),
     Row(120, 100, 90, 80, 60),    Row(40, 50, 60, 70, 80)},
    {Row(12, 14, 16, 20, 24),      Row(24, 28, 32, 40, 48),      Row(36, 42, 48, 60, 72),
     Row(48, 56, 64, 80, 96),      Row(60, 70, 80, 100, 120),    Row(72, 84, 96, 120, 144),
     Row(96, 112, 128, 160, 192),  Row(120, 140, 160, 200, 240), Row(144, 168, 192, 240, 288),
     Row(180, 210, 240, 300, 360), Row(240, 280, 320, 400, 480), Row(300, 350, 400, 500, 600),
     Row(360, 420, 480, 600, 720), Row(480, 560, 640, 800, 960), Row(600, 700, 800, 1000, 1200),
     Row(720, 840, 960, 1200, 1440), Row(960, 1120, 1280, 1600, 1920), Row(1200, 1400, 1600, 2000, 2400),
     Row(1440, 1680, 1920, 2400, 2880), Row(1800, 2100, 2400, 3000, 3600), Row(360, 420, 480, 540, 600),
     Row(70, 80, 90, 100, 120),    Row(120, 140, 160, 200, 240), Row(3, 3, 4, 5, 6),
     Row(100, 90, 80, 60, 50),     Row(50, 60, 70, 80, 100)},
};

// The column of a level: rows up to byte offset 219 change at levels 4, 7,
// 10 and 13, later rows at 5, 10, 14 and 15.
uint32_t Column(uint32_t row_offset, int32_t level) {
  static constexpr int32_t kEarly[4] = {4, 7, 10, 13}, kLate[4] = {5, 10, 14, 15};
  const int32_t* steps = row_offset <= 219 ? kEarly : kLate;
  uint32_t column = 0;
  while (column < 4 && level >= steps[column]) ++column;
  return column;
}

// Shot step tables by difficulty level (speeds).
constexpr uint16_t kRankShotSpeeds[16] = {512, 512, 544, 544, 576, 576, 608, 608,
                                          640, 640, 672, 672, 704, 704, 736, 736};

// Where a part rides on its parent, by the byte +0x06 (placeholders).
constexpr int16_t kParentOffsets[16][2] = {{0, 0},   {-32, 0}, {32, 0},   {0, -32}, {0, 32},  {-32, -32},
                                           {32, -32}, {-32, 32}, {32, 32}, {-64, 0}, {64, 0},  {0, -64},
                                           {0, 64},  {-16, 0}, {16, 0},   {0, 16}};

uint32_t OtherPlayer(uint32_t player) { return player == 0 ? 1 : 0; }

}  // namespace

void alder_kind2_state_clear() {
  alder_kind2_state = AlderKind2State{};
  alder_shared_score_counter = 0;
}

// d0 = a row's byte offset; the second table while both players play.
void alder_set_hp_by_rank() {
  const uint32_t offset = cpu.d0 & 0xffff;
  uint32_t row = offset / 10;
  if (row >= kHpRows) {
    if (kAlderDataChecks) alder_data_fault("hit-point row at byte %u is past the table", offset);
    row = kHpRows - 1;
  }
  const bool both = kit::Playing(kit::Record(0)) && kit::Playing(kit::Record(1));
  const int32_t level = sx16(rd16(cpu.a5 + kLevel));
  kit::SetW(kObjHitPoints, uint32_t(kHpTable[both ? 1 : 0][row].column[Column(offset, level)]));
}

void alder_set_rank_step_table() { kit::SetTable(cpu.a4, alder_step_table32(kRankShotSpeeds[kit::Level()])); }

void alder_award_score_to_hitter() {
  if (alder_shared_score_counter >= 0x1000) return;
  const uint32_t hitter = kit::B(kObjOwner) != 0 ? 1 : 0;
  if (!kit::Playing(kit::Record(hitter))) kit::SetB(kObjOwner, OtherPlayer(hitter));
  kit::Call(alder_add_score);
}

void alder_pick_target_player() {
  if (alder_kind2_state.finishing != 0) {
    uint32_t player = (rd8(cpu.a5 + kRandomSeed) & 1) ? 0 : 1;
    if (!kit::Playing(kit::Record(player))) player = OtherPlayer(player);
    kit::SetB(kObjOwner, player);
    kit::SetW(kObjHitPoints, 0);
    return;
  }
  if (kit::B(kObjVisible) == 0) return;
  kit::SetW(kObjPalette, 0);
  kit::Call(alder_hit_check_large);
  if (kit::HitFlags() != 0 && (kit::FrameByte() & 2) != 0) kit::SetW(kObjPalette, 8);
}

void alder_pick_player_a4() {
  switch (kit::PlayersInPlay()) {
    case 2:
      cpu.a4 = kit::Record(1);
      break;
    case 3:
      cpu.a4 = kit::Record(kit::Random() & 1);
      break;
    default:
      cpu.a4 = kit::Record(0);
  }
}

void alder_aim_at_random_player() {
  uint32_t player = kit::Random() & 1;
  if (!kit::Playing(kit::Record(player))) player = OtherPlayer(player);
  const uint32_t record = kit::Record(player);
  const uint32_t direction = kit::AimAt(record);
  set_b(cpu.d0, direction);
  cpu.a4 = record;
}

void alder_obj_visible_or_remove_x() {
  kit::SetB(kObjVisible, 0);
  if (kit::W(kObjXInt) <= 479) {
    kit::SetB(kObjVisible, 1);
  } else {
    alder_obj_set_removal();
  }
}

void alder_obj_follow_parent() {
  const uint32_t parent = kit::Link(kObjLink);
  if (parent == 0) return;
  const int16_t* offset = kParentOffsets[kit::B(0x06) & 15];
  kit::Place(cpu.a6, kit::Px(parent) + offset[0], kit::Py(parent) + offset[1]);
}

void alder_obj_scroll_kind2() {
  kit::SetL(kObjY, kit::L(kObjY) - uint32_t(alder_kind2_state.scroll_y));
  alder_obj_scroll_x();
}

// An explosion (list A kind 3, sub-kind 4) at the object, only while list A
// keeps 32 slots for others.
void alder_spawn_effect_if_room() {
  if (rd8(cpu.a5 + kListA.free_count) < 32) return;
  if (!kit::Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 2);
  wr8(cpu.a4 + kObjKind, 3);
  wr8(cpu.a4 + kObjSubKind, 4);
  kit::CopyPos(cpu.a4, cpu.a6);
}

// ---- Pattern data, the successor of list B kind 5 and the homing target ------------------

namespace {

// The data behind the header of an object's pattern record: 20 bytes of
// header for format 0, 18 for the others.
uint32_t PatternData(uint32_t obj) {
  const uint32_t record = rd32be(obj + kObjPattern) - alder::kImageBase;
  const uint32_t header = image16(record + 2) == 0 ? 20 : 18;
  return Addr(alder_program_image) + record + header;
}

}  // namespace

void alder_pattern_data() { cpu.a0 = PatternData(cpu.a6); }
void alder_pattern_data_a4() { cpu.a0 = PatternData(cpu.a4); }
void alder_pattern_data_a1() { cpu.a1 = PatternData(cpu.a6); }

// The object list B kind 5's first form leaves behind makes the scene-7
// boss's second form. That form ends the scene, so a full list is tried
// again next frame rather than losing the boss.
void alder_b5_spawn_kind9() {
  if (kit::Scene() == 7) {
    if (!kit::Take(alder_obj_alloc_b)) return;
    wr8(cpu.a4 + kObjActive, 0x83);
    wr8(cpu.a4 + kObjKind, 9);
    wr32(cpu.a4 + kObjState, 0);
    wr8(cpu.a4 + 0x3b, 0);
  }
  kit::SetState(6);
}

// a6 = a homing shot. The live slot of lists B, C and A with the highest
// target priority (+0x3d); the priority the walk last read is that of the
// slot it held before the last live slot, so a target found at that slot
// alone does not count. None: the record of the shot's player.
void alder_find_best_target() {
  cpu.a4 = cpu.a5 + kListB.first_slot;
  uint32_t best = 0;
  for (const ObjectListGeometry* list : {&kListB, &kListC, &kListA}) {
    for (uint32_t i = 0; i < list->slots; ++i) {
      const uint32_t slot = cpu.a5 + list->first_slot + i * list->slot_bytes;
      if ((rd8(slot + kObjActive) & 0x80) == 0) continue;
      best = rd8(cpu.a4 + 0x3d);
      if (rd8(slot + 0x3d) > best) cpu.a4 = slot;
    }
  }
  set_b(cpu.d0, best);
  if (best == 0) cpu.a4 = kit::Record(kit::B(kObjOwner) != 0 ? 1 : 0);
}
