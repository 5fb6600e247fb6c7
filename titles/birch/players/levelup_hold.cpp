// A player's level-up (a pose, one level more, the vitality back) and the
// hold of an enemy that has seized the player and carries it until it lets
// go; both run from the in-play frame of each character's module.
#include "shell/system/debug_print.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/sequences.h"

// The pose of each new level: 0 a plain level-up, 2 where the power class
// changes, 4 where the look changes.
const uint8_t BirchLevelUpPoseTable[3][16] = {
    {0, 0, 2, 4, 0, 2, 0, 0, 4, 2, 0, 0, 4, 0, 2, 4},
    {0, 2, 4, 0, 2, 4, 0, 2, 4, 0, 0, 0, 0, 0, 2, 4},
    {0, 0, 2, 4, 0, 0, 2, 4, 0, 0, 2, 4, 0, 0, 2, 4},
};

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::chr;

using HoldRow = BirchHoldRow;
// Facing value with bit 5 set. birch_player_held_place flips that bit by XOR, so 0 and L swap when
// the holder is turned round.
constexpr uint8_t L = 0x20;

// The row sets by character: the shared set (5 rows), types 3 (3), 5 (2),
// 7 (2), 13 (3) and 15 (2).
constexpr HoldRow kShared[3][5] = {
    {{110, 3, -1, 0}, {46, -21, -1, 0}, {28, -9, -1, 0}, {-4, -11, -1, 0}, {65, 30, -1, L}},
    {{112, 3, -1, 0}, {50, -16, -1, 0}, {35, -3, -1, 0}, {6, -9, -1, 0}, {40, 30, -1, L}},
    {{97, -2, -1, 0}, {36, -19, -1, 0}, {17, -7, -1, 0}, {-19, -10, -1, 0}, {51, 34, -1, L}},
};
constexpr HoldRow kType3[3][3] = {
    {{52, 30, -1, 0}, {22, 73, -1, 0}, {14, 73, -1, L}},
    {{53, 33, -1, 0}, {21, 73, -1, 0}, {12, 73, -1, L}},
    {{50, 35, -1, 0}, {20, 73, -1, 0}, {0, 73, -1, L}},
};
constexpr HoldRow kType5[3][2] = {
    {{73, 6, -1, L}, {25, 35, -1, L}},
    {{70, 9, -1, L}, {23, 33, -1, L}},
    {{73, 12, -1, L}, {27, 37, -1, L}},
};
// Type 7 has no row per character; Sets gives all three the same two rows.
constexpr HoldRow kType7[2] = {{57, 21, -1, 0}, {1, 57, -1, L}};
constexpr HoldRow kType13[3][3] = {
    {{42, 2, -1, 0}, {19, 33, -1, L}, {57, 33, -1, L}},
    {{50, 2, -1, 0}, {18, 40, -1, L}, {57, 40, -1, L}},
    {{36, 2, -1, 0}, {14, 37, -1, L}, {57, 37, -1, L}},
};
constexpr HoldRow kType15[2] = {{51, 13, 1, L}, {60, 71, 1, L}};

constexpr BirchHoldSet Set(const HoldRow* rows, uint32_t count) { return {rows, count}; }
// Every type first gets the shared set, so each of the 18 entries has rows before the five special
// types replace theirs.
constexpr std::array<BirchHoldSet, 18> Sets(uint32_t c) {
  std::array<BirchHoldSet, 18> t{};
  for (BirchHoldSet& s : t) s = Set(kShared[c], 5);
  t[3] = Set(kType3[c], 3);
  t[5] = Set(kType5[c], 2);
  t[7] = Set(kType7, 2);
  t[13] = Set(kType13[c], 3);
  t[15] = Set(kType15, 2);
  return t;
}

bool Ended(uint32_t p) { return ActionEnds(p); }

// Moves kStep2 from 0 to 2, so the cues and the pose's first animation start once per level-up.
// kStep holds the pose number here, not a step.
void PoseOpen(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kStep2, 2);
  LevelUpCues(p, rd8(p + kStep));
  SelectAnim(x, kAnimPose);
  Show(p);
}

// Leaves the level-up by one of two ways. During a round end it hands over to RoundEndRun at step
// 12 in the same pass; otherwise it clears the level-up fields and puts the player back to
// standing.
void End(const Pl& x) {
  const uint32_t p = x.p;
  if (rd8(p + pl::kRoundEndActive) != 0) {
    wr8(p + kLevelUpActive, 0);
    wr8(p + kStep, 12);
    wr8(p + kStep2, 0);
    return RoundEndRun(x);
  }
  // No flash time is given while the stage is changing.
  if (rd8(BirchA5() + kStageTransition) == 0) wr8(p + kFlashTimer, 60);
  wr8(p + kStatus, 1);
  for (uint32_t f : {kLevelUpActive, kHitTaken, kSubstate, kStep, kStep2, kExtraDraw}) wr8(p + f, 0);
  SelectAnim(x, kAnimStand);
  Show(p);
}

// Drops the link to the holder and resets kHeldStep, so that a later hold runs its first-pass
// setup again, then turns the hold into a knock-down in the same pass.
void Release(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + pl::kHeld, 0);
  wr8(p + kHeldStep, 0);
  wr16(p + kHolder, 0);
  wr8(p + kStep2, 0);
  wr8(p + kInReaction, 1);
  wr8(p + kStatus, 1);
  wr8(p + kReaction, 4);
  KnockDownStart(x);
}

// Held: in the holder's place, facing and palette in the attribute, on
// display list 3 without the ground or the blink.
void HeldShow(uint32_t p) {
  // Keeps the top two bits, takes bit 5 from the facing and the low five from the palette: facing
  // 0x20 with palette 5 gives 0x25 below the kept bits.
  wr8(p + kAttribute, (rd8(p + kAttribute) & 0xC0) | rd8(p + kFacing) | (rd8(p + kWork44) & 0x1F));
  cpu.a0 = p;
  birch_obj_link_display3();
}

}  // namespace

const std::array<BirchHoldSet, 18> BirchHoldOffsetTable[3] = {Sets(0), Sets(1), Sets(2)};

// Gives a row for any input by clamping: type 20 is read as 17, and frame 6 of type 5, which has
// two rows, as frame 1. The clamp to count - 1 needs every set to have at least one row.
const BirchHoldRow& birch_hold_row(uint32_t character, uint32_t type, uint32_t frame) {
  if (type >= 18) {
    DebugPrint("BIRCH: hold by an enemy of type %u, past the offset table's 18 rows\n", type);
    type = 17;
  }
  const BirchHoldSet& set = BirchHoldOffsetTable[character % 3][type];
  if (frame >= set.count) {
    DebugPrint("BIRCH: hold frame %u of type %u, past its %u rows\n", frame, type, set.count);
    frame = set.count - 1;
  }
  return set.rows[frame];
}

void birch_player_held_place() {
  const uint32_t p = cpu.a0, h = cpu.a1;
  // The holder's place is copied afresh on each call, so the offsets added below do not pile up
  // from pass to pass.
  for (uint32_t f : {kXi, kYi, kZi}) wr16(p + f, rd16(h + f));
  const BirchHoldRow& row = birch_hold_row(rd8(p + pl::kCharacter), rd8(h + kType), rd8(h + kFrameB39));
  // Negative offsets work by wrapping in 16 bits: 100 plus -1 is stored as 99.
  wr16(p + kYi, rd16(p + kYi) + uint32_t(row.y));
  wr16(p + kZi, rd16(p + kZi) + uint32_t(row.z));
  int32_t dx = row.x;
  uint8_t facing = row.facing;
  // The rows are written for a holder with facing 0. For the other side an x of 52 becomes -52 and
  // a facing of 0x20 becomes 0.
  if (rd8(h + kFacing) != 0) {
    facing ^= 0x20;
    dx = -dx;
  }
  wr8(p + kFacing, facing);
  wr16(p + kXi, rd16(p + kXi) + uint32_t(dx));
}

namespace birch::chr {

// The start of every pose: the face, the flash that matches the pose, the
// caption.
void LevelUpCues(uint32_t p, uint32_t pose) {
  const Routine flash = pose == 0 ? birch_player_attached_v2 : pose == 2 ? birch_player_attached_v1 : birch_player_attached_v0;
  // a0 is a shared register that each routine takes as its argument, so it is loaded again before
  // every call.
  for (Routine r : {birch_player_face_expr2, flash, birch_spawn_type16_char}) {
    cpu.a0 = p;
    r();
  }
}

// Level 15 wraps to 0. The new level is stored before the character's update runs, and the full
// vitality before its bar is drawn.
void LevelGain(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + pl::kLevel, (rd8(p + pl::kLevel) + 1) & 15);
  for (Routine r : {birch_player_by_character, birch_hud_draw_strip}) {
    cpu.a0 = p;
    r();
  }
  wr16(p + kVitality, kVitalityFull);
  wr16(p + kVitalityShown, kVitalityFull);
  cpu.a0 = p;
  birch_hud_draw_vitality();
  birch_sound(68);
}

// Sets the state that LevelUpRun reads: the pose in kStep, and 0 in kStep2 to make it open the
// pose. Without strike, the blow to pool A and the two bytes after it are left out.
void LevelUpBegin(uint32_t p, uint32_t pose, bool strike) {
  wr8(p + kStatus, 3);
  wr8(p + kStep2, 0);
  wr8(p + kLevelUpActive, 1);
  wr8(p + kLevelUpPending, 0);
  wr8(p + kStep, pose);
  if (!strike) return;
  cpu.a0 = p;
  birch_pool_a_hit_all();
  wr8(p + kByte224, 255);
  wr8(p + kByte223, 0);
}

// The pose is looked up for the level about to be gained, since LevelGain raises it only later:
// character 0 at level 2 reads entry 3, pose 4. A round end turns the strike off. LevelUpRun is
// called at once, so the pose opens in this same pass.
void LevelUpStart(const Pl& x) {
  const uint32_t p = x.p;
  const bool round_end = rd8(p + pl::kRoundEndActive) != 0;
  wr8(p + kFlashTimer, 0);
  wr8(p + pl::kHeld, 0);
  LevelUpBegin(p, BirchLevelUpPoseTable[x.c.character % 3][(rd8(p + pl::kLevel) + 1) & 15], !round_end);
  if (round_end && rd8(p + kBossSlayer) != 0) {
    cpu.a0 = p;
    birch_spawn_type21();
  }
  LevelUpRun(x);
}

// Poses 0 and 4 go through kStep2 0, 2, 4 and then End; pose 2 adds a step 6. In both paths
// LevelGain runs on the change from 2 to 4, which keeps it to one level per pose.
void LevelUpRun(const Pl& x) {
  const uint32_t p = x.p;
  const uint32_t pose = rd8(p + kStep), step = rd8(p + kStep2);
  if (step == 0) return PoseOpen(x);
  if (pose != 2) {
    if (!Ended(p)) return TickShow(p);
    if (step == 4) return End(x);
    wr8(p + kStep2, 4);
    LevelGain(x);
    SelectAnim(x, kAnimPose2);
    return Show(p);
  }
  switch (step) {
    // The frame time is tested for exactly 4, so the last frame of this pose has to last at least
    // four ticks for step 4 to be reached.
    case 2:
      // Four ticks before the pose's last frame ends.
      if ((rd8(p + kFrameB38) & 0x80) != 0 && rd16(p + kFrameTime) == 4) {
        wr8(p + kStep2, 4);
        LevelGain(x);
        wr8(p + kTimer, 20);
      }
      return TickShow(p);
    case 4:
      // From 20, the second animation starts on the twentieth pass of this step.
      wr8(p + kTimer, rd8(p + kTimer) - 1);
      if (rd8(p + kTimer) != 0) return TickShow(p);
      wr8(p + kStep2, 6);
      SelectAnim(x, kAnimPose2);
      return Show(p);
    default:
      if (Ended(p)) return End(x);
      return TickShow(p);
  }
}

// Runs once a pass while the player is held. The first pass, known by kHeldStep 0, takes over the
// player's state; each pass then looks up the holder again and puts the player at its current
// place.
void HeldRun(const Pl& x) {
  const uint32_t p = x.p;
  const bool first = rd8(p + kHeldStep) == 0;
  if (first) {
    wr8(p + kHeldStep, 2);
    wr8(p + kStatus, 3);
    wr8(p + kFlashTimer, 0);
    wr8(p + kInReaction, 0);
    wr16(p + kHitGiven, 0);
    wr8(p + kExtraDraw, 1);
  }
  const uint32_t h = BirchHandleAddr(rd16(p + kHolder));
  // Tested before the placing and on the first pass too, so a holder that has already let go leads
  // straight to Release.
  if (rd8(h + kEarlyPass) == 0) return Release(x);
  cpu.a0 = p;
  cpu.a1 = h;
  birch_player_held_place();
  if (first) SelectAnim(x, kAnimHeld);
  HeldShow(p);
}

}  // namespace birch::chr
