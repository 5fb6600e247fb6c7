// The test player's rules for the game's end (bot_play_endgame.h).
#include "titles/cedar/tests/bot_play_endgame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "titles/cedar/data/boss_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/items/drops.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/bot_play.h"

namespace cedartest {
namespace {

using namespace cedar_players;

constexpr uint8_t kFinalStage = 9;
// The hold state while no stage runs.
constexpr int32_t kNoStage = 255;
// Mode items (pools D and E, their class byte 0, 1, 4 or 5; their kind,
// +11, the mode they give: 0-6, past them points, a life, a gem), taken
// within 16 of his height; one below him within 48 (he stands on a
// height) a jump or a step off comes down to.
constexpr uint8_t kModeSix = 6;
constexpr int kItemNear = 16, kItemBand = 16, kItemBelow = 48, kJumpLength = 160;
// A strike's knock-back carries him about 80 on level ground (2 a frame);
// in the air an item lies below him by his height over the ground too.
constexpr int kKnockReach = 96, kItemUnder = 96;
// A push zone carries him back about 16 before it eases; an item is taken
// within 24.
constexpr int kDriftReach = 48;
// A wall this far ahead, this high over his feet, lifts him above an
// item's reach; a jump comes down 74 on and an item is taken within 23 of
// him; a jump and a bounce off an enemy carry him up to 240.
constexpr int kWallAhead = 20, kWallHigh = 24, kLandsShort = 120, kJumpAndBounce = 240;
// One that would take mode 6 from him: of modes 0-5 (past them points, a
// life, a gem).
bool OtherModeItem(uint32_t o) {
  const uint8_t cls = rd8(o + obj_family);
  return (rd8(o + obj_state) & kObjActive) && (cls == 0 || cls == 1 || cls == 4 || cls == 5) &&
         rd8(o + obj_variant) < kModeSix;
}
// Where he stands to fire at the core: this far to its left.
constexpr int kStandOffNear = 160, kStandOffFar = 176;

int S16(uint32_t at) { return int16_t(rd16(at)); }
uint32_t W(uint32_t at) { return cedar_wram(at); }
bool OnFinalStage() { return rd8(cedar_player() + kPlrStage) == kFinalStage; }
// The boss's core while it has hit points left, else 0.
uint32_t Core() {
  const uint32_t core = rd32(W(cedar_boss::kWrCore));
  return core != 0 && (rd8(core + obj_state) & kObjActive) && rd8(core + obj_hp) != 0 ? core : 0;
}
bool Destroyed() { return rd8(W(cedar_boss::kWrDestroyed)) != 0; }

// The name entry's screen as the game over draws it on the first plane:
// the 10 x 5 grid of keys (a column 0x100 on, a row 8) and the name's
// eight cells (0x80 apart); the record's column, row and current name
// cell (a pointer in two halves, low first).
constexpr uint32_t kGrid = 0x079C, kNameField = 0x0B5C, kNameNext = 0x80, kNameCells = 8;
constexpr int kColumns = 10, kRows = 5;
constexpr uint8_t kEndKey = 0x1F;
uint32_t Plane1(uint32_t offset) { return cedar_image_addr(kCedarPlane1 + offset); }
uint8_t Key(int col, int row) { return uint8_t(rd16(Plane1(kGrid + 0x100 * uint32_t(col) + 8 * uint32_t(row)))); }
// The game over's states (its state word x 2): the name entry, the
// ranking; the step sub-state of the name entry and of a cast screen.
constexpr uint32_t kNameEntryState = 4, kRankingState = 6, kStepping = 2;
bool GameOverIn(uint32_t state) { return rd8(W(kWrGameOverRun)) != 0 && rd16(W(kWrFrontState)) == state; }

// The shorter way round a wrapping line of n places from a to b: +1, -1
// or 0.
int Way(int a, int b, int n) {
  const int ahead = ((b - a) % n + n) % n;
  return ahead == 0 ? 0 : ahead <= n / 2 ? 1 : -1;
}

// The nearest such item whose offset from (x, y) lies within [dx0, dx1]
// x [dy0, dy1]: its dx, or kNone.
constexpr int kNone = 1 << 20;
int NearestOtherItem(int x, int y, int dx0, int dx1, int dy0 = -kItemBand, int dy1 = kItemBand, int* dy_of = nullptr) {
  int nearest = kNone;
  for (int k : {kPoolD, kPoolE})
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (!OtherModeItem(o)) continue;
      const int dx = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
      if (dx >= dx0 && dx <= dx1 && dy >= dy0 && dy <= dy1 && std::abs(dx) < std::abs(nearest)) {
        nearest = dx;
        if (dy_of != nullptr) *dy_of = dy;
      }
    }
  return nearest;
}
// Whether a strike's knock-back from (x, y) costs him: carries him onto
// such an item, or into a pit (no ground met in 64 frames). `way` (+1
// right, -1 left) at 2 a frame (1 once he falls faster than 1279/256),
// rising at 1088/256 a frame less 56/256 each frame, until he comes down
// on the ground; an item is taken within 24 of him and 16 of his height.
constexpr int kKnockFrames = 64, kTakeReach = 24, kFastFall = -1279, kSlowX = 256;
bool KnockCosts(int x, int y, int way) {
  int sx = 0, sy = 0, vy = kKnockSpeedY;  // in 1/256 pixels
  for (int t = 0; t < kKnockFrames; ++t) {
    sx += vy < kFastFall ? kSlowX : kKnockSpeedX;
    sy += vy;
    vy += kKnockGravity;
    const int kx = x + way * (sx >> 8), ky = y + (sy >> 8);
    if (NearestOtherItem(kx, ky, -kTakeReach, kTakeReach) != kNone) return true;
    if (vy < 0 && CedarBotSolid(kx, ky)) return false;
  }
  return true;
}

// What a jump right from here does with the nearest such item ahead (dx,
// dy from him), traced as his record runs it: his press reaches the step
// two frames on (he moves on at his speed till then), then his form's jump
// (its x and y speeds and gravity; 1 a frame across once he falls faster
// than 1279/256) with the push his motion adds in the air (none on stage 5
// while no zone holds the push), until he comes down on the map's ground
// (64 frames at most). It clears the item where he meets no item's take
// (kept 2 wider across than the item's own 24: his speed may change before
// he leaves the ground, as where a push zone takes him) and comes
// down past the nearest's; it is spoiled where only another's take is met;
// else he is too near (he meets the nearest rising) or too far (he meets
// it falling, comes down short of it, or meets no ground).
enum class Jump { kClears, kSpoiled, kTooNear, kTooFar };
constexpr int kPressLag = 2, kJumpFrames = 64, kFallMost = -2047, kJumpReach = kTakeReach + 2;
constexpr uint8_t kPushStage = 5;
int AirPush() {
  const int push = S16(W(kWrPushX));
  if (rd8(W(kWrPushActive)) != 0) return push - 64;
  return rd8(cedar_player() + kPlrStage) == kPushStage ? 0 : push;
}
Jump TraceJump(int x, int y, int dx, int dy) {
  const uint32_t p = cedar_player();
  const JumpEntry& j = cedar_player_jump_table[cedar_player_table_form(rd8(p + kPlrForm))];
  // Past (x, y) in 1/256 pixels, from the fractions his record holds.
  int sx = rd16(p + kPlrX) >> 8, sy = rd16(p + kPlrY) >> 8;
  sx += kPressLag * S16(p + kPlrSpeedX);
  const int push = AirPush();
  int vx = j.speed_x, vy = j.speed_y;
  bool other = false;
  for (int t = 0; t < kJumpFrames; ++t) {
    if (const int v = vy + j.gravity; t > 0) {
      if (v >= kFallMost) vy = v;
      if (v < kFastFall && vx != 0) vx = vx > 0 ? kSlowX : -kSlowX;
    }
    vx += push;
    sx += vx;
    sy += vy;
    const int kx = x + (sx >> 8), ky = y + (sy >> 8);
    if (std::abs(x + dx - kx) <= kJumpReach && std::abs(y + dy - ky) <= kItemBand)
      return vy > 0 ? Jump::kTooNear : Jump::kTooFar;
    other = other || NearestOtherItem(kx, ky, -kJumpReach, kJumpReach) != kNone;
    if (vy < 0 && CedarBotSolid(kx, ky)) {
      if (kx - x <= dx + kJumpReach) return Jump::kTooFar;
      return other ? Jump::kSpoiled : Jump::kClears;
    }
  }
  return Jump::kTooFar;
}

// How far behind him the nearest such item at his height lies within a
// knock-back's reach, or 0.
int ItemBehind(int x, int y) {
  const int dx = NearestOtherItem(x, y, -kKnockReach, -1);
  return dx == kNone ? 0 : -dx;
}

// The walk's slimes (type 10 of pool A, never open to shots) strike
// unless stomped; each sits, and as its delay (+15) runs out hops 24
// frames toward him (1 a frame, its top up to 20 higher), the delay set
// to 60 again. A jump from 20-44 before one passes over its box (12
// either side, its top 13 over the ground) if it sits until he is past,
// (d + 12) / 1.9 frames; from nearer he meets it low. Walking on, he
// makes 1.7 a frame.
constexpr uint8_t kSlime = 10;
constexpr int kSlimeClear = 20, kSlimeJump = 44, kSlimeWalk = 60, kSlimeBand = 24, kSlimeHop = 24, kHopWait = 60,
              kSitting = kHopWait - kSlimeHop, kBackRoom = 48;
int PassFrames(int d) { return (d + 12) * 256 / 486 + 2; }

// With an item of another kind behind him within a knock-back's reach,
// the slime just ahead about his height that he jumps over only sitting
// until he is past, walks up to only sitting until then, and otherwise
// waits for, standing where its hop cannot reach him and else stepping
// back (with room before the item). -1 where no slime is near.
int SlimeGuard(int frame, int x, int y, int behind) {
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_family) != kSlime) continue;
    const int d = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
    if (d < kItemNear / 2 || d > kSlimeWalk || dy < -kSlimeBand || dy > kSlimeBand) continue;
    const int delay = rd8(o + obj_delay);
    const bool sitting = delay <= kSitting;
    if (sitting && d >= kSlimeClear && d <= kSlimeJump && delay >= PassFrames(d))
      return kBotRight | ((frame & 1) ? 0 : kBotJump);
    if (sitting && d > kSlimeJump && delay >= PassFrames(kSlimeJump) + (d - kSlimeJump) * 10 / 17) return kBotRight;
    // Where its hop (what is left of it, or the next) ends.
    const int after = d - (sitting ? kSlimeHop : delay - kSitting);
    if (after >= kSlimeClear || behind < kBackRoom) return 0;
    return kBotLeft;
  }
  return -1;
}

// An enemy of pools A-B about to strike him: within 40 to his side, 24
// below to 56 over his feet; not a slime where an item lies behind him
// (SlimeGuard's), nor, unless `on_top` counts, one on top of him (within
// 12 both ways: facing right he walks on past it).
constexpr int kStrikeNear = 40, kStrikeBelow = 24, kStrikeOver = 56, kOnTop = 12;
bool EnemyAtHand(int x, int y, bool on_top) {
  const bool slime_guard = ItemBehind(x, y) > 0;
  for (int k : {kPoolA, kPoolB})
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_visible) == 0 || (rd8(o + obj_hit_flags) & 0x0e) == 0) continue;
      const int dx = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
      if ((slime_guard && k == kPoolA && rd8(o + obj_family) == kSlime) || (!on_top && std::abs(dx) < kOnTop && std::abs(dy) < kOnTop))
        continue;
      if (std::abs(dx) <= kStrikeNear && dy >= -kStrikeBelow && dy <= kStrikeOver) return true;
    }
  return false;
}

}  // namespace

int CedarBotModeKeep(int frame, int x, int y) {
  const uint32_t p = cedar_player();
  if (rd8(p + kPlrMode) != kModeSix) return -1;
  if ((rd8(p + kPlrState) & 1) != 0) {
    // In a jump going right, one behind him within a knock-back's reach
    // (and none ahead): he turns to face back, flying on. A strike knocks
    // him away from the side he faces: on, away from it.
    const bool jump = (rd8(p + kPlrMotion) & 0x0c) != 0, on = int16_t(rd16(p + kPlrSpeedX)) > 0;
    if (!jump || !on) return -1;
    const bool behind = NearestOtherItem(x, y, -kKnockReach, -1, -kItemUnder, kItemBand) != kNone;
    const bool ahead = NearestOtherItem(x, y, 0, kKnockReach, -kItemUnder, kItemBand) != kNone;
    return behind && !ahead ? kBotLeft : -1;
  }
  // Carried back on the ground (a push zone's push beating his walk), one
  // behind him within a take's reach and the drift's: he jumps on (the
  // zone lets go of him in the air).
  const bool carried_back = (rd8(p + kPlrMotion) & 0x40) == 0 && int16_t(rd16(p + kPlrSpeedX)) < 0;
  if (carried_back && NearestOtherItem(x, y, -kDriftReach, -1) != kNone) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  // An enemy at hand, and a strike would knock him onto such an item or
  // into a pit one way but not the other: he faces so that it knocks him
  // the safe way (a strike knocks him away from the side he faces),
  // standing there facing left (so too once one has come on top of him).
  const bool facing_left = (rd8(p + kPlrMotion) & 0x40) != 0;
  if (EnemyAtHand(x, y, facing_left)) {
    const bool left_bad = KnockCosts(x, y, -1), right_bad = KnockCosts(x, y, 1);
    if (left_bad && !right_bad) return facing_left ? 0 : kBotLeft;
    if (right_bad && !left_bad && facing_left) return kBotRight;
  }
  // The nearest ahead (at his height, or below him within 48 as he stands
  // on a height), its jump traced: where a jump from here clears it he
  // jumps; where it clears it only to meet another's take, he stands and
  // fires ahead (at what may carry one); where a wall higher than an
  // item's reach lifts him over it he jumps; too near (he would meet it
  // rising) he steps back; too far, within a jump's length, he walks on (a
  // jump from there toward an enemy would come down on it), jumping only
  // where the way asks for it (a wall, a pit, a gunner's body to get onto:
  // the jump lands there) and out of a push zone that holds him back where
  // he would come down short of it.
  int dy = 0;
  if (const int dx = NearestOtherItem(x, y, 0, kJumpLength, -kItemBelow, kItemBand, &dy); dx != kNone) {
    const uint8_t jump = (frame & 1) ? 0 : kBotJump;
    const Jump arc = TraceJump(x, y, dx, dy);
    if (arc == Jump::kClears) return kBotRight | jump;
    if (arc == Jump::kSpoiled) return (frame & 1) ? 0 : kBotAttack;
    const int push = int16_t(rd16(W(kWrPushX)));
    if (CedarBotSolid(x + kWallAhead, y + kWallHigh) || (push < 0 && dx > kLandsShort)) return kBotRight | jump;
    if (arc == Jump::kTooNear) return kBotLeft;
    return kBotRight | (CedarBotWayAsksJump(x, y) ? jump : 0);
  }
  if (const int behind = ItemBehind(x, y); behind > 0) return SlimeGuard(frame, x, y, behind);
  return -1;
}

bool CedarBotModeKeepSpares(uint32_t o) {
  if (rd8(cedar_player() + kPlrMode) != kModeSix || rd8(o + kCarrierHolds) == 0) return false;
  for (int i = 0; i < kCedarPools[kPoolD].count; ++i) {
    const uint32_t item = cedar_pool_object(kPoolD, i);
    if (OtherModeItem(item) && rd32(item + kItemCarrier) == o) return true;
  }
  return false;
}

bool CedarBotModeKeepFacesNotBack(int x, int y) {
  const uint32_t p = cedar_player();
  return rd8(p + kPlrMode) == kModeSix && (rd8(p + kPlrState) & 1) == 0 && KnockCosts(x, y, 1);
}

bool CedarBotModeKeepStands(int x, int y) { return rd8(cedar_player() + kPlrMode) == kModeSix && ItemBehind(x, y) > 0; }

bool CedarBotModeKeepWalksOn(int x, int y) {
  return rd8(cedar_player() + kPlrMode) == kModeSix &&
         (ItemBehind(x, y) > 0 || NearestOtherItem(x, y, 0, kJumpAndBounce) != kNone);
}

int CedarBotStage9Choice(int frame, int x, int) {
  if (!OnFinalStage()) return -1;
  if (Destroyed()) return 0;
  const uint32_t core = Core();
  if (core == 0) return -1;
  const int off = S16(core + obj_x + 2) - x;
  if (off < kStandOffNear) return kBotLeft;
  if (off > kStandOffFar) return kBotRight;
  const bool facing_left = (rd8(cedar_player() + kPlrMotion) & 0x40) != 0;
  if (facing_left) return kBotRight;
  return (frame & 1) ? 0 : kBotAttack;
}

bool CedarBotInNameEntry() { return GameOverIn(kNameEntryState) && rd16(W(kWrFrontSub)) == kStepping; }

uint8_t CedarBotNameEntryChoice(int frame) {
  // A press one frame in four, nothing between: each move and each cross a
  // press of its own, and the record shows the last press's move before he
  // looks again (the pad reaches the screen a frame or two after he sets
  // it).
  if (frame % 4 != 0) return 0;
  const uint32_t rec = W(kWrNameEntry);
  const uint32_t cell = rd16(rec + 2) | rd16(rec + 4) << 16;
  const uint32_t entered = cell >= Plane1(kNameField) ? (cell - Plane1(kNameField)) / kNameNext : 0;
  const uint8_t want = entered < std::strlen(kBotName) && entered < kNameCells ? uint8_t(kBotName[entered]) : kEndKey;
  const int col = rd8(rec), row = rd8(rec + 1);
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      if (Key(c, r) != want) continue;
      if (const int way = Way(col, c, kColumns); way != 0) return way > 0 ? kBotRight : kBotLeft;
      if (const int way = Way(row, r, kRows); way != 0) return way > 0 ? kBotDown : kBotUp;
      return kBotJump;
    }
  return kBotJump;  // no such key shown: the one under the cursor
}

const char* CedarBotEndgameNote() {
  static bool core_out = false, destroyed = false, taken = false, entry = false, ranking = false;
  static int screen = -1, laps = -1;
  static int clear_step = 0;
  static char text[64];
  // After a clear, the next stage's play: the play frames held while no
  // stage runs (the stage end, the lap end, the load), then let run again
  // with the clear's flag down.
  if (rd8(W(kWrInGame)) != 0 && rd16(W(kWrSetupAnywhere)) == 0) {
    const bool clear = rd8(W(cedar_players::kWrStageEnd)) != 0;
    if (clear && clear_step == 0) clear_step = 1;
    if (clear_step == 1 && cedar_hold_state == kNoStage) clear_step = 2;
    if (clear_step == 2 && cedar_hold_state == 0 && !clear) {
      clear_step = 0;
      std::snprintf(text, sizeof text, "stage %d begun", int(rd8(cedar_player() + kPlrStage)));
      return text;
    }
  }
  // The laps done (the lap end counts one), in play.
  if (rd8(W(kWrInGame)) != 0 && rd16(W(kWrSetupAnywhere)) == 0 && int(rd8(cedar_player() + kPlSecondRank)) != laps) {
    const bool first = laps < 0;
    laps = rd8(cedar_player() + kPlSecondRank);
    if (!first) {
      std::snprintf(text, sizeof text, "laps done %d", laps);
      return text;
    }
  }
  if (OnFinalStage() && rd8(W(kWrInGame)) != 0 && rd16(W(kWrSetupAnywhere)) == 0) {
    if (!core_out && Core() != 0) return core_out = true, "type-73 core out";
    if (!destroyed && Destroyed()) return destroyed = true, "type-73 boss destroyed";
    if (destroyed && !taken && rd32(W(kWrInputHook)) == cedar_routine_addr(cedar_input_hands_off))
      return taken = true, "pad taken";
  }
  // The title sequence's cast screens: each one's scene as it starts.
  if (rd16(W(kWrSetupAnywhere)) != 0 && rd16(W(kWrTitleSub)) == kStepping && int(rd8(W(kWrTitleScreen))) != screen) {
    screen = rd8(W(kWrTitleScreen));
    std::snprintf(text, sizeof text, "cast screen %d stage %d", screen, int(rd8(cedar_player() + kPlrStage)));
    return text;
  }
  if (!entry && CedarBotInNameEntry()) return entry = true, "name entry";
  if (!ranking && GameOverIn(kRankingState)) {
    ranking = true;
    // The new entry's name as the commit wrote it, its blanks dropped.
    const uint32_t name = rd32(W(kWrRankNameBuffer));
    std::string shown;
    for (uint32_t k = 0; k < kNameCells; ++k)
      if (const char ch = char(rd8(name + k)); ch != ' ' && ch != 0) shown += ch;
    std::snprintf(text, sizeof text, "ranking, name %s", shown.empty() ? "blank" : shown.c_str());
    return text;
  }
  return nullptr;
}

}  // namespace cedartest
