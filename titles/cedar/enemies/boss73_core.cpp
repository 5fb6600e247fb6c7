// The type-73 boss's turrets, cannons and core: the turrets wake, change
// posture at random and give their cannons the firing signal; the cannons
// aim at the player and fire volleys B and C; the core takes the player's
// shots, answers with volley A and, destroyed, scores and starts the
// explosion and the boss's end.
#include <cstdlib>

#include "shell/system/debug_print.h"
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/boss73_common.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cedar_boss {
namespace {

// Runs each part as a small state machine on +64, with the sub-state in +65. A turret raises its
// side's signal byte; the cannon of that side places itself by the turret's displayed pattern,
// clears the signal and fires after a short wait. Both cannons share the shot level, the shot
// counter and the aim slots, so one side's volleys decide what the other may fire. The core's last
// hit sets the destroyed flag, which stops the turrets' state machines and with them the new
// signals. Parts find each other through pointers in the boss block, written in their set-up.
constexpr uint32_t kLoop = 66, kPosture = 68, kStartDelay = 70, kSlot = 72, kPhase = 69, kExplosionStep = 86;

// The result also indexes the two-sided tables: 0 is left, 1 is right.
bool Right(uint32_t o) { return rd8(o + kObjVariant) != 0; }

// ---- Turrets ------------------------------------------------------------------------------------

void Signal(bool right) { SetBlock(right ? kWrSignalR : kWrSignalL, 1); }

// Sub-state 2's wait: at 0 the next sub-state with the signal given.
void SignalAfterWait(uint32_t o, bool right) {
  // Tick returns the new value, so a countdown of 40 passes on the fortieth call. A countdown of 0
  // would wrap to 255 and last 256 calls.
  if (Tick(o) != 0) return;
  wr8(o + 65, rd8(o + 65) + 2u);
  wr8(o + kObjCountdown, 60);
  Signal(right);
}

// One round takes 101 calls: one to draw the next posture, 40 counted down to the signal and 60
// more before +66 returns to 0. Each side draws from its own random channel.
void PostureLoop(uint32_t o, bool right) {
  switch (rd8(o + kLoop)) {
    case 0: {
      const uint8_t n = Nibble(right);
      // The old posture is kept because +68 is overwritten before the script is looked up. Both
      // tables are read with the same row and column, so posture and script stay matched; posture
      // 4 reads row 2.
      const uint8_t from = rd8(o + kPosture) & 7;
      wr8(o + kPosture, cedar_boss73_posture_next[from / 2][n]);
      Load(o, cedar_boss73_posture_scripts[from / 2][n]);
      wr8(o + kObjCountdown, 40);
      wr8(o + kLoop, 2);
      return;
    }
    case 2:
      if (Tick(o) != 0) return;
      wr8(o + kObjCountdown, 60);
      Signal(right);
      wr8(o + kLoop, 4);
      return;
    default:
      if (Tick(o) == 0) wr8(o + kLoop, 0);
      return;
  }
}

// The right turret goes 0, 2, 4, 6 and loops at 6; the left goes on through 8 and 10 and loops at
// 12. The left therefore gives two signals before its loop and the right one, the right cannon's
// second opening signal coming from PostureLoop.
void TurretActive(uint32_t o, bool right) {
  const uint8_t last = right ? 6 : 12;
  const uint8_t sub = rd8(o + 65);
  if (sub == last) return PostureLoop(o, right);
  switch (sub) {
    case 0:
      if (right) {
        const uint8_t d = rd8(o + kStartDelay) - 1u;
        wr8(o + kStartDelay, d);
        if (d != 0) return;
      } else if (rd8(cedar_wram(kWrInGame)) != 0 && rd8(cedar_wram(kWrOpeningDone)) == 0) {
        return;
      }
      // The cannon of this side stays in sub-state 0 until this byte is set.
      SetBlock(right ? kWrAwakeR : kWrAwakeL, 1);
      wr8(o + 65, 2);
      Load(o, cedar_boss73_turret_wake);
      wr8(o + kObjCountdown, 40);
      return;
    case 2:
    case 8:
      return SignalAfterWait(o, right);
    case 4:
      if (Tick(o) != 0) return;
      wr8(o + kPosture, 0);
      wr8(o + 65, 6);
      return;
    case 6:
      wr8(o + 65, 8);
      Load(o, cedar_boss73_turret_second);
      wr8(o + kObjCountdown, 40);
      return;
    default:
      if (Tick(o) != 0) return;
      wr8(o + kPosture, 2);
      wr8(o + 65, 12);
      return;
  }
}

// ---- Cannons ------------------------------------------------------------------------------------

bool TakeSignal(bool right) {
  const uint32_t at = right ? kWrSignalR : kWrSignalL;
  if (Block(at) == 0) return false;
  // Cleared on taking, so one signal starts one firing sequence. Signals do not queue: a second
  // one given before the first is taken leaves the byte at 1.
  SetBlock(at, 0);
  return true;
}

void Follow(uint32_t o, bool right) {
  const uint32_t turret = Part(right ? kWrTurretR : kWrTurretL);
  if (turret == 0) return;
  // The offset goes by the pattern on display, not by the posture, so the cannon keeps to the
  // turret while a posture script is still playing.
  const int i = int(rd8(turret + kObjFrame)) - kTurretPatternBase;
  if (i < 0 || i >= kCannonOffsets) {
    DebugPrint("cedar_boss73_cannon: the turret's pattern %u names no cannon offset; the cannon stays\n",
               unsigned(rd8(turret + kObjFrame)));
    return;
  }
  const Offset off = cedar_boss73_cannon_offsets[right][i];
  Place(o, int16_t(X(turret) + off.x), int16_t(Y(turret) + off.y));
}

// The aim at the player into +68; false when the player lies outside the
// seven sectors.
bool Aim(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  c.a1 = o;
  cedar_obj_dir_to_player();
  c.a1 = o;
  const int d = int(c.d6 & 0xff);
  // Each sector is 16 directions wide, and directions 76 to 187 give 0 to 6. Direction 128 gives
  // 32, then 33 / 4 = 8, then sector 3; direction 75 gives -1 and is refused.
  const int s = (((d / 4) + 1) / 4) - 5;
  if (s < 0 || s > 6) return false;
  const uint8_t n = rd8(cedar_wram(kWrRandom)) & 15;
  uint8_t aim;
  // The end sectors choose between the last two aims on their side, by a bit mask, so that the
  // random shift never leads beyond 0 or 6 there.
  if (s == 0) {
    aim = Bit(kAimLowMask, n) ? 1 : 0;
  } else if (s == 6) {
    aim = Bit(kAimHighMask, n) ? 5 : 6;
  } else {
    aim = uint8_t((s + cedar_boss73_aim_jitter[n]) & 15);
  }
  wr8(o + kPosture, aim);
  return true;
}

// The aim's slot taken, with its neighbours within the twelve; false when
// it has none or it is taken.
bool TakeSlot(uint32_t o, bool right) {
  const uint32_t turret = Part(right ? kWrTurretR : kWrTurretL);
  const uint8_t posture = turret != 0 ? uint8_t(rd8(turret + kPosture)) : 0;
  const uint8_t slot = cedar_boss73_aim_slot[right][(posture / 2) & 3][rd8(o + kPosture) & 15];
  if (slot == 0 || slot > kAimSlots || Block(kWrAimSlots + slot - 1u) != 0) return false;
  // Slots count from 1 and the block's bytes from 0, so slot 5 marks bytes 3, 4 and 5, while slot
  // 1 marks just 0 and 1. The test above looks at the slot's own byte alone; marking the
  // neighbours is what keeps later aims apart.
  for (int k = int(slot) - 2; k <= int(slot); ++k) {
    if (k >= 0 && k < kAimSlots) SetBlock(kWrAimSlots + uint32_t(k), 1);
  }
  wr8(o + kSlot, slot);
  return true;
}

// Undoes the raise made when the signal was taken. With the counter back at 4, the next signal to
// either cannon tries volley C again instead of counting up from 0.
void LevelDown() {
  SetBlock(kWrShotLevel, Block(kWrShotLevel) - 1u);
  SetBlock(kWrShotCounter, 4);
}

void Fire(uint32_t o, CedarRoutine volley) {
  cedar_cpu.a1 = o;
  volley();
  cedar_cpu.a1 = o;
}

void CannonActive(uint32_t o, bool right) {
  switch (rd8(o + 65)) {
    case 0:
      if (Block(right ? kWrAwakeR : kWrAwakeL) == 0) return;
      wr8(o + 65, 2);
      return Load(o, cedar_boss73_cannon_ready);
    case 2:
    case 6:
      if (!TakeSignal(right)) return;
      // The wait is chosen from the old sub-state, so this must come before +65 is advanced.
      wr8(o + kObjCountdown, rd8(o + 65) == 2 ? 20 : 10);
      wr8(o + 65, rd8(o + 65) + 2u);
      return Load(o, cedar_boss73_cannon_aim);
    case 4:
    case 8: {
      if (Tick(o) != 0) return;
      const bool second = rd8(o + 65) == 8;
      wr8(o + 65, rd8(o + 65) + 2u);
      Load(o, cedar_boss73_cannon_fire);
      // The opening volleys use fixed aims, 6 and then 5, and take no slot. The aim must be in +68
      // before Fire, since the volley reads it there to place its muzzle.
      wr8(o + kPosture, second ? 5 : 6);
      if (second && !right) {
        SetBlock(kWrSlotReport, 1);
        SetBlock(kWrSlotReport2, 64);
      }
      return Fire(o, cedar_boss73_volley_c);
    }
    case 10: {
      if (!right) SetBlock(kWrLeftStarting, 0);
      if (!TakeSignal(right)) return;
      wr8(o + 65, 12);
      wr8(o + kObjCountdown, 10);
      wr8(o + kLoop, 0);
      Load(o, cedar_boss73_cannon_loop);
      const uint8_t before = Block(kWrShotCounter);
      SetBlock(kWrShotCounter, before + 1u);
      // From a counter of 0, four signals give volley B and the fifth, finding 4, raises the level
      // and marks this shot for volley C in +66. At level 3 the counter runs on and no raise
      // follows.
      if (before == 4 && Block(kWrShotLevel) != 3) {
        SetBlock(kWrShotLevel, Block(kWrShotLevel) + 1u);
        SetBlock(kWrShotCounter, 0);
        wr8(o + kLoop, 2);
      }
      return;
    }
    default: {
      if (Tick(o) != 0) return;
      wr8(o + 65, 10);
      const bool try_c = rd8(o + kLoop) == 2;
      // With the player out of reach the signal is spent without a shot, and a raised level is
      // taken back.
      if (!Aim(o)) {
        if (try_c) LevelDown();
        wr8(o + kLoop, 0);
        return Load(o, cedar_boss73_cannon_ready);
      }
      const uint8_t* script = cedar_boss73_cannon_scripts[rd8(o + kPosture) & 15];
      if (try_c && TakeSlot(o, right)) {
        Load(o, script);
        return Fire(o, cedar_boss73_volley_c);
      }
      if (try_c) LevelDown();
      Load(o, script);
      return Fire(o, cedar_boss73_volley_b);
    }
  }
}

// ---- The core -----------------------------------------------------------------------------------

void Face(uint32_t o) {
  const int16_t px = X(cedar_player());
  // The left bound itself counts as front and the right bound as side. The side script is loaded
  // again on each call, the front one just on a change, for which +68 holds 1.
  if (px < kCoreLeftX || px >= kCoreRightX) {
    wr8(o + kObjFlags, px < kCoreLeftX ? 96 : 160);
    wr8(o + kPosture, 0);
    return Load(o, cedar_boss73_core_side);
  }
  if (rd8(o + kPosture) == 1) return;
  wr8(o + kPosture, 1);
  Load(o, cedar_boss73_core_front);
}

void Destroy(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  NextState(o);
  SetBlock(kWrDestroyed, 1);
  // A pointer of 0 means that part never registered, and it is skipped.
  for (uint32_t at : {kWrArmL, kWrArmR, kWrCannonL, kWrCannonR}) {
    if (Part(at) != 0) wr8(Part(at) + kObjKind, 'B');
  }
  wr8(o + kObjCountdown, kCoreEndFrames);
  Load(o, cedar_boss73_core_death);
  wr8(cedar_wram(kWrScreenStarted), 1);
  wr8(cedar_game_record(170), 1);
  for (int k = 0; k < (cedar_enemy::UnlockableOn(0) ? 2 : 1); ++k) {
    // The score is put in d0 before each call, so the second award does not depend on what the
    // first left in the register.
    set_w(c.d0, kCoreScore);
    cedar_score_add();
  }
  c.a1 = o;
  cedar_obj_alloc_a();
  if ((c.d0 & 0xffff) != 0) {
    const uint32_t e = c.a0;
    PartCommon(e);
    wr32(e + kObjRoutine, cedar_routine_addr(cedar_boss73_explosion));
  }
  c.a1 = o;
  if (!(rd8(cedar_player() + kObjState) & 0x08)) {
    cedar_snd_req_47();
    cedar_spawn_type107();
  } else {
    // This replaces the kCoreEndFrames set above, so the core's death step lasts 255 calls in this
    // case.
    wr8(o + kObjCountdown, 255);
  }
  c.a1 = o;
}

// The shots' test on one frame in four; true when a shot hit.
bool Hit(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  // d7 shifts the test's turn: with d7 at 1, it falls on frames 3, 7, 11 and so on.
  if (((rd8(cedar_wram(kWrFrameCounter)) + c.d7) & 3) != 0) return false;
  c.a1 = o;
  cedar_obj_damage_by_shots();
  c.a1 = o;
  return (c.d0 & 0xffff) == 0;
}

void CoreActive(uint32_t o) {
  if (rd8(o + 65) == 0) {
    Face(o);
    StepAndDraw(o);
    if (!Hit(o)) return;
    if (rd8(o + kObjHits) == 0) return Destroy(o);
    const uint8_t phase = rd8(o + kPhase);
    if (phase >= 6) return cedar_snd_req_46();
    // The phase goes 0, 2, 4, 6 and allows three volleys A at most: the first below kCoreEarly,
    // the other two below kCoreLate. A hit that earns none just makes the sound.
    if (rd8(o + kObjHits) < (phase >= 2 ? kCoreLate : kCoreEarly)) {
      wr8(o + 65, 2);
      wr8(o + kPhase, phase + 2u);
      wr8(o + kObjCountdown, kCoreHurtFrames);
      Fire(o, cedar_boss73_volley_a);
      return Load(o, cedar_boss73_core_hurt);
    }
    return cedar_snd_req_46();
  }
  StepAndDraw(o);
  const uint8_t t = Tick(o);
  // Shots still count during the hurt script, but start no volley. A kill on its last frame goes
  // before the return to facing.
  if (Hit(o) && rd8(o + kObjHits) == 0) return Destroy(o);
  if (t != 0) return;
  wr8(o + 65, 0);
  // Face returns early when +68 is 1, so it is cleared to make the front script load again after
  // the hurt one.
  wr8(o + kPosture, 0);
  Face(o);
}

}  // namespace
}  // namespace cedar_boss

namespace cb = cedar_boss;

void cedar_boss73_turret() {
  const uint32_t o = cedar_cpu.a1;
  const bool right = cb::Right(o);
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      cb::Place(o, cb::kTurretPlace[right].x, cb::kTurretPlace[right].y);
      wr8(o + kObjFlags, right ? 160 : 96);
      wr8(o + kObjKind, 'C');
      wr32(cedar_wram(right ? cb::kWrTurretR : cb::kWrTurretL), o);
      if (right) {
        const uint16_t rank = uint16_t(rd16(cedar_game_record(kGrRank)));
        // One table entry covers eight ranks: rank 40 reads entry 5, and rank 128 wraps to entry
        // 0.
        wr8(o + cb::kStartDelay, cb::cedar_boss73_turret_delay[(rank / 8) & 15]);
        cb::SetBlock(cb::kWrAwakeR, 0);
      } else {
        cb::SetBlock(cb::kWrSignalL, 0);
      }
      cb::NextState(o);
      return cb::Load(o, cb::cedar_boss73_turret_rest);
    case 1:
      if (cb::Finished()) return cb::NextState(o);
      if (!cb::Destroyed()) cb::TurretActive(o, right);
      return cb::StepAndDraw(o);
    case 2:
      cb::NextState(o);
      [[fallthrough]];
    default:
      return cedar_boss73_part_end();
  }
}

void cedar_boss73_cannon() {
  const uint32_t o = cedar_cpu.a1;
  const bool right = cb::Right(o);
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      wr8(o + kObjKind, 'A');
      wr8(o + kObjFlags, right ? 160 : 96);
      wr32(cedar_wram(right ? cb::kWrCannonR : cb::kWrCannonL), o);
      if (!right) {
        cb::SetBlock(cb::kWrLeftStarting, 1);
        // The left cannon alone frees the shared slots, so they are cleared once per fight and not
        // by both set-ups.
        for (int k = 0; k < cb::kAimSlots; ++k) cb::SetBlock(cb::kWrAimSlots + uint32_t(k), 0);
      }
      cb::Follow(o, right);
      cb::NextState(o);
      return cb::Load(o, cb::cedar_boss73_cannon_rest);
    case 1:
      cb::Follow(o, right);
      if (cb::Finished()) return cb::NextState(o);
      cb::CannonActive(o, right);
      cb::StepAndDraw(o);
      cedar_obj_touch_player();
      cedar_cpu.a1 = o;
      return;
    case 2:
      cb::NextState(o);
      [[fallthrough]];
    default:
      return cedar_boss73_part_end();
  }
}

void cedar_boss73_core() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      cb::Place(o, cb::kCorePlace.x, cb::kCorePlace.y);
      wr8(o + kObjHits, cb::kCoreHits);
      wr8(o + cb::kPhase, 0);
      wr8(o + kObjKind, 'B');
      wr32(cedar_wram(cb::kWrCore), o);
      cb::NextState(o);
      return cb::Face(o);
    case 1:
      return cb::CoreActive(o);
    case 2:
      cb::StepAndDraw(o);
      if (cb::Tick(o) != 0) return;
      cb::NextState(o);
      cedar_spawn_type106();
      return;
    default:
      return cedar_boss73_part_end();
  }
}

void cedar_boss73_explosion() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      // A countdown of 1 makes the first wave start on the next call.
      wr8(o + kObjCountdown, 1);
      wr8(o + cb::kExplosionStep, 0);
      return cb::NextState(o);
    case 1: {
      if (cb::Tick(o) != 0) return;
      wr8(o + kObjCountdown, cb::kWaveFrames);
      const uint8_t step = rd8(o + cb::kExplosionStep) + 2u;
      wr8(o + cb::kExplosionStep, step);
      // Steps 2 to 14 give waves 0 to 6; the eighth pass reaches 16 and ends the object.
      if (step >= 16) return cb::NextState(o);
      const int wave = step / 2 - 1;
      for (const cb::DebrisSpot& spot : cb::cedar_boss73_debris_lists[wave]) {
        c.a1 = o;
        bool taken = false;
        // The pools are tried in this order until one gives an object. When all four are empty,
        // the rest of this wave is dropped and the next wave still comes.
        for (CedarRoutine take : {cedar_obj_alloc_a, cedar_obj_alloc_c, cedar_obj_alloc_b, cedar_obj_alloc_e}) {
          take();
          if ((c.d0 & 0xffff) != 0) {
            taken = true;
            break;
          }
        }
        if (!taken) break;
        const uint32_t d = c.a0;
        wr8(d + kObjState, kObjActive);
        wr8(d + kObjType, cb::kDebrisType);
        cb::Count(cb::kDebrisType, 1);
        wr8(d + kObjOwnRoutine, 1);
        wr16(d + kObjRoutineOffset, 0);
        wr32(d + kObjRoutine, cedar_routine_addr(cedar_boss73_debris));
        // The debris routine reads its spot and random mask from +80, +82 and +84, so these places
        // must match its constants.
        wr16(d + 80, uint32_t(spot.x));
        wr16(d + 82, uint32_t(spot.y));
        wr16(d + 84, spot.mask);
      }
      c.a1 = o;
      return;
    }
    default:
      return cedar_boss73_part_end();
  }
}
