/*
 * Places enemies in free object records and runs the step routines of the turret, the hunter and
 * the formation members. A spawner gets its new record in IX from the placing call, sets the
 * fields its template leaves open and puts the caller's IX back. The step routines take their
 * object in IX and answer in HL. Formation members share a layout selector, a sound latch and the
 * state in hazel_play_state; hazel_formation_start sets the first two before it places them.
 */
#include "titles/hazel/play/spawners.h"

#include <initializer_list>

#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/behaviours.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/play/waves.h"
#include "titles/hazel/system/statics.h"

using namespace hazel_play;
using namespace hazel_layout;

namespace {

constexpr uint16_t kLayoutSelector = 0xE021, kFormationSound = 0xE03F, kRandom = 0xE00C;
constexpr uint8_t kTurretKind = 64;
constexpr uint8_t kHold = 20, kDives = 5, kEnds = 8;

uint8_t CycleX(uint16_t table) { return Rd(uint16_t(table + (Rd(kSpawnCycle) & 15))); }

bool FreeObject() {
  const uint16_t ix = hazel_reg_ix;
  const bool free = hazel_find_free_object();
  hazel_reg_ix = ix;
  return free;
}

template <typename Fields>
void SpawnObject(uint16_t templ, Fields fields) {
  const uint16_t ix = hazel_reg_ix;
  if (hazel_place_counted(kSmallObjects, 32, templ)) fields(hazel_reg_ix);
  hazel_reg_ix = ix;
}

uint8_t Distance(uint8_t a, uint8_t b) { return a > b ? uint8_t(a - b) : uint8_t(b - a); }

// A square test on both axes, 47 being near and 48 not. Distances do not wrap at the edge: x 250
// and x 5 are 245 apart.
bool Near(uint16_t ship, uint16_t r) {
  return Distance(Field(ship, hazel_obj::kX), Field(r, hazel_obj::kX)) < 48 &&
         Distance(Field(ship, hazel_obj::kY), Field(r, hazel_obj::kY)) < 48;
}

// The formation member at its slot of the layout.
void FormUp(const FormationSet& set, uint16_t r) {
  SetField(r, kAnimIndex, kHold);
  SetField(r, kStepCountdown, kDives);
  SetField(r, kSpeed, kEnds);
  const uint16_t slot = uint16_t((Rd(kLayoutSelector) != 0 ? kLayoutsAlt : kLayouts) + 2 * (Rd(kRandom) & 7));
  // Members are numbered 1 to 8, so number 3 takes the offset pair 4 bytes in. The sums with the
  // slot are cut to a byte.
  const uint16_t offset = uint16_t(set.offsets + 2 * ((Field(r, kFrameCount) - 1) & 7));
  SetField(r, hazel_obj::kX, uint8_t(Rd(slot) + Rd(offset)));
  SetField(r, hazel_obj::kY, uint8_t(Rd(uint16_t(slot + 1)) + Rd(uint16_t(offset + 1))));
  // The latch lets one member play the sound and keeps the others quiet until it is zeroed.
  if (Rd(kFormationSound) == 0) {
    Wr(kFormationSound, 11);
    Sound(11);
  }
}

void FormationBullet(uint16_t r) {
  hazel_reg_ix = r;
  hazel_aim_direction();
  hazel_reg_ix = r;
  hazel_enemy_bullet(kBulletTemplate);
  hazel_reg_ix = r;
}

}  // namespace

void hazel_spawn_special(int32_t row) {
  if (row < 57 || row > 61) return;
  const uint16_t ix = hazel_reg_ix;
  if (hazel_place_counted(kSpecials, 4, kSpecialTemplates[row - 57])) SetField(hazel_reg_ix, hazel_obj::kX, CycleX(kSpecialX));
  hazel_reg_ix = ix;
}

void hazel_spawn_drop_a() {
  // Tested first so that sound 13 is not played when no record is free.
  if (!FreeObject()) return;
  Sound(13);
  SpawnObject(kDropATemplate, [](uint16_t r) { SetField(r, hazel_obj::kX, CycleX(kDropAX)); });
}

void hazel_spawn_drop_b() {
  SpawnObject(kDropBTemplate, [](uint16_t r) { SetField(r, hazel_obj::kX, CycleX(kDropBX)); });
}

void hazel_spawn_entering() {
  SpawnObject(kEnteringTemplate, [](uint16_t r) {
    const uint16_t iy = hazel_reg_iy;
    hazel_reg_iy = kEnteringTable;
    hazel_spawn_from_table();
    hazel_reg_iy = iy;
    SetField(r, hazel_obj::kAttributes, uint8_t(Field(r, hazel_obj::kAttributes) | 0x80));
  });
}

void hazel_spawn_plain() {
  SpawnObject(kPlainTemplate, [](uint16_t) {});
}

void hazel_spawn_hunter() {
  SpawnObject(kHunterTemplate, [](uint16_t r) {
    const uint8_t x = CycleX(kHunterX);
    SetField(r, hazel_obj::kX, x);
    // The count lies between 5 and 20: with 0x3C at 0xE00D and an x of 0x28 the sum is 0x64, its
    // low four bits are 4, and the count is 9.
    SetField(r, kStepCount, uint8_t(((Rd(0xE00D) + x) & 15) + 5));
    SetField(r, hazel_obj::kCountdown, uint8_t((Rd(0xE00E) & 15) + 1));
    if ((hazel_read_port(3) & 0x10) != 0 && (Rd(kPlayers) & 2) != 0)
      SetField(r, kFrameCount, uint8_t(Field(r, kFrameCount) - 1));
  });
}

void hazel_turret_step() {
  const uint16_t r = hazel_reg_ix;
  const uint8_t before = Field(r, kFrameCount);
  SetField(r, kFrameCount, uint8_t(before - 1));
  // On the step that brings the frame count to 0 the turret neither turns nor fires. The count
  // then wraps to 255, so this comes round every 256 steps.
  if (before == 1) {
    SetField(r, kStepCount, 200);
  } else if (hazel_step_timer()) {
    const uint8_t aim = uint8_t(hazel_aim_direction() & 15);
    hazel_reg_ix = r;
    uint8_t now = Field(r, kDirection);
    if (now != aim) {
      // Half a turn off (8 steps) turns down, as the turns of 1-7 do.
      const uint8_t d = uint8_t((now - aim) & 15);
      // Turns the short way round 16 directions: from 2 to an aim of 14 the difference is 4, so it
      // goes down through 1, 0 and 15; from 14 to 2 it is 12, so it goes up.
      now = uint8_t((d > 8 ? now + 1 : now - 1) & 15);
      SetField(r, kDirection, now);
    } else {
      hazel_turret_fire();
      hazel_reg_ix = r;
      SetField(r, kStepCount, 8);
    }
  }
  hazel_reg_hl = Rd16(uint16_t(kTurretFaces + 2 * (Field(r, kDirection) & 0x7F)));
}

void hazel_countdown_path() {
  const uint16_t r = hazel_reg_ix;
  SetField(r, kStepCount, uint8_t(Field(r, kStepCount) - 1));
  hazel_reg_hl = Field(r, kStepCount) != 0 ? kCountdownLoop : kHunterWait;
}

// The anim index goes up by at most one a step, even with both ships near. When the frame count
// runs out, a nonzero index picks the chase table over the dash table, and the aim picks one of
// its 16 entries.
void hazel_hunter_step() {
  const uint16_t r = hazel_reg_ix;
  if ((Field(kPlayer1, kActive) & 0x80) != 0 && Near(kPlayer1, r)) {
    SetField(r, kAnimIndex, uint8_t(Field(r, kAnimIndex) + 1));
  } else if (Near(kPlayer2, r)) {
    SetField(r, kAnimIndex, uint8_t(Field(r, kAnimIndex) + 1));
  }
  SetField(r, kFrameCount, uint8_t(Field(r, kFrameCount) - 1));
  if (Field(r, kFrameCount) != 0) {
    hazel_reg_hl = kHunterWait;
    return;
  }
  const uint8_t d = uint8_t(hazel_aim_direction() & 15);
  hazel_reg_ix = r;
  hazel_reg_hl = Rd16(uint16_t((Field(r, kAnimIndex) != 0 ? kHunterChase : kHunterDash) + 2 * d));
}

void hazel_turret_fire() {
  const uint16_t r = hazel_reg_ix;
  // All three bullets or none: with a limit of 8, a count of 5 still fires and 6 does not.
  if (Rd(kBulletCount) + 3 > Rd(kBulletLimit)) return;
  if (hazel_spawn_position_ok() == 0) return;
  uint16_t group = 0;
  // The three records must be neighbours in one 96-byte group; free records spread over several
  // groups do not serve.
  for (uint16_t g = kBullets; g < kBullets + 5 * 96; g = uint16_t(g + 96)) {
    if (Field(g, hazel_obj::kState) == 0 && Field(uint16_t(g + 32), hazel_obj::kState) == 0 &&
        Field(uint16_t(g + 64), hazel_obj::kState) == 0) {
      group = g;
      break;
    }
  }
  if (group == 0) return;
  const uint8_t d = Field(r, hazel_obj::kKind) == kTurretKind ? Field(r, kDirection) : Field(r, kAim);
  for (uint16_t k = 0; k < 3; ++k) {
    const uint16_t b = uint16_t(group + 32 * k);
    hazel_work.CopyIn(b, hazel_work.bytes + kTurretBulletTemplate, 32);
    SetField(b, hazel_obj::kX, Field(r, hazel_obj::kX));
    SetField(b, hazel_obj::kY, Field(r, hazel_obj::kY));
    // A direction advances two words but a shot reads three, so neighbours share one: direction 3
    // takes words 6, 7 and 8, and direction 4 starts at 8.
    SetField16(b, kMotion, Rd16(uint16_t(kBulletMotions + 4 * d + 2 * k)));
  }
  Wr(kBulletCount, uint8_t(Rd(kBulletCount) + 3));
  Wr(uint16_t(kBulletCount + 1), uint8_t(Rd(uint16_t(kBulletCount + 1)) + 3));
}

void hazel_formation_start(int32_t set, uint8_t layout) {
  const FormationSet& s = kFormationSets[set < 0 || set > 2 ? 0 : set];
  Wr(kLayoutSelector, layout);
  Wr16(s.counters, 0);
  Wr(kFormationSound, 0);
  const uint16_t ix = hazel_reg_ix;
  // The number later selects the member's offset in FormUp. With only five records free, 8 down to
  // 4 are placed and the lower numbers are missing.
  for (uint8_t n = 8; n >= 1; --n) {
    if (!hazel_place_counted(kSmallObjects, 32, s.templ)) break;
    SetField(hazel_reg_ix, kFrameCount, n);
  }
  hazel_reg_ix = ix;
}

void hazel_formation_a_start() { hazel_formation_start(0, 0); }
void hazel_formation_a_start_alt() { hazel_formation_start(0, 153); }
void hazel_formation_b_start() { hazel_formation_start(1, 0); }
void hazel_formation_b_start_alt() { hazel_formation_start(1, 153); }
void hazel_formation_c_start() { hazel_formation_start(2, 0); }
void hazel_formation_c_start_alt() { hazel_formation_start(2, 153); }

void hazel_formation_state(int32_t set, int32_t state) {
  hazel_play_state.formation_state = uint16_t(state);
  hazel_formation_step(set);
}

// The state is read once and changes to the local copy are not stored, so the next pass again goes
// by the state its caller sets. The tests fall through in order: state 0 forms up and takes its
// first hold in the same pass, and a finished hold runs straight into the first dive.
void hazel_formation_step(int32_t set) {
  const FormationSet& s = kFormationSets[set < 0 || set > 2 ? 0 : set];
  const uint16_t r = hazel_reg_ix;
  int32_t state = hazel_play_state.formation_state;
  if (state == 4) {
    SetField(r, kStepCount, uint8_t(Field(r, kStepCount) - 1));
    if (Field(r, kStepCount) == 0) {
      hazel_reg_hl = kLeavePath;
      return;
    }
    Wr(kFormationSound, 0);
    state = 0;
  }
  if (state == 0) {
    FormUp(s, r);
    state = 1;
  }
  if (state == 1) {
    SetField(r, kAnimIndex, uint8_t(Field(r, kAnimIndex) - 1));
    if (Field(r, kAnimIndex) != 0) {
      hazel_reg_hl = s.hold;
      return;
    }
    SetField(r, hazel_obj::kFlags, kWaveMember);
    FormationBullet(r);
    state = 2;
  }
  if (state == 2) {
    Wr(kFormationSound, 0);
    // A count of 5 gives four dives, with a second bullet on the last of them; the fifth pass goes
    // on to state 3.
    SetField(r, kStepCountdown, uint8_t(Field(r, kStepCountdown) - 1));
    const uint8_t left = Field(r, kStepCountdown);
    if (left != 0) {
      if (left == 1) FormationBullet(r);
      hazel_reg_hl = s.dive;
      return;
    }
    SetField(r, hazel_obj::kFlags, uint8_t(kWaveMember | kNoShotHit | kNoContact));
    if (Rd(kFormationSound) == 0) {
      Wr(kFormationSound, 11);
      Sound(11);
    }
    state = 3;
  }
  SetField(r, kSpeed, uint8_t(Field(r, kSpeed) - 1));
  hazel_reg_hl = Field(r, kSpeed) != 0 ? s.end_more : s.end_last;
}
