// The large ships' routines, one set for the eight kinds, and the
// explosion burst.
#include "titles/sequoia/enemies/large_ships.h"

#include "shell/title/title_settings.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

uint8_t sequoia_ship_armed = 0;
uint8_t sequoia_enemies_flee = 0;
uint8_t sequoia_ship_beaten = 0;
uint8_t sequoia_ship_index = 0;
SequoiaObject* sequoia_ship_record = nullptr;

namespace {

constexpr int32_t kStageTask = 3;
constexpr uint8_t kBit8 = 0x10;
constexpr int32_t kBurstRandom = 1, kMainRandom = 0;
constexpr int32_t kBonusUnlock = 3;

const SequoiaShipData& Ships() { return *sequoia_object_data().ships; }
const SequoiaShipKind& Kind(int32_t k) { return Ships().kinds[k & 7]; }
SequoiaObject& Core() { return *sequoia_cur_obj; }

// Each kind's five routines as the routine table holds them.
template <int32_t K>
struct Routines {
  static void Main() { sequoia_ship_main(K); }
  static void Defeat() { sequoia_ship_defeat(K); }
  static void Watch() { sequoia_ship_watch(K); }
  static void Smoke() { sequoia_ship_smoke(K); }
  static void Rest() { sequoia_ship_rest(K); }
  static constexpr SequoiaRoutine kAll[5] = {Main, Defeat, Watch, Smoke, Rest};
};
constexpr const SequoiaRoutine* kByKind[kSequoiaShipKinds] = {
    Routines<0>::kAll, Routines<1>::kAll, Routines<2>::kAll, Routines<3>::kAll,
    Routines<4>::kAll, Routines<5>::kAll, Routines<6>::kAll, Routines<7>::kAll,
};

// The stage event: the kind and x of the id being fired.
void SpawnEvent() {
  for (int32_t k = 0; k < kSequoiaShipKinds; ++k)
    for (int32_t e = 0; e < 2; ++e)
      if (Kind(k).events[e] != 0 && Kind(k).events[e] == sequoia_event_id) sequoia_ship_spawn(k, Kind(k).x[e]);
}

void Group(const uint8_t* script) { sequoia_obj_start_group_script(sequoia_cur_obj, script); }

}  // namespace

// The program's tables are built from these two as the module starts,
// before the module record may be read: they take the program's own kinds.
SequoiaRoutine sequoia_ship_routine(int32_t id) {
  for (int32_t k = 0; k < kSequoiaShipKinds; ++k) {
    const int32_t r = id - sequoia_ship_data_of_program.kinds[k].routines;
    if (r >= 0 && r < 5) return kByKind[k][r];
  }
  return nullptr;
}

SequoiaRoutine sequoia_ship_event(int32_t id) {
  for (int32_t k = 0; k < kSequoiaShipKinds; ++k)
    for (const uint16_t e : sequoia_ship_data_of_program.kinds[k].events)
      if (e != 0 && e == id) return SpawnEvent;
  return nullptr;
}

void sequoia_ship_spawn(int32_t kind, uint8_t x) {
  if (!sequoia_obj_alloc_group4()) return;
  SequoiaObject* g = sequoia_cur_obj;
  sequoia_obj_from_template(g, Ships().cores[kind & 7]);
  // The bottom row 16 lower, its bit 8 from the 9-bit sum.
  const int32_t y9 = ((g[0].attr & kBit8) ? 256 : 0) + g[0].y - 16;
  for (int32_t k = 2; k < 4; ++k) {
    g[k].attr = uint8_t((g[0].attr & ~kBit8) | ((y9 & 256) ? kBit8 : 0));
    g[k].y = uint8_t(y9);
  }
  g[0].x = uint8_t(x - sequoia_side_x);
}

void sequoia_ship_main(int32_t kind) {
  SequoiaObject& c = Core();
  if (sequoia_ship_armed != 0 && (c.attr & kBit8) == 0) {
    if (sequoia_weight_destroyed == sequoia_weight_spawned) {
      sequoia_ship_defeat(kind);
      return;
    }
    c.hit_flags = kGroundBound;
    const uint8_t old = sequoia_rand_bytes[kMainRandom];
    sequoia_rand_bytes[kMainRandom] = uint8_t(old + 119);
    // For the next 8 frames the core can be shot.
    if (old & 1) c.hit_flags = kGroundBound | kShootable;
  }
  Group(Ships().mains[kind & 7]);
}

void sequoia_ship_defeat(int32_t kind) {
  SequoiaObject& c = Core();
  sequoia_special_killer = c.killer;
  sequoia_enemies_flee = 1;
  sequoia_ship_beaten = 1;
  sequoia_side_on = 0;
  sequoia_side_scroll_clear();
  sequoia_weight_destroyed = sequoia_weight_spawned;
  if (c.y >= Kind(kind).explode_y) {
    sequoia_ship_explode(kind);
    return;
  }
  sequoia_ship_index = uint8_t(kind);
  sequoia_ship_record = &c;
  // The escort keeps coming while the ship sinks off; its explosion's smoke
  // starts the run that ends the stage.
  sequoia_task_start(kStageTask, sequoia_escort_spawner_repeat);
  sequoia_scroll_mode = 1;
  sequoia_event_divider = 0;
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    if (pl.state == kPlayerPlaying) pl.state = kPlayerSpecial;
  }
  Group(Ships().drifts[kind & 7]);
}

void sequoia_ship_watch(int32_t kind) {
  if (Core().y >= Kind(kind).drift_end_y) sequoia_ship_explode(kind);
  else Group(Ships().drifts[kind & 7]);
}

void sequoia_ship_explode(int32_t kind) {
  SequoiaObject& c = Core();
  sequoia_scroll_mode = 2;
  sequoia_event_divider = 1;
  sequoia_sound_request(29);
  if (c.y > 15) sequoia_explosion_burst(c.x + 8, c.y - 16);
  sequoia_obj_start_group_script(&c, Ships().explosions[kind & 7]);
}

void sequoia_ship_smoke(int32_t kind) {
  sequoia_ship_index = uint8_t(kind);
  sequoia_ship_record = &Core();
  // Its single run places the list once, then the final piece and the fly
  // off.
  sequoia_task_start(kStageTask, sequoia_escort_spawner);
  Group(sequoia_script_next);
}

void sequoia_ship_rest(int32_t) {
  Core().hit_flags = kGroundBound;
  Group(Ships().rest);
}

void sequoia_explosion_burst(int32_t x, int32_t y) {
  SequoiaObject* const current = sequoia_cur_obj;
  const SequoiaShipData& d = Ships();
  auto piece = [&](const SequoiaTemplate& tpl) {
    if (!sequoia_obj_alloc(true)) return false;
    sequoia_obj_from_template(sequoia_cur_obj, tpl);
    sequoia_cur_obj->x = uint8_t(x);
    sequoia_cur_obj->y = uint8_t(y);
    return true;
  };
  bool room = true;
  for (int32_t k = 0; k < 4 && room; ++k) room = piece(d.debris[k]);
  if (room) {
    const uint8_t r = uint8_t(sequoia_rand_bytes[kBurstRandom] + 119);
    sequoia_rand_bytes[kBurstRandom] = r;
    if (IsUnlockableOn(kBonusUnlock) || (r & 15) == 0) piece(*d.bonus);
  }
  // The caller goes on with its own record.
  sequoia_cur_obj = current;
}
