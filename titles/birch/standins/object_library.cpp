// Stand-in for BIRCH's object library (and the players' scene mode): the
// prompts and the object type table. The game's own object routines come
// later; until then one soldier serves every enemy type and the pool B and
// C types not built free their records at once.
#include <cstring>

#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/objects/pool_b.h"
#include "titles/birch/objects/pool_c.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/enemies/field_types.h"
#include "titles/birch/enemies/type5.h"
#include "titles/birch/enemies/type6.h"
#include "titles/birch/objects/pool_c_types.h"
#include "titles/birch/enemies/types.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/players/sequences.h"
#include "titles/birch/standins/object_library.h"

const uint16_t kBirchStoryAnimations1[4] = {3, 3, 3, 3};
const uint16_t kBirchStoryAnimations2[4] = {6, 6, 6, 6};

uint8_t birch_scene_mode;

namespace {

using namespace birch;

uint32_t A5() { return BirchA5(); }

void SetFrame(uint32_t o, uint32_t n) {
  if (n >= kBirchFrameCount) return;
  const FrameRecord& f = kBirchFrames[n];
  wr32(o + kObjFrame, Addr(&f));
  wr16(o + kObjPartList, uint32_t(f.part_list));
  wr8(o + kObjParts, f.parts);
  wr16(o + kObjAttribute, (f.attribute & ~0x20u) | (rd8(o + kObjFacing) & 0x20));
  wr16(o + kObjDuration, f.duration);
}

void Nothing() {}

constexpr BirchTypeTable AllNothing() {
  BirchTypeTable t{};
  for (Routine& r : t) r = Nothing;
  return t;
}

}  // namespace

// The game's object routines come with the enemies and the pools' types;
// until then one stand-in enemy serves every pool A type but the enemies
// built (titles/birch/enemies/),
// the pool C types not built yet free their objects, and the built ones
// run: pool B's types, the items, barriers, effects and markers of pool C
// types 5, 9-17, 23, 24 and 26-29, the effects of pool C types 1, 2 and 4,
// the stage gate (pool C type 0), the small
// target (pool C type 3) and the ending's objects (pool C types 33-35, 46,
// 47).
const BirchTypeTable BirchObjTypeTable = [] {
  BirchTypeTable t = AllNothing();
  for (uint32_t i = 0; i < 26; ++i) t[i] = birch_standin_soldier;
  for (uint32_t i = 0; i < 22; ++i) t[26 + i] = BirchPoolBTypes[i];
  for (uint32_t i = 48; i < 99; ++i) t[i] = birch_standin_pool_c_type;
  t[0] = birch_enemy0_entry;
  t[1] = birch_enemy1_entry;
  t[2] = birch_enemy2_entry;
  t[5] = birch_enemy5_entry;
  t[7] = birch_enemy7_entry;
  t[8] = birch_enemy8_entry;
  // Enemy types 3, 4 and 10 and the tethered companions.
  t[3] = birch_enemy3_entry;
  t[4] = birch_enemy4_entry;
  t[10] = birch_enemy10_entry;
  t[19] = birch_t19_run;
  t[20] = birch_t20_run;
  // The drop-in fighter, the bystanders, the shadow rusher, the item
  // carrier and the backward rider.
  t[17] = birch_t17_run;
  t[22] = birch_t22_run;
  t[23] = birch_t23_run;
  t[24] = birch_t24_run;
  t[25] = birch_t25_run;
  t[6] = birch_enemy6_entry;
  t[21] = birch_enemy21_entry;
  t[48 + 0] = birch_gate;
  t[48 + 3] = birch_target_object;
  t[48 + 1] = birch_fx_type1;
  t[48 + 2] = birch_fx_type2;
  t[48 + 4] = birch_fx_type4;
  BirchSetPoolCSetPieces(t);
  t[48 + 33] = birch_standin_ending_figure;
  t[48 + 34] = birch_standin_parade;
  t[48 + 35] = birch_standin_ending_keeper;
  t[48 + 46] = birch_standin_closing_figure;
  t[48 + 47] = birch_standin_staff;
  birch_pool_c_items_register(t);
  t[108] = birch_weapon_c0;
  t[109] = birch_weapon_c1;
  t[110] = birch_companion_c2_run;
  t[111] = birch_special_fx;
  t[112] = birch_levelup_flash;
  t[113] = birch_mount_run;
  t[114] = birch_mount_run;
  return t;
}();
// ---- Passes -------------------------------------------------------------------------------

// The scene mode's pass runs the player records as its puppets.
void birch_scene_players_update() { birch_scene_players(); }

void birch_standin_set_frame(uint32_t object, uint32_t frame) { SetFrame(object, frame); }

// ---- Arrays that are not pooled -------------------------------------------------------------


void birch_standin_anim_select() {
  const uint32_t o = cpu.a0;
  uint32_t frame = rd16(cpu.a4 + 2 * (cpu.d0 & 3));
  // The players' frames come a character at a time.
  const uint32_t players = A5() + kPlayers;
  if (o >= players && o < players + 3 * kPlayerBytes) frame += rd8(o + kObjCharacter) % 3;
  SetFrame(o, frame);
}

// ---- Small services ---------------------------------------------------------------------------

void birch_prompt_draw() { birch_print(2); }
void birch_prompt_erase() { birch_print(0x80 | 2); }
void birch_prompt_blink() { rd8(A5() + kGameFrameCounter) & 0x10 ? birch_prompt_draw() : birch_prompt_erase(); }

