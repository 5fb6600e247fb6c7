/*
 * Moves the play objects one step and carries them from live through exploding and score pop-up to
 * a free record. The step first restores the pop-up owners it tracks, then walks the record
 * ranges, sending each record to the small or large update by its flags and state. Live objects
 * follow a motion script, move, and are tested against shots and ships; the last hit starts the
 * explosion, whose end pays the points. IX names the current object throughout, and since called
 * routines may change it, it is set again after them. The task then waits and passes to the stage
 * sequencer.
 */
#include "titles/hazel/play/objects.h"

#include <initializer_list>

#include "shell/title/title_settings.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/scoring.h"
#include "titles/hazel/play/ships.h"
#include "titles/hazel/play/stage_flow.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

using namespace hazel_play;
using namespace hazel_layout;

namespace {

constexpr uint16_t kPhase = 0xE003, kStretchFlag = 0xE004, kBossFlag = 0xE090, kPathCommand = 0xE094,
                   kPathSteps = 0xE095, kPopupTurn = 0xF207, kPopups = 0xF1C0;
constexpr uint16_t kShotRecords[6] = {0xF100, 0xF120, 0xF140, 0xF180, 0xF1A0, 0xF1C0};
constexpr uint8_t kQuarter = 1, kBossCore = 186, kExplosionColour = 10;
constexpr uint8_t kStretchOn = 240, kPopupFrames = 60, kShotBurst = 31, kShotBurstFrames = 8;
// The most entries one read takes: a script that jumps in a circle stops.
constexpr int32_t kMostEntries = 256;

HazelPlayState& P() { return hazel_play_state; }

// Movement behind this test runs on odd phase values only, which halves its speed if the phase
// steps by one.
bool OddPhase() { return (Rd(kPhase) & 1) != 0; }

// The larger value is the one subtracted from, so 10 and 250 are 240 apart; the edges of the byte
// range do not join.
uint8_t Distance(uint8_t a, uint8_t b) { return a > b ? uint8_t(a - b) : uint8_t(b - a); }

// y moved by dy, the ninth bit (attribute bit 7) toggled when it wraps.
void MoveY(uint16_t r, int8_t dy) {
  // y = 250 with dy = 10 gives 260, stored as 4 with the bit toggled; moving back by 10 gives -6,
  // stored as 250, and toggles it back.
  const int32_t y = Field(r, hazel_obj::kY) + dy;
  if (y < 0 || y > 255) SetField(r, hazel_obj::kAttributes, uint8_t(Field(r, hazel_obj::kAttributes) ^ 0x80));
  SetField(r, hazel_obj::kY, uint8_t(y));
}

// The small object's frame entry.
void ApplySmall(uint16_t e) {
  const uint16_t r = hazel_reg_ix;
  SetField(r, hazel_obj::kCode, Rd(e));
  // Bit 7 belongs to the y position kept by MoveY, so the script's own bit 7 is masked out; taking
  // it would throw the object to the other half of the y range.
  SetField(r, hazel_obj::kAttributes, uint8_t((Rd(uint16_t(e + 1)) & 0x7F) | (Field(r, hazel_obj::kAttributes) & 0x80)));
  SetField(r, hazel_obj::kDx, Rd(uint16_t(e + 2)));
  SetField(r, hazel_obj::kDy, Rd(uint16_t(e + 3)));
  SetField(r, hazel_obj::kCountdown, Rd(uint16_t(e + 4)));
}

// The large object's frame entry: the upper pair and the lower pair, every
// quarter's bits 7 and 5 kept.
void ApplyLarge(uint16_t e) {
  const uint16_t r = hazel_reg_ix;
  const uint8_t code = Rd(e), attr = Rd(uint16_t(e + 1));
  for (uint16_t q = 0; q < 4; ++q) {
    const uint16_t rq = uint16_t(r + 32 * q);
    SetField(rq, hazel_obj::kCode, uint8_t(code + (q >= 2 ? 1 : 0)));
    SetField(rq, hazel_obj::kAttributes, uint8_t((attr & ~0xA0) | (Field(rq, hazel_obj::kAttributes) & 0xA0)));
  }
  // Speed and countdown go to the first record alone, because it moves all four quarters.
  SetField(r, hazel_obj::kDx, Rd(uint16_t(e + 2)));
  SetField(r, hazel_obj::kDy, Rd(uint16_t(e + 3)));
  SetField(r, hazel_obj::kCountdown, Rd(uint16_t(e + 4)));
}

void Motion(int32_t part, void (*apply)(uint16_t)) {
  const uint16_t r = hazel_reg_ix;
  // The count goes down before the test, so a countdown of 0 would wrap to 255 and hold the entry
  // for 256 steps. An entry with duration 3 is applied and moved in one step, held for two more,
  // and replaced on the fourth.
  SetField(r, hazel_obj::kCountdown, uint8_t(Field(r, hazel_obj::kCountdown) - 1));
  if (Field(r, hazel_obj::kCountdown) != 0) return;
  // Steps over the five-byte frame entry that has just run out.
  SetField16(r, kMotion, uint16_t(Field16(r, kMotion) + 5));
  hazel_motion_read(part, apply);
}

// The kind's counter down; the record free.
void DeleteSmall(uint16_t r) {
  // This is the counter at the kind itself; hazel_object_destroyed lowers the one after it. An
  // object that is shot therefore leaves the wave count at once and this count only when its
  // record is freed.
  Dec(uint16_t(kKindCounters + Field(r, hazel_obj::kKind)));
  SetField(r, hazel_obj::kState, kFree);
  SetField(r, hazel_obj::kX, 0);
}

// Compares whole values, not bits: 65 passes, while 17 or 96 does not.
bool DoublingFlags(uint8_t flags) { return flags == 0 || flags == 16 || flags == 32 || flags == 64 || flags == 65; }

void SetDouble(bool on) {
  // With the unlockable off the flag keeps its old value. Callers settle it just before they award
  // points.
  if (IsUnlockableOn(0)) P().double_score = on ? 1 : 0;
}

// A wave's last member pays the wave bonus with a second pop-up; any other
// object is deleted.
void WaveCheck(uint16_t r) {
  if ((Field(r, hazel_obj::kFlags) & kWaveMember) != 0 && Field(r, kWaveLeft) == 0) {
    // 255 marks the bonus as paid. When the second pop-up ends, this function runs again for the
    // same object and must go on to the delete; with 0 still there it would pay again each time.
    SetField(r, kWaveLeft, 255);
    SetDouble(true);
    hazel_reg_ix = r;
    hazel_reg_a = Field(r, kWaveBonus);
    // Leaves HL at the award entry, which hazel_score_popup reads for its codes, so the two calls
    // must stay in this order.
    hazel_award_points_by();
    hazel_reg_ix = r;
    hazel_score_popup();
    return;
  }
  DeleteSmall(r);
}

// The pop-up owner's frame: at 0 its pop-up is hidden (`by_x`: by x, else
// by the sprite codes) and the owner goes on.
bool PopupFrame(uint16_t r, bool by_x) {
  SetField(r, hazel_obj::kPopCount, uint8_t(Field(r, hazel_obj::kPopCount) - 1));
  // The tracked copy has to follow the countdown, or a later restore would put back an older count
  // and lengthen the pop-up.
  hazel_tracked_refresh(r);
  if (Field(r, hazel_obj::kPopCount) != 0) return false;
  // Must come before the owner is freed or changed: a copy still on the list would make the next
  // restore bring the old state back.
  hazel_tracked_forget(r);
  const uint16_t popup = Field16(r, kPopup);
  for (uint16_t k = 0; k < 2; ++k) SetField(uint16_t(popup + 32 * k), by_x ? hazel_obj::kX : hazel_obj::kCode, 0);
  return true;
}

// The animation pointer two on: the entry's code and duration (the code
// first into `code`).
uint8_t AnimationNext(uint16_t r, uint8_t& code) {
  // The pointer moves before it is read, so a script address must lie two bytes in front of the
  // first entry to be shown.
  const uint16_t at = uint16_t(Field16(r, kAnimScript) + 2);
  SetField16(r, kAnimScript, at);
  code = Rd(at);
  return Rd(uint16_t(at + 1));
}

void SmallExploding(uint16_t r) {
  SetField(r, hazel_obj::kPopCount, uint8_t(Field(r, hazel_obj::kPopCount) - 1));
  if (Field(r, hazel_obj::kPopCount) != 0) return;
  uint8_t code = 0;
  const uint8_t frames = AnimationNext(r, code);
  SetField(r, hazel_obj::kCode, code);
  SetField(r, hazel_obj::kPopCount, frames);
  // A duration of 0 ends the explosion, after its code has already been stored. Points and pop-up
  // follow in the same step.
  if (frames != 0) return;
  SetDouble(DoublingFlags(Field(r, hazel_obj::kFlags)));
  hazel_reg_ix = r;
  hazel_award_points();
  hazel_reg_ix = r;
  if (hazel_popup_check()) {
    // The new pop-up's first frame is counted at once, so 59 of its 60 remain for the following
    // steps.
    if (PopupFrame(r, false)) WaveCheck(r);
    return;
  }
  WaveCheck(r);
}

void GroundMove(uint16_t r, int8_t& dx, int8_t& dy) {
  // With no path steps left, the object only gets 1 more on dy. Otherwise the command picks the
  // shift: 131 and 132 add a sideways step as well, 130 adds nothing, and other values add 2 to
  // dy.
  if (Rd(kPathSteps) == 0) {
    dy = int8_t(dy + 1);
    return;
  }
  switch (Rd(kPathCommand)) {
    case 131: dx = int8_t(dx - 1), dy = int8_t(dy + 1); break;
    case 132: dx = int8_t(dx + 1), dy = int8_t(dy + 1); break;
    case 130: break;
    default: dy = int8_t(dy + 2); break;
  }
  (void)r;
}

void SmallLive(uint16_t r) {
  Motion(1, ApplySmall);
  hazel_reg_ix = r;
  // A routine called by the script may have freed or changed the object, so nothing below may run
  // on it unless it is still live.
  if (Field(r, hazel_obj::kState) != kLive) return;
  const uint8_t flags = Field(r, hazel_obj::kFlags);
  bool moves = true;
  int8_t dx = int8_t(Field(r, hazel_obj::kDx)), dy = int8_t(Field(r, hazel_obj::kDy));
  if ((flags & kGround) != 0 && Rd(kBossFlag) != 0) {
    // While the boss flag is set, ground objects stand still on even phases and take the path's
    // shift on odd ones.
    moves = OddPhase();
    if (moves) GroundMove(r, dx, dy);
  }
  if (moves) {
    const uint8_t x = uint8_t(Field(r, hazel_obj::kX) + dx);
    SetField(r, hazel_obj::kX, x);
    // One test covers both sides, because x wraps: from 2, a dx of -4 gives 254, which is also
    // above 240.
    if (x > 240) {
      DeleteSmall(r);
      return;
    }
    MoveY(r, dy);
  }
  const uint8_t kind = Field(r, hazel_obj::kKind);
  if (kind == kBossCore) {
    const uint8_t hp = Field(r, kHits);
    // Colour follows the hits left: above 20 it is 0, 16-20 gives 8, 11-15 gives 1, 6-10 gives 9.
    // At 5 or fewer, -1 leaves the present colour.
    int32_t colour = -1;
    if (hp >= 6 && hp <= 10) colour = 9;
    else if (hp >= 11 && hp <= 15) colour = 1;
    else if (hp >= 16 && hp <= 20) colour = 8;
    else if (hp > 20) colour = 0;
    if (colour >= 0)
      SetField(r, hazel_obj::kAttributes, uint8_t((Field(r, hazel_obj::kAttributes) & 0xF0) | colour));
  }
  // These objects drift by -1 in y on odd phases, skip the off-screen test below, and are tested
  // against shots even when kNoShotHit is set.
  const bool turret = (kind == 96 || kind == 98) && (flags & kWaveScore) != 0;
  if (turret) {
    if (OddPhase()) MoveY(r, -1);
  } else if ((Field(r, hazel_obj::kAttributes) & 0x80) != 0 && Field(r, hazel_obj::kY) < 240) {
    // Off screen, so no hits or contacts. A y of 240-255 with the bit set goes on, as it is less
    // than 16 lines short of wrapping to 0.
    return;
  }
  if (turret || (flags & kNoShotHit) == 0) {
    for (uint16_t shot : kShotRecords) {
      // An earlier shot in this loop may have destroyed the object. Without the test, the next one
      // would take its hits from 0 to 255.
      if (Field(r, hazel_obj::kState) != kLive) return;
      hazel_reg_ix = r;
      hazel_reg_iy = shot;
      hazel_shot_hit();
    }
  }
  if ((flags & kNoContact) != 0) return;
  for (uint16_t ship : {kPlayer1, kPlayer2}) {
    if (Field(r, hazel_obj::kState) != kLive) return;
    hazel_reg_ix = r;
    hazel_reg_iy = ship;
    hazel_player_contact();
  }
}

void DeleteLarge(uint16_t r) {
  Dec(uint16_t(kKindCounters + Field(r, hazel_obj::kKind)));
  for (uint16_t q = 0; q < 4; ++q) {
    SetField(uint16_t(r + 32 * q), hazel_obj::kState, kFree);
    SetField(uint16_t(r + 32 * q), hazel_obj::kX, 0);
  }
  // The object's own count is already lowered, so sound 24 plays only when the last large object
  // counted in these even addresses has gone.
  bool left = Rd(0xE4C0) != 0 || Rd(0xE4C2) != 0;
  for (uint16_t k = 0xE4C8; k <= 0xE4EE; k = uint16_t(k + 2)) left = left || Rd(k) != 0;
  if (!left) Sound(24);
}

void LargeLive(uint16_t r) {
  Motion(2, ApplyLarge);
  hazel_reg_ix = r;
  if (Field(r, hazel_obj::kState) != kLive) return;
  const int8_t dx = int8_t(Field(r, hazel_obj::kDx)), dy = int8_t(Field(r, hazel_obj::kDy));
  const uint8_t x = uint8_t(Field(r, hazel_obj::kX) + dx);
  // The quarters form a square: records 0 and 1 are the upper pair and 2 and 3 the lower, with 1
  // and 3 standing 16 further in x.
  SetField(r, hazel_obj::kX, x);
  SetField(uint16_t(r + 64), hazel_obj::kX, x);
  SetField(uint16_t(r + 32), hazel_obj::kX, uint8_t(x + 16));
  SetField(uint16_t(r + 96), hazel_obj::kX, uint8_t(x + 16));
  MoveY(r, dy);
  // Every quarter wraps on its own, so each carries its own ninth y bit and needs its own MoveY.
  MoveY(uint16_t(r + 32), dy);
  if (x >= 241 && x <= 247) return;
  const uint8_t attr = Field(r, hazel_obj::kAttributes), yb = uint8_t(Field(r, hazel_obj::kY) & 0xF0);
  if (!((attr & 0x80) != 0 && (yb == 0xD0 || yb == 0x10))) {
    MoveY(uint16_t(r + 64), dy);
    MoveY(uint16_t(r + 96), dy);
  }
  const uint8_t hp = Field(r, kHits);
  if (hp >= 1 && hp <= 4) {
    // With 3 or 4 hits left all quarters take colour 3, with 1 or 2 colour 4; above that the
    // script's colour stands.
    const uint8_t colour = hp >= 3 ? 3 : 4;
    for (uint16_t q = 0; q < 4; ++q) {
      const uint16_t rq = uint16_t(r + 32 * q);
      SetField(rq, hazel_obj::kAttributes, uint8_t((Field(rq, hazel_obj::kAttributes) & 0xF0) | colour));
    }
  }
  if ((Field(r, hazel_obj::kAttributes) & 0x80) != 0) return;
  if ((Field(r, hazel_obj::kFlags) & kNoShotHit) == 0) {
    // Created only while task slot 8 is free, so a running vibration is not started afresh on each
    // step.
    if (hazel_tasks.slots[8].state == kHazelTaskFree) hazel_task_create(8, hazel_vibration_task, 9);
    for (uint16_t shot : kShotRecords) {
      if (Field(r, hazel_obj::kState) != kLive) return;
      hazel_reg_ix = r;
      hazel_reg_iy = shot;
      hazel_shot_hit_large();
    }
  }
  for (uint16_t ship : {kPlayer1, kPlayer2}) {
    if (Field(r, hazel_obj::kState) != kLive) return;
    hazel_reg_ix = r;
    hazel_reg_iy = ship;
    hazel_player_contact_large();
  }
}

void LargeExploding(uint16_t r) {
  SetField(r, hazel_obj::kPopCount, uint8_t(Field(r, hazel_obj::kPopCount) - 1));
  if (Field(r, hazel_obj::kPopCount) != 0) return;
  uint8_t k = 0;
  const uint8_t frames = AnimationNext(r, k);
  // Here a code of 0 ends the animation, whatever its duration, unlike the small explosion.
  if (k != 0) {
    // The lower pair takes the first two codes: k = 40 puts 40 and 41 in records 2 and 3, then 42
    // and 43 in records 0 and 1.
    static constexpr uint16_t kOrder[4] = {2, 3, 0, 1};
    for (uint16_t i = 0; i < 4; ++i) SetField(uint16_t(r + 32 * kOrder[i]), hazel_obj::kCode, uint8_t(k + i));
    SetField(r, hazel_obj::kPopCount, frames);
    return;
  }
  for (uint16_t q = 0; q < 4; ++q) SetField(uint16_t(r + 32 * q), hazel_obj::kCode, 0);
  SetDouble(Field(r, hazel_obj::kFlags) == kLarge);
  hazel_reg_ix = r;
  hazel_award_points();
  hazel_reg_ix = r;
  // With a pop-up the object stays as its owner, and hazel_large_update deletes it when the
  // countdown ends.
  if (!hazel_popup_check()) DeleteLarge(r);
}

void AddAward(uint16_t r, uint8_t index) {
  // Set before the InGame test, so a pop-up finds its award entry even when no score is added, and
  // set again below because the score routines work through the registers.
  hazel_reg_hl = uint16_t(kAwards + index);
  if (!InGame()) return;
  const uint16_t ix = hazel_reg_ix;
  if (Field(r, kHitter) != 0) hazel_add_score_p2();
  else hazel_add_score_p1();
  hazel_reg_ix = ix;
  hazel_reg_hl = uint16_t(kAwards + index);
}

}  // namespace

void hazel_motion_read(int32_t part, void (*apply)(uint16_t)) {
  const uint16_t r = hazel_reg_ix;
  for (int32_t n = 0; n < kMostEntries; ++n) {
    const uint16_t e = Field16(r, kMotion);
    // Byte +4 tells the entry kinds apart: 255 jumps to the address in the first two bytes, 0
    // calls the routine at that address, and other values are a frame's duration. Jumps and calls
    // use no time, so several can pass in one step.
    const uint8_t duration = Rd(uint16_t(e + 4));
    if (duration == 255) {
      SetField16(r, kMotion, Rd16(e));
    } else if (duration == 0) {
      hazel_reg_ix = r;
      // The default next entry: a routine called from 0x8000 finds 0x8005 in HL and continues the
      // script there unless it changes HL.
      hazel_reg_hl = uint16_t(e + 5);
      hazel_call_routine(part, Rd16(e));
      SetField16(r, kMotion, hazel_reg_hl);
      hazel_reg_ix = r;
    } else {
      apply(e);
      return;
    }
  }
  // A script that never reaches a frame entry holds the object a frame.
  SetField(r, hazel_obj::kCountdown, 1);
}

void hazel_objects_step() {
  // Must run before the walk, so that an owner whose state was changed since the last step is
  // handled as a pop-up owner again.
  hazel_tracked_restore();
  const auto walk = [](uint16_t first, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      hazel_reg_ix = uint16_t(first + 32 * i);
      // Records 1 to 3 of a large object are moved and drawn through its first record, so the walk
      // passes over them.
      if (Field(hazel_reg_ix, hazel_obj::kState) == kQuarter) continue;
      hazel_object_update();
    }
  };
  walk(kStageObjects, 16);
  walk(kBullets, 16);
  walk(kSpecials, 36);
  // A stretch of 3 waits three frames. At 0 one frame is waited only if the flag is already set; a
  // cleared flag skips the wait once and is then set.
  const uint8_t stretch = Rd(hazel_addr::kFrameStretch);
  if (stretch > 0) {
    for (uint8_t n = 0; n < stretch; ++n) hazel_task_wait(1);
  } else {
    if (Rd(kStretchFlag) != 0) hazel_task_wait(1);
    Wr(kStretchFlag, kStretchOn);
  }
  hazel_task_change(hazel_stage_sequencer, 0);
}

void hazel_object_update() {
  const uint16_t r = hazel_reg_ix;
  if ((Field(r, hazel_obj::kFlags) & kLarge) != 0) {
    hazel_large_update();
    return;
  }
  switch (Field(r, hazel_obj::kState)) {
    case kLive: SmallLive(r); break;
    case kDying: SmallExploding(r); break;
    case kPopupOwner:
      if (PopupFrame(r, false)) WaveCheck(r);
      break;
    default: break;
  }
  hazel_reg_ix = r;
}

void hazel_large_update() {
  const uint16_t r = hazel_reg_ix;
  switch (Field(r, hazel_obj::kState)) {
    case kLive: LargeLive(r); break;
    case kDying: LargeExploding(r); break;
    case kPopupOwner:
      if (PopupFrame(r, true)) DeleteLarge(r);
      break;
    default: break;
  }
  hazel_reg_ix = r;
}

void hazel_shot_hit() {
  const uint16_t r = hazel_reg_ix, shot = hazel_reg_iy;
  if (Field(shot, hazel_obj::kState) != kLive) return;
  // 13 or less in both x and y is a hit. The attribute test then rules out objects whose ninth y
  // bit is set.
  if (Distance(Field(shot, hazel_obj::kX), Field(r, hazel_obj::kX)) > 13) return;
  if (Distance(Field(shot, hazel_obj::kY), Field(r, hazel_obj::kY)) > 13) return;
  if ((Field(r, hazel_obj::kAttributes) & 0x80) != 0) return;
  // Remembers whose shot it was; AddAward picks the player to score from this byte.
  SetField(r, kHitter, Field(shot, 6));
  // The shot is no longer live, so the first test turns it away for later objects and one shot
  // hits one object.
  SetField(shot, hazel_obj::kState, uint8_t(Field(shot, hazel_obj::kState) | 0x40));
  SetField(shot, hazel_obj::kCode, kShotBurst);
  SetField(shot, hazel_obj::kItem, kShotBurstFrames);
  SetField(r, kHits, uint8_t(Field(r, kHits) - 1));
  if (Field(r, kHits) == 0) hazel_object_destroyed();
  hazel_reg_ix = r;
  hazel_reg_iy = shot;
}

void hazel_shot_hit_large() {
  const uint16_t r = hazel_reg_ix, shot = hazel_reg_iy;
  if (Field(shot, hazel_obj::kState) != kLive) return;
  // Measures from the shot's middle to the square's centre column, which is record 1's x. With the
  // object at x = 100 that is 116: a shot at 90 counts as 98, 18 away, and hits; one at 88 is 20
  // away and misses.
  if (Distance(uint8_t(Field(shot, hazel_obj::kX) + 8), Field(uint16_t(r + 32), hazel_obj::kX)) >= 20) return;
  if (Distance(uint8_t(Field(shot, hazel_obj::kY) + 8), Field(uint16_t(r + 64), hazel_obj::kY)) >= 8) return;
  if ((Field(r, hazel_obj::kAttributes) & 0x80) != 0 || Field(r, hazel_obj::kY) >= 240) return;
  SetField(r, kHitter, Field(shot, 6));
  SetField(shot, hazel_obj::kState, uint8_t(Field(shot, hazel_obj::kState) | 0x40));
  SetField(shot, hazel_obj::kCode, kShotBurst);
  SetField(shot, hazel_obj::kItem, kShotBurstFrames);
  SetField(r, kHits, uint8_t(Field(r, kHits) - 1));
  if (Field(r, kHits) == 0) hazel_object_burst_default();
  hazel_reg_ix = r;
  hazel_reg_iy = shot;
}

void hazel_object_destroyed() {
  const uint16_t r = hazel_reg_ix;
  const uint16_t wave = uint16_t(kKindCounters + Field(r, hazel_obj::kKind) + 1);
  Dec(wave);
  // The count is saved in the record because the wave bonus and score are worked out after the
  // explosion, when the shared counter may have moved on.
  SetField(r, kWaveLeft, Rd(wave));
  if ((Field(r, hazel_obj::kFlags) & kCarrier) != 0) {
    const uint8_t x = Field(r, hazel_obj::kX), y = Field(r, hazel_obj::kY);
    // A carrier turns into its item in the same record, keeping only its place; it returns before
    // the explosion, so no points are paid here.
    hazel_work.CopyIn(r, hazel_work.bytes + Field16(r, kItemTemplate), 32);
    SetField(r, hazel_obj::kX, x);
    SetField(r, hazel_obj::kY, y);
    return;
  }
  // IY must name the record whose colour the explosion takes; hazel_shot_hit passes the shot.
  SetField(r, hazel_obj::kAttributes, Field(hazel_reg_iy, hazel_obj::kAttributes));
  // kExplosion is a byte offset into a table of two-byte addresses, so it is added without
  // doubling.
  SetField16(r, kAnimScript, Rd16(uint16_t(kExplosionTable + Field(r, kExplosion))));
  SetField(r, hazel_obj::kPopCount, 1);
  SetField(r, hazel_obj::kState, uint8_t(Field(r, hazel_obj::kState) | 0x40));
  if (Field(r, hazel_obj::kItem) == 0) Sound(7);
}

void hazel_object_burst() {
  const uint16_t r = hazel_reg_ix;
  SetField16(r, kAnimScript, hazel_reg_hl);
  // A count of 1 runs out on the next step, which then loads the first animation entry; until then
  // the quarters show code 0.
  SetField(r, hazel_obj::kPopCount, 1);
  SetField(r, hazel_obj::kState, uint8_t(Field(r, hazel_obj::kState) | 0x40));
  for (uint16_t q = 0; q < 4; ++q) {
    SetField(uint16_t(r + 32 * q), hazel_obj::kAttributes, kExplosionColour);
    SetField(uint16_t(r + 32 * q), hazel_obj::kCode, 0);
  }
  Sound(Field(r, hazel_obj::kItem) != 0 ? 17 : 8);
}

void hazel_object_burst_default() {
  hazel_reg_hl = kLargeBurst;
  hazel_object_burst();
}

void hazel_award_points() {
  const uint16_t r = hazel_reg_ix;
  // The score depends on how many of the wave are left. It replaces kScoreIndex, which
  // hazel_popup_check reads, so points must be awarded before that check.
  if ((Field(r, hazel_obj::kFlags) & kWaveScore) != 0) SetField(r, kScoreIndex, Rd(uint16_t(kWaveTable + Field(r, kWaveLeft))));
  AddAward(r, Field(r, kScoreIndex));
}

void hazel_award_points_by() { AddAward(hazel_reg_ix, hazel_reg_a); }

bool hazel_popup_check() {
  const uint16_t r = hazel_reg_ix;
  // Award entries below offset 80 pay points without a pop-up.
  if (Field(r, kScoreIndex) < 80) return false;
  hazel_reg_hl = uint16_t(kAwards + Field(r, kScoreIndex));
  return hazel_score_popup();
}

bool hazel_score_popup() {
  const uint16_t r = hazel_reg_ix, award = hazel_reg_hl;
  const uint8_t index = Rd(kPopupTurn);
  Wr(kPopupTurn, uint8_t((index + 1) % 4));
  // Four pairs take turns at 0xF200, 0xF240, 0xF280 and 0xF2C0, and a fifth pop-up reuses the
  // first pair. The turn byte at 0xF207 lies inside the first pair's own record, so wiping that
  // record also restarts the turn.
  const uint16_t popup = uint16_t(kPopups + 64 * ((index % 4) + 1));
  const bool large = (Field(r, hazel_obj::kFlags) & kLarge) != 0;
  const uint8_t x = Field(r, hazel_obj::kX), y = Field(r, hazel_obj::kY);
  for (uint16_t k = 0; k < 2; ++k) {
    const uint16_t rec = uint16_t(popup + 32 * k);
    SetField(rec, hazel_obj::kCode, Rd(uint16_t(award + 1 + k)));
    SetField(rec, hazel_obj::kAttributes, Field(r, kHitter));
    // Centres the two 16-wide halves: a small object at x = 100 gets 92 and 108, a large one 100
    // and 116.
    SetField(rec, hazel_obj::kX, large ? uint8_t(x + 16 * k) : uint8_t(x - 8 + 16 * k));
    SetField(rec, hazel_obj::kY, large ? uint8_t(y + 12) : y);
  }
  SetField16(r, kPopup, popup);
  SetField(r, hazel_obj::kPopCount, kPopupFrames);
  SetField(r, hazel_obj::kState, uint8_t(Field(r, hazel_obj::kState) | 0x20));
  // Copies the state and countdown just written, so it has to come last.
  hazel_tracked_add(r);
  return true;
}

void hazel_bomb_convert() {
  uint16_t r = hazel_reg_ix;
  const uint16_t bonus = hazel_reg_hl;
  for (uint8_t n = uint8_t(hazel_reg_bc >> 8); n != 0; --n) {
    const bool live = Field(r, hazel_obj::kState) == kLive, shown = (Field(r, hazel_obj::kAttributes) & 0x80) == 0;
    const uint8_t flags = Field(r, hazel_obj::kFlags);
    const bool large = (flags & kLarge) != 0;
    // Large objects are converted even when marked bomb-proof; objects not live or with the ninth
    // y bit set are passed over.
    if (live && shown && (large || (flags & kBombProof) == 0)) {
      const uint8_t x = Field(r, hazel_obj::kX), y = Field(r, hazel_obj::kY), kind = Field(r, hazel_obj::kKind);
      hazel_work.CopyIn(r, hazel_work.bytes + (large ? kLargeBombTemplate : bonus), 32);
      SetField(r, hazel_obj::kX, x);
      SetField(r, hazel_obj::kY, y);
      // The kind is kept over the template's, so that the later delete lowers the counter this
      // object was counted in.
      SetField(r, hazel_obj::kKind, kind);
      if (large) {
        // Skips the other three quarters as well; the whole large object uses up one count of B.
        r = uint16_t(r + 128);
        continue;
      }
    }
    r = uint16_t(r + 32);
  }
}

void hazel_large_delete() { DeleteLarge(hazel_reg_ix); }

void hazel_tracked_add(uint16_t object) {
  // The turn has already moved on, so this is the slot after the pop-up's own number. Both go
  // round by four, so a new pop-up replaces the oldest entry.
  HazelTrackedOwner& t = P().tracked[Rd(kPopupTurn) % 4];
  t = HazelTrackedOwner{object, Field(object, hazel_obj::kState), Field(object, hazel_obj::kPopCount)};
}

void hazel_tracked_refresh(uint16_t object) {
  for (HazelTrackedOwner& t : P().tracked) {
    if (t.object != object) continue;
    t.state = Field(object, hazel_obj::kState);
    t.countdown = Field(object, hazel_obj::kPopCount);
  }
}

void hazel_tracked_forget(uint16_t object) {
  for (HazelTrackedOwner& t : P().tracked) {
    // 0xFFFF marks the slot as empty for hazel_tracked_restore.
    if (t.object == object) t.object = 0xFFFF;
  }
}

void hazel_tracked_restore() {
  for (const HazelTrackedOwner& t : P().tracked) {
    // An unchanged state means nothing interfered, and the record is left alone. Otherwise state
    // and countdown go back together, so the pop-up continues from its last counted frame.
    if (t.object == 0xFFFF || Field(t.object, hazel_obj::kState) == t.state) continue;
    SetField(t.object, hazel_obj::kState, t.state);
    SetField(t.object, hazel_obj::kPopCount, t.countdown);
  }
}
