// The walk's data (the placeholder title, walk and stage of ours that run
// on the program's core beside its families): as tools/cedar_data makes
// it, where its graphics lie in the start-up image and the graphics banks,
// the codes its tiles and sprites go by, its palettes, the layout of its
// own data file (the numbered file at disc position 84); and the walk's
// world, sounds and the places it keeps in the stage work area.
#pragma once

#include <cstdint>

namespace cedar_walk {

// ---- The start-up image: one TIM --------------------------------------------------

// Its colour rows: group 1's palettes 2 and 3, the font's.
inline constexpr int16_t kClutX = 976, kClutY = 482, kClutRows = 2;
// Its pixels: texture pages 12-15, 4-bit texels.
inline constexpr int16_t kImageX = 768, kImageY = 0, kImageW = 256, kImageH = 240;
// Page 12: layer-2 tiles (16 x 16); 13: layer-3 tiles (32 x 32); 14: left
// empty for the graphics banks; 15: the 8 x 8 font (ASCII at u = (c & 15)
// x 8, v = (c / 16) x 8) and a 16 x 16 font at u 128-255. The streamed
// stage replaces pages 12 and 13 (A pages 12 and 14, B page 6).
inline constexpr int kPageLayer2 = 12, kPageLayer3 = 13, kPageBanks = 14, kPageFont = 15;

// The code of the 16 x 16 cell (col, row) of page 12 for layer 2, of the
// 32 x 32 cell of page 13 for layer 3, of sprite cell (col, row) of the
// sprite bank (graphics-bank slot 4, page 30).
constexpr uint16_t Layer2Code(int col, int row) { return uint16_t(0xC00 | row << 4 | col); }
constexpr uint16_t Layer3Code(int col, int row) { return uint16_t(0x380 | row << 3 | col); }
constexpr uint16_t SpriteCode(int col, int row) { return uint16_t(0x1100 | row << 4 | col); }
// Layer-1 codes: an 8 x 8 character, and a 16 x 16 one (with attribute
// bit 5) of the characters 0x20-0x5F.
constexpr uint16_t TextCode(char c) { return uint16_t(0x4800 | uint8_t(c)); }
constexpr uint16_t BigTextCode(char c) {
  const int k = (uint8_t(c) - 0x20) & 63;
  return uint16_t(0x4C00 | (2 * (k >> 3)) << 4 | 2 * (k & 7));
}
inline constexpr uint16_t kEmptyText = 0x4820;

// Sprite cells (16 x 16) of the sprite bank, columns 0-7 (their turned
// copies at columns 8-15).
inline constexpr int kHeroStand = 0, kHeroWalk = 1, kHeroJump = 4;  // 16 x 32: rows 0-1
inline constexpr int kGoalFlag = 5;                                // 16 x 32, two frames: columns 5, 6
inline constexpr int kCreatureRow = 2;  // 16 x 16: slime 0-1, bird 2-3, beetle 4-5
inline constexpr int kSlime = 0, kBird = 2, kBeetle = 4;
inline constexpr int kPoofRow = 3;  // the puff of a stomped creature: columns 0-2
inline constexpr int kLanternRow = 4;  // 16 x 32, rows 4-5: dark (column 0) and lit (1)

// The graphics banks' items (the program data's tables): the sprite bank
// (slot 4); the floater's two 48 x 48 poses (A banks 0 and 1); milestone
// stones of 48 x 32 (B banks: 0 a plain stone, k the stone of k x 1000,
// each turned about 21 entries on); the gems (dynamic patterns n = 3, 4,
// 5: ruby, sapphire, emerald, 32 x 32, the ruby also turned); the
// half-way sign (the first wide patterns, n 140) and the goal's arch (the
// second, n 151), 48 x 48; the font sets of slot 5 (0 and 1).
inline constexpr int kBankSprites = 0;
inline constexpr int kBankFloaterA = 0, kBankFloaterB = 1;
inline constexpr int kBankStone = 0, kMilestones = 5;
inline constexpr int kPatternRuby = 3, kPatternSapphire = 4, kPatternEmerald = 5;
inline constexpr int kPatternSign = 140, kPatternArch = 151;
// The HUD's glyphs in font set 0 (layer-1 codes): the gem and the bell.
constexpr uint16_t FontSetCode(int col, int row) { return uint16_t(0x4800 | (8 + row) << 4 | col); }
inline constexpr int kGlyphGem = 0, kGlyphBell = 1;  // row 0 of the set

// Palettes (group, palette).
inline constexpr int kPalHero = 0, kPalSlime = 1, kPalBird = 2, kPalBeetle = 3, kPalPoof = 4;  // group 0
inline constexpr int kPalFloater = 5, kPalStone = 6, kPalGem = 7, kPalSign = 8, kPalLantern = 9;
inline constexpr int kPalText = 2, kPalTextYellow = 3, kPalTitle = 4, kPalHud = 5;          // group 1
inline constexpr int kPalLand = 0;                                                             // group 2
inline constexpr int kPalSky = 0;                                                              // group 3

// ---- The data file -------------------------------------------------------------------

// Palette memory (4 groups x 32 palettes x 16 words), then the maps of
// layers 3 and 2 (16 KB each): sky and far hills; near hills, trees and
// the path.
inline constexpr uint32_t kPalettes = 0, kPaletteBytes = 0x1000;
inline constexpr uint32_t kMap3 = 0x1000, kMap2 = 0x5000, kMapBytes = 0x4000;
inline constexpr uint32_t kDataBytes = 0x9000;
// Then the title stage's (stage 10): its palettes and maps, the same way.
inline constexpr uint32_t kTitlePalettes = 0x9000, kTitleMap3 = 0xa000, kTitleMap2 = 0xe000;
// Then the strip object's tiles for page 28 (family_art.h's kStripRect).
inline constexpr uint32_t kStripTiles = 0x12000;
// Then the stage palette block the layers' set-up reads (stage/layers.h's
// layout: group 1 at 0x200 x entry, group 2 at 0x1600, group 3 at 0x4200
// and group 0 at 0x6e00, each plus 0x400 x entry).
inline constexpr uint32_t kStagePaletteBlock = 0x13800, kStagePaletteBlockBytes = 0x9a00;
inline constexpr uint32_t kStandinBytes = kStagePaletteBlock + kStagePaletteBlockBytes;

// The map rows of layer 2 (16 px) where the path's top lies, and the walk's
// ground line in screen pixels.
inline constexpr int kPathRow = 12;
inline constexpr int kGroundY = 200;

// ---- The walk's world --------------------------------------------------------------

// World y grows upward from the view's bottom edge: at camera y 0 a sprite
// row is kViewBottom - y; a sprite column is the arcade x, world x - camera
// x + 64. The ground is at y 40, the flag at x 5100, half way at 2550.
inline constexpr int kViewBottom = 240;
inline constexpr int kGroundWorldY = kViewBottom - kGroundY;
inline constexpr int kGoalX = 5100, kHalfWay = 2550, kHeroStartX = 40;
// Stage 0's stretch of ground to play the player's moves on (our step
// file's pages 11 and 12): from kStretchX steps of 2 pixels, a slope up to a
// raised floor with a wall on it, a slope down and a pit (kStretchPitX, 48
// wide), then a ladder of both halves (kStretchLadderX) up to a ledge.
inline constexpr int kStretchPage = 11, kStretchX = 384 * kStretchPage;
inline constexpr int kStretchPitX = kStretchX + 16 * 18, kStretchPitWidth = 48;
inline constexpr int kStretchLadderX = kStretchX + 384 + 16 * 10;
inline constexpr int kArcadeX = 64;  // arcade x of the screen's column 0

// Places the walk keeps in the stage work area (cleared by the stage reset).
enum : uint32_t {
  kWrStomps = 53440,       // byte
  kWrGemsTaken = 53441,    // byte
  kWrFurthest = 53442,     // 16-bit: the furthest x scored
  kWrAreaEntry = 53444,    // byte: the area entry the camera is in + 1 (0 none)
  kWrLimitLeft = 53446,    // 16-bit: the camera's limits
  kWrLimitRight = 53448,
  kWrCheatBefore = 53452,  // byte: the cheat flag as the stage started
  kWrSignCode = 53454,     // 16-bit: the half-way sign's and the arch's tile codes
  kWrArchCode = 53456,
  kWrTimerFrames = 53460,  // byte: frames to the stage timer's next unit
};
// The frames from the stage-end item's catch to the next stage.
inline constexpr int kStageClearFrames = 150;
// The type-73 boss's arena, the final stage.
inline constexpr uint8_t kBossStage = 9;
// The step stage (stage 3): its ground at y 1600, where the machinery's
// rows lie; the camera's height there. (The catchers' stretches are stage
// 1's second section.)
inline constexpr uint8_t kStepStage = 3;
inline constexpr int16_t kStepCameraY = 1560;
// Stage 5's first area lies high, where the game's numbers put it (the
// player's start at y 1880, the walkers' ledges at y 1838-1886): its
// ground at y 1848 (page row 7) up to a cliff at x 3520, past which the
// walk goes on at the walk's ground, where the segmented creature's
// regions lie; the view follows the hero down (and up again) there.
inline constexpr uint8_t kCliffStage = 5;
inline constexpr int16_t kHighGroundY = 1848, kHighCameraY = kHighGroundY - kGroundWorldY, kCliffX = 3520;
// The walker troop's two ledges on it, 32 high, from x to x: each between
// the hop points of its walkers' ledge table (2024 and 2084, 2152 and 2216).
inline constexpr int16_t kLedgeX[2][2] = {{2032, 2080}, {2160, 2208}};
inline constexpr int16_t kLedgeTopY = kHighGroundY + 32;
// The pixels a frame the view rises in the step stage's first section.
inline constexpr int16_t kStepRise = 4;
inline constexpr int16_t kArenaCamera = 48;
// Stage 1's walk goes on past the goal to its flying item's target (6360,
// 320): the camera's right limit there, the flat ground to the view's
// edge beyond it.
inline constexpr int16_t kStage1CameraRight = 6200;
// Stage 7's ground climbs to where its enemies stand: from the walk's y 40
// a ladder (its left half at kClimbX[0]) goes up a cliff to the crawlers'
// ground at 1224, and a second (kClimbX[1]) to the flying item's height at
// 1624, which the rest of the stage keeps; the view follows the hero's
// height there. Each ladder in its page column's cell column 4.
inline constexpr uint8_t kHighStage = 7;
inline constexpr int kClimbPage[2] = {2, 8}, kClimbColumn = 4;
inline constexpr int kClimbX[2] = {384 * kClimbPage[0] + 16 * kClimbColumn, 384 * kClimbPage[1] + 16 * kClimbColumn};
inline constexpr int16_t kHighGround[3] = {40, 1224, 1624};
// Under the stage-group-4 guardians' pairs (x 1336 and 1672, y 1192) the
// crawlers' ground sinks in two steps of 16 to a floor of four cells at
// the pairs' height, each in its page column (its first floor cell).
inline constexpr int kTrenchPage[2] = {3, 4}, kTrenchColumn[2] = {10, 7}, kTrenchCells = 4;
inline constexpr int16_t kTrenchStep = 16;
// The ground's height at x (the cliff begins right of each ladder).
constexpr int16_t HighGround(int x) {
  if (x < kClimbX[0] + 32) return kHighGround[0];
  if (x >= kClimbX[1] + 32) return kHighGround[2];
  for (int k = 0; k < 2; ++k) {
    const int floor = 384 * kTrenchPage[k] + 16 * kTrenchColumn[k];
    if (x >= floor && x < floor + 16 * kTrenchCells) return int16_t(kHighGround[1] - 2 * kTrenchStep);
    if (x >= floor - 16 && x < floor + 16 * (kTrenchCells + 1)) return int16_t(kHighGround[1] - kTrenchStep);
  }
  return kHighGround[1];
}

// Sound codes.
inline constexpr uint16_t kMusicTitle = 0, kMusicWalk = 1, kMusicGoal = 25;
inline constexpr uint16_t kSoundJump = 49, kSoundStomp = 50, kSoundBump = 51, kSoundStart = 52, kSoundHop = 53,
                          kSoundChirp = 54, kSoundBell = 55;
inline constexpr uint16_t kSoundGem = kSoundChirp, kSoundLantern = kSoundBell;

}  // namespace cedar_walk
