// ILEX's brute, type 5: a large ground enemy of three hit points that
// walks by a movement script and is driven by its countdowns: it throws
// (a list of waits), pounces in an arc over the player, chases with its
// club swung high, returns towards the player or away from him, and once,
// at its first level, blinks out of reach and comes back at the next; it
// dodges shots that come at it. Emerging in place, or resting (a hopper
// changed into it), comes first. Gone 64 below or 320 above the camera.
#include "shell/system/debug_print.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

// The throw, pounce, chase (the swing's angle, the pounce's phase) and
// blink countdowns; the velocity index (bit 7: stand still) and the
// movement-script entry's frames; the step resumed after a timed one (the
// pattern index); the level index; the player's side and distance (the
// holds of the throw and the blink); the pounce's arc centre x (16-bit);
// its level (16-bit: base y, the arc's centre y); the swing amplitude; the
// pounce's height; the lists' read positions (16-bit each): the movement
// script, the throw, pounce and chase lists. The set-up's near flag and
// hold, and the rest time (16-bit), use bytes of the countdowns.
constexpr uint32_t kThrowCount = 22, kPounceCount = 23, kChaseCount = 24, kAngle = 24, kPhase = 24, kBlinkCount = 25,
                   kVelocity = 26, kEntryFrames = 27, kResume = 28, kLevelIndex = 29, kSide = 30, kDistance = 31,
                   kWait = 31, kCentreX = 32, kLevelY = 34, kAmplitude = 36, kHeight = 37, kScript = 38,
                   kThrowList = 40, kPounceList = 42, kChaseList = 44, kHitPoints = 46;
// These share bytes with the side, the script entry's frames and the throw and pounce countdowns.
// That works because emerging and resting are over before ilex_type5_setup loads the frames and
// countdowns, and Type5FaceCheck writes the side afresh.
constexpr uint32_t kNearFlag = 30, kEmergeHold = 27, kRestTime = 22;
constexpr uint8_t kHits = 3, kRest = 240, kBlinkFrames = 10, kPhaseStep = 3, kThrowHold = 6, kMissileKind = 7;
constexpr uint8_t kHitSound = 13, kThrowSound = 6;
constexpr uint8_t kStandStill = 0x80;

void ScriptFromTable(uint32_t handle, uint32_t table) { Type5ScriptFromTable(handle, table); }
uint32_t Rank() { return ilex_rd8(ilexmap::kRank); }
void SetY(uint32_t handle, uint32_t y) { ilex_wr16(R(handle) + kY, uint16_t(y)); }
bool Floor(uint32_t handle, int32_t* depth) { return ilex_probe_floor(handle, depth) != 0; }

// The chase list's current value (not taken).
uint8_t ChaseNow(uint32_t handle) { return ilex_rd8(ilex_rd16(R(handle) + kChaseList)); }
uint8_t NextThrowWait(uint32_t handle) {
  static bool reported = false;
  return ilex_jump_list_next(R(handle) + kThrowList, 1, reported, "a brute's throw list");
}

}  // namespace

// ---- The steps -------------------------------------------------------------------------------

void Type5ScriptFromTable(uint32_t handle, uint32_t table) {
  // The table has one address per level index, leading to scripts picked by facing, so both must
  // be set before the call.
  ilex_anim_start_facing(handle, ilex_rd16(table + 2u * Get(handle, kLevelIndex)));
}

void Type5Slide(uint32_t handle) {
  // A hit being shown, or bit 7 of the velocity, stops the animation as well as the slide. A
  // caller that wants a standing brute to animate has to step it itself, as ilex_type5_patrol
  // does.
  if (Get(handle, kVariant) != 0 || (Get(handle, kVelocity) & kStandStill) != 0) return;
  // The velocity is an index into the current move table's 16-bit entries: index 3 is at offset 6.
  ilex_obj_add_x(handle, ilex_rd16(R(handle) + kMoveTable) + 2u * Get(handle, kVelocity));
  ilex_anim_step(handle);
}

void Type5MoveScript(uint32_t handle) {
  if (!CountDown(handle, kEntryFrames)) return;
  const uint32_t r = R(handle);
  uint32_t at = ilex_rd16(r + kScript);
  // A pair 0, 0 is followed by the address the script goes on at; a chain
  // of more than 16 such jumps in one read stands still.
  constexpr uint32_t kJumps = 16;
  for (uint32_t jumps = 0; jumps <= kJumps; ++jumps) {
    const uint8_t velocity = ilex_rd8(at), frames = ilex_rd8(at + 1);
    if (velocity != 0 || frames != 0) {
      Set(handle, kVelocity, velocity);
      Set(handle, kEntryFrames, frames);
      // The position is stored past the entry just read, so the next expiry goes on with the
      // following one.
      ilex_wr16(r + kScript, at + 2);
      return;
    }
    at = ilex_rd16(at + 2);
  }
  static bool reported = false;
  if (!reported) {
    FaultPrint("ILEX: a brute's movement script jumps more than %u times; it stands still\n", kJumps);
    reported = true;
  }
  // The read position is left as it was and the entry lasts one frame, so the next call tries the
  // same place again.
  Set(handle, kVelocity, kStandStill);
  Set(handle, kEntryFrames, 1);
}

// Entries take four bytes, two levels to each of four rank groups. Rank 37 is group 2, so level
// index 1 is at 4 + 16 = 20. A level index above 1 would run into the next group.
void Type5ShotRange(uint32_t handle, uint32_t* entry) {
  *entry = ilexrom::kBruteShotRanges + 4u * Get(handle, kLevelIndex) + 8u * ((Rank() >> 4) & 3);
}

void Type5DodgeCheck(uint32_t handle) {
  uint32_t entry = 0;
  Type5ShotRange(handle, &entry);
  if (!ShotNearby(handle, entry)) return;
  ToStep(handle, 5);
  // With 0 here ilex_type5_patrol begins with a full swing; a 5 could send it straight to the
  // descent.
  Set(handle, kResume, 0);
}

void Type5HitFlash(uint32_t handle) {
  const uint8_t variant = Get(handle, kVariant);
  // Variant 1 marks a fresh hit, 2 a hit frame being held, and 0 is put back once the animation
  // timer is out. The frame is written straight into the object, so this must run after the step,
  // whose animation could replace it.
  if (variant == 1) {
    const uint32_t table = Get(handle, kKind) == 3 ? ilexrom::kBruteHitFrames : ilexrom::kBruteLungeHitFrames;
    const uint32_t frames = ilex_rd16(table + 2u * Get(handle, kLevelIndex));
    ilex_wr16(R(handle) + kAnimFrame, ilex_rd16(frames + 2u * Get(handle, kFacing)));
    Set(handle, kAnimTimer, 5);
    Set(handle, kVariant, 2);
    ilex_sound_code(kHitSound);
  } else if (variant == 2 && Get(handle, kAnimTimer) == 0) {
    Set(handle, kVariant, 0);
  }
}

void Type5ThrowTimer(uint32_t handle) {
  // Zero is tested before the decrement, so a count of 5 throws on the sixth call.
  if (Get(handle, kThrowCount) != 0) {
    Set(handle, kThrowCount, Get(handle, kThrowCount) - 1u);
    return;
  }
  // The step is saved before ToStep replaces it; ilex_type5_throw looks up its way back from it.
  Set(handle, kResume, Get(handle, kStep));
  ToStep(handle, 2);
  // ilex_type5_throw loads another value when it ends, so a completed throw uses two entries of
  // the list and the second is the one that counts.
  Set(handle, kThrowCount, NextThrowWait(handle));
}

void Type5PounceTimer(uint32_t handle) {
  if (!CountDown(handle, kPounceCount)) return;
  Set(handle, kResume, Get(handle, kStep));
  ToStep(handle, 6);
  Set(handle, kPounceCount, ilex_byte_list_next(R(handle) + kPounceList));
}

void Type5ChaseTimer(uint32_t handle) {
  // The count falls on one frame in eight, so a value of 10 lasts about 80 frames.
  if (((ilex_rd16(ilexmap::kFrameCount) - 1u) & 7) != 0) return;
  if (!CountDown(handle, kChaseCount)) return;
  ToStep(handle, 1);
  // The chase soon overwrites this byte with its swing angle. What remains is the advance in the
  // list, from which ChaseNow reloads the count on landing.
  Set(handle, kChaseCount, ilex_byte_list_next(R(handle) + kChaseList));
}

void Type5RangeEntry(uint32_t handle, uint32_t* entry) {
  *entry = 4u * Get(handle, kLevelIndex) + 8u * ((Rank() >> 4) & 3) + ilexrom::kBruteFaceRanges;
}

void Type5FaceCheck(uint32_t handle) {
  Set(handle, kSide, 0);
  int32_t d = int32_t(PlayerX()) - EnemyX(handle);
  if (d < 0) {
    Set(handle, kSide, 1);
    d = -d;
  }
  Set(handle, kDistance, d);
  uint32_t entry = 0;
  Type5RangeEntry(handle, &entry);
  // The entry holds a nearest distance and a width, tested in one unsigned comparison. With 32 and
  // 64, distances 32 to 96 keep the brute walking; 97 is too far, and 20 wraps to 65524, so both
  // start the return.
  if (uint16_t(d - ilex_rd16(entry)) > ilex_rd16(entry + 2)) ToStep(handle, 3);
}

void Type5BlinkTimer(uint32_t handle) {
  // One tick falls in 32 frames, so a count of 4 lasts about 128. ilex_type5_blink raises the
  // level index, which shuts this timer off.
  if (Get(handle, kLevelIndex) != 0 || ((FrameLow() + 1u) & 31) != 0) return;
  if (CountDown(handle, kBlinkCount)) ToStep(handle, 4);
}

void Type5SwingY(uint32_t handle) {
  const int32_t s = ilex_sine(Get(handle, kAngle));
  // A sine of 64 with amplitude 32 adds 64 * 32 / 128 = 16 to the level; a negative sine puts y
  // below it.
  SetY(handle, ilex_rd16(R(handle) + kLevelY) + s * Get(handle, kAmplitude) / 128);
}

void Type5Swing(uint32_t handle) {
  ilex_anim_step(handle);
  Type5SwingY(handle);
  const uint8_t angle = uint8_t(Get(handle, kAngle) + 8u);
  Set(handle, kAngle, angle);
  // Starting from 0 in steps of 8, the angles 0 to 160 are used, 21 frames in all, and 168 ends
  // the swing. The angle then goes to 128, where Type5Land takes over.
  if (angle < 161) return;
  Set(handle, kAngle, 128);
  NextSub(handle);
}

void Type5Land(uint32_t handle) {
  Type5SwingY(handle);
  const uint8_t was = Get(handle, kAngle);
  Set(handle, kAngle, was + 8u);
  // From 128 it takes 16 calls to reach 248, where the byte wraps to 0 and the floor is tested.
  // Without a floor the next sub-step is the one that calls Type5Drop.
  if (was <= 247) return;
  int32_t depth = 0;
  if (Floor(handle, &depth)) {
    // The swing angle has used the chase countdown's byte, so the count must be put back before
    // walking resumes.
    Set(handle, kChaseCount, ChaseNow(handle));
    ToStep(handle, 0);
  } else {
    NextSub(handle);
  }
}

void Type5Drop(uint32_t handle) {
  // y grows upwards, so this falls by 4 a frame; once the floor is met, the depth lifts the brute
  // back to its surface.
  SetY(handle, ilex_rd16(R(handle) + kY) - 4u);
  int32_t depth = 0;
  if (!Floor(handle, &depth)) return;
  SetY(handle, ilex_rd16(R(handle) + kY) + uint32_t(depth));
  Set(handle, kChaseCount, ChaseNow(handle));
  ToStep(handle, 0);
}

void Type5RiseCheck(uint32_t handle) {
  const int16_t above = int16_t(ilex_rd16(R(handle) + kY) - ilex_rd16(ilexmap::kScrollY));
  // At 48 or less above the camera's y the brute goes back to its old level and swings again: y
  // 140 with scroll 100 gives 40. Descend calls this after the landing, so it overrides a landing
  // made in the same frame.
  if (above > 48) return;
  ToStep(handle, 1);
  ilex_wr16(R(handle) + kY, ilex_rd16(R(handle) + kLevelY));
}

void Type5FacePlayer(uint32_t handle) {
  Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0);
  ScriptFromTable(handle, ilexrom::kBruteWalkScripts);
}

void Type5Return(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    const int32_t d = int32_t(PlayerX()) - EnemyX(handle);
    const uint8_t far = d < -80 || d > 79 ? 1 : 0;
    // Index 0 or 1 selects one of the two opposite courses. With the player to the right, a
    // distance of 100 is far and gives 0, while 50 is near and gives 1; with him to the left the
    // two are swapped.
    Set(handle, kVelocity, far ^ (Get(handle, kSide) == 0 ? 1 : 0));
    // The distance has been used by now, and its byte becomes the countdown of the return.
    Set(handle, kDistance, ilex_rd8(ilexrom::kBruteReturnTimes + ((FrameLow() + LoopSlot()) & 7)));
    ilex_wr16(R(handle) + kMoveTable, ilex_rd16(ilexrom::kBruteReturnMoves + 2u * Get(handle, kLevelIndex)));
    Set(handle, kSub, 1);
  } else {
    Type5Slide(handle);
    if (CountDown(handle, kDistance)) {
      Type5FacePlayer(handle);
      ToStep(handle, 0);
    }
  }
  Type5ThrowTimer(handle);
  // The dodge is checked after the throw timer, so a shot coming in overrides a throw begun in the
  // same frame.
  Type5DodgeCheck(handle);
}

void Type5ResumeStep5(uint32_t handle) {
  // Restarts the patrol from within. Resume 5 lets its sub-step 0 skip the swing and descend at
  // once if the distance byte is below 16.
  Set(handle, kResume, 5);
  Set(handle, kSub, 0);
}

void Type5Walk(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    ilex_wr16(R(handle) + kMoveTable, ilexrom::kBruteWalk);
    Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0);
    Set(handle, kKind, 3);
    ScriptFromTable(handle, ilexrom::kBruteWalkScripts);
    Set(handle, kSub, 1);
  } else {
    Type5MoveScript(handle);
    Type5Slide(handle);
    // Sinking by 2 before the probe lets the brute follow a floor that falls away gently; the
    // depth then raises it to the surface. Where no floor is found it starts the chase's swing
    // instead.
    SetY(handle, ilex_rd16(R(handle) + kY) - 2u);
    int32_t depth = 0;
    if (Floor(handle, &depth)) {
      SetY(handle, ilex_rd16(R(handle) + kY) + uint32_t(depth));
    } else {
      ToStep(handle, 1);
      // A count of 0 would make Type5ThrowTimer throw on this very frame and cancel the swing; 1
      // delays that.
      if (Get(handle, kThrowCount) == 0) Set(handle, kThrowCount, 1);
    }
  }
  // Several of these can change the step in one frame, and the last to do so wins. A throw or
  // pounce that is overridden has still taken its value from the list, so changing this order
  // changes both priorities and timing.
  Type5ThrowTimer(handle);
  Type5PounceTimer(handle);
  Type5ChaseTimer(handle);
  Type5FaceCheck(handle);
  Type5DodgeCheck(handle);
  Type5BlinkTimer(handle);
}

// ---- The type's steps ----------------------------------------------------------------------------

namespace {

// The swing's start of the chase and the patrol: a move table by level,
// the swing's amplitude by the frame, from its level at angle 0, in the
// lunge (kind 9) facing its last side.
void StartSwing(uint32_t handle, uint32_t moves) {
  ilex_wr16(R(handle) + kMoveTable, ilex_rd16(moves + 2u * Get(handle, kLevelIndex)));
  Set(handle, kAmplitude, ilex_rd8(ilexrom::kBruteSwings + ((FrameLow() + LoopSlot()) & 7)));
  Set(handle, kAngle, 0);
  // Type5SwingY measures from this level, and Type5RiseCheck returns to it, so it must be stored
  // before the first swing frame moves y.
  ilex_wr16(R(handle) + kLevelY, ilex_rd16(R(handle) + kY));
  Set(handle, kKind, 9);
  ScriptFromTable(handle, ilexrom::kBruteLungeScripts);
  // The chase compares this with the player's side to find out when it has passed him, so the
  // caller sets facing first.
  Set(handle, kSide, Get(handle, kFacing));
}

// The swing's way down to the floor (or the drop), the rise check and the
// dodge.
void Descend(uint32_t handle, bool drop) {
  if (drop) Type5Drop(handle);
  else Type5Land(handle);
  Type5RiseCheck(handle);
  Type5DodgeCheck(handle);
}

void TimersAfterSwing(uint32_t handle) {
  // Step and sub-step are read after the caller has done its work, so a change made in this frame
  // counts. The timers run just in sub-steps 2 and 3, between swing and descent; a throw or pounce
  // cannot cut into the swing itself.
  const uint8_t sub = Get(handle, kSub);
  if (Get(handle, kStep) != 1 && Get(handle, kStep) != 5) return;
  if (sub != 2 && sub != 3) return;
  Type5ThrowTimer(handle);
  Type5PounceTimer(handle);
}

void Arc(uint32_t handle) {
  const uint32_t r = R(handle);
  const int32_t s = ilex_sine(uint8_t(128 + Get(handle, kPhase)));
  // Height and distance are scaled by the same sine, which ties y and x into one arc. A sine of 64
  // with height 80 and distance 100 gives a rise of 40 and 50 across; from centre x 200 that is
  // 250 with facing 1, else 150.
  const uint32_t rise = uint32_t(s * int32_t(Get(handle, kHeight)) >> 7) & 0x1FF;
  const uint32_t across = uint32_t(2 * s * int32_t(Get(handle, kDistance)) >> 8) & 0xFF;
  ilex_wr16(r + kY, uint16_t(ilex_rd16(r + kLevelY) + rise));
  const uint16_t cx = ilex_rd16(r + kCentreX);
  ilex_wr16(r + kX, Get(handle, kFacing) == 1 ? uint16_t(cx + across) : uint16_t(cx - across));
  ilex_anim_step(handle);
}

}  // namespace

void ilex_type5_emerge(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kKind, 3);
      Set(handle, kFacing, 1);
      ilex_anim_set(ilexrom::kBruteEmerge, handle);
      ilex_anim_step(handle);
      Set(handle, kNearFlag, 0);
      Set(handle, kEmergeHold, 16);
      NextSub(handle);
      break;
    case 1: {
      const int32_t dx = int32_t(PlayerX()) - EnemyX(handle), dy = int32_t(PlayerY()) - EnemyY(handle);
      const bool level = dy >= -48 && dy <= 48, near = dx >= -96 && dx <= 96;
      // The player has to be within 48 vertically in either case; a near flag of 255 replaces the
      // test for 96 horizontally.
      if (level && (near || Get(handle, kNearFlag) == 255)) NextSub(handle);
      break;
    }
    default:
      ilex_anim_step(handle);
      // Step 3 in state 0 is the set-up, so the countdowns are loaded after the hold has finished
      // with its byte.
      if (CountDown(handle, kEmergeHold)) ToStep(handle, 3);
      break;
  }
}

void ilex_type5_rest(uint32_t handle) {
  const uint32_t r = R(handle);
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kActive, 2);
      ilex_wr16(r + kRestTime, kRest);
      NextSub(handle);
      [[fallthrough]];
    case 1:
    case 3: {
      const uint16_t frame = ilex_rd16(ilexmap::kFrameCount);
      // The picture changes on one frame in 16, between the empty frame and its own, which makes a
      // slow blink.
      if ((frame & 15) == 0)
        ilex_anim_show(handle, (frame & 16) != 0 ? ilexrom::kEmptyFrame : ilex_rd16(r + kAnimPtr));
      const uint16_t left = uint16_t(ilex_rd16(r + kRestTime) - 1);
      ilex_wr16(r + kRestTime, left);
      if (left == 0) NextSub(handle);
      break;
    }
    case 2:
      // A second rest of 240 frames follows, blinking as before but with the brute's kind and walk
      // script.
      ilex_wr16(r + kRestTime, kRest);
      ilex_obj_set_kind(3, handle);
      ScriptFromTable(handle, ilexrom::kBruteWalkScripts);
      NextSub(handle);
      break;
    default:
      Set(handle, kActive, 1);
      ToStep(handle, 3);
      break;
  }
}

void ilex_type5_setup(uint32_t handle) {
  const uint32_t r = R(handle);
  // This counts the brute in, so the set-up must run once per brute; entering state 1 at the end
  // sees to that.
  ilex_wr8(ilexenemy::kBigAlive, ilex_rd8(ilexenemy::kBigAlive) + 1u);
  Set(handle, kHitPoints, kHits);
  Set(handle, kKind, 3);
  Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0);
  const uint32_t script = ilex_rd16(ilexrom::kBruteMoveScripts + 2u * ((FrameLow() + LoopSlot()) & 3));
  // The first entry is loaded directly, without the jump handling of Type5MoveScript, so a script
  // has to begin with a real entry.
  Set(handle, kVelocity, ilex_rd8(script));
  Set(handle, kEntryFrames, ilex_rd8(script + 1));
  ilex_wr16(r + kScript, script + 2);
  // Gives an even offset into the lists' address tables, one entry for 16 ranks: rank 37 gives 4,
  // the third address. Each list position below has to be stored before its first value can be
  // taken.
  const uint32_t by_rank = (Rank() / 8) & 6;
  ilex_wr16(r + kThrowList, ilex_rd16(ilexrom::kBruteThrowLists + by_rank));
  Set(handle, kThrowCount, NextThrowWait(handle));
  ilex_wr16(r + kPounceList, ilex_rd16(ilexrom::kBrutePounceLists + by_rank));
  Set(handle, kPounceCount, ilex_byte_list_next(r + kPounceList));
  ilex_wr16(r + kChaseList, ilex_rd16(ilexrom::kBruteChaseLists + by_rank));
  Set(handle, kChaseCount, ilex_byte_list_next(r + kChaseList));
  // One entry serves eight ranks, and the index is not masked, so the table must reach to the
  // highest rank.
  Set(handle, kBlinkCount, ilex_rd8(ilexrom::kBruteBlinks + Rank() / 8));
  ScriptFromTable(handle, ilexrom::kBruteWalkScripts);
  ilex_enter_state(handle, 1);
}

// The brute swings up while sliding, slides on until it has passed the player and then until it is
// over 80 from him, holds for a moment, and comes down on the floor or drops until it meets one.
void ilex_type5_chase(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kFacing, PlayerX() < EnemyX(handle) ? 1 : 0);
      StartSwing(handle, ilexrom::kBruteChaseMoves);
      NextSub(handle);
      [[fallthrough]];
    case 1:
      Type5Slide(handle);
      Type5Swing(handle);
      break;
    case 2: {
      Type5Slide(handle);
      const uint8_t side = PlayerX() < EnemyX(handle) ? 1 : 0;
      // A side other than the one stored by StartSwing means that the brute has passed the player.
      // Facing is updated before the script, which depends on it.
      if (side != Get(handle, kSide)) {
        Set(handle, kFacing, side);
        NextSub(handle);
        ScriptFromTable(handle, ilexrom::kBruteLungeScripts);
      }
      break;
    }
    case 3: {
      Type5Slide(handle);
      const int32_t d = int32_t(PlayerX()) - EnemyX(handle);
      if (d > 80 || d < -80) {
        // The angle is idle between swing and descent, so its byte counts five frames here;
        // sub-step 4 then sets the 128 that Type5Land needs.
        Set(handle, kAngle, 5);
        NextSub(handle);
      }
      break;
    }
    case 4:
      ilex_anim_step(handle);
      if (CountDown(handle, kAngle)) {
        Set(handle, kAngle, 128);
        NextSub(handle);
      }
      break;
    case 5: Descend(handle, false); break;
    case 6: Descend(handle, true); break;
    default: break;
  }
  TimersAfterSwing(handle);
}

void ilex_type5_throw(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kWait, kThrowHold);
      ScriptFromTable(handle, Get(handle, kKind) == 3 ? ilexrom::kBruteThrowScripts : ilexrom::kBruteLungeThrowScripts);
      NextSub(handle);
      [[fallthrough]];
    case 1:
      ilex_anim_step(handle);
      if (CountDown(handle, kWait)) NextSub(handle);
      break;
    case 2:
      // With no missile free, or none made, the sub-step stays and tries again on the next frame,
      // so the throw is delayed, not lost.
      if (ilex_rd8(kMissileFree) == 0) break;
      if (ilex_enemy_missile(handle, 0, 0, kMissileKind) == 0) break;
      Set(handle, kWait, kThrowHold);
      ilex_sound_code(kThrowSound);
      NextSub(handle);
      break;
    default:
      if (!CountDown(handle, kWait)) {
        ilex_anim_step(handle);
        break;
      }
      Set(handle, kThrowCount, NextThrowWait(handle));
      {
        // The table gives a step and a sub-step for the step that was interrupted: resume 3 reads
        // the pair at offset 6. A step can thus be entered past its own set-up.
        const uint32_t pattern = ilexrom::kBruteResumes + 2u * Get(handle, kResume);
        Set(handle, kStep, ilex_rd8(pattern));
        Set(handle, kSub, ilex_rd8(pattern + 1));
      }
      break;
  }
}

void ilex_type5_blink(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    // The value is doubled for the blink and halved again at its end, so 1 becomes 2 and returns
    // to 1.
    Set(handle, kActive, Get(handle, kActive) * 2u);
    Set(handle, kWait, kBlinkFrames);
    NextSub(handle);
  }
  // Work is done on one frame in four, so a count of 10 makes each half of the blink last about 40
  // frames.
  if ((FrameLow() & 3) != 0) return;
  const uint8_t left = uint8_t(Get(handle, kWait) - 1u);
  Set(handle, kWait, left);
  // The count ends on 0, which is even, so each half finishes with the brute's own frame showing.
  ilex_anim_show(handle, (left & 1) != 0 ? ilexrom::kEmptyFrame : ilex_rd16(R(handle) + kAnimPtr));
  if (left != 0) return;
  if (Get(handle, kSub) == 1) {
    ScriptFromTable(handle, ilexrom::kBruteBlinkScripts);
    Set(handle, kWait, kBlinkFrames);
    Set(handle, kSub, 2);
  } else {
    ToStep(handle, 0);
    // The walk resumes with the next level's tables, since scripts, moves and ranges are looked up
    // by this index.
    Set(handle, kLevelIndex, Get(handle, kLevelIndex) + 1u);
    Set(handle, kActive, Get(handle, kActive) / 2u);
  }
}

void ilex_type5_patrol(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      // This follows Type5ResumeStep5: with a distance byte under 16 the patrol goes straight to
      // the descent.
      if (Get(handle, kResume) == 5 && Get(handle, kDistance) < 16) {
        Set(handle, kSub, 4);
        break;
      }
      StartSwing(handle, ilexrom::kBrutePatrolMoves);
      NextSub(handle);
      [[fallthrough]];
    case 1: Type5Swing(handle); break;
    case 2:
      if (ShotNearby(handle, ilexrom::kBrutePatrolRange)) {
        Type5ResumeStep5(handle);
      } else if ((FrameLow() & 7) != 0) {
        ilex_anim_step(handle);
      } else {
        NextSub(handle);
      }
      break;
    case 3:
      // The kind is set again because the pounce can enter here directly, while the brute still
      // has its walking kind.
      Set(handle, kKind, 9);
      if (ShotNearby(handle, ilexrom::kBrutePatrolRange)) {
        Type5ResumeStep5(handle);
        break;
      }
      Type5Slide(handle);
      Type5MoveScript(handle);
      // Type5Slide returns before animating when bit 7 is set, so a standing brute is animated
      // here.
      if (Get(handle, kVelocity) > 127) ilex_anim_step(handle);
      if ((FrameLow() & 63) == 0) NextSub(handle);
      break;
    case 4: Descend(handle, false); break;
    case 5: Descend(handle, true); break;
    default: break;
  }
  TimersAfterSwing(handle);
}

void ilex_type5_pounce(uint32_t handle) {
  const uint32_t r = R(handle);
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kSide, Get(handle, kFacing));
      // More than 16 above the player it pounces in an arc. Otherwise it slides through him: up to
      // within about 16, on until it is over 64 away, then back to the walk with its facing
      // flipped.
      if (int32_t(EnemyY(handle)) - PlayerY() > 16) {
        Set(handle, kSub, 3);
        break;
      }
      ilex_wr16(r + kMoveTable, ilex_rd16(ilexrom::kBrutePounceMoves + 2u * Get(handle, kLevelIndex)));
      NextSub(handle);
      break;
    case 1: {
      Type5Slide(handle);
      const int32_t d = int32_t(PlayerX()) - EnemyX(handle);
      if (d >= -16 && d <= 15) NextSub(handle);
      break;
    }
    case 2: {
      Type5Slide(handle);
      const int32_t d = int32_t(PlayerX()) - EnemyX(handle);
      if (d > 64 || d < -64) {
        ToStep(handle, 0);
        Set(handle, kFacing, Get(handle, kFacing) ^ 1u);
      }
      break;
    }
    case 3: {
      // Facing has the opposite sense to the walk and the chase here: 1 means that the player is
      // to the right or level. Arc uses it to choose the side of the centre.
      Set(handle, kFacing, 1);
      int32_t d = int32_t(PlayerX()) - EnemyX(handle);
      if (d < 0) {
        Set(handle, kFacing, 0);
        d = -d;
      }
      // From 128 away there is no arc, and the patrol is entered at its moving sub-step. The angle
      // is set to 128 since the swing that would have done so is skipped. Nearer, both the
      // distance and 128 minus it fit a byte and stay above 0.
      if (d >= 128) {
        ToStep(handle, 5);
        Set(handle, kSub, 3);
        Set(handle, kPhase, 128);
        break;
      }
      Set(handle, kDistance, d);
      // Low bytes are enough while the height is under 256: 0x20 - 0xF0 wraps to 0x30, the true
      // difference of 0x0120 and 0x00F0.
      Set(handle, kHeight, uint8_t(ilex_rd16(r + kY)) - uint8_t(ilex_rd16(ilexmap::kPlayerY)));
      // The centre is the player's position at this moment; the arc does not follow him if he
      // moves.
      ilex_wr16(r + kCentreX, ilex_rd16(ilexmap::kPlayerX));
      ilex_wr16(r + kLevelY, ilex_rd16(ilexmap::kPlayerY));
      Set(handle, kPhase, 0);
      Set(handle, kSub, 4);
      break;
    }
    case 4: {
      Arc(handle);
      const uint8_t phase = Get(handle, kPhase);
      // The phase runs from 0 to 126 in steps of 3, so this half takes 43 frames, and the next
      // one, counting back from 126 to 0, takes another 43.
      if (phase + kPhaseStep <= 127) {
        Set(handle, kPhase, phase + kPhaseStep);
        break;
      }
      Set(handle, kSide, Get(handle, kFacing));
      // Flipping facing makes Arc work on the other side of the centre for the second half.
      Set(handle, kFacing, Get(handle, kFacing) ^ 1u);
      Set(handle, kKind, 9);
      ScriptFromTable(handle, ilexrom::kBruteLungeScripts);
      // The second half gets the rest of a span of 128: a start 100 away gives 28 on the far side.
      Set(handle, kDistance, 128 - Get(handle, kDistance));
      Set(handle, kSub, 5);
      break;
    }
    case 5: {
      Arc(handle);
      const int32_t phase = int32_t(Get(handle, kPhase)) - kPhaseStep;
      if (phase >= 0) {
        Set(handle, kPhase, phase);
        break;
      }
      ToStep(handle, 5);
      Set(handle, kSub, 3);
      Set(handle, kPhase, 128);
      break;
    }
    default: break;
  }
}

void ilex_enemy_type_5(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      switch (Get(handle, kStep)) {
        case 0: {
          Set(handle, kLevelIndex, Get(handle, kVariant) / 4u);
          const uint8_t first = Get(handle, kVariant) & 3;
          // The variant packs two values: above its low two bits the level index, in them the
          // first step. Variant 6 is level index 1 with a rest first; low bits 0 go straight to
          // the set-up.
          Set(handle, kStep, first == 0 ? 3 : first);
          break;
        }
        case 1: ilex_type5_emerge(handle); break;
        case 2: ilex_type5_rest(handle); break;
        default: ilex_type5_setup(handle); break;
      }
      break;
    case 1: {
      switch (Get(handle, kStep)) {
        case 0: Type5Walk(handle); break;
        case 1: ilex_type5_chase(handle); break;
        case 2: ilex_type5_throw(handle); break;
        case 3: Type5Return(handle); break;
        case 4: ilex_type5_blink(handle); break;
        case 5: ilex_type5_patrol(handle); break;
        case 6: ilex_type5_pounce(handle); break;
        default: break;
      }
      Type5HitFlash(handle);
      // The difference is taken as signed so that a brute below the camera counts as negative.
      // State 3 has no case of its own and reaches the release.
      const int16_t above = int16_t(ilex_rd16(R(handle) + kY) - ilex_rd16(ilexmap::kScrollY));
      if (above < -64 || above > 320) ilex_enter_state(handle, 3);
      break;
    }
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
