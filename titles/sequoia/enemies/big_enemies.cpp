// The big enemies' spawns and routines, and the bonus scroll scripts'
// counting steps.
#include "titles/sequoia/enemies/big_enemies.h"

#include <cstdlib>
#include <initializer_list>

#include "titles/sequoia/data/small_plane_data.h"
#include "titles/sequoia/enemies/fliers.h"
#include "titles/sequoia/enemies/planes.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

const SequoiaSmallPlaneData& Data() { return sequoia_small_plane_data_of_program; }
void Big(SequoiaObject& o, const uint8_t* s) { sequoia_obj_start_big_group_script(&o, s); }
bool OnScreen(const SequoiaObject& o) { return (o.attr & 0x10) == 0; }

enum : int32_t { kTurnFireByte = 5, kSideByte = 7 };
constexpr uint8_t kArrivalY[3] = {112, 124, 136};

// The formation of a big-enemy event, or -1.
int32_t FormationOf(int32_t id) {
  switch (id) {
    case 337:
      return 0;
    case 338:
      return 1;
    case 244:
      return 2;
    case 243:
      return 3;
    default:
      return -1;
  }
}

// Two side planes of the second pool at (x - 16, y - 16) and (x, y - 16),
// the second with its own flight.
void SidePlanes(SequoiaObject& o) {
  const SequoiaSmallPlaneData& d = Data();
  for (int32_t k = 0; k < 2; ++k) {
    if (!sequoia_obj_alloc_b()) break;
    SequoiaObject& s = *sequoia_cur_obj;
    sequoia_obj_from_template(&s, *d.side_object);
    s.x = uint8_t(o.x - 16 + 16 * k), s.y = uint8_t(o.y - 16);
    if (k == 1) sequoia_obj_cur_script[sequoia_obj_index(&s)] = sequoia_script_ref(d.side_marked);
  }
  sequoia_cur_obj = &o;
}

void PathStep(SequoiaObject& o) {
  o.work[2] = uint8_t(o.work[2] + 1 >= kSequoiaBigPath ? 0 : o.work[2] + 1);
  Big(o, Data().big_path[o.work[2]]);
}

// 283: the fan of five every 30 frames or so, while the player is not too
// near.
void FiringPattern(SequoiaObject& o) {
  if (++o.work[1] >= 120) o.work[1] = 0;
  const uint8_t c = o.work[1];
  SequoiaPlayer* p = nullptr;
  const int32_t aim = sequoia_dir_to_player(&o, &p);
  if (c == 30 || c == 70 || c == 100 || c == 0) {
    o.work[4] = uint8_t(aim <= 12 ? 8 : aim <= 19 ? aim - 4 : 16);
    o.work[3] = 5;
  }
  const bool apart = std::abs(int32_t(o.y) - int32_t(p->y) - 32) >= 32 && std::abs(int32_t(p->x) - o.x + 16) >= 32;
  if (o.work[3] != 0 && apart) {
    --o.work[3];
    SequoiaObject* shot = sequoia_obj_spawn_shot(false, o.work[4] & 31, &o);
    shot->x = uint8_t(o.x - 8), shot->y = uint8_t(o.y - 48);
    sequoia_cur_obj = &o;
    o.work[4] = uint8_t(o.work[4] + 2);
  }
  PathStep(o);
}

// 284: a life lost; the last pays the bonus points and ends it.
void Hit(SequoiaObject& o) {
  static constexpr int8_t kPieces[4][2] = {{-24, -8}, {8, -8}, {-24, -40}, {8, -40}};
  for (const auto& piece : kPieces) {
    if (!sequoia_obj_alloc(false)) break;
    SequoiaObject& f = *sequoia_cur_obj;
    sequoia_obj_from_template(&f, *Data().fragment);
    f.x = uint8_t(o.x + piece[0]), f.y = uint8_t(o.y + piece[1]);
  }
  sequoia_cur_obj = &o;
  Big(o, sequoia_big_life_lost(o) ? Data().big_hit : Data().big_destroyed);
}

// 286: the turning enemy. Its step walk goes from step 13 down to 0; at the
// walk's end it counts a round, and after the last one loops a final time.
void Turning(SequoiaObject& o) {
  const SequoiaSmallPlaneData& d = Data();
  if (o.work[4] == 1 || o.work[4] == 2) {
    o.work[0] = uint8_t((o.work[0] + (o.work[4] == 1 ? -1 : 1)) & 31);
    if (o.work[0] == 0) o.work[4] = 0, o.work[1] = 255;
  } else if (--o.work[1] == 0) {
    const uint8_t roll = sequoia_flier_roll(kTurnFireByte, 85);
    if (kSequoiaModule.object_routines.turning_fires && o.y >= 104 && (roll & 7) == 0) {
      const int32_t aim = sequoia_dir_to_player(&o, nullptr);
      for (const int32_t da : {0, 2, -2}) sequoia_flier_shot(o, aim + da, 0, 0);
    }
    const uint8_t was = o.work[2];
    const uint8_t* step = d.turn_steps[was < kSequoiaTurnSteps ? was : kSequoiaTurnSteps - 1];
    o.work[4] = step[o.drop != 0 ? 1 : 0];
    o.work[1] = step[2];
    o.work[2] = uint8_t(was - 1);
    if ((o.work[2] == 11 || o.work[2] == 5) && (sequoia_flier_roll(kSideByte, 119) & 1) && OnScreen(o)) SidePlanes(o);
    if (was == 0) {
      // The walk starts over at step 13, so that it never reads past the
      // table's end.
      o.work[2] = kSequoiaTurnSteps - 1;
      if (o.work[3]-- == 1) {
        o.work[1] = 255;
        o.work[4] = o.drop != 0 ? 1 : 2;
      } else {
        o.drop = 13;
      }
    }
  }
  Big(o, d.turning_dirs[o.work[0] & 31]);
}

// 288: the rotator turns up, holds, turns down, holds, and so on.
void Rotator(SequoiaObject& o) {
  const uint8_t before = o.work[0];
  switch (o.work[2]) {
    case 0:
      o.work[0] = uint8_t((o.work[0] + 1) & 31);
      if (--o.work[1] == 0) o.work[2] = 1, o.work[1] = 11, o.work[3] = 0;
      break;
    case 1:
      if (--o.work[1] == 0) {
        o.work[1] = 12;
        o.work[2] = o.work[3] == 1 ? 0 : 2;
        --o.work[3];
      }
      break;
    default:
      o.work[0] = uint8_t((o.work[0] - 1) & 31);
      if (--o.work[1] == 0) o.work[2] = 1, o.work[1] = 11, o.work[3] = 1;
      break;
  }
  if (o.work[0] == 0 && before != 0 && ++o.work[4] >= 2 && OnScreen(o)) SidePlanes(o);
  Big(o, Data().rotator_dirs[o.work[0] & 31]);
}

// 290 and 291: the sway again, or on the n-th call the climb.
void ScrollLoop(int32_t which, int32_t n) {
  sequoia_scroll_step = Data().scroll_loops[which][++sequoia_scroll_calls == n ? 1 : 0];
}

template <int32_t Id>
void Step() {
  sequoia_big_enemy_step(Id);
}
constexpr SequoiaRoutine kSteps[12] = {Step<280>, Step<281>, Step<282>, Step<283>, Step<284>, Step<285>,
                                       Step<286>, Step<287>, Step<288>, Step<289>, Step<290>, Step<291>};

}  // namespace

SequoiaRoutine sequoia_big_enemy_routine(int32_t id) { return id >= 280 && id <= 291 ? kSteps[id - 280] : nullptr; }
SequoiaRoutine sequoia_big_enemy_event(int32_t id) {
  return id == 25 || FormationOf(id) >= 0 ? sequoia_big_enemy_spawn : nullptr;
}

void sequoia_big_enemy_spawn() {
  if (!sequoia_obj_alloc_big()) return;
  SequoiaObject& a = *sequoia_cur_obj;
  const int32_t formation = FormationOf(sequoia_event_id);
  if (formation >= 0) {
    sequoia_big_formation_spawn(&a, formation);
    return;
  }
  sequoia_obj_from_template(&a, *Data().big);
  // The anchor's column: rows 1-3 16, 32 and 48 below it.
  const int32_t y9 = ((a.attr & 0x10) ? 256 : 0) + a.y;
  for (int32_t row = 1; row < 4; ++row) {
    SequoiaObject& r = (&a)[(row & 1) * 2 + (row >> 1) * 8];
    const int32_t y = (y9 - 16 * row) & 511;
    r.y = uint8_t(y);
    r.attr = uint8_t((a.attr & ~0x10) | ((y & 256) ? 0x10 : 0));
  }
}

void sequoia_big_enemy_step(int32_t id) {
  SequoiaObject& o = *sequoia_cur_obj;
  const SequoiaSmallPlaneData& d = Data();
  switch (id) {
    case 280:
    case 281:
    case 282: {
      const int32_t k = id - 280;
      if (OnScreen(o) && o.y >= kArrivalY[k]) {
        if (k == 2) o.hit_flags = 3;
        Big(o, d.arrival[k + 1]);
      } else {
        Big(o, d.arrival[k]);
      }
      return;
    }
    case 283:
      FiringPattern(o);
      return;
    case 284:
      Hit(o);
      return;
    case 285:
      o.hit_flags = 3;
      PathStep(o);
      return;
    case 286:
      Turning(o);
      return;
    case 287:
    case 289:
      sequoia_sound_request(26);
      Big(o, d.big_destroyed);
      return;
    case 288:
      Rotator(o);
      return;
    case 290:
      ScrollLoop(0, 11);
      return;
    case 291:
      ScrollLoop(1, 7);
      return;
    default:
      return;
  }
}
