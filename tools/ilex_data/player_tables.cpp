// ILEX's player and shot tables of ours: the hero's scripts and poses in
// both armour states (the same pictures, the tunic's on palette row 1),
// the altered form's, the speeds and arcs, the throw and death scripts,
// the armour pieces, the empty picture; the five weapons (0 a torch that
// falls and burns, 1 a lance that passes through, 2 a dagger that drops,
// 3 an axe that passes through and flares, 4 a cross that flares) with
// their ranges, moves, scripts and allowances; the block boxes.
#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"
#include "tools/ilex_data/sprites.h"

namespace ilexbuild {

namespace {

using namespace ilexrom;
using S = Sprite;

constexpr uint8_t kF = kFixed;
constexpr uint8_t kHold = 0x7F;  // a picture that stays

// A script a side: the same pose's right and left pictures.
struct Sided {
  uint32_t right, left;
};

// The scripts of one armour state (palette row 0 or 1).
struct HeroSet {
  Sided stand, walk, jump, crouch, throw_stand, throw_crouch, knock, fall;
  uint32_t climb;
};

HeroSet Scripts(Rom& rom, Room& room, int palette) {
  auto one = [&](S s, uint32_t at = 0) { return WriteScript(rom, room, {s}, kHold, true, at, palette); };
  auto pair = [&](S s) { return Sided{one(s), one(S(int(s) + 1))}; };
  HeroSet h;
  h.stand = palette == 0 ? Sided{one(S::kHeroStand, kPlayerStartScript), one(S::kHeroStandLeft)} : pair(S::kHeroStand);
  h.walk = {WriteScript(rom, room, {S::kHeroWalkA, S::kHeroWalkB}, 7, true, 0, palette),
            WriteScript(rom, room, {S::kHeroWalkALeft, S::kHeroWalkBLeft}, 7, true, 0, palette)};
  h.jump = pair(S::kHeroJump);
  h.crouch = pair(S::kHeroCrouch);
  h.throw_stand = pair(S::kHeroThrow);
  h.throw_crouch = pair(S::kHeroCrouchThrow);
  h.knock = pair(S::kHeroKnock);
  h.fall = pair(S::kHeroFall);
  h.climb = WriteScript(rom, room, {S::kHeroClimbA, S::kHeroClimbB}, 9, true, 0, palette);
  return h;
}

// Two addresses at `at` (right, left), or a new pair in the room.
uint32_t Pair(Rom& rom, Room& room, uint32_t first, uint32_t second, uint32_t at = 0) {
  const uint32_t p = at != 0 ? at : room.Take(4, "a pose's pair");
  rom.Be16(kF, p, first);
  rom.Be16(kF, p + 2, second);
  return p;
}

void Pose(Rom& rom, Room& room, uint32_t table, const Sided& armoured, const Sided& tunic) {
  Pair(rom, room, Pair(rom, room, armoured.right, armoured.left), Pair(rom, room, tunic.right, tunic.left), table);
}

// 24-bit steps of an arc: {_, vx step (3 bytes), _, vy step (3 bytes)}.
void Arc(Rom& rom, uint32_t at, uint32_t vx_step, uint32_t vy_step) {
  rom.Bytes(kF, at, {0, uint8_t(vx_step >> 16), uint8_t(vx_step >> 8), uint8_t(vx_step), 0, uint8_t(vy_step >> 16),
                     uint8_t(vy_step >> 8), uint8_t(vy_step)});
}
// 16.16 speeds.
void Speeds(Rom& rom, uint32_t at, uint32_t vx, uint32_t vy) {
  for (int i = 0; i < 4; ++i) rom.Byte(kF, at + uint32_t(i), vx >> (24 - 8 * i));
  for (int i = 0; i < 4; ++i) rom.Byte(kF, at + 4 + uint32_t(i), vy >> (24 - 8 * i));
}

// The weapons: range, speed (8.8 a frame), allowance, whether the shot
// stops at its first enemy.
struct Weapon {
  uint8_t range;
  uint16_t speed;
  uint8_t allowance;
};
constexpr Weapon kArms[kWeapons] = {{64, 0x0300, 2}, {160, 0x0400, 1}, {96, 0x0500, 3}, {112, 0x0300, 2}, {128, 0x0400, 2}};

}  // namespace

bool PlayerTables(Rom& rom, Room& room, std::string& error) {
  const HeroSet armoured = Scripts(rom, room, 0), tunic = Scripts(rom, room, 1);
  Pose(rom, room, kStandPose, armoured.stand, tunic.stand);
  Pose(rom, room, kWalkPose, armoured.walk, tunic.walk);
  Pose(rom, room, kJumpMovingPose, armoured.jump, tunic.jump);
  Pose(rom, room, kJumpPose, armoured.jump, tunic.jump);
  Pose(rom, room, kCrouchPose, armoured.crouch, tunic.crouch);
  Pose(rom, room, kKnockPose, armoured.knock, tunic.knock);
  Pair(rom, room, armoured.climb, tunic.climb, kLadderPose);
  // The ladder's top: half up the rungs, then crouched on the top.
  const uint32_t top1[2] = {WriteScript(rom, room, {S::kHeroClimbB}, kHold, true, 0, 0),
                            WriteScript(rom, room, {S::kHeroClimbB}, kHold, true, 0, 1)};
  Pair(rom, room, top1[0], top1[1], kLadderTop1);
  Pair(rom, room, armoured.crouch.right, tunic.crouch.right, kLadderTop2);
  // The throw: by armour, then side, then {standing, crouched}.
  auto throws = [&](const HeroSet& h) {
    return Pair(rom, room, Pair(rom, room, h.throw_stand.right, h.throw_crouch.right),
                Pair(rom, room, h.throw_stand.left, h.throw_crouch.left));
  };
  Pair(rom, room, throws(armoured), throws(tunic), kThrowPoses);
  // The death (the armour is lost by then): falling, then lying (kind 2).
  Pair(rom, room, tunic.fall.right, tunic.fall.left, kDeathFall);
  Pair(rom, room, WriteScript(rom, room, {S::kHeroLying}, kHold, true, 0, 1),
       WriteScript(rom, room, {S::kHeroLyingLeft}, kHold, true, 0, 1), kDeathLying);
  // The altered form.
  Pair(rom, room, WriteScript(rom, room, {S::kCreatureWalkA, S::kCreatureWalkB}, 5, true),
       WriteScript(rom, room, {S::kCreatureWalkALeft, S::kCreatureWalkBLeft}, 5, true), kAlteredWalk);
  Pair(rom, room, WriteScript(rom, room, {S::kCreatureJump}, kHold, true),
       WriteScript(rom, room, {S::kCreatureJumpLeft}, kHold, true), kAlteredJump);
  // Speeds: the ladder's, the jump from 3.5 pixels a frame upwards slowing
  // by 0.109 (32 frames up, some 56 pixels), the knock-back's shorter hop.
  rom.Be16(kF, kLadderUp, 0x0100);
  rom.Be16(kF, kLadderDown, 0xFF00);
  Arc(rom, kJumpArc, 0, 0x001C00);
  Arc(rom, kKnockArc, 0, 0x003000);
  Speeds(rom, kSpeedBlock, 0x00018000, 0x00038000);
  // The armour pieces {facing, dx, dy}: the helmet and breastplate up and
  // away, the shield and greave lower.
  const int16_t pieces[4][3] = {{1, -4, 20}, {2, 4, 12}, {3, -8, 4}, {4, 8, -4}};
  for (uint32_t i = 0; i < 4; ++i) {
    rom.Byte(kF, kArmourPieces + 5 * i, uint8_t(pieces[i][0]));
    rom.Be16(kF, kArmourPieces + 5 * i + 1, uint16_t(pieces[i][1]));
    rom.Be16(kF, kArmourPieces + 5 * i + 3, uint16_t(pieces[i][2]));
  }
  // The empty picture: blank tiles for the largest shape.
  const uint8_t blank = Codes(S::kBlank)[0];
  for (uint32_t i = 0; i < kEmptyFrameBytes; ++i) rom.Byte(kF, kEmptyFrame + i, i == 1 ? 0 : blank);
  rom.Byte(kF, kEmptyFrame + kEmptyFrameBytes - 1, kHold);

  // ---- The shots.
  for (uint32_t w = 0; w < kWeapons; ++w) {
    rom.Byte(kF, kImpactKindFlags + w, w == 1 ? 1 : 0);
    rom.Byte(kF, kShotRanges + w, kArms[w].range);
    rom.Byte(kF, kShotAllowances + w, kArms[w].allowance);
  }
  rom.Byte(kF, kShotRanges + 5, 40);
  // The sparks: one entry read by kinds 0, 2 and 3 alike (the tiles after
  // the first blank, the duration 0x7F in each kind's last byte).
  auto spark = [&](uint32_t at, S s) {
    rom.Bytes(kF, at, {Codes(s)[0], SpriteAttribute(s), blank, blank, blank, kHold});
  };
  const uint32_t bounce = room.Take(6, "the bounce spark");
  spark(bounce, S::kBounce);
  for (uint32_t f = 0; f < 5; ++f) rom.Be16(kF, kImpactBySide + 2 * f, bounce);
  spark(kImpactScript, S::kSpark);
  Speeds(rom, kShotFallSpeeds, 0x00010000, 0);
  Arc(rom, kShotFallArc, 0, 0x002000);
  // Moves {dx, dy} by facing (1 right, 2 left; the pieces' 1-4) and the
  // scripts by facing - 1.
  for (uint32_t w = 0; w < kWeapons; ++w) {
    const uint32_t moves = room.Take(12, "a move table");
    rom.Be16(kF, moves + 4, kArms[w].speed);
    rom.Be16(kF, moves + 8, uint16_t(-int32_t(kArms[w].speed)));
    rom.Be16(kF, kShotMoves + 2 * w, moves);
  }
  const uint32_t piece_moves = room.Take(20, "the pieces' moves");
  const uint16_t piece_steps[4][2] = {{0xFE80, 0x0100}, {0x0180, 0x00C0}, {0xFF00, 0x0080}, {0x0100, 0x0040}};
  for (uint32_t f = 0; f < 4; ++f) {
    rom.Be16(kF, piece_moves + 4 * (f + 1), piece_steps[f][0]);
    rom.Be16(kF, piece_moves + 4 * (f + 1) + 2, piece_steps[f][1]);
  }
  rom.Be16(kF, kShotMoves + 10, piece_moves);
  auto scripts = [&](uint32_t w, uint32_t right, uint32_t left) {
    rom.Be16(kF, kShotAnimations + 2 * w, Pair(rom, room, right, left));
  };
  const uint32_t torch = WriteScript(rom, room, {S::kTorchA, S::kTorchB}, 3, true);
  scripts(0, torch, torch);
  scripts(1, WriteScript(rom, room, {S::kLance}, kHold, true), WriteScript(rom, room, {S::kLanceLeft}, kHold, true));
  scripts(2, WriteScript(rom, room, {S::kDagger}, kHold, true), WriteScript(rom, room, {S::kDaggerLeft}, kHold, true));
  const uint32_t axe = WriteScript(rom, room, {S::kAxeA, S::kAxeB}, 2, true);
  scripts(3, axe, axe);
  const uint32_t cross = WriteScript(rom, room, {S::kCrossA, S::kCrossB}, 2, true);
  scripts(4, cross, cross);
  const uint32_t piece_scripts = room.Take(8, "the pieces' scripts");
  const S piece_pictures[4] = {S::kHelmet, S::kBreastplate, S::kShield, S::kGreave};
  for (uint32_t i = 0; i < 4; ++i) {
    rom.Be16(kF, piece_scripts + 2 * i, WriteScript(rom, room, {piece_pictures[i]}, kHold, true));
  }
  rom.Be16(kF, kShotAnimations + 10, piece_scripts);
  WriteScript(rom, room, {S::kFlareA, S::kFlareB}, 3, true, kFlareScript);
  WriteScript(rom, room, {S::kFireA, S::kFireB}, 3, true, kBurnScript);
  WriteScript(rom, room, {S::kEmberA, S::kEmberB}, 5, true, kEmberScript);
  // A shot leaves at the chest (crouched: lower).
  rom.Byte(kF, kShotHeights, 4);
  rom.Byte(kF, kShotHeights + 1, uint8_t(-6));
  // Blocks: types 1-5 a platform 32 wide whose top is 16 above its y (one
  // whose feet are up to 16 below it is put on it); types 2 and 4 carry
  // what stands on them.
  rom.Bytes(kF, kBlockCarry, {0, 0, 1, 0, 1, 0});
  for (uint32_t t = 1; t < kBlockTypes; ++t) rom.Bytes(kF, kBlockBoxes + 4 * t, {16, 32, 16, 32});
  if (!room.error().empty()) {
    error = room.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
