// ILEX's sprite sheet of ours (sheet 10, 224 tiles of 16 x 16): every
// picture the game's frames name, cut into tiles, each distinct tile once.
// The tiles of pictures on palette row 5 take the codes 0x42-0x4F, which
// the renderer always draws with that row; the others take the rest. A
// frame entry lists a picture's tiles column by column, each column from
// the bottom up (the sprite list's order).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace ilexbuild {

class Rom;
class Room;

// The pictures. The hero's poses come in pairs, facing right then left.
enum class Sprite : int {
  kBlank,
  kHeroStand, kHeroStandLeft, kHeroWalkA, kHeroWalkALeft, kHeroWalkB, kHeroWalkBLeft, kHeroJump, kHeroJumpLeft,
  kHeroCrouch, kHeroCrouchLeft, kHeroThrow, kHeroThrowLeft, kHeroCrouchThrow, kHeroCrouchThrowLeft,
  kHeroKnock, kHeroKnockLeft, kHeroFall, kHeroFallLeft,
  kHeroClimbA, kHeroClimbB, kHeroLying, kHeroLyingLeft,
  kCreatureWalkA, kCreatureWalkALeft, kCreatureWalkB, kCreatureWalkBLeft, kCreatureJump, kCreatureJumpLeft,
  // Palette row 5: the thrown weapons (0 torch, 2 dagger, 3 axe, 4 cross),
  // the flare, the sparks and the embers.
  kTorchA, kTorchB, kDagger, kDaggerLeft, kAxeA, kAxeB, kCrossA, kCrossB, kFlareA, kFlareB, kBounce, kSpark,
  kEmberA, kEmberB,
  kLance, kLanceLeft, kHelmet, kBreastplate, kShield, kGreave,
  kFireA, kFireB, kBurstSmall, kBurstMiddle, kBurstLarge, kSmoke, kFireBall, kSmokeBall,
  // The end frames' points (100 ... 50000).
  kPoints0, kPoints12 = kPoints0 + 12,
  // The first enemies' family pictures (row 2): the bird, goblin, bat,
  // ogre and archer no frame shows now, the turrets' and the openings'
  // horned beast.
  kBird, kGoblin, kBat, kOgre, kArcher, kTurret, kGuardian,
  // The missiles (on the enemies' row, some also drawn on the fire row).
  kSpell, kArrow, kArrowLeft, kFireShotA, kFireShotB, kRock, kPot, kBolt, kBoltLeft, kOrb, kKnife, kKnifeLeft, kBone,
  // The bonus and score items (on the enemies' row and others).
  kMoneyBag, kJewel,
  // The blocks: a box, the box opened, the bricks of platforms and walls.
  kBox, kBoxOpen, kBrick,
  // The exit key of a cleared stage.
  kKey,
  // The scenes' second actor (row 1), her two steps.
  kLadyA, kLadyB,
  // On the second sheet (sheet 7, beside the background sheets): the
  // ordinary enemies' own pictures (row 2), two frames each. The
  // carrier (type 0, 2 x 1); the bobber in flight (type 1, 2 x 1) and its
  // low form (1 x 1); the diver (type 2, 1 x 1); the wave flier (type 3,
  // 1 x 2); the hopper walking (type 4, 1 x 1) and leaping (2 x 1); the
  // brute (type 5, 2 x 2) and its lunge (3 x 2).
  kSecondSheet,
  kCarrierWings = kSecondSheet, kCarrierTalons, kImpUp, kImpDown, kWispA, kWispB, kDiverA, kDiverB, kFlitterA,
  kFlitterB, kHopperA, kHopperB, kHopperLeap, kHopperCrouch, kBruteA, kBruteB, kBruteLungeA, kBruteLungeB,
  // The thrower (type 7) standing (2 x 2) and throwing (3 x 2).
  kThrowerA, kThrowerB, kThrowerThrow,
  // The dropper (type 11): a drop (1 x 1), walking and swelling (2 x 2).
  kDropletA, kDropletB, kDropperA, kDropperB, kDropperSwellA, kDropperSwellB,
  // The climber (type 10), 2 x 2: two steps and aiming.
  kClimberA, kClimberB, kClimberAim,
  // The leaper (type 9): its mound (1 x 1), rising (2 x 1), crouched and
  // leaping (2 x 2).
  kLeaperMound, kLeaperRising, kLeaperCrouch, kLeaperLeap,
  // The jumping guardian (type 8), 3 x 3: standing, a step, crouched,
  // leaping and in its pose with the fire ball raised.
  kJumperStand, kJumperStep, kJumperCrouch, kJumperLeap, kJumperPose,
  // The flying guardian (type 6), 3 x 3: a wyvern, its wings up and down.
  kWyvernUp, kWyvernDown,
  // The segmented creature (type 12): its head (2 x 2) shut and open, its
  // body's segments (1 x 2) and its tail (1 x 1), two frames each.
  kSerpentHead, kSerpentHeadOpen, kSerpentBodyA, kSerpentBodyB, kSerpentTailA, kSerpentTailB,
  // The last guardian (type 13), 4 x 4: a knight with a tower shield,
  // two steps and its firing pose (the bolt raised).
  kKnightA, kKnightB, kKnightFire,
  kCount
};

struct SpritePicture {
  int columns, rows;
  int palette;  // the attribute's palette row (0-3), or 5
};
const SpritePicture& SpriteOf(Sprite s);

// Each picture's tile codes in entry order; false with the reason when the
// tiles do not fit the sheet.
bool SpriteCodes(std::vector<std::vector<uint8_t>>& codes, std::string& error);
const std::vector<uint8_t>& Codes(Sprite s);
// The sheet's 256 x 224 pixels, and the second sheet's (256 x
// kSecondSheetRows).
pixelart::Picture SpriteSheetPicture();
pixelart::Picture SecondSheetPicture();
inline constexpr int kSecondSheetRows = 208;
// The pictures of the second sheet (foes.cpp): its size and its pixels.
SpritePicture FoeShape(Sprite s);
pixelart::Picture FoePicture(Sprite s);
// The sprites' palette rows 0-3 and 5 (x 912): 16 colours of the earlier
// console.
uint16_t SpritePaletteColour(int row, int index);

// The attribute of a picture's frames: its palette row (or `palette`,
// 0-3, when not negative) in bits 4-5, its sheet in bits 6-7 (3: the
// second sheet).
uint8_t SpriteAttribute(Sprite s, int palette = -1);
// One frame entry at `at` of `bank`: the tiles, the attribute, then
// `duration`.
void WriteFrame(Rom& rom, uint8_t bank, uint32_t at, Sprite s, uint8_t duration, int palette = -1);
uint32_t FrameBytes(Sprite s);
// A script of frames, each shown `duration` + 1 frames, at `at` of the
// room's bank (or in `room` when `at` is 0); with `loop` its last entry goes
// back to the first. Returns its address (0 when the room is full).
uint32_t WriteScript(Rom& rom, Room& room, std::initializer_list<Sprite> frames, uint8_t duration, bool loop,
                     uint32_t at = 0, int palette = -1);

}  // namespace ilexbuild
