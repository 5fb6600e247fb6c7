// The ring's core. The cores of a stage enter in the order of their
// subtypes, at most two at a time, once the player has passed x 2352.
// A core then approaches a point beside the player, circles on an ellipse
// drifting after his x, pauses, and spins or charges across him, and
// approaches again; at random it attacks, throwing sparks while its parts
// orbit it and it cannot be hurt. Five hits burst it with its score; past
// x 3072 and y 1600 it flies off. It moves a second position that its
// displayed one copies.
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/ring_data.h"
#include "titles/cedar/effects/effects.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/enemies/shots.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace rd = cedar_ring_data;
using cedar_segments::Draw;
using cedar_segments::Drawn;

// Within the fight, phases are even numbers and a phase change also writes kStep 0; a step below 2
// marks the phase's first call. Positions are 32-bit with whole pixels in the word at +2, so
// kTrackedX is the pixel part of kTracked. The parts read kCharge, kAlive, kHome and kAttack by
// offset, so moving these means changing ring_parts.cpp too.
constexpr uint32_t kPhase = 65, kStep = 66, kSense = 68, kDir = 69, kTimer = 70, kTimer2 = 71, kSeenHits = 72,
                   kRow = 74, kSpinSel = 75, kTargetX = 80, kTargetY = 82, kTracked = 84, kTrackedX = 86,
                   kCircleTime = 88, kNext = 92, kSpinSteps = 93, kFollow = 94, kWobble = 96, kEntered = 97,
                   kCharge = 98, kSparks = 99, kIdleSound = 100, kSubtype = 102, kAlive = 112, kAttackToggle = 113,
                   kAttackWait = 114, kAttackLeft = 116, kHome = 118, kAttack = 119, kSecondX = 120, kSecondY = 124;
// The family counters the core keeps: the active cores (type 53's) and,
// at its end, type 39's, which no core raised.
constexpr uint8_t kEndCountType = 39;

// Gives the counter's address, not its value; callers read and write through it.
uint32_t Active() { return cedar_type_count(kCedarRingType); }
int16_t SX(uint32_t c) { return cs::I16(c + kSecondX + 2); }
int16_t SY(uint32_t c) { return cs::I16(c + kSecondY + 2); }
bool Visible(uint32_t c) { return rd8(c + kObjVisible) != 0; }
uint16_t Rank() { return rd16(cedar_game_record(kGrRank)); }
void Table(uint32_t c, const std::array<CedarDirVector, 32>& t) { wr32(c + kObjScript, Addr(t.data())); }
// Returns the value after the decrement. A word already at 0 wraps to 65535, so counters must be
// loaded with at least 1.
uint16_t DecWord(uint32_t at) {
  wr16(at, uint16_t(rd16(at) - 1));
  return rd16(at);
}

void MoveBy(uint32_t c) {
  cedar_cpu.a1 = c;
  cedar_obj_add_speed();
  cedar_cpu.a1 = c;
}

void Copy(uint32_t c) {
  // Only whole pixels go to the displayed position; the fraction stays in the second position,
  // where slow movement builds up.
  wr16(c + kObjX + 2, rd16(c + kSecondX + 2));
  wr16(c + kObjY + 2, rd16(c + kSecondY + 2));
}

// The 256-step direction from the second position to a point.
uint8_t DirTo(uint32_t c, int32_t x, int32_t y) {
  CedarCpuState& r = cedar_cpu;
  r.a1 = c;
  set_w(r.d0, cs::U16(x));
  set_w(r.d1, cs::U16(y));
  cedar_obj_dir_to_point_b();
  r.a1 = c;
  return uint8_t(r.d6 & 0xff);
}
// Rounds 256 steps to the nearest of 32: 4 to 11 give 1, and 252 and above round up to 32, which
// the mask turns into 0.
uint8_t Dir32To(uint32_t c, int32_t x, int32_t y) { return uint8_t(((((DirTo(c, x, y) >> 2) + 1) >> 1)) & 31); }

void Drift(uint32_t c) {
  // One small move and one direction step every fourth frame, so a waiting core closes its loop in
  // 128 frames.
  if ((rd8(cedar_wram(kWrFrameCounter)) & 3) != 0) return;
  wr8(c + kDir, (rd8(c + kDir) + 1u) & 31);
  MoveBy(c);
}

void Tick(uint32_t c) { cs::TickFrames(c); }

void ScheduleSparks(uint32_t c) {
  wr8(c + kSparks, rd::cedar_ring_spark_delays[Draw(7)]);
  cedar_snd_req_40();
  cedar_cpu.a1 = c;
}

void IdleSound(uint32_t c) {
  // The countdown comes first in the test, so it is stepped even during an attack or out of sight.
  // The delay is reloaded only when the sound is really requested.
  if (!cs::CountDown(c + kIdleSound) || rd8(c + kAttack) != 0 || !Visible(c)) return;
  wr8(c + kIdleSound, rd::cedar_ring_idle_sound_delays[Draw(7)]);
  cedar_snd_req_39();
  cedar_cpu.a1 = c;
}

void Flash(uint32_t c, CedarRoutine flash) {
  cedar_cpu.a1 = c;
  flash();
  cedar_cpu.a1 = c;
}

void AttackStep(uint32_t c) {
  if ((rd8(cedar_wram(kWrFrameCounter)) & 15) == 0) Flash(c, cedar_spawn_b90_v6);
  // Clearing kAttack ends the attack for the whole group: the parts watch this byte and leave
  // their orbits when it is 0.
  if (DecWord(c + kAttackLeft) == 0) {
    wr8(c + kAttack, 0);
    return;
  }
  if (!cs::CountDown(c + kSparks) || !Visible(c)) return;
  cedar_cpu.a1 = c;
  cedar_spawn_b_sparks();
  cedar_cpu.a1 = c;
  ScheduleSparks(c);
}

void AttackIfOn(uint32_t c) {
  if (rd8(c + kAttack) != 0) AttackStep(c);
}

void AttackAttempt(uint32_t c) {
  if (rd8(c + kAttack) != 0) return AttackStep(c);
  // The wait is not stepped during an attack, so the next 300 calls resume only after it ends.
  // Circle alone calls this routine; the other phases can carry an attack on but not begin one.
  if (DecWord(c + kAttackWait) != 0) return;
  wr16(c + kAttackWait, 300);
  // Two masks for each 16 ranks, alternating by the toggle of 0 or 2: rank 0x35 with toggle 2
  // gives 3 * 2 + 1 = 7. The mask with 15 below makes ranks from 0x80 start over at the first
  // entry.
  const uint32_t i = ((Rank() & 255u) >> 4) * 2 + rd8(c + kAttackToggle) / 2;
  wr8(c + kAttackToggle, (rd8(c + kAttackToggle) + 2u) & 2);
  if (!Drawn(rd::cedar_ring_attack_masks[i & 15])) return;
  wr16(c + kAttackLeft, rd::cedar_ring_attack_durations[Draw(15)]);
  wr8(c + kAttack, 1);
  ScheduleSparks(c);
}

void LeaveTest(uint32_t c) {
  // Both limits must be reached. Phases call this after choosing their own next phase, so leaving
  // overrides that choice.
  if (rd16(cedar_wram(kWrPlayerX)) >= uint16_t(rd::kRingLeaveX) && rd16(cedar_wram(kWrPlayerY)) >= uint16_t(rd::kRingLeaveY)) {
    wr8(c + kPhase, 16);
    wr8(c + kStep, 0);
  }
}

// ---- The approach, the circle, the charge -------------------------------------------------------

void PickApproach(uint32_t c) {
  if (!cs::CountDown(c + kTimer2)) return;
  // The sense is a step of plus or minus one: adding 0xff and masking with 31 turns direction 0
  // into 31.
  wr8(c + kSense, Drawn(0x93a9) ? 0xff : 1);
  const uint8_t d = DirTo(c, cs::PlayerCopyX(), cs::PlayerCopyY());
  // Sixteen directions for each sense: direction 64 with sense 1 gives 4 + 16 = 20, and direction
  // 250 rounds to 16, which wraps to 0.
  const uint32_t i = ((((d >> 3) + 1u) >> 1) & 15) + (rd8(c + kSense) == 1 ? 16 : 0);
  // The kind doubles as the step, so it must be 4 or more; a lower value would be taken for the
  // picking stage again.
  wr8(c + kStep, rd::cedar_ring_approach_kinds[i]);
  Table(c, rd::cedar_ring_core_ellipse);
}

void Approach(uint32_t c) {
  const uint8_t kind = rd8(c + kStep);
  const int16_t px = cs::PlayerCopyX(), py = cs::PlayerCopyY();
  // Kinds 6 and 10 aim 120 to either side in x, kinds 4 and 8 aim 80 to either side in y. The
  // target follows the player on each call, but the heading is renewed only every eighth frame.
  const int32_t tx = kind == 6 ? px + 120 : kind == 10 ? px - 120 : px;
  const int32_t ty = kind == 4 ? py + 80 : kind == 8 ? py - 80 : py;
  wr16(c + kTargetX, cs::U16(tx));
  wr16(c + kTargetY, cs::U16(ty));
  if ((rd8(cedar_wram(kWrFrameCounter)) & 7) == 0) wr8(c + kDir, Dir32To(c, tx, ty));
  MoveBy(c);
  const int32_t dx = int16_t(tx - SX(c)), dy = int16_t(ty - SY(c));
  // Arrival is a window of -8 to 7 on both axes. Between two heading updates the core could step
  // over an exact point.
  if (dx < -8 || dx > 7 || dy < -8 || dy > 7) return;
  wr8(c + kPhase, 4);
  wr8(c + kStep, 0);
  const bool plus = rd8(c + kSense) == 1;
  // Where the circle starts for each side of the player.
  const uint8_t start = kind == 4 ? (plus ? 8 : 24) : kind == 6 ? (plus ? 16 : 0) : kind == 8 ? (plus ? 24 : 8) : (plus ? 0 : 16);
  wr8(c + kDir, start);
}

void ApproachPhase(uint32_t c) {
  switch (rd8(c + kStep)) {
    case 0:
    case 1:
      wr8(c + kStep, 2);
      // The shortest wait before picking; ApproachAgain uses the same picker but loads 90.
      wr8(c + kTimer2, 1);
      [[fallthrough]];
    case 2:
    case 3: PickApproach(c); break;
    default: Approach(c); break;
  }
}

void ChooseCircle(uint32_t c) {
  const uint8_t row = rd8(c + kRow) & 3;
  const uint8_t choice = rd::cedar_ring_circle_choices[row][Draw(15)];
  int rank8 = int16_t(Rank()) >> 3;
  // The rank is divided by 8 and held to 0 to 15, the range used to index the adjustments: rank
  // 100 gives 12, rank 200 gives 25 and is cut to 15.
  rank8 = rank8 < 0 ? 0 : rank8 > 15 ? 15 : rank8;
  wr16(c + kCircleTime, cs::U16(rd::cedar_ring_circle_times[(choice / 2) & 3] + rd::cedar_ring_rank_adjust[rank8]));
  if (!Drawn(rd::cedar_ring_spin_masks[row])) {
    wr8(c + kNext, 14);
  } else {
    // What follows the circle is fixed when the circle begins: 14 is the charge, 8 the spin at 4
    // frames a step, 10 the spin at 7. The selector flips only when a spin was chosen.
    wr8(c + kNext, Drawn(rd::cedar_ring_slow_spin_masks[(rd8(c + kSpinSel) / 2) & 1]) ? 10 : 8);
    wr8(c + kSpinSel, (rd8(c + kSpinSel) + 2u) & 2);
  }
  wr8(c + kRow, (row + 1u) & 3);
}

// Drifting after the player's x: faster while he is 48 or more away,
// easing off near him.
void FollowX(uint32_t c) {
  const int16_t dx = int16_t(cs::PlayerCopyX() - cs::I16(c + kTrackedX));
  int16_t v = cs::I16(c + kFollow);
  if (dx >= -48 && dx < 48) {
    v = v > 0 ? int16_t(v - 16) : v < 0 ? int16_t(v + 16) : v;
  } else {
    v = int16_t(v + (dx < 0 ? -16 : 16));
  }
  // The speed changes by 16 at a time and stops at 256 either way, so it reaches full speed in 16
  // calls and eases back to exactly 0. Times 256 in a 16.16 position, the limit is one pixel a
  // call.
  v = v < -256 ? -256 : v > 256 ? 256 : v;
  wr16(c + kFollow, uint16_t(v));
  wr32(c + kSecondX, rd32(c + kSecondX) + uint32_t(v * 256));
  // The tracked x gets the same drift but not the circling. Measuring from the core itself would
  // let the ellipse's own swing steer the follow.
  wr32(c + kTracked, rd32(c + kTracked) + uint32_t(v * 256));
}

void Circle(uint32_t c) {
  if (rd8(c + kStep) < 2) {
    wr8(c + kStep, 2);
    wr8(c + kTimer, 8);
    // Tracking starts from the player's x, not the core's, so no drift arises until he has moved.
    wr16(c + kTrackedX, cs::U16(cs::PlayerCopyX()));
    ChooseCircle(c);
    Table(c, rd::cedar_ring_core_ellipse);
    wr16(c + kFollow, 0);
  }
  // The circling time runs only while the core is seen.
  if (Visible(c) && DecWord(c + kCircleTime) == 0) {
    wr8(c + kPhase, 6);
    wr8(c + kStep, 0);
  }
  if (cs::CountDown(c + kTimer)) {
    wr8(c + kTimer, 8);
    wr8(c + kDir, (rd8(c + kDir) + rd8(c + kSense)) & 31);
  }
  FollowX(c);
  MoveBy(c);
  AttackAttempt(c);
  LeaveTest(c);
  IdleSound(c);
  if ((rd8(cedar_wram(kWrFrameCounter)) & 15) == 0) Flash(c, cedar_spawn_b90_v4);
}

void Pause(uint32_t c) {
  if (rd8(c + kStep) < 2) {
    wr8(c + kStep, 2);
    wr8(c + kTimer2, 30);
  } else if (cs::CountDown(c + kTimer2)) {
    // Goes where ChooseCircle decided. An attack begun in the circle keeps running through the
    // pause.
    wr8(c + kPhase, rd8(c + kNext));
    wr8(c + kStep, 0);
  }
  AttackIfOn(c);
  LeaveTest(c);
}

void Spin(uint32_t c, uint8_t frames) {
  if (rd8(c + kStep) < 2) {
    wr8(c + kStep, 2);
    Table(c, rd::cedar_ring_core_circle);
    // Counts 31 direction steps, nearly a full turn of 32: about 124 frames at 4 frames a step,
    // about 217 at 7.
    wr8(c + kSpinSteps, 31);
    wr8(c + kTimer2, frames);
  } else {
    if (cs::CountDown(c + kTimer2)) {
      wr8(c + kTimer2, frames);
      wr8(c + kDir, (rd8(c + kDir) + rd8(c + kSense)) & 31);
      if (cs::CountDown(c + kSpinSteps)) {
        wr8(c + kPhase, 12);
        wr8(c + kStep, 0);
      }
    }
    MoveBy(c);
  }
  AttackIfOn(c);
  IdleSound(c);
  LeaveTest(c);
  if ((rd8(cedar_wram(kWrFrameCounter)) & 15) == 0) Flash(c, cedar_spawn_b90_v4);
}

void ApproachAgain(uint32_t c) {
  if (rd8(c + kStep) < 2) {
    wr8(c + kStep, 2);
    wr8(c + kTimer2, 90);
  }
  if (rd8(c + kStep) < 4) {
    // PickApproach does not move the core, so it stands still until the wait runs out and a kind
    // is picked.
    PickApproach(c);
  } else {
    Approach(c);
  }
  AttackIfOn(c);
  IdleSound(c);
  LeaveTest(c);
}

void ChargeStep(uint32_t c) {
  if (cs::CountDown(c + kTimer)) {
    wr8(c + kPhase, 12);
    wr8(c + kStep, 0);
    // The parts take 0 here as the end of the charge and go back towards their slots.
    wr8(c + kCharge, 0);
    return;
  }
  if (cs::CountDown(c + kTimer2)) {
    wr8(c + kTimer2, 2);
    wr8(c + kWobble, (rd8(c + kWobble) + 1u) & 31);
  }
  CedarCpuState& r = cedar_cpu;
  const uint8_t kind = rd8(c + kStep);
  // Straight across the player two pixels a frame, wobbling sideways.
  const bool vertical = kind == 2 || kind == 6;
  // Kinds 2 and 6 run towards plus and minus y, kinds 4 and 8 towards plus and minus x. The wobble
  // is added on the other axis only, so the speed along the line stays even.
  const int32_t two = (kind == 2 || kind == 4) ? 2 : -2;
  const uint32_t straight = vertical ? kSecondY : kSecondX;
  wr32(c + straight, rd32(c + straight) + uint32_t(two * 65536));
  r.a1 = c;
  set_w(r.d0, rd8(c + kWobble));
  vertical ? cedar_obj_add_speed_x_at() : cedar_obj_add_speed_y_at();
  r.a1 = c;
}

void Charge(uint32_t c) {
  if (rd8(c + kStep) < 2) {
    wr8(c + kTimer2, 2);
    // An attack must end here, because parts in their slots test for an attack before a charge and
    // would orbit instead of following.
    wr8(c + kAttack, 0);
    wr8(c + kWobble, 0);
    const uint8_t j = Dir32To(c, cs::PlayerCopyX(), cs::PlayerCopyY());
    wr8(c + kTimer, rd::cedar_ring_charge_frames[j]);
    const uint8_t kind = rd::cedar_ring_charge_kinds[j];
    wr8(c + kStep, kind);
    // The same kind is kept twice: kStep drives the core, kCharge tells the parts, which store it
    // less 2.
    wr8(c + kCharge, kind);
    if (kind == 4 || kind == 8) wr8(c + kWobble, 8);
  } else {
    ChargeStep(c);
  }
  IdleSound(c);
  LeaveTest(c);
  if ((rd8(cedar_wram(kWrFrameCounter)) & 7) == 0) Flash(c, cedar_spawn_b90_v4);
}

void Leave(uint32_t c) {
  switch (rd8(c + kStep)) {
    case 0:
    case 1:
      wr8(c + kStep, 2);
      wr8(c + kTimer, 30);
      // LeaveTest can break off a charge or an attack midway. Both bytes are cleared so that the
      // parts do not stay in those movements.
      wr8(c + kCharge, 0);
      wr8(c + kAttack, 0);
      break;
    case 2:
    case 3:
      if (cs::CountDown(c + kTimer)) {
        wr8(c + kStep, 4);
        Table(c, rd::cedar_ring_core_circle);
        wr8(c + kDir, Draw(31));
        wr8(c + kObjSize, 18);
      }
      break;
    default:
      // Out of sight it is gone; it keeps its place among the active
      // cores, so a later core waits.
      if (!Visible(c)) {
        // State 6 makes the next cedar_ring_core_run free the record; clearing kAlive sends the
        // parts into breaking away.
        cs::SetState(c, 6);
        wr8(c + kAlive, 0);
      }
      MoveBy(c);
      break;
  }
  IdleSound(c);
}

void WaitTurn(uint32_t c) {
  if (rd8(c + kStep) < 2) {
    // In the order of the subtypes, two at a time at most; a core whose
    // subtype the turn never reaches waits for ever.
    const uint32_t turn = cedar_wram(kWrRingTurn);
    // The turn moves on by 2 only when a core enters. At turn 4, subtype 6 waits even with a place
    // free, until subtype 4 has gone in.
    if (rd8(turn) == rd8(c + kSubtype) && rd8(Active()) < 2) {
      wr8(turn, rd8(turn) + 2u);
      wr8(Active(), rd8(Active()) + 1u);
      wr8(c + kStep, 2);
      wr8(c + kTimer, 20);
    }
    Drift(c);
    return Tick(c);
  }
  if (cs::CountDown(c + kTimer)) {
    wr8(c + kPhase, 2);
    wr8(c + kStep, 0);
  }
  Tick(c);
}

void Fight(uint32_t c, uint32_t d7) {
  CedarCpuState& r = cedar_cpu;
  switch (rd8(c + kPhase)) {
    case 0: WaitTurn(c); break;
    case 2: ApproachPhase(c); IdleSound(c); break;
    case 4: Circle(c); break;
    case 6: Pause(c); break;
    case 8: Spin(c, 4); break;
    case 10: Spin(c, 7); break;
    case 12: ApproachAgain(c); break;
    case 14: Charge(c); break;
    case 16: Leave(c); break;
    default: break;
  }
  Copy(c);
  Tick(c);
  cs::Draw(c);
  if (!cs::Beat(d7, 3)) return;
  // The low four flag bits are kept; the upper ones become 96 with the player left of the core and
  // 160 otherwise.
  wr8(c + kObjFlags, (rd8(c + kObjFlags) & 15) | (rd16(cedar_wram(kWrPlayerX)) < rd16(c + kObjX + 2) ? 96 : 160));
  // Attacking it can be neither hurt nor touched.
  if (rd8(c + kAttack) != 0) return;
  r.a1 = c;
  cedar_obj_damage_by_shots();
  r.a1 = c;
  cedar_obj_touch_player();
  r.a1 = c;
  // Hits are read after both the shot and the touch test, so the result of either is seen in the
  // same call.
  if (rd8(c + kObjHits) == 0) {
    cs::SetState(c, 4);
    cs::SetSub(c, 0);
  } else if (rd8(c + kObjHits) != rd8(c + kSeenHits)) {
    // Remembering the count starts the hit frames once for each change, not on each later call.
    wr8(c + kSeenHits, rd8(c + kObjHits));
    cs::LoadFrames(c, rd::cedar_ring_hit_frames);
  }
}

void Enter(uint32_t c) {
  switch (rd8(c + kPhase)) {
    case 0:
    case 1: {
      wr8(c + kPhase, 2);
      // Each core's start sets the shared generator's state again.
      wr16(cedar_wram(kWrRandState), kCedarRandSeed);
      wr8(c + kIdleSound, 1);
      wr16(c + kSecondX + 2, rd16(c + kObjX + 2));
      wr16(c + kSecondY + 2, rd16(c + kObjY + 2));
      // cedar_ring_start leaves the twelve part addresses at +80 to +127, over many of these
      // fields. They hold address bytes until written here, so a new field in that range needs a
      // start value as well.
      for (const uint32_t f : {kCharge, kEntered, kAttack, kHome, kDir, kRow, kSpinSel, kAttackToggle}) wr8(c + f, 0);
      wr16(c + kFollow, 0);
      wr8(c + kAlive, 1);
      wr16(c + kAttackWait, 300);
      wr8(c + kObjKind, 'B');
      wr8(c + kObjSize, 17);
      wr8(c + kObjHitBox, 130);
      wr8(c + kObjHits, 5);
      wr8(c + kSeenHits, 5);
      Table(c, rd::cedar_ring_core_ellipse);
      wr32(c + kObjFrames, Addr(rd::cedar_ring_sprites));
      cs::LoadFrames(c, rd::cedar_ring_idle_frames);
      return;
    }
    case 2:
    case 3:
      if (cs::PlayerCopyX() >= rd::kRingEntryX) {
        wr8(c + kEntered, 1);
        wr8(c + kPhase, 4);
        // Subtypes 0, 2 and 4 use delays 0, 1 and 2; subtype 6 starts over at 0.
        wr8(c + kTimer, rd::cedar_ring_entry_delays[(rd8(c + kSubtype) / 2) % 3]);
      }
      Drift(c);
      Tick(c);
      break;
    default:
      if (cs::CountDown(c + kTimer)) {
        cs::SetState(c, 2);
        wr8(c + kPhase, 0);
      }
      Drift(c);
      break;
  }
  Copy(c);
  cs::Draw(c);
}

void Defeat(uint32_t c) {
  if (rd8(c + kPhase) < 2) {
    wr8(c + kPhase, 2);
    // This part runs once, which keeps the count and the award single. Lowering the active count
    // lets the next waiting core take its turn while this one is still bursting.
    wr8(Active(), rd8(Active()) - 1u);
    wr8(c + kTimer, 15);
    wr8(c + kAlive, 0);
    cs::LoadFrames(c, rd::cedar_ring_burst_frames);
    cedar_snd_req_112();
    cedar_enemy::AwardKill(12);
  } else {
    if (cs::CountDown(c + kTimer)) cs::SetState(c, 6);
    Tick(c);
  }
  cs::Draw(c);
}

}  // namespace

void cedar_ring_core_run() {
  // Both registers are read before any handler runs, since the handlers reuse the register block.
  const uint32_t c = cedar_cpu.a1, d7 = cedar_cpu.d7;
  // Halving pairs the states: 0 and 1 enter, 2 and 3 fight, 4 and 5 burst, and from 6 on the
  // record is freed.
  switch (cs::State(c) >> 1) {
    case 0: return Enter(c);
    case 1: return Fight(c, d7);
    case 2: return Defeat(c);
    default:
      cedar_enemy::CountDown(kEndCountType);
      cedar_cpu.a1 = c;
      return cedar_obj_free_a();
  }
}
