// The object type table: the routine of every object type, looked up by each
// object array from its own base plus the object's type byte.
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
#include "titles/birch/enemies/type9.h"
#include "titles/birch/enemies/type15.h"
#include "titles/birch/enemies/type16.h"
#include "titles/birch/enemies/type14.h"
#include "titles/birch/objects/ending_scene.h"
#include "titles/birch/objects/misc_animators.h"
#include "titles/birch/objects/pool_c_types.h"
#include "titles/birch/enemies/types.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/players/sequences.h"

namespace {

using namespace birch;

void Nothing() {}

constexpr BirchTypeTable AllNothing() {
  BirchTypeTable t{};
  for (Routine& r : t) r = Nothing;
  return t;
}

}  // namespace

// The game's object routines: every pool A type's enemy
// (titles/birch/enemies/), pool B's types, the items, barriers, effects and
// markers of pool C types 5, 9-17, 23, 24 and 26-29, the effects of pool C
// types 1, 2 and 4, the stage gate (pool C type 0), the small target (pool
// C type 3), the ending's objects (pool C types 33-35 and 46-50) and the
// misc array's animators; the pool C types the program leaves empty do
// nothing.
const BirchTypeTable BirchObjTypeTable = [] {
  BirchTypeTable t = AllNothing();
  for (uint32_t i = 0; i < 22; ++i) t[26 + i] = BirchPoolBTypes[i];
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
  t[11] = birch_enemy11_entry;
  t[12] = birch_enemy12_entry;
  t[13] = birch_enemy13_entry;
  t[9] = birch_enemy9_run;
  t[18] = birch_enemy18_run;
  t[15] = birch_t15_run;
  t[16] = birch_t16_run;
  t[14] = birch_enemy14_entry;
  t[48 + 0] = birch_gate;
  t[48 + 3] = birch_target_object;
  t[48 + 1] = birch_fx_type1;
  t[48 + 2] = birch_fx_type2;
  t[48 + 4] = birch_fx_type4;
  BirchSetPoolCSetPieces(t);
  BirchSetEndingObjects(t);
  birch_pool_c_items_register(t);
  BirchSetMiscAnimators(t);
  t[108] = birch_weapon_c0;
  t[109] = birch_weapon_c1;
  t[110] = birch_companion_c2_run;
  t[111] = birch_special_fx;
  t[112] = birch_levelup_flash;
  t[113] = birch_mount_run;
  t[114] = birch_mount_run;
  return t;
}();
