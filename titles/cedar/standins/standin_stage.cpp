// Stand-in of CEDAR's game program: the stage of the walk. Its scenery
// streams in as the hero walks (graphics set 0: the sky's page changes at
// x 500, 4750 and 4900, the land's at 2880 and 3536, and back when he
// walks back); its sprites come from the graphics banks (the sprite bank,
// the floaters' A banks, the milestones' B banks, gems placed in the
// dynamic areas, the half-way sign and the goal's arch as wide patterns);
// and its objects live in the program's pools: floaters (type 39, pool
// A), set up and run by the native layer's and the program's routines,
// and gems (type 47, pool E), which retire through the native layer's
// routine when picked up and light the lantern (pool F) their group is
// linked to.
#include <cstdio>
#include <cstring>

#include "titles/cedar/cedar.h"
#include "titles/cedar/standins/standin_data.h"
#include "titles/cedar/standins/standin_program.h"

namespace cedar_standin {

int gems_taken = 0;

namespace {

constexpr int kFloaterSprite = 40, kGemSprite = 48, kLanternSprite = 72, kStoneSprite = 73, kSignSprite = 75,
              kArchSprite = 76;
constexpr int kFloaters = 5, kGemGroups = 5, kGemsAGroup = 3;
constexpr uint16_t kSize48 = 0x2200, kSize48x32 = 0x1200, kSize32 = 0x1100, kTall = 0x1000;

struct Place {
  int x, y;
};
constexpr Place kFloaterPlaces[kFloaters] = {{1000, 110}, {1800, 100}, {2350, 110}, {3950, 100}, {4550, 110}};
struct GemGroup {
  int x, y, variant, pattern;
};
constexpr GemGroup kGroups[kGemGroups] = {{620, 150, 1, kPatternRuby},
                                          {1600, 140, 2, kPatternSapphire},
                                          {2230, 150, 3, kPatternEmerald},
                                          {3760, 140, 4, kPatternRuby},
                                          {4330, 150, 5, kPatternSapphire}};
constexpr int kLanternX = 760;
constexpr int kLanternLink = 1;  // the first group's variant
constexpr int kRockX[4] = {400, 1650, 3420, 4620};
constexpr int kSignX = 2550, kArchX = 5140;

// Work RAM of the stage: a scratch object for the placements of the signs
// and their tile codes.
constexpr uint32_t kScratchObject = 0xe100, kSignCode = 0xe180, kArchCode = 0xe182;

// Fields of the stage's own objects beyond those the pools clear: the
// gem's pattern and tile code, the floater's hover height, the lantern's
// lit flag.
constexpr uint32_t kGemPattern = 40, kGemCode = 42, kHoverY = 76, kLit = 73;
constexpr int kType47Kind = 'A';

bool g_floater_out[kFloaters];
bool g_group_out[kGemGroups];

int32_t WorldX(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
int32_t WorldY(uint32_t o) { return int16_t(rd16(o + kObjY + 2)); }
void SetXY(uint32_t o, int x, int y) {
  wr32(o + kObjX, uint32_t(x) << 16);
  wr32(o + kObjY, uint32_t(y) << 16);
}
// The move step: speed x 256 added to the 16.16 position.
void Move(uint32_t o) {
  wr32(o + kObjX, rd32(o + kObjX) + uint32_t(int16_t(rd16(o + kObjSpeedX)) * 256));
  wr32(o + kObjY, rd32(o + kObjY) + uint32_t(int16_t(rd16(o + kObjSpeedY)) * 256));
}

void GemMain();
void GemSetup() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjOwnRoutine, 1);
  wr8(cedar_type_count(47), rd8(cedar_type_count(47)) + 1u);
  wr8(o + kObjType, 47);
  wr8(o + kObjKind, kType47Kind);
  wr32(o + kObjRoutine, cedar_routine_addr(GemMain));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjCountdown, 16);
  cedar_dyn_gfx_place(rd8(o + kGemPattern), o + kGemCode);
}

void GemMain() {
  const uint32_t o = cedar_cpu.a1;
  // A slow bob: a pixel up or down every 8 frames.
  const uint8_t t = rd8(o + kObjCountdown);
  wr8(o + kObjCountdown, t == 0 ? 63 : t - 1u);
  if (t % 8 == 0) wr16(o + kObjY + 2, rd16(o + kObjY + 2) + (t < 32 ? 1u : 0xffffu));
  if (HeroTouch(WorldX(o), WorldY(o), 12, 12, false) == 0) return;
  ++gems_taken;
  Sound(kSoundGem);
  cedar_obj_retire_e();
}

// Runs the objects of pool p once: the object step for those it drives,
// the own routine of the active others.
void RunPool(int p) {
  static const CedarRoutine kRoutines[] = {cedar_obj39_main, GemMain};
  for (int k = 0; k < kCedarPools[p].count; ++k) {
    const uint32_t o = cedar_pool_object(p, k);
    uint8_t state = rd8(o + kObjState);
    if (state == 0) continue;
    // Active from the next pass: now.
    if ((state & (kObjActive | kObjNextPass)) == kObjNextPass) wr8(o + kObjState, state = uint8_t(state | kObjActive));
    cedar_cpu.a1 = o;
    if (rd8(o + kObjOwnRoutine) == 0) {
      cedar_obj_step();
      continue;
    }
    if (!(state & kObjActive)) continue;
    const uint32_t routine = rd32(o + kObjRoutine) + uint32_t(int16_t(rd16(o + kObjRoutineOffset)));
    for (CedarRoutine r : kRoutines) {
      if (cedar_routine_addr(r) == routine) r();
    }
  }
}

void Spawn(int camera) {
  for (int i = 0; i < kFloaters; ++i) {
    if (g_floater_out[i] || kFloaterPlaces[i].x - camera > 440) continue;
    g_floater_out[i] = true;
    cedar_obj_take(kPoolA);
    const uint32_t o = cedar_cpu.a0;
    if (o == 0) continue;
    SetXY(o, kFloaterPlaces[i].x, kFloaterPlaces[i].y);
    wr8(o + kObjState, kObjSetupPending);
    wr8(o + kObjOwnRoutine, 0);
    wr8(o + kObjVariant, uint32_t(i));
    wr16(o + kHoverY, uint32_t(kFloaterPlaces[i].y));
    wr32(o + kObjScript, cedar_routine_addr(cedar_setup_routines[5]));
  }
  for (int g = 0; g < kGemGroups; ++g) {
    const GemGroup& group = kGroups[g];
    if (g_group_out[g] || group.x - camera > 440) continue;
    g_group_out[g] = true;
    // A new set of gems when the last is gone: the dynamic areas from the
    // start again.
    if (rd8(cedar_type_count(47)) == 0) {
      cedar_dyn_columns_left = 8;
      cedar_dyn_bands_left = 4;
    }
    for (int i = 0; i < kGemsAGroup; ++i) {
      cedar_obj_take(kPoolE);
      const uint32_t o = cedar_cpu.a0;
      if (o == 0) break;
      SetXY(o, group.x + 28 * i, group.y - (i == 1 ? 12 : 0));
      wr8(o + kObjState, kObjSetupPending);
      wr8(o + kObjOwnRoutine, 0);
      wr8(o + kObjFlags, 0);
      wr8(o + kObjVariant, uint32_t(group.variant));
      wr8(o + kGemPattern, uint32_t(group.pattern));
      wr32(o + kObjScript, cedar_routine_addr(cedar_setup_routines[6]));
    }
  }
}

bool InView(int x, int camera, int half) { return x + half > camera && x - half < camera + 384; }

void DrawObjects(int camera) {
  int n = 0;
  for (int k = 0; k < kCedarPools[kPoolA].count && n < 8; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    if (!(rd8(o + kObjState) & kObjActive) || rd8(o + kObjType) != 39 || !InView(WorldX(o), camera, 24)) continue;
    // The frame's tile list through the frame table.
    const uint32_t table = rd32(o + kObjFrames);
    const uint32_t list = table + rd16(table + 2 * (rd8(o + kObjFrame) & 7u));
    const uint32_t tile = list + 2;
    Sprite(kFloaterSprite + n++, ArcadeX(WorldX(o)) + int8_t(rd8(tile)), WorldY(o) + int8_t(rd8(tile + 1)),
           uint16_t(rd16(tile + 2)), uint16_t(rd16(tile + 4)));
  }
  for (; n < 8; ++n) Sprite(kFloaterSprite + n, 0, 0, 0, 0);
  int g = 0;
  for (int k = 0; k < kCedarPools[kPoolE].count && g < 24; ++k) {
    const uint32_t o = cedar_pool_object(kPoolE, k);
    if (!(rd8(o + kObjState) & kObjActive) || rd8(o + kObjType) != 47 || !InView(WorldX(o), camera, 16)) continue;
    Sprite(kGemSprite + g++, ArcadeX(WorldX(o)) - 16, WorldY(o) - 16, uint16_t(rd16(o + kGemCode)),
           uint16_t(kSize32 | kPalGem));
  }
  for (; g < 24; ++g) Sprite(kGemSprite + g, 0, 0, 0, 0);
  const uint32_t lantern = cedar_wram(kCedarPoolF);
  if (rd8(lantern + kObjMotion) == 6 && rd8(lantern + kLit) == 0) {
    wr8(lantern + kLit, 1);
    Sound(kSoundLantern);
  }
  const bool lit = rd8(lantern + kLit) != 0;
  Sprite(kLanternSprite, InView(kLanternX, camera, 8) ? ArcadeX(kLanternX) - 8 : 0, kGroundY - 32,
         InView(kLanternX, camera, 8) ? SpriteCode(lit ? 1 : 0, kLanternRow) : 0, uint16_t(kTall | kPalLantern));
}

// The milestone ahead (B0: the stone of its thousand, a little before the
// mark) and the rocks (B1).
void DrawStones(int camera) {
  const int k = (camera + 500) / 1000;
  cedar_banks.b_request[0] = k >= 1 && k <= kMilestones ? k : kBankStone;
  const int stone = 1000 * k - 60;
  const bool shown = k >= 1 && k <= kMilestones && InView(stone, camera, 24) && cedar_banks.b_loaded[0] == k;
  Sprite(kStoneSprite, shown ? ArcadeX(stone) - 24 : 0, kGroundY - 32, shown ? 0x100c : 0, uint16_t(kSize48x32 | kPalStone));
  int rock = 0;
  for (int x : kRockX) {
    if (rock == 0 && InView(x, camera, 24)) {
      Sprite(kStoneSprite + 1, ArcadeX(x) - 24, kGroundY - 30, 0x102c, uint16_t(kSize48x32 | kPalStone));
      rock = 1;
    }
  }
  if (rock == 0) Sprite(kStoneSprite + 1, 0, 0, 0, 0);
  const bool sign = InView(kSignX, camera, 24), arch = InView(kArchX, camera, 24);
  Sprite(kSignSprite, sign ? ArcadeX(kSignX) - 24 : 0, kGroundY - 48, sign ? uint16_t(rd16(cedar_wram(kSignCode))) : 0,
         uint16_t(kSize48 | kPalSign));
  Sprite(kArchSprite, arch ? ArcadeX(kArchX) - 24 : 0, kGroundY - 48, arch ? uint16_t(rd16(cedar_wram(kArchCode))) : 0,
         uint16_t(kSize48 | kPalSign));
}

void Hud() {
  TextCell(2, 5, FontSetCode(kGlyphGem, 0), kPalHud);
  char line[8];
  std::snprintf(line, sizeof line, "%2d", gems_taken);
  Text(3, 5, line, kPalText);
}

}  // namespace

void StageStart() {
  // The stage's graphics set and its chunk files.
  cedar_gfx_set_select();
  cedar_gfx_set_select_alt();
  cedar_gfx_stream_reset();
  cedar_gfx_preload_a();
  cedar_gfx_preload_b();
  // Its objects.
  cedar_obj_pools_build();
  std::memset(cedar_image() + kCedarWorkRam + kCedarTypeCounts, 0, kCedarTypeCountBytes);
  for (bool& b : g_floater_out) b = false;
  for (bool& b : g_group_out) b = false;
  gems_taken = 0;
  const uint32_t lantern = cedar_wram(kCedarPoolF);
  wr8(lantern + kObjState, kObjActive);
  wr8(lantern + kObjType, 3);
  wr8(lantern + kObjVariant, 1);
  wr8(lantern + kObjLink, kLanternLink);
  wr8(cedar_wram(kCedarPoolFUsed), 1);
  wr8(cedar_wram(kCedarPoolFFree), kCedarPoolFCount - 1);
  // Its banks: the floater's poses, the stones, and its signs placed as
  // wide patterns.
  cedar_banks.a_request[0] = kBankFloaterA;
  cedar_banks.a_request[1] = kBankFloaterB;
  cedar_banks.b_request[0] = cedar_banks.b_request[1] = kBankStone;
  cedar_banks.slot4_request = kBankSprites;
  cedar_dyn_columns_left = 8;
  cedar_dyn_bands_left = 4;
  cedar_wide_count1 = cedar_wide_count2 = 0;
  std::memset(cedar_image() + kCedarWorkRam + kScratchObject, 0, kCedarObjectBytes);
  cedar_cpu.a1 = cedar_wram(kScratchObject);
  cedar_dyn_gfx_place(kPatternSign, cedar_wram(kSignCode));
  cedar_dyn_gfx_place(kPatternArch, cedar_wram(kArchCode));
}

void StageFrame(int camera, int) {
  cedar_gfx_stream_frame();
  Spawn(camera);
  RunPool(kPoolA);
  RunPool(kPoolE);
  DrawObjects(camera);
  DrawStones(camera);
  Hud();
}

}  // namespace cedar_standin

using namespace cedar_standin;

const CedarRoutine cedar_setup_routines[kCedarSetupRoutines] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, cedar_obj_setup39, GemSetup,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  nullptr};

// Stand-in of type 39's routine: the floater hovers, bobbing, and dives at
// the hero when a jump of his turns to falling near it; stomped, it goes
// back to pool A.
void cedar_obj39_main() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      wr8(o + kObjStep, 2);
      return;
    case 1: {
      Move(o);
      const uint8_t count = rd8(o + kObjCountdown) - 1u;
      wr8(o + kObjCountdown, count == 0 ? 32 : count);
      if (count == 0) wr16(o + kObjSpeedY, uint32_t(-int16_t(rd16(o + kObjSpeedY))));
      const uint8_t motion = rd8(cedar_wram(kWrPlayerMotion));
      const int32_t near = int16_t(rd16(cedar_wram(kWrPlayerX))) - WorldX(o);
      if (motion == 1 && rd8(o + kObjMotion) != 1 && near > -80 && near < 80) {
        wr8(o + kObjStep, 4);
        wr16(o + kObjSpeedY, 640);
      }
      wr8(o + kObjMotion, motion);
      break;
    }
    case 2:
      Move(o);
      if (WorldY(o) >= kGroundY - 24) wr16(o + kObjSpeedY, uint32_t(-384));
      if (int16_t(rd16(o + kObjSpeedY)) < 0 && WorldY(o) <= int16_t(rd16(o + kHoverY))) {
        wr8(o + kObjStep, 2);
        wr16(o + kObjSpeedY, 128);
        wr8(o + kObjCountdown, 16);
      }
      wr8(o + kObjMotion, rd8(cedar_wram(kWrPlayerMotion)));
      break;
    default:
      wr8(cedar_type_count(39), rd8(cedar_type_count(39)) - 1u);
      cedar_obj_give_back(kPoolA);
      return;
  }
  cedar_anim_script_step();
  if (HeroTouch(WorldX(o), WorldY(o), 18, 18, true) == 1) {
    Sound(kSoundStomp);
    wr8(o + kObjStep, 6);
  }
}
