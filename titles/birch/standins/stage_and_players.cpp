// Stand-in for the parts of BIRCH's object library and its enemies that the
// game flow, the players and the stage code call, keeping their contracts:
// a joined player's start (its panel where the game start puts it), the
// body and attack boxes of the hit pass, the
// stand-in animations' start and tick, and the damage of an enemy's blow by
// its rows.
#include <array>
#include <cstring>

#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/standins/object_library.h"
#include "translate68k/runtime/instr.h"

namespace {

using namespace birch;

constexpr uint32_t kFlags = 38;


// The boxes: four forms of {x, w, v, h} made from form 0 (see the hit
// pass); every box 24 wide, so that all of them turn about the same point.
struct BoxRecord {
  int16_t forms[16];
};
constexpr BoxRecord MakeBox(int16_t x, int16_t w, int16_t v, int16_t h) {
  return {{x, w, v, h, int16_t(w - x), w, v, h, int16_t(w - x), w, int16_t(h - v), h, x, w, int16_t(h - v), h}};
}
constexpr BoxRecord kBodyBoxRecord = MakeBox(12, 24, 0, 48);
constexpr BoxRecord kItemBoxRecord = MakeBox(12, 24, 0, 24);
// A barrier's body: from 32 pixels behind its X to 64 before it.
constexpr BoxRecord kBarrierBoxRecord = MakeBox(52, 96, 0, 48);
constexpr BoxRecord kAttackBoxRecord = MakeBox(30, 24, 8, 32);

std::array<const int16_t*, 542> MakeBodyTable() {
  std::array<const int16_t*, 542> t{};
  t[1] = kBodyBoxRecord.forms;
  t[2] = kItemBoxRecord.forms;
  t[3] = kBarrierBoxRecord.forms;
  return t;
}
std::array<const int16_t*, 120> MakeAttackTable() {
  std::array<const int16_t*, 120> t{};
  t[1] = kAttackBoxRecord.forms;
  t[2] = kItemBoxRecord.forms;  // pool B's shots: about their ground point
  return t;
}
const std::array<const int16_t*, 542> kBodyBoxes = MakeBodyTable();
const std::array<const int16_t*, 120> kAttackBoxes = MakeAttackTable();

}  // namespace


BirchBoxTables birch_box_tables = {kBodyBoxes.data(), uint32_t(kBodyBoxes.size()), kAttackBoxes.data(),
                                   uint32_t(kAttackBoxes.size())};

// ---- The players -------------------------------------------------------------------------------

void birch_player_obj_start() {
  const uint32_t p = cpu.a0;
  wr16(p + kPlVitality, kVitalityFull);
  wr16(p + kPlVitalityShown, kVitalityFull);
  wr32(p + kPlPanel, birch_player_panel(rd8(p + kPlSlot)));
}

// ---- Animation, drawing and blows -----------------------------------------------------------------

void birch_standin_anim_select_chained() { birch_standin_anim_select(); }

void birch_standin_anim_start() {
  const uint32_t frame = rd8(cpu.a0 + kObjType) == 15 ? kFramePopup : kFrameSpark;
  birch_standin_set_frame(cpu.a0, frame);
}

void birch_standin_anim_tick() {
  const uint32_t o = cpu.a0;
  const uint32_t left = rd16(o + kObjDuration);
  if (left > 1) {
    wr16(o + kObjDuration, left - 1);
    return;
  }
  // The stand-in's animations are one frame long: the last.
  wr8(o + kFlags, rd8(o + kFlags) | 0x80);
  wr16(o + kObjDuration, 1);
}

void birch_standin_anim_tick_chained() { birch_standin_anim_tick(); }

void birch_enemy_blow_damage() {
  const uint32_t e = cpu.a0, p = cpu.a1;
  const uint32_t index = rd8(e + 40) & 31;
  const uint32_t damage_table = rd32(e + 112), stun_table = rd32(e + 116);
  if (stun_table != 0) wr8(p + 109, rd8(p + 109) + rd8(stun_table + index));
  const uint32_t damage = damage_table != 0 ? rd8(damage_table + index) : 0;
  wr8(p + 108, damage);
  cpu.d0 = damage;
}
