/*
 * Resolves what one fighter's action does to the other, with most routines taking the current work
 * record as the acting player and reaching the victim through its opponent pointer. A throw goes
 * from the range and state test, which marks both players as held, through the mash counters and
 * hit routines to a release that clears those marks. Damage passes from a strength or fraction
 * table through the handicap and the low-vitality reduction, leaving the score entry in
 * round_state for the caller to add. The rest handles ground and edge tests, placing and spawning
 * the players, and stepping object animations.
 */
#include "titles/damson/player/hit_rules.h"

#include <algorithm>
#include <cstdlib>

#include "shell/netplay/net_session.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace {

enum : int8_t { kNormal = 0, kAspen = 1, kDamson = 2 };

// A strength table's row from the given levels 0, 16 and 31: even steps of
// 0-2 a level to 16 and to 30, the last (largest) step into 31.
struct StrengthRows {
  // For {4, 7, 12} the row runs from 4 at level 0 to 7 at 16, then to 10 at 30, and the last step
  // of 2 gives 12 at 31. A flat {4, 4, 4} gets a last step of 0 and stays 4 throughout.
  uint8_t rows[kStrengthCodes][kLevels];
  constexpr explicit StrengthRows(const uint8_t (&given)[kStrengthCodes][3]) : rows() {
    for (int c = 0; c < kStrengthCodes; ++c) {
      const int a = given[c][0], b = given[c][1], z = given[c][2];
      const int last = std::min(2, z - b);
      for (int l = 0; l <= 16; ++l) rows[c][l] = uint8_t(a + (b - a) * l / 16);
      for (int l = 17; l <= 30; ++l) rows[c][l] = uint8_t(b + (z - last - b) * (l - 16) / 14);
      rows[c][31] = uint8_t(z);
    }
  }
};
constexpr uint8_t kDamsonGiven[kStrengthCodes][3] = {
    {4, 7, 12},   {5, 8, 14},   {5, 10, 18},  {7, 12, 20},  {8, 14, 23},  {10, 16, 24}, {10, 18, 26}, {12, 20, 28},
    {12, 22, 34}, {15, 24, 36}, {4, 4, 4},    {17, 26, 38}, {18, 28, 40}, {22, 32, 44}, {26, 36, 48}, {30, 40, 52},
    {34, 44, 56}};
constexpr uint8_t kNormalGiven[kStrengthCodes][3] = {
    {7, 12, 17},  {8, 14, 19},  {10, 16, 21}, {10, 18, 23}, {12, 20, 25}, {12, 22, 27}, {15, 24, 29}, {17, 26, 31},
    {18, 28, 33}, {20, 30, 35}, {4, 4, 4},    {22, 32, 37}, {24, 34, 39}, {28, 38, 43}, {32, 42, 47}, {36, 46, 51},
    {40, 50, 55}};
constexpr StrengthRows kDamsonRows(kDamsonGiven), kNormalRows(kNormalGiven);

// A chance word of each level: the given number of bits set, in an order of
// ours spread over the word.
struct ChanceWords {
  // 13 is odd, so k * 13 + 5 visits 32 different positions before it repeats and the number of set
  // bits equals the given count. Two bits, for example, land on 5 and 18. A random bit position
  // then hits with a chance of count / 32.
  uint32_t words[kLevels];
  constexpr explicit ChanceWords(const uint8_t (&bits)[kLevels]) : words() {
    for (int l = 0; l < kLevels; ++l) {
      for (int k = 0; k < bits[l]; ++k) words[l] |= 1u << ((k * 13 + 5) % 32);
    }
  }
};
constexpr uint8_t kChanceBitsOpponent[kLevels] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5,
                                                  5, 6, 6, 7, 7, 8, 8, 9, 10, 11, 12, 13, 15, 17, 15, 22};
constexpr uint8_t kChanceBitsOwn[kLevels] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5,
                                             5, 6, 6, 7, 7, 8, 8, 9, 10, 11, 12, 13, 15, 17, 19, 20};
constexpr ChanceWords kChanceOpponent(kChanceBitsOpponent), kChanceOwn(kChanceBitsOwn);

constexpr uint8_t kSparkRoutine = 32, kFighterEffectRoutine = 35, kSlowMotionRoutine = 56, kShakeRoutine = 54,
                  kTargetRoutine = 77, kCharacterOneRoutine = 79, kArmourRoutine = 180;
constexpr int32_t kThrowEvent = 255, kShakeEvent = 254;
constexpr int16_t kBodyHeight = 53;
constexpr uint8_t kThrowRelease = 28;
constexpr uint8_t kFrameHold = 16;  // the frame record's hold byte

// The current work must belong to a player, and Opp() needs its opponent pointer set, as neither
// is tested here.
PlayerWork& Me() { return *AsPlayer(cur_work()); }
PlayerWork& Opp() { return *Me().opponent; }
bool NormalVersion(const PlayerWork& p) { return p.work.version == kNormal; }
bool Decided() { return round_state.round_result != 0; }
uint8_t FrameByte(const WorkRecord& w, int at) { return w.frame_ptr.get() != nullptr ? w.frame_ptr.get()[at] : 0; }

// A code that names no row of its table takes the first, reported once
// (as the hit checks do).
int32_t Row(int32_t index, int32_t rows, const char* what) {
  // The first letter of what picks the reported flag, so the strength table ("s") and the fraction
  // records each print their message once.
  if (index >= 0 && index < rows) return index;
  static bool reported[2];
  bool& r = reported[what[0] == 's' ? 0 : 1];
  if (!r) {
    r = true;
    DebugPrint("hit rules: damage code %d outside the %s (%d rows)\n", int(index), what, int(rows));
  }
  return 0;
}

// With unlockable 0 on, the same entry is added a second time, which doubles the points.
void Score(int32_t index, int32_t side) {
  score_add(index, side);
  if (IsUnlockableOn(0)) score_add(index, side);
}

// Double damage: the unlockable on, not in the demonstration nor in mode
// 3, on side 1's player (or either in a wireless game).
int32_t Doubled(int32_t damage, const PlayerWork& victim) {
  if (IsUnlockableOn(4) && game_state.demo_fight == 0 && game_settings.game_mode != 3 &&
      (victim.side == 1 || IsNetGame() != 0)) {
    return damage * 2;
  }
  return damage;
}

// The hit's spark at the attacker's place plus (dx, dy), facing the victim.
void HitSpark(PlayerWork& attacker, const PlayerWork& victim, int32_t kind, int32_t dx, int32_t dy) {
  // Without a free effect slot the hit goes on with no spark. Positions are 16.16 fixed point,
  // hence the 65536, and dx is added as given without being mirrored by facing.
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = kSparkRoutine;
  w->draw_kind = kDrawEffect;
  w->kind = uint8_t(kind);
  w->x = attacker.work.x + dx * 65536;
  w->y = attacker.work.y + dy * 65536;
  w->owner = &attacker.work;
  w->facing = victim.work.facing;
}

// Moves p to the given x and, while a hold is on, shifts the opponent by the same distance so that
// the pair keeps its spacing. The distance has to be taken before p's own x changes.
void MoveBoth(PlayerWork& p, int32_t to) {
  const int32_t dx = to - p.work.x_int();
  p.work.set_x_int(to);
  if (p.hold_flag != 0 && p.opponent.get() != nullptr) p.opponent->work.set_x_int(p.opponent->work.x_int() + dx);
}

// A side's mash input this frame: a human's presses, a computer's amount
// by the chance of its level.
int32_t MashInput(const PlayerWork& p, int table) {
  if (p.human != 0) {
    // 0xFC covers the six attack buttons of plr_attack_decode, and several pressed together still
    // count 1. A direction adds 3 only when none was down in pad_prev, so rolling from one to
    // another earns nothing; the most a frame gives is 4.
    int32_t n = (p.pad_pressed & 0xFC) != 0 ? 1 : 0;
    if ((p.pad_pressed & 0xF000) != 0 && (p.pad_prev & 0xF000) == 0) n += 3;
    return n;
  }
  const int32_t level = std::clamp<int32_t>(p.level, 0, kLevels - 1);
  const uint32_t chance = kMashChances[table][level];
  // Tests one random bit of the level's word: a level with 8 bits set succeeds 8 times in 32. The
  // amount depends on the character, and one with amount 0 never lowers the counter.
  return (chance >> (rand8() % 32) & 1) != 0 ? kMashAmounts[table][p.character % 12] : 0;
}

}  // namespace

// An array can't be initialised from another array, so the macros spell out each element of the
// computed rows. The header's extern declaration gives this const table its external linkage.
const uint8_t kStrengthTables[2][kStrengthCodes][kLevels] = {
#define ROW(t, c)                                                                                                   \
  {t.rows[c][0],  t.rows[c][1],  t.rows[c][2],  t.rows[c][3],  t.rows[c][4],  t.rows[c][5],  t.rows[c][6],           \
   t.rows[c][7],  t.rows[c][8],  t.rows[c][9],  t.rows[c][10], t.rows[c][11], t.rows[c][12], t.rows[c][13],          \
   t.rows[c][14], t.rows[c][15], t.rows[c][16], t.rows[c][17], t.rows[c][18], t.rows[c][19], t.rows[c][20],          \
   t.rows[c][21], t.rows[c][22], t.rows[c][23], t.rows[c][24], t.rows[c][25], t.rows[c][26], t.rows[c][27],          \
   t.rows[c][28], t.rows[c][29], t.rows[c][30], t.rows[c][31]}
#define TABLE(t)                                                                                                    \
  {ROW(t, 0), ROW(t, 1), ROW(t, 2),  ROW(t, 3),  ROW(t, 4),  ROW(t, 5),  ROW(t, 6),  ROW(t, 7), ROW(t, 8),          \
   ROW(t, 9), ROW(t, 10), ROW(t, 11), ROW(t, 12), ROW(t, 13), ROW(t, 14), ROW(t, 15), ROW(t, 16)}
    TABLE(kDamsonRows), TABLE(kNormalRows)
#undef TABLE
#undef ROW
};
const uint8_t kHitScoreIndex[kStrengthCodes] = {1, 1, 1, 2, 2, 14, 15, 15, 3, 3, 1, 3, 3, 4, 4, 16, 5};
const uint8_t kFinishScoreIndex[kStrengthCodes] = {14, 14, 14, 21, 21, 22, 23, 23, 16, 16, 14, 16, 16, 17, 17, 24, 7};
// Between low and high the damage is vit - (vit >> shift), and the fixed damages meet that curve
// at both ends. In the first record vitality 20 gives 10, 40 gives 20 and 60 gives 30; the last
// takes three quarters, 40 giving 30.
const FractionRecord kFractionRecords[kFractionCodes] = {
    {1, 20, 10, 60, 30}, {1, 26, 13, 80, 40}, {1, 30, 15, 100, 50}, {2, 40, 30, 100, 75}};
const uint8_t kFractionScoreIndex[kFractionCodes] = {5, 5, 17, 17};
const uint8_t kLowVitalityFactors[31] = {24, 24, 24, 24, 24, 24, 20, 20, 20, 20, 20, 16, 16, 16, 16, 16,
                                         12, 12, 12, 12, 12, 8,  8,  8,  8,  8,  4,  4,  4,  4,  0};
const uint16_t kHalfWidths[2][12] = {{40, 56, 53, 40, 40, 36, 46, 40, 40, 44, 40, 40},
                                     {24, 43, 33, 28, 24, 32, 32, 28, 32, 32, 30, 35}};
const int16_t kBodyWidths[2][12] = {{29, 46, 41, 34, 29, 25, 45, 33, 0, 0, 35, 24},
                                    {29, 28, 30, 30, 29, 25, 45, 35, 28, 32, 27, 28}};
const int8_t kStunTable[32] = {1, -1, 2, 0, 1, 0, 0, -2, 0, 1, -1, -2, 0, 0, 2, 0,
                               3, -3, -1, 0, 0, 1, 0, 1, -1, 0, -2, 2, -2, 2, 0, -1};
const int8_t kStruggleOwn[32] = {9, -6, -3, 0, 0, 3, 6, -3, 3, 0, -9, 6, 0, 0, -6, -9,
                                 0, 6, 0, 0, 0, -3, 0, 3, -3, 0, -6, 3, 0, 0, 0, 9};
const int8_t kStruggleOpponent[32] = {0, -12, -6, 9, 6, 9, 6, -6, 9, 0, 12, 0, -9, -6, 0, 9,
                                      6, -9, 0, -6, 15, 0, -9, 6, -6, 0, 6, 0, -9, -12, -15, 12};
const uint8_t kMashAmounts[2][12] = {{2, 2, 0, 2, 2, 0, 5, 1, 6, 2, 1, 0}, {2, 4, 6, 2, 2, 0, 4, 8, 6, 2, 1, 0}};
const uint32_t kMashChances[2][kLevels] = {
#define W(t)                                                                                                        \
  {t.words[0],  t.words[1],  t.words[2],  t.words[3],  t.words[4],  t.words[5],  t.words[6],  t.words[7],           \
   t.words[8],  t.words[9],  t.words[10], t.words[11], t.words[12], t.words[13], t.words[14], t.words[15],          \
   t.words[16], t.words[17], t.words[18], t.words[19], t.words[20], t.words[21], t.words[22], t.words[23],          \
   t.words[24], t.words[25], t.words[26], t.words[27], t.words[28], t.words[29], t.words[30], t.words[31]}
    W(kChanceOpponent), W(kChanceOwn)
#undef W
};

// Needs one value of 64 from the first byte and one of 8 from the second, 1 in 512 for evenly
// spread bytes. Both bytes are drawn on every call, so the random sequence advances by the same
// amount whatever the result.
int32_t rand_one_in_512() {
  const uint8_t a = rand8(), b = rand8();
  const int32_t r = a % 64 == 39 && b % 8 == 2 ? 1 : 0;
  game_state.one_in_512 = uint8_t(r);
  return r;
}

// Adding the side makes the two players take their test on different frames: with a frame count of
// 4 side 0 is tested, with 3 side 1.
bool plr_slid_off_object(PlayerWork& p) {
  if ((p.side + flow_state.frame_count) % 4 != 0 || p.landed_flag == 0 || p.land_hold != 0) return false;
  p.landed_flag = 0;
  return true;
}

// Returns 1 on landing. A stage object holding the player counts first and leaves the height
// alone; otherwise a height below the ground line is snapped to it with the fraction cleared. A
// whole height of exactly kGroundY isn't yet a landing here.
int32_t plr_land_check() {
  PlayerWork& p = Me();
  if (p.land_hold != 0) {
    p.landed_flag = 1;
    return 1;
  }
  if (p.work.y_int() < kGroundY) {
    p.work.y = kGroundY * 65536;
    return 1;
  }
  return 0;
}

// Returns 1 while the player is off the ground. A landing whose object no longer holds is cleared
// first, and the height then decides. Unlike plr_land_check, a height equal to kGroundY counts as
// grounded.
int32_t plr_in_air() {
  PlayerWork& p = Me();
  if (p.landed_flag != 0) {
    if (p.land_hold != 0) return 0;
    p.landed_flag = 0;
  }
  if (p.work.y_int() > kGroundY) return 1;
  p.work.y = kGroundY * 65536;
  return 0;
}

void obj_move_by_anim_table() {
  WorkRecord& w = *cur_work();
  if (w.sub_index > 1 || w.offset_table.get() == nullptr) return;
  // The table holds a pair of speeds and facing swaps which of them is read, besides turning the
  // sign. With sub_index 0 and facing 1, entry 1 is read and subtracted. Speeds are in 1/256
  // pixel, so 256 moves one pixel.
  const int32_t v = w.offset_table.get()[w.sub_index ^ (w.facing & 1)];
  w.x += (w.facing != 0 ? -v : v) * 256;
}

int32_t obj_decel_x() {
  WorkRecord& w = *cur_work();
  const int32_t vx = w.vx, next = vx - w.ax;
  // A step that would cross zero stops at it, so a slide doesn't turn back: vx 10 with ax 16 gives
  // 0, not -6. ax must carry the sign of vx to slow it. Call this only until it returns 0, since
  // from vx 0 the next step would be -ax.
  w.vx = int16_t((vx > 0 && next < 0) || (vx < 0 && next > 0) ? 0 : next);
  w.x += int32_t(w.vx) * 256;
  return w.vx != 0 ? 1 : 0;
}

// Keeps the player half_width inside a view 384 wide and records the edge touched: 1 left, 2
// right, 0 neither. With the camera at 100 and a half width of 40, x stays within 140 to 444, and
// standing exactly on a limit counts as contact. A held opponent is carried along by MoveBoth.
void plr_screen_clamp() {
  PlayerWork& p = Me();
  const int32_t camera = bg_layers[0].scroll_x, hw = p.half_width;
  if (p.work.x_int() <= camera + hw) {
    p.wall_contact = 1;
    MoveBoth(p, camera + hw);
  } else {
    p.wall_contact = 0;
  }
  if (p.work.x_int() >= camera - hw + 384) {
    p.wall_contact = 2;
    MoveBoth(p, camera - hw + 384);
  }
}

int32_t plr_attack_decode(uint16_t buttons) {
  // Three punches by strength, then three kicks. The first match wins, so 0x18 (0x10 and 0x08
  // together) decodes as the punch of strength 1. With no attack button the player's last decoded
  // attack is left unchanged.
  static constexpr uint16_t kOrder[6] = {0x80, 0x10, 0x04, 0x40, 0x20, 0x08};
  PlayerWork& p = Me();
  for (int i = 0; i < 6; ++i) {
    if ((buttons & kOrder[i]) == 0) continue;
    p.attack_strength = uint8_t(i % 3);
    p.attack_is_kick = i >= 3 ? 1 : 0;
    return 1;
  }
  return 0;
}

int32_t plr_attack_pressed() { return plr_attack_decode(Me().pad_pressed); }

// Returns 1 when the player may not act. It is not a pure test: states 7 and 10, which
// plr_knockdown_opp and plr_stun_add set, also raise reaction_mark, but only if none of the
// earlier conditions has returned first.
int32_t plr_cannot_act() {
  PlayerWork& p = Me();
  if (game_state.flow_hold != 0 || Decided() || round_state.throw_side != 0) return 1;
  const uint8_t state = p.work.routine1;
  if (state == 6) return 1;
  if (state == 7 || state == 10) {
    p.reaction_mark = 1;
    return 1;
  }
  if (!NormalVersion(p) && p.human != 0 && state == 5 && p.cancel_window == 0) return 1;
  // The two vitalities differ while damage is still waiting to be taken, and that blocks the
  // player too.
  return p.vitality != p.vitality_shown || p.no_reaction != 0 ? 1 : 0;
}

int32_t plr_input_blocked() {
  const PlayerWork& p = Me();
  // A computer player or one in the air is turned away before plr_cannot_act runs, so
  // reaction_mark isn't raised for it by this call.
  if (p.human == 0 || p.air_state != 0) return 1;
  return plr_cannot_act();
}

void plr_throw_box_set(int32_t index) {
  PlayerWork& p = Me();
  const auto* table = static_cast<const int8_t*>(side_routine_slots()[p.side & 1].slots[kSlotThrowBoxes].get());
  if (table == nullptr) return;
  // Each entry is four signed bytes: x, y, width, height. Without a table the previous box stays
  // in force.
  const int8_t* e = table + 4 * index;
  p.throw_x = e[0], p.throw_y = e[1], p.throw_w = e[2], p.throw_h = e[3];
}

int32_t plr_throw_range() {
  const PlayerWork& t = Me();
  const PlayerWork& v = Opp();
  // throw_x is stored for facing 0 and mirrored otherwise. With facing 1, x 100 and throw_x -20
  // the throw point is 120; a victim at 145 gives a = -25, which is in range if throw_w + body_w
  // is at least 25.
  const int32_t ox = t.work.facing != 0 ? -t.throw_x : t.throw_x;
  const int16_t a = int16_t(t.work.x_int() + ox - v.work.x_int());
  const int16_t w = int16_t(t.throw_w + v.body_w);
  const int16_t b = int16_t(t.work.y_int() + t.throw_y - (v.work.y_int() + v.body_h));
  const int16_t h = t.throw_h;
  return -w <= a && a <= w && -h <= b && b <= h ? 1 : 0;
}

// Tests whether the current player can grab the opponent and, if so, starts the hold. A nonzero
// flag drops the test that refuses a victim in the air. Nothing is changed when it returns 0, so
// it can be tried repeatedly.
int32_t plr_throw_try(int32_t flag) {
  PlayerWork& t = Me();
  PlayerWork& v = Opp();
  const auto unsettled = [](const PlayerWork& p) {
    return p.no_reaction != 0 || p.vitality < 0 || p.vitality != p.vitality_shown;
  };
  const uint8_t state = v.work.routine1;
  const uint8_t* f = v.work.frame_ptr.get();
  // A frame without body or weak boxes, or no frame at all, leaves nothing to grab.
  const bool no_body = f == nullptr || (f[kFrameBody] | f[kFrameBody + 1] | f[kFrameBody + 2] | f[kFrameWeak]) == 0;
  if (t.throw_lock != 0 || (t.human == 0 && game_state.cpu_no_throw != 0) || stage_state.stage == 14 ||
      unsettled(t) || unsettled(v) || v.work.active == 0 || state == 10 || (state == 7 && v.dizzy == 0) ||
      (flag == 0 && v.air_state != 0) || v.timer_b != 0 || no_body || v.unthrowable != 0 || v.hold_lock != 0 ||
      plr_throw_range() == 0) {
    return 0;
  }
  v.round_over_step = 0;
  v.push_total = 0;
  // hold_flag is 1 on the thrower and -1 on the victim. Together with throw_side, which makes
  // plr_cannot_act refuse both players, it stays until plr_throw_end clears it.
  t.hold_flag = 1;
  v.hold_flag = -1;
  t.attacking = v.attacking = 0;
  ++t.throw_count;
  // The stun is parked rather than lost: plr_stun_add sees dizzy_saved and adds no new stun points
  // for a throw made on a dizzy victim.
  v.dizzy_saved = v.dizzy;
  v.dizzy = 0;
  round_state.throw_side = uint8_t(1 << (t.side & 1));
  cpu_level_add2();
  if (!NormalVersion(t)) t.cancel_window = 0;
  snd_hit_voice_66(&v.work);
  return 1;
}

int32_t plr_throw_check(int32_t index) {
  // A NORMAL fighter's index is ignored, and the throw box already in its work is used.
  if (!NormalVersion(Me())) plr_throw_box_set(index);
  return plr_throw_try(0);
}

int32_t plr_throw_check_any(int32_t index) {
  if (!NormalVersion(Me())) plr_throw_box_set(index);
  return plr_throw_try(1);
}

// Takes off up to 24/32 of the damage as vitality falls to 30 and below. Damage 20 at vitality 10
// loses 20 * 20 >> 5 = 12 and becomes 8. A result of 0 is raised to 1, so a hit on a weakened
// victim costs at least 1.
int32_t dmg_scale_low_vit(int32_t d) {
  const int32_t v = Opp().vitality;
  if (v > 30) return d;
  // A second hit in the frame that knocked the victim out finds it below 0:
  // it takes vitality 0's factor.
  const int32_t r = d - ((d * kLowVitalityFactors[std::max<int32_t>(v, 0)]) >> 5);
  return r == 0 ? 1 : r;
}

// Turns a damage code into points of vitality, using the attacker's level and the victim's
// vitality. Codes below 32 read the strength table and those from 32 the fraction records: code 33
// at vitality 50 gives 25 before scaling. It also writes round_state.hit_score, so callers add the
// score only after this call.
int32_t plr_damage_value(int32_t raw, int32_t) {
  const PlayerWork& a = Me();
  const PlayerWork& v = Opp();
  const bool normal = NormalVersion(a);
  const int32_t code = raw & (normal ? 0x7F : 0x3F);
  const bool finish = (raw & 0x80) != 0;
  int32_t damage;
  if (code < 32) {
    const int32_t c = Row(code, kStrengthCodes, "strength table");
    round_state.hit_score = kHitScoreIndex[c];
    if (!normal) round_state.hit_score_ko = finish ? kFinishScoreIndex[c] : round_state.hit_score;
    const auto& table = kStrengthTables[a.work.version == kDamson ? 0 : 1];
    damage = table[c][std::clamp<int32_t>(a.level, 0, kLevels - 1)];
  } else {
    const int32_t i = Row(code - 32, kFractionCodes, "fraction records");
    round_state.hit_score = kFractionScoreIndex[i];
    if (!normal) round_state.hit_score_ko = finish ? kFinishScoreIndex[i] : round_state.hit_score;
    const FractionRecord& f = kFractionRecords[i];
    const int32_t vit = v.vitality;
    damage = vit <= f.low ? f.low_damage : vit >= f.high ? f.high_damage : vit - (vit >> f.shift);
  }
  return dmg_scale_low_vit(handicap_scale(v, damage));
}

// Ends the hold for both players. Either of the pair may be current for the hold flags, but
// attacking is cleared only on the opponent.
void plr_throw_end() {
  PlayerWork& p = Me();
  PlayerWork& v = Opp();
  round_state.throw_release = kThrowRelease;
  round_state.throw_side = 0;
  p.hold_flag = v.hold_flag = 0;
  v.attacking = 0;
}

void plr_ko_effect() {
  if (stage_state.bonus_stage != 0) return;
  if (WorkRecord* w = eff_alloc()) {
    *w = WorkRecord{};
    w->active = 1;
    w->routine_no = kSlowMotionRoutine;
    w->draw_kind = kDrawEffect;
    w->kind = 1;
    w->variant = 1;
    w->owner = &Opp().work;
  }
  // Set even when no effect slot was free, so the mark tells that the knock-out was handled, not
  // that an effect is running.
  round_state.ko_effect_shown = 1;
}

// Applies one hit inside a hold and returns 1 if the victim is knocked out, in which case the hold
// has already been ended here. On 0 the hold goes on and the caller still has to end it.
int32_t plr_hit_throw(int32_t code, int32_t kind, int32_t dx, int32_t dy, int32_t sound) {
  PlayerWork& a = Me();
  PlayerWork& v = Opp();
  a.hit_stop = 12;
  HitSpark(a, v, kind, dx, dy);
  snd_request(&v.work, sound, v.side);
  hud_banner_event(&a.work, kThrowEvent, 0);
  // A code left by plr_mash_set replaces the caller's once; -1 means none is waiting.
  if (a.throw_code >= 0) {
    code = a.throw_code;
    a.throw_code = -1;
  }
  if (!Decided()) {
    int32_t damage = Doubled(plr_damage_value(code), v);
    // NORMAL takes the low-vitality reduction again, with the same factor because the vitality
    // hasn't been lowered yet. At vitality 10, 20 becomes 8 and then 3 (before any doubling).
    if (NormalVersion(a)) damage = dmg_scale_low_vit(damage);
    Score(round_state.hit_score, a.side);
    if (game_state.ending_scene == 0 && stage_state.bonus_stage == 0) {
      v.vitality = int16_t(v.vitality - damage);
      v.vitality_shown = int16_t(v.vitality_shown - damage);
    }
  }
  // Vitality 0 still survives; only a value below 0 is a knock-out. Both vitalities are then set
  // to -1 so that they agree.
  if (v.vitality >= 0) return 0;
  v.vitality = v.vitality_shown = -1;
  plr_ko_effect();
  plr_throw_end();
  v.work.routine0 = 2;
  v.work.routine1 = v.work.routine2 = v.work.routine3 = 0;
  v.hit_from = a.work.facing;
  v.attacking = v.round_over_step = v.dizzy = v.dizzy_saved = 0;
  return 1;
}

// Puts the victim in state 10, adds its stun and ends the throw, so it must come last in a hit.
void plr_stun_add() {
  PlayerWork& v = Opp();
  v.work.routine1 = 10;
  v.work.routine2 = v.work.routine3 = 0;
  if (v.dizzy_saved != 0) {
    v.dizzy_saved = 0;
  } else if (v.stun_due == 0) {
    v.stun_timer = int16_t(v.stun_timer + 100);
    // Adds 7 to 13 points, so starting from 0 the third call is the earliest that can reach 30.
    // Reaching it sets stun_due and restarts the count; no more points are added while that is
    // set.
    v.stun_points = int16_t(v.stun_points + kStunTable[rand8() % 32] + 10);
    if (v.stun_points >= 30) {
      v.stun_due = 1;
      v.stun_points = v.stun_timer = 0;
    }
  }
  plr_throw_end();
}

void plr_hit_apply(int32_t down_kind, int32_t from, int32_t code, int32_t kind, int32_t dx, int32_t dy, int32_t sound) {
  PlayerWork& a = Me();
  PlayerWork& v = Opp();
  v.down_kind = uint8_t(down_kind);
  v.hit_from = uint8_t(from);
  HitSpark(a, v, kind, dx, dy);
  snd_request(&v.work, sound, v.side);
  if (game_state.ending_scene == 0 && !Decided()) {
    const int32_t damage = Doubled(plr_damage_value(code), v);
    if (NormalVersion(a)) {
      Score(round_state.hit_score, a.side);
    } else if (round_end.final_round == 0) {
      // The choice between the two score entries needs the vitality from before the hit, so it is
      // made ahead of the subtraction.
      Score(damage < v.vitality ? round_state.hit_score : round_state.hit_score_ko, a.side);
    }
    if (stage_state.bonus_stage == 0) {
      v.vitality = int16_t(v.vitality - damage);
      v.vitality_shown = int16_t(v.vitality_shown - damage);
      if (v.vitality_shown < 0) plr_ko_effect();
    }
  }
  plr_stun_add();
}

// Works out the damage but leaves it in damage_extra instead of taking it from the vitality. Only
// damage above the vitality acts at once: the vitality becomes -1, nothing stays pending, and the
// score and knock-out effect follow. With vitality 20, damage 20 is still left pending and 21 is a
// knock-out.
void plr_damage_pending_set(int32_t code) {
  PlayerWork& a = Me();
  PlayerWork& v = Opp();
  if (Decided() || game_state.ending_scene != 0) {
    v.damage_extra = v.damage_score = 0;
    return;
  }
  v.damage_extra = int16_t(Doubled(plr_damage_value(code), v));
  v.damage_score = round_state.hit_score;
  if (stage_state.bonus_stage != 0) {
    v.damage_extra = v.damage_score = 0;
    Score(round_state.hit_score, v.side);
    return;
  }
  if (v.damage_extra > v.vitality) {
    snd_request(&v.work, v.character == 5 ? 69 : 67, v.side);
    v.vitality = -1;
    v.damage_extra = 0;
    if (NormalVersion(v) || round_end.final_round == 0) Score(v.damage_score, a.side);
    plr_ko_effect();
  }
}

void plr_hit_apply_set(int32_t down_kind, int32_t from, int32_t code) {
  PlayerWork& v = Opp();
  v.down_kind = uint8_t(down_kind);
  v.hit_from = uint8_t(from);
  plr_damage_pending_set(code);
  plr_stun_add();
}

void plr_knockdown_opp() {
  PlayerWork& v = Opp();
  v.work.routine1 = 7;
  v.work.routine2 = v.work.routine3 = 0;
  // A victim whose stun has come due gets hit kind 9 in place of 8.
  v.hit_kind_in = v.hit_kind = v.stun_due != 0 ? 9 : 8;
  v.no_reaction = 0;
  v.hit_from = Me().work.facing;
  plr_throw_end();
}

// Loads the player's own counter with the amount plus or minus up to 9. The same value is kept for
// plr_mash_self to reload, and the code waits for the next plr_hit_throw.
void plr_mash_set(int32_t amount, int32_t code) {
  PlayerWork& p = Me();
  p.struggle = p.struggle_reload = int16_t(amount + kStruggleOwn[rand8() % 32]);
  p.throw_code = int8_t(code);
}

void plr_mash_set_opp(int32_t amount) { Opp().struggle = int16_t(amount + kStruggleOpponent[rand8() % 32]); }

// The current player's mashing lowers the opponent's counter, and 1 is returned once it is below
// 0. A decided round returns 1 at once, so that a hold can't outlast it.
int32_t plr_mash_opp() {
  PlayerWork& v = Opp();
  if (Decided() || (game_settings.game_mode == 3 && game_state.practice_option == 0 && v.vitality <= 0)) return 1;
  v.struggle = int16_t(v.struggle - MashInput(Me(), 0));
  return v.struggle < 0 ? 1 : 0;
}

// Returns 1 each time the counter drops below 0 and then starts it again. From 10 with an input of
// 4 a frame it goes 6, 2, -2, so the third frame returns 1 and the counter is back at 10.
int32_t plr_mash_self() {
  PlayerWork& p = Me();
  p.struggle = int16_t(p.struggle - MashInput(p, 1));
  if (p.struggle >= 0) return 0;
  p.struggle = p.struggle_reload;
  return 1;
}

void plr_frame_select() {
  if (FrameByte(*cur_work(), kFrameCrouch) != 0) plr_frame_crouch();
  else plr_frame();
}

void plr_facing_update() {
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  // Without an opponent to face, the held direction decides, and a player in the air keeps its
  // facing. If both directions are held, 0x8000 wins.
  if (stage_state.bonus_stage != 0) {
    if (game_state.flow_hold != 0) return;
    for (PlayerWork& p : player_works) {
      if (p.air_state != 0) continue;
      if (p.pad_held & 0x8000) p.facing_to_opp = 0;
      else if (p.pad_held & 0x2000) p.facing_to_opp = 1;
    }
    return;
  }
  // Closer than 25 pixels both keep their facing, which stops them flipping back and forth while
  // they overlap or pass.
  if (std::abs(a.work.x_int() - b.work.x_int()) < 25) return;
  const bool a_left = a.work.x_int() < b.work.x_int();
  a.facing_to_opp = a_left ? 1 : 0;
  b.facing_to_opp = a_left ? 0 : 1;
}

// Places the players 104 pixels from either edge of the 384-wide view, facing each other. The
// camera scroll and the characters must already be set, as positions and half widths are taken
// from them.
void plr_round_start_place() {
  const BgLayer& camera = bg_layers[0];
  const bool narrow = stage_state.stage == 12 || stage_state.stage == 14;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.work.set_x_int(camera.scroll_x + (side == 0 ? 104 : 280));
    p.work.set_y_int(camera.scroll_y + kGroundY);
    p.start_x = p.work.x;
    p.start_y = p.work.y;
    p.side = uint8_t(side);
    p.work.side = uint8_t(side);
    p.work.facing = p.facing_to_opp = side == 0 ? 1 : 0;
    p.half_width = kHalfWidths[narrow ? 1 : 0][p.character % 12];
  }
}

// Pins the current, held player to the holder's current animation frame. The frame's hold byte
// picks the entry in the holder's list for this victim; if there is none, the held player stays
// where it is.
void plr_held_position() {
  PlayerWork& held = Me();
  PlayerWork& holder = Opp();
  const auto* table = static_cast<const HoldOffsetTable*>(side_routine_slots()[holder.side & 1].slots[kSlotHoldOffsets].get());
  const uint32_t victim = held.character;
  const uint32_t index = FrameByte(holder.work, kFrameHold);
  const HoldOffset* list = table != nullptr && victim < uint32_t(kHoldVictims) ? table->lists[victim].get() : nullptr;
  if (list == nullptr || index >= table->length) {
    static bool reported = false;
    if (!reported) {
      reported = true;
      DebugPrint("hit rules: hold index %u for character %u outside side %d's table\n", unsigned(index), unsigned(victim),
                 int(holder.side));
    }
    return;
  }
  const HoldOffset& e = list[index];
  held.work.set_x_int(holder.work.facing != 0 ? holder.work.x_int() - e.dx : holder.work.x_int() + e.dx);
  held.work.set_y_int(holder.work.y_int() + e.dy);
  // With bit 7 of the flags set front_side becomes the held player's side, otherwise the holder's.
  // Bit 0 turns the held player against the holder's facing.
  game_state.front_side = uint8_t((held.side ^ ((e.flags >> 7) & 1) ^ 1) & 1);
  held.work.facing = uint8_t((e.flags & 1) ^ holder.work.facing);
  anim_set(31, uint8_t(e.sequence));
}

HoldOffsetTable hold_table_make(const HoldOffset* lists, uint16_t length, const uint8_t (&list_of)[kHoldVictims]) {
  HoldOffsetTable t{};
  // The lists lie end to end, length entries each, and victims may share one: list 2 of length 10
  // starts at entry 20. Only pointers are stored, so the lists must outlive the table.
  for (int v = 0; v < kHoldVictims; ++v) t.lists[v] = lists + size_t(list_of[v]) * length;
  t.length = length;
  return t;
}

// Prepares the current player for a round and returns the effect made for its character, or null
// if none was needed or no slot was free.
WorkRecord* plr_spawn() {
  PlayerWork& p = Me();
  const int side = p.side & 1;
  const SideRoutineSlots& slots = side_routine_slots()[side];
  WorkRecord* last = nullptr;
  p.work.active = p.work.visible = 1;
  p.char_table = slots.slots[kSlotCharacter].get();
  p.body_w = kBodyWidths[NormalVersion(p) ? 0 : 1][p.character % 12];
  p.body_h = kBodyHeight;
  if (p.character == 11) {
    p.armour_word = uint32_t(pf::Addr32(slots.slots[kSlotArmour].get()));
    p.extra_part = 1;
    if (WorkRecord* w = eff_alloc()) {
      *w = WorkRecord{};
      w->active = 1;
      w->routine_no = kArmourRoutine;
      w->draw_kind = kDrawEffect;
      w->kind = 1;
      w->x = p.work.x, w->y = p.work.y;
      w->facing = p.work.facing;
      w->owner = &p.work;
      w->sprite_bank = uint8_t(133 + side);
      last = w;
    }
    p.extra_part = 16;
  }
  // A token vitality of 1 is enough here, as the hit routines take no vitality in these scenes.
  if (game_state.ending_scene != 0 || stage_state.bonus_stage != 0) p.vitality = p.vitality_shown = 1;
  if (!NormalVersion(p) && p.character == 1) {
    if (WorkRecord* w = eff_alloc()) {
      *w = WorkRecord{};
      w->active = 1;
      w->routine_no = kCharacterOneRoutine;
      w->draw_kind = kDrawEffect;
      w->owner = &p.work;
      last = w;
    }
  }
  p.char_data = fighter_char_data(p.work.version, p.character);
  for (uint8_t& b : p.round_bytes_spawn) b = 0;
  if (const auto* record = static_cast<const CharacterRecord*>(p.char_table.get())) {
    for (int i = 0; i < 6; ++i) p.work.char_tables[i] = record->tables[i];
  }
  return last;
}

void round_once_banner() {
  if (game_state.ending_scene != 0 || round_state.shake_on != 0) return;
  if (WorkRecord* w = eff_alloc()) {
    *w = WorkRecord{};
    w->active = 1;
    w->routine_no = kShakeRoutine;
    w->draw_kind = kDrawEffect;
  }
  // Latched even if no effect slot was free, so later calls return at once until it is cleared.
  round_state.shake_on = 1;
  if (player_works[0].vitality >= 0 && player_works[1].vitality >= 0) hud_banner_event(cur_work(), kShakeEvent, 0);
}

WorkRecord* eff_spawn_on_target(PlayerWork& owner, WorkRecord& target) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return nullptr;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = kTargetRoutine;
  w->draw_kind = kDrawEffect;
  w->x = target.x, w->y = target.y;
  w->facing = target.facing;
  // Written on the target, not the effect, and only when a slot was found.
  target.spare5f = owner.spark_value;
  w->kind = target.draw_kind == 0 ? 2 : 0;
  w->owner = &owner.work;
  return w;
}

WorkRecord* eff_spawn_follow(WorkRecord& work) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return nullptr;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = kFighterEffectRoutine;
  w->draw_kind = kDrawEffect;
  w->kind = 3;
  // No position is set, only the link to the work it belongs to.
  w->owner = &work;
  return w;
}

// Reads the low byte first, so a record needs no alignment. It must not be null.
void anim_set_at(WorkRecord* w, const uint8_t* record) {
  w->frame_ptr = record;
  w->frame_timer = uint16_t(record[0] | record[1] << 8);
  w->frame_attr = int16_t(record[2] | record[3] << 8);
  w->pattern = uint16_t(record[4] | record[5] << 8);
  w->frame_changed = 1;
}

void anim_step_at(WorkRecord* w) {
  if (--w->frame_timer != 0) return;
  const uint8_t* f = w->frame_ptr.get();
  // A negative attribute makes bytes 6-7 a signed jump counted in records: -3 goes back 72 bytes.
  // Otherwise the next record follows.
  const int32_t jump = w->frame_attr < 0 ? int16_t(f[6] | f[7] << 8) : 1;
  anim_set_at(w, f + jump * kObjectFrameBytes);
}
