// The leaper and its fragments (foes.h): by its subtype it approaches and
// aims, leaps, walks along floors and jumps off, sprints, charges, pauses,
// holds its aim, or (subtype 10) circles in the air and swoops; a hit
// flashes it and it goes back to what it did; shot down it bursts into
// seven drifting, falling fragments and scores.
#include <algorithm>

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cs::Sub;

// Byte offsets into the object. kStep3 and kStep4 must stay neighbours, because ClearSteps zeroes
// both with one 16-bit write. Fragments use the bytes at 71 and 72 differently: the first as their
// lifetime, the second as a 16-bit fall speed.
constexpr uint32_t kStep3 = 66, kStep4 = 67, kSpeedIndex = 68, kTimer = 70, kTurn = 71, kCounter = 72,
                   kAttack = 80, kDraw = 82, kSwoopY = 84, kSwoopCount = 86, kFlashLeft = 93, kSaved = 94,
                   kFlashStep = 95, kSavedEntry = 96, kSprintEnd = 100, kSeenHits = 102, kWalkTable = 104,
                   kRunTable = 108, kPlayerSecond = 59;

const CedarRoutine kLeaperFamily[] = {cedar_leaper_run, cedar_leaper_landed};
CEDAR_FAMILY(kLeaperFamily);

constexpr auto SetList = cs::LoadList;
constexpr auto Tick = cs::TickList;
void SetListFaced(uint32_t o, const uint8_t* list) {
  cedar_cpu.a1 = o;
  cedar_cpu.a0 = Addr(list);
  cedar_obj_frame_set_face();
}
void Face(uint32_t o) { cs::On(o, cedar_obj_face_dir); }
void FacePlayerSide(uint32_t o) { cs::On(o, cedar_obj_face_player_side); }
void SpeedByDir(uint32_t o) { cs::On(o, cedar_obj_speed_by_dir); }
void SpeedByIndex(uint32_t o, uint8_t i) { cs::OnIndex(o, cedar_obj_speed_by_index, i); }
constexpr auto Vectors = cs::SetVectors;
// Only the low byte of the draw is returned, and a1 is put back on the object.
uint8_t Chan0(uint32_t o) {
  cedar_rand_chan0();
  cedar_cpu.a1 = o;
  return uint8_t(cedar_cpu.d0);
}
// Only the low four bits of n count, so a raw random byte can be passed in.
bool BitOf(uint16_t mask, uint8_t n) { return (mask >> (n & 15)) & 1; }
bool CountDown(uint32_t o) { return cs::CountDown(o + kTimer); }
uint8_t Dir(uint32_t o) { return rd8(o + kObjSide); }
// Directions wrap in both ways: 15 + 1 gives 0 and 0 - 1 gives 15.
void SetDir(uint32_t o, int d) { wr8(o + kObjSide, uint8_t(d & 15)); }
void ClearSteps(uint32_t o) { wr16(o + kStep3, 0); }
// Zero once in mask + 1 frames, for masks of the form 2^n - 1. d7 shifts which frame that is, so
// objects run with different d7 values can do their work on different frames.
uint32_t Beat(uint32_t mask) { return (rd8(cedar_wram(kWrFrameCounter)) + cedar_cpu.d7) & mask; }

// The table needs 17 entries, because Aim passes d + 1 when aligned and direction 15 then asks for
// entry 16. The low four flag bits are kept.
void Look(uint32_t o, uint8_t d) {
  const uint8_t* look = cf::cedar_leaper_looks[d <= 16 ? d : 16];
  wr8(o + kObjFrame, look[0]);
  wr8(o + kObjFlags, (rd8(o + kObjFlags) & 0x0f) | look[1]);
}

// The 16 directions from the 32-step direction to the player.
uint8_t DirToPlayer(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_obj_dir32_to_player();
  cedar_cpu.a1 = o;
  // Rounds 32 steps to 16: 5 becomes 3, and 31 becomes 16, which wraps to 0.
  return uint8_t(((cedar_cpu.d0 & 0xffff) + 1) >> 1) & 15;
}

// Every 8th frame a step toward the player; true when it was aligned.
bool Aim(uint32_t o) {
  if (Beat(7) != 0) return false;
  const uint8_t t = DirToPlayer(o), d = Dir(o);
  if (t == d) {
    Look(o, uint8_t(d + 1));
    return true;
  }
  // A plain number compare, so the turn does not cross 0: from 14 toward 1 it steps down through
  // 13 and 12.
  SetDir(o, t > d ? d + 1 : d - 1);
  Look(o, Dir(o));
  return false;
}

void Contact(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_obj_jump_by_word();
  cedar_cpu.a1 = o;
}
// The contact call also applies the motion word, so this is more than a test: calling it twice in
// a pass does that work twice.
bool Landed(uint32_t o) {
  Contact(o);
  return (cedar_cpu.d0 & 0xffff) != 0;
}

void WalkBegin(uint32_t o) {
  wr8(o + kStep3, 10);
  // Leap's step 10 takes this bit as the end of the walk, so one left over from the landing would
  // stop the walk at once.
  cedar_enemy::ClearBits(o + kObjCollide, 0x20);
  cedar_enemy::SetBits(o + kObjControl, kCtlLanding);
  wr8(o + kTimer, 240);
  wr16(o + kObjSpeedY, 0);
  cedar_enemy::SetBits(o + kObjFlags, 1);
  // Direction, motion word and facing must agree, so the first two are taken from the facing bit.
  const bool right = rd8(o + kObjFlags) & 0x80;
  SetDir(o, right ? 4 : 12);
  wr16(o + kObjMotionWord, right ? kMotionWalkRight : kMotionWalkLeft);
  // Init chose this table by rank.
  wr32(o + kObjDirVectors, rd32(o + kWalkTable));
  SetList(o, cf::cedar_leaper_walk_frames);
}
void LeaperContact(uint32_t o) {
  if (Landed(o)) WalkBegin(o);
}

void Window(uint32_t o) {
  if (Beat(31) != 0) return;
  // Adding the margin makes one unsigned compare cover both sides. The leaper stays while x is -48
  // to 431 and y is -32 to 287 from the scroll position; at x 432 the sum is 480 and it goes to
  // state 6.
  if (uint16_t(cs::X(o) - cs::ScrollX() + 48) >= 480 || uint16_t(cs::Y(o) - cs::ScrollY() + 32) >= 320)
    cs::SetState(o, 6);
}

// ---- The approach and its triggers ----------------------------------------------------------

void Trigger(uint32_t o) {
  const uint8_t sub = rd8(o + kObjVariant);
  const uint16_t x = uint16_t(cs::X(o)), px = uint16_t(cs::PlayerCopyX());
  // The steps are cleared because the new behaviour reads the same bytes and must begin at its
  // step 0.
  auto to = [o](uint8_t behaviour) {
    cs::SetSub(o, behaviour);
    ClearSteps(o);
  };
  uint8_t kind = sub >= 20 ? 0 : sub;
  if (kind == 4 || kind == 5) {
    // Charges when the player's y is within -32 to 31 of its own. Outside that band it falls back
    // to the leap test of subtype 0.
    if (uint16_t(cs::PlayerCopyY() - cs::Y(o) + 32) <= 63) return to(6);
    kind = 0;
  }
  switch (kind) {
    case 0:
    case 1:
      if (px >= x) to(2);
      return;
    case 2:
    case 3:
      if (uint16_t(px + 16) >= x) to(4);
      return;
    case 8:
    case 9:
      if (px >= x) to(8);
      return;
    case 12:
    case 13:
      if (px >= x) {
        to(2);
        wr16(o + kObjMotionWord, kMotionFallLayer);
      }
      return;
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
      if (uint16_t(px + 64) >= x) {
        // Steps are left alone here, as HoldAim reads only the timer and sets kStep3 itself on
        // leaving. Subtypes come in pairs: 14 and 15 use hold time 0, 18 and 19 use 2.
        cs::SetSub(o, 14);
        wr8(o + kTimer, cf::cedar_leaper_hold_aim[(kind - 14) / 2]);
      }
      return;
    default:
      return;
  }
}

void ApproachAim(uint32_t o) {
  Trigger(o);
  // Once aligned, the approach starts over with a new wait. Step 2 is left out so that being
  // aligned does not keep restarting the wait already running.
  if (Aim(o) && rd8(o + kStep3) != 2) ClearSteps(o);
}

// Poses A and B: the turn to level, then three held pictures.
void Pose(uint32_t o, bool a) {
  switch (rd8(o + kStep4)) {
    case 0:
      if (Beat(7) != 0) return;
      // The picture is tested, not the direction: Look sets it from the direction, so the turning
      // goes on until picture 2 shows.
      if (rd8(o + kObjFrame) != 2) {
        SetDir(o, Dir(o) + cf::cedar_leaper_level_turn[Dir(o)]);
        return Look(o, Dir(o));
      }
      wr8(o + kTimer, 8);
      wr8(o + kObjFrame, 6);
      wr8(o + kStep4, 2);
      return;
    case 2:
      if (!CountDown(o)) return;
      wr8(o + kObjFrame, a ? 8 : 7);
      // Pose A has a sound, asked for only when the leaper is visible; pose B differs only in its
      // silence and its middle picture.
      if (a && rd8(o + kObjVisible) != 0) cedar_snd_req_80();
      wr8(o + kTimer, 8);
      wr8(o + kStep4, 4);
      return;
    case 4:
      if (!CountDown(o)) return;
      wr8(o + kObjFrame, 6);
      wr8(o + kTimer, 8);
      wr8(o + kStep4, 6);
      return;
    case 6:
      if (!CountDown(o)) return;
      // Step 8 aims again until aligned, and then the approach goes back to step 0.
      wr8(o + kStep3, 8);
      wr8(o + kStep4, 0);
      return;
    default:
      return;
  }
}

void Approach(uint32_t o) {
  switch (rd8(o + kStep3)) {
    case 0:
      // The mask 18707 has bits 0, 1, 4, 8, 11 and 14 set, so 6 of 16 draws give the longer wait:
      // a 4 gives 78, a 5 gives 48.
      wr8(o + kTimer, BitOf(18707, Chan0(o)) ? 78 : 48);
      wr8(o + kStep3, 2);
      break;
    case 2:
      // The pose step is written before ApproachAim, whose Trigger may clear it. In the other
      // order a new behaviour would start at step 4 or 6.
      if (CountDown(o)) wr8(o + kStep3, (Chan0(o) & 1) ? 6 : 4);
      ApproachAim(o);
      break;
    case 4:
      Pose(o, true);
      break;
    case 6:
      Pose(o, false);
      break;
    case 8:
      ApproachAim(o);
      break;
    default:
      break;
  }
  // Checked every 16th frame: a leaper more than 384 behind the scroll position is given up,
  // whatever its step.
  if (Beat(15) == 0 && uint16_t(cs::X(o) + 384) < cs::ScrollX()) cs::SetState(o, 6);
}

// ---- The leap, the walk, the jump off --------------------------------------------------------

void TurnTo4(uint32_t o) {
  if (Beat(7) != 0) return;
  if (Dir(o) == 4) {
    wr8(o + kTimer, 15);
    wr8(o + kTurn, 1);
    Vectors(o, cf::cedar_leaper_leap.data());
    SetList(o, cf::cedar_leaper_turn_frames);
    // Adds 2 instead of naming a step, because Leap calls this from step 4 and Sprint from step 0.
    wr8(o + kStep3, rd8(o + kStep3) + 2u);
    return;
  }
  SetDir(o, Dir(o) + cf::cedar_leaper_turn_to4[Dir(o)]);
  Look(o, Dir(o));
}

void Leap(uint32_t o) {
  switch (rd8(o + kStep3)) {
    case 0:
      // The timer byte holds a distance here, not a time.
      wr8(o + kTimer, cf::cedar_leaper_leap_waits[Chan0(o) & 3]);
      wr8(o + kStep3, 2);
      return;
    case 2:
      // Aims until the player is that distance past the leaper. With 40 drawn and the leaper at
      // 300, it goes on when the player reaches 340.
      if (cs::PlayerCopyX() - rd8(o + kTimer) < cs::X(o)) {
        Aim(o);
      } else {
        wr8(o + kStep3, 4);
      }
      return;
    case 4:
      return TurnTo4(o);
    case 6:
      if (CountDown(o)) {
        wr8(o + kTimer, 15);
        // The turn is +1 from TurnTo4, so direction 4 reaches 8 in four turns, and step 8 then
        // keeps that direction.
        SetDir(o, Dir(o) + int8_t(rd8(o + kTurn)));
        FacePlayerSide(o);
        if (Dir(o) == 8) wr8(o + kStep3, 8);
      }
      SpeedByDir(o);
      Tick(o);
      // Comes last, so that on a landing the step 10 set by WalkBegin replaces a step 8 written
      // just above.
      return LeaperContact(o);
    case 8:
      SpeedByDir(o);
      Tick(o);
      FacePlayerSide(o);
      return LeaperContact(o);
    case 10:
      if (CountDown(o) || (rd8(o + kObjCollide) & 0x20)) {
        wr8(o + kStep3, 12);
        // The walk's two directions become the two jump directions: 4 >> 3 is 0 and 12 >> 3 is 1.
        SetDir(o, Dir(o) >> 3);
        Vectors(o, cf::cedar_leaper_jump_off);
        return SetList(o, cf::cedar_leaper_turn_frames);
      }
      SpeedByDir(o);
      Contact(o);
      // Keeps the walker's y at least 56 above the scroll position.
      if (cs::Y(o) < cs::ScrollY() + 56) wr16(o + kObjY + 2, uint16_t(cs::ScrollY() + 56));
      return Tick(o);
    case 12:
      SpeedByDir(o);
      Tick(o);
      return Window(o);
    case 14:
      // Facing left (+69 12) the speed index never moves: it rises until
      // the window test ends it.
      if (Beat(7) == 0 && Dir(o) == 4) wr8(o + kSpeedIndex, rd8(o + kSpeedIndex) + 1u);
      // Walking right, the index climbs from 0 to direction 4 in four beats, and then the fall
      // begins.
      if (rd8(o + kSpeedIndex) == Dir(o)) {
        wr8(o + kStep3, 16);
        wr16(o + kObjMotionWord, kMotionFall);
      }
      SpeedByIndex(o, rd8(o + kSpeedIndex));
      Tick(o);
      return Window(o);
    case 16:
      // kTurn was set by cedar_leaper_landed: +1 from direction 4 or -1 from 12, so both reach 8
      // after four turns.
      if (Beat(7) == 0 && Dir(o) != 8) SetDir(o, Dir(o) + int8_t(rd8(o + kTurn)));
      SpeedByDir(o);
      Tick(o);
      if (Landed(o)) return WalkBegin(o);
      return Window(o);
    default:
      return;
  }
}

// ---- The sprint, the charge, the pause, the held aim -------------------------------------------

void SprintLanded(uint32_t o) {
  if (!Landed(o)) return;
  FacePlayerSide(o);
  SetDir(o, 12);
  cs::SetSub(o, 0);
  ClearSteps(o);
  // With subtype 0 its next trigger is the leap, so the sprint is not repeated.
  wr8(o + kObjVariant, 0);
  wr16(o + kObjMotionWord, kMotionFallLayer);
}

void Sprint(uint32_t o) {
  switch (rd8(o + kStep3)) {
    case 0:
      return TurnTo4(o);
    case 2:
      // Fixed before the run starts: step 6 lasts until the leaper has passed 256 beyond this
      // point.
      wr16(o + kSprintEnd, uint16_t(cs::X(o) + 256));
      wr8(o + kTimer, 8);
      wr8(o + kSpeedIndex, 0);
      Vectors(o, cf::cedar_leaper_slow.data());
      wr8(o + kStep3, 4);
      return;
    case 4:
      if (CountDown(o)) {
        wr8(o + kTimer, 8);
        wr8(o + kSpeedIndex, rd8(o + kSpeedIndex) + 1u);
      }
      // TurnTo4 left the direction at 4, so the slow start runs through indexes 0 to 3 before the
      // rank's run table takes over.
      if (rd8(o + kSpeedIndex) == Dir(o)) {
        wr32(o + kObjDirVectors, rd32(o + kRunTable));
        SetList(o, cf::cedar_leaper_fly_frames);
        wr8(o + kStep3, 6);
        return;
      }
      return SpeedByIndex(o, rd8(o + kSpeedIndex));
    case 6:
      SpeedByDir(o);
      if (int16_t(rd16(o + kSprintEnd)) < cs::X(o)) {
        wr8(o + kTimer, 15);
        SetList(o, cf::cedar_leaper_turn_frames);
        wr8(o + kStep3, 8);
      }
      return;
    case 8:
      if (CountDown(o)) {
        wr8(o + kTimer, 15);
        SetDir(o, Dir(o) + 1);
        if (Dir(o) == 8) wr8(o + kStep3, 10);
      }
      SpeedByDir(o);
      Tick(o);
      return SprintLanded(o);
    case 10:
      SpeedByDir(o);
      Tick(o);
      return SprintLanded(o);
    default:
      return;
  }
}

void Charge(uint32_t o) {
  switch (rd8(o + kStep3)) {
    case 0:
      // The direction is taken once. After the 24-count warning the charge runs straight, until
      // the window test or hits end it.
      SetDir(o, DirToPlayer(o));
      Face(o);
      wr8(o + kTimer, 24);
      SetList(o, cf::cedar_leaper_turn_frames);
      wr8(o + kStep3, 2);
      return;
    case 2:
      Tick(o);
      if (!CountDown(o)) return;
      wr32(o + kObjDirVectors, rd32(o + kRunTable));
      SetList(o, cf::cedar_leaper_fly_frames);
      wr8(o + kStep3, 4);
      return;
    case 4:
      SpeedByDir(o);
      Tick(o);
      return Window(o);
    default:
      return;
  }
}

void Pause(uint32_t o) {
  if (rd8(o + kStep3) == 0) {
    wr8(o + kTimer, 30);
    wr8(o + kStep3, 2);
  } else if (rd8(o + kStep3) == 2 && CountDown(o)) {
    cs::SetSub(o, 2);
    // Enters Leap at its turning step, passing over the random distance and the aiming. HoldAim
    // leaves the same way.
    wr8(o + kStep3, 4);
  }
}

void HoldAim(uint32_t o) {
  // Counted before aiming, so the last pass still aims.
  const bool done = CountDown(o);
  Aim(o);
  if (!done) return;
  cs::SetSub(o, 2);
  wr8(o + kStep3, 4);
}

// ---- The flyer ------------------------------------------------------------------------------

void Swoop(uint32_t o) { wr8(o + kStep3, 8); }

// Called after each turn of the flyer, in a cycle of four: the first does nothing, the second
// draws for a swoop, the third swoops if the second did not, and the fourth may swoop again if it
// did. A full cycle therefore has one or two swoops.
void AttackDecision(uint32_t o) {
  switch (rd16(o + kAttack)) {
    case 0:
      wr16(o + kAttack, 2);
      return;
    case 2: {
      const bool go = BitOf(cf::kLeaperSwoopMask, Chan0(o) & 15);
      if (go) Swoop(o);
      wr16(o + kDraw, go ? 1 : 0);
      wr16(o + kAttack, 4);
      return;
    }
    case 4:
      if (rd16(o + kDraw) == 0) Swoop(o);
      wr16(o + kAttack, 6);
      return;
    case 6:
      if (rd16(o + kDraw) == 1 && BitOf(cf::kLeaperSwoopAgainMask, Chan0(o) & 15)) Swoop(o);
      wr16(o + kAttack, 0);
      return;
    default:
      return;
  }
}

void FlyerTurn(uint32_t o, const uint8_t* list) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kCounter, 8);
      wr8(o + kTimer, 4);
      SetListFaced(o, list);
      wr8(o + kStep4, 2);
      return;
    case 2:
      if (!CountDown(o)) return;
      wr8(o + kTimer, 4);
      // Eight single steps make a half turn: direction 12 ends at 4.
      SetDir(o, Dir(o) + 1);
      Face(o);
      if (cs::CountDown(o + kCounter)) wr8(o + kStep4, 4);
      return;
    case 4:
      // Set before AttackDecision, so that the 8 written by Swoop can replace it.
      wr8(o + kStep3, 2);
      wr8(o + kStep4, 0);
      SetListFaced(o, cf::cedar_leaper_fly_frames);
      return AttackDecision(o);
    default:
      return;
  }
}

// Three turns by `by` (+71 or its negative), one every 8 frames; true
// after the third.
bool ThreeTurns(uint32_t o, int8_t by) {
  if (!CountDown(o)) return false;
  wr8(o + kTimer, 8);
  SetDir(o, Dir(o) + by);
  wr8(o + kCounter, rd8(o + kCounter) + 1u);
  if (rd8(o + kCounter) < 3) return false;
  // Back to 0 for the next set of three: SwoopStep goes from step 6 to step 8 without clearing the
  // counter.
  wr8(o + kCounter, 0);
  return true;
}

void SwoopStep(uint32_t o) {
  const int8_t turn = int8_t(rd8(o + kTurn));
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kCounter, 0);
      wr16(o + kSwoopCount, 0);
      wr8(o + kTimer, 8);
      // Chooses the sign that tips either heading the same way: 12 turns by -1 to 9, and 4 by +1
      // to 7.
      wr8(o + kTurn, Dir(o) > 7 ? 255 : 1);
      wr16(o + kSwoopY, uint16_t(cs::PlayerCopyY() + 16));
      SpeedByDir(o);
      SetListFaced(o, cf::cedar_leaper_swoop_frames);
      wr8(o + kStep4, 2);
      return;
    case 2:
      if (ThreeTurns(o, turn)) wr8(o + kStep4, 4);
      break;
    case 4:
      if (cs::Y(o) > int16_t(rd16(o + kSwoopY))) {
        // Counts the passes spent going down, so that step 10 can climb for as many.
        wr16(o + kSwoopCount, rd16(o + kSwoopCount) + 1u);
      } else {
        wr8(o + kCounter, 0);
        wr8(o + kTimer, 8);
        wr8(o + kStep4, 6);
      }
      break;
    case 6:
      // From 9, this set brings the direction back to 12 and step 8 takes it on to 15. Step 12
      // then returns it to 12, the heading the swoop began with.
      if (ThreeTurns(o, int8_t(-turn))) {
        wr8(o + kStep4, 8);
        wr8(o + kTimer, 8);
        SetListFaced(o, cf::cedar_leaper_turn_frames);
      }
      break;
    case 8:
      if (ThreeTurns(o, int8_t(-turn))) wr8(o + kStep4, 10);
      break;
    case 10:
      wr16(o + kSwoopCount, rd16(o + kSwoopCount) - 1u);
      if (rd16(o + kSwoopCount) == 0) {
        wr8(o + kStep4, 12);
        wr8(o + kCounter, 0);
        wr8(o + kTimer, 8);
      }
      break;
    case 12:
      if (ThreeTurns(o, turn)) {
        wr8(o + kStep3, 2);
        wr8(o + kStep4, 0);
        SetListFaced(o, cf::cedar_leaper_fly_frames);
      }
      break;
    default:
      break;
  }
  // Step 0 sets its own speed and returns, so it does not reach this.
  SpeedByDir(o);
  Tick(o);
}

void Flyer(uint32_t o) {
  switch (rd8(o + kStep3)) {
    case 0:
      wr16(o + kAttack, 0);
      Vectors(o, cf::cedar_leaper_leap.data());
      wr8(o + kStep3, 2);
      return;
    case 2:
      SpeedByDir(o);
      Tick(o);
      if (Dir(o) < 8 && cs::X(o) <= cs::ScrollX() + 320) wr8(o + kStep3, 4);
      else if (Dir(o) >= 8 && cs::X(o) > cs::ScrollX() + 64) wr8(o + kStep3, 6);
      return;
    case 4:
      FlyerTurn(o, cf::cedar_leaper_turn_a_frames);
      return SpeedByDir(o);
    case 6:
      FlyerTurn(o, cf::cedar_leaper_turn_b_frames);
      return SpeedByDir(o);
    case 8:
      return SwoopStep(o);
    default:
      return;
  }
}

void HitFlash(uint32_t o) {
  if (rd8(o + kFlashStep) == 0) {
    wr8(o + kFlashStep, 2);
    // Has its own counter, because kTimer belongs to the interrupted behaviour and must keep its
    // value.
    wr8(o + kFlashLeft, cf::LeaperFlashFrames(int16_t(rd16(cedar_game_record(kGrRank))) >> 3));
    SetList(o, cf::cedar_leaper_flash_frames);
    cedar_snd_req_103();
    return;
  }
  if (!cs::CountDown(o + kFlashLeft)) return;
  wr8(o + kFlashStep, 0);
  // The steps and the timer were not touched during the flash, so the behaviour goes on exactly
  // where it stopped.
  cs::SetSub(o, rd8(o + kSaved));
  wr32(o + kObjFrameEntry, rd32(o + kSavedEntry));
}

// ---- The states ------------------------------------------------------------------------------

void Init() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cf::cedar_leaper_gfx));
  wr8(o + kObjHits, 2);
  // Must equal the starting hits, or HitCheck would take the difference for a hit and flash at
  // once.
  wr8(o + kSeenHits, 2);
  wr8(o + kFlashStep, 0);
  wr8(o + kObjHitBox, 5);
  wr8(o + kObjBoxKind, 5);
  // Rank 40 gives 5 and rank 144 gives 18, capped to 15. The mask comes first, so a negative rank
  // cannot give a negative index.
  const int r = std::min((int16_t(rd16(cedar_game_record(kGrRank))) >> 3) & 31, 15);
  const int walk = cf::LeaperWalkRadius(r), run = cf::LeaperRunRadius(r);
  wr32(o + kWalkTable, Addr((walk == 416 ? cf::cedar_leaper_walk416 : walk == 448 ? cf::cedar_leaper_walk448
                                                                                   : cf::cedar_leaper_walk480)
                                .data()));
  wr32(o + kRunTable, Addr((run == 608   ? cf::cedar_leaper_run608
                            : run == 640 ? cf::cedar_leaper_run640
                            : run == 672 ? cf::cedar_leaper_run672
                                         : cf::cedar_leaper_run720)
                               .data()));
  SetDir(o, 12);
  if (rd8(o + kObjVariant) == 10) {
    // Written after the state 2 above, so it wins: the rest of Init still runs and End removes the
    // leaper on its next pass.
    if (rd8(cedar_player() + kPlayerSecond) == 0) cs::SetState(o, 6);
    cs::SetSub(o, 10);
    wr8(o + kObjKind, 'A');
    return SetListFaced(o, cf::cedar_leaper_fly_frames);
  }
  wr8(o + kObjKind, 'B');
  Face(o);
  SetList(o, cf::cedar_leaper_start_frames);
}

void HitCheck(uint32_t o) {
  const uint8_t hits = rd8(o + kObjHits);
  if (hits == 0) {
    cs::SetState(o, 4);
    // Dying reads the same sub byte and must begin at 0.
    cs::SetSub(o, 0);
    return ClearSteps(o);
  }
  if (hits == rd8(o + kSeenHits)) return;
  wr8(o + kSeenHits, hits);
  // With two hits at the start, the first flashes and the second kills, so the flash itself is not
  // saved here. Giving the leaper more hits would allow 12 to be stored as the behaviour to return
  // to.
  wr8(o + kSaved, Sub(o));
  cs::SetSub(o, 12);
  wr32(o + kSavedEntry, rd32(o + kObjFrameEntry));
}

void Alive() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  switch (Sub(o)) {
    case 0: Approach(o); break;
    case 2: Leap(o); break;
    case 4: Sprint(o); break;
    case 6: Charge(o); break;
    case 8: Pause(o); break;
    case 10: Flyer(o); break;
    case 12: HitFlash(o); break;
    case 14: HoldAim(o); break;
    default: break;
  }
  cs::Draw(o);
  // Contact and hits are handled on every 4th frame, while behaviour and drawing run on each pass.
  if (Beat(3) != 0) return;
  c.a1 = o;
  cedar_obj_damage_by_shots();
  c.a1 = o;
  if ((c.d0 & 0xffff) != 0) {
    cedar_obj_touch_player();
    c.a1 = o;
  }
  HitCheck(o);
}

void Burst(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  for (int k = 0; k < 7; ++k) {
    // Allocated from list c, which FragmentFree must match. When no slot is left, the burst simply
    // has fewer fragments.
    cedar_obj_alloc_c();
    c.a1 = o;
    if ((c.d0 & 0xffff) == 0) return;
    const uint32_t f = c.a0;
    wr8(f + kObjVariant, uint8_t(2 * k));
    // The position is 16.16 fixed point. The sum is cut to 16 bits before the shift, which leaves
    // the fraction at 0.
    wr32(f + kObjX, uint32_t(uint16_t(cs::X(o) + cf::cedar_fragment_offsets[k][0])) << 16);
    wr32(f + kObjY, uint32_t(uint16_t(cs::Y(o) + cf::cedar_fragment_offsets[k][1])) << 16);
    cs::CommonStart(f, cedar_fragment_run);
    wr8(f + kObjType, cf::kLeaperType);
    wr8(f + kObjFlags, 96);
    wr8(f + kObjCollide, 135);
    wr8(f + kObjControl, 1);
    wr8(f + kObjBoxKind, 8);
    wr16(f + kObjSpeedY, 0xffff);
    wr16(f + kObjMotionWord, kMotionFall);
    wr8(f + kObjKind, 'C');
  }
}

void Dying() {
  const uint32_t o = cedar_cpu.a1;
  switch (Sub(o)) {
    case 0:
      wr8(o + kTimer, 4);
      SetList(o, cf::cedar_leaper_flash_frames);
      cedar_snd_req_106();
      cs::SetSub(o, 2);
      break;
    case 2:
      if (CountDown(o)) {
        wr8(o + kTimer, 21);
        SetList(o, cf::cedar_leaper_burst_frames);
        cs::SetSub(o, 4);
      }
      break;
    case 4:
      Tick(o);
      if (CountDown(o)) {
        // Ends the leaper on its next pass, so its position is still there for Burst to read.
        cs::SetState(o, 6);
        Burst(o);
        cedar_cpu.a1 = o;
        cedar_enemy::AwardKill(8);
      }
      break;
    default:
      break;
  }
  cs::Draw(o);
}

void End() {
  // Matches the CountUp in cedar_leaper_start. Fragments carry the same type but are not counted,
  // so their own end only frees the slot.
  cedar_enemy::CountDown(cf::kLeaperType);
  cedar_obj_free_a();
}

// ---- Fragments ---------------------------------------------------------------------------------

void FragmentInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cf::cedar_leaper_gfx));
  // Fragments use just directions 0 and 1, for the two ways of drifting.
  SetDir(o, Chan0(o) & 1);
  SetList(o, cf::cedar_fragment_frames[(rd8(o + kObjVariant) >> 1) % 7]);
}

void FragmentRun() {
  const uint32_t o = cedar_cpu.a1;
  const uint32_t life = 71;
  if (Sub(o) == 0) {
    wr16(o + kCounter, 0);
    wr8(o + kTimer, 60);
    // Burst stored twice the fragment's index as its variant, so a shift gives it back.
    wr8(o + life, cf::cedar_fragment_lifetimes[(rd8(o + kObjVariant) >> 1) % 7]);
    wr8(o + kTimer, cf::cedar_fragment_wobbles[Chan0(o) & 15]);
    cs::SetSub(o, 2);
  } else if (cs::CountDown(o + life)) {
    cs::SetState(o, 4);
  } else {
    if (CountDown(o)) {
      wr8(o + kTimer, cf::cedar_fragment_wobbles[Chan0(o) & 15]);
      SetDir(o, (Dir(o) ^ 1) & 1);
      // The fall starts again from 0 at each change of side, which gives a fluttering descent.
      wr16(o + kCounter, 0);
    }
    // 128 * 256 is 0x8000, half a unit a pass in 16.16; direction 0 adds it and 1 takes it away.
    wr32(o + kObjX, rd32(o + kObjX) + uint32_t((Dir(o) == 0 ? 128 : -128) * 256));
    const uint16_t fall = rd16(o + kCounter);
    wr32(o + kObjY, rd32(o + kObjY) - uint32_t(fall) * 256);
    // Gains 2 a pass up to 256, which is one whole unit a pass, reached after 128 passes without a
    // change of side.
    wr16(o + kCounter, fall + 2 < 256 ? uint16_t(fall + 2) : 256);
    Tick(o);
    // The beat is tested first, so the contact call, which also applies motion, is made on one
    // frame in 32.
    if (Beat(31) == 0 && Landed(o)) cs::SetState(o, 4);
  }
  cs::Draw(o);
}

void FragmentFree() { cedar_obj_free_c(); }

}  // namespace

void cedar_leaper_start() {
  const uint32_t o = cedar_cpu.a1;
  cedar_enemy::CountUp(cf::kLeaperType);
  cs::CommonStart(o, cedar_leaper_run);
  wr8(o + kObjType, cf::kLeaperType);
  wr8(o + kObjFlags, 96);
  wr8(o + kObjCollide, 135);
  wr8(o + kObjControl, 0);
  wr16(o + kObjSpeedY, 0xffff);
  wr16(o + kObjMotionWord, kMotionFall);
  cedar_obj_set_routine(kObjLandRoutine, cedar_leaper_landed);
}

// The states are stepped by two: 0 runs Init, 2 Alive, 4 Dying and 6 End.
void cedar_leaper_run() { cs::Dispatch(cedar_cpu.a1, {Init, Alive, Dying, End}); }

void cedar_leaper_landed() {
  const uint32_t o = cedar_cpu.a1;
  // Sends Leap to step 14, the way off the walk that starts slowly and then falls. It clears the
  // control bit WalkBegin had set, and the next WalkBegin sets it again.
  wr8(o + kStep3, 14);
  wr8(o + kSpeedIndex, 0);
  cedar_enemy::ClearBits(o + kObjControl, kCtlLanding);
  wr8(o + kTurn, Dir(o) == 4 ? 1 : 255);
  SetList(o, cf::cedar_leaper_turn_frames);
}

// The free routine stands in both of the last places, so states 4 and 6 both release a fragment.
void cedar_fragment_run() { cs::Dispatch(cedar_cpu.a1, {FragmentInit, FragmentRun, FragmentFree, FragmentFree}); }
