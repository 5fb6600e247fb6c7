// ilex_bot: ILEX's module with a player of ours at the first pad, who reads
// the work-RAM image and presses as a person would: START and then the
// confirmation on the title, and in a stage right along the ground, a
// throw at an enemy ahead at his height, a jump before a pit or a wall he
// stands against; in the clear on to the exit and the key; the checkpoint's
// question answered yes; a name of three letters; the continue's offer
// taken as often as the run asks. It says what it sees in the module's log (--log FILE,
// '-' standard output), one line each, "ilex_bot: WHAT FRAME ..."
// (titles/ilex/tests/game_watch.h: the armour knocked off, the killing
// blow, deaths, kills, releases, scores, extends, the hurry tune, each
// stage's start), and the weapon he holds when an item changes it
// ("weapon FRAME w=W"). The game runs as in build/bin/ilex otherwise; the player
// is a console thread above the game's, woken by each vertical blank, that
// looks at the image the last frame left and gives the pad its sample for
// the next (after the host's own, which it replaces).
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/ctrl.h"
#include "console/display.h"
#include "console/kernel.h"
#include "platform/ctrl_host.h"
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/flow/scenes.h"
#include "titles/ilex/objects/blocks.h"
#include "titles/ilex/objects/missiles.h"
#include "titles/ilex/objects/items.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/main_loop.h"
#include "tests/support/module_driver.h"
#include "titles/ilex/tests/game_watch.h"

namespace {

using namespace ilexmap;
namespace pl = ilexplayer;

// The console's buttons (the default keys: circle throws, cross jumps).
constexpr uint32_t kStart = PSP_CTRL_START, kRight = PSP_CTRL_RIGHT, kLeft = PSP_CTRL_LEFT, kDown = PSP_CTRL_DOWN, kUp = PSP_CTRL_UP, kCircle = PSP_CTRL_CIRCLE, kCross = PSP_CTRL_CROSS;
constexpr int kBotPriority = 0x18;  // above the game's main thread (32)

uint32_t g_held = 0;
int g_frame = 0;
// What the run asks of him: ms0:/BOT.TXT, a WORD N a line:
//   score N      the score after the opening is N
//   stage N      after the opening, stage N's entry and play (stage_entry 1)
//   weapon W     ... and the weapon held W
//   armour 1     his armour kept on in play (a blow knocks him back but
//                takes nothing, as a player kept at full vitality)
//   fight 1      he seeks out a guardian in view and wears down a standing
//                block ahead (below)
//   beat N       from stage N on, a stage's guardian counts as beaten after
//                90 frames of play (the climbs' and the castle's guardians
//                he cannot reach)
//   continues N  he takes the continue screen's offer N times; the next
//                he lets run out, and starts no game after it
//   leave F      in the module's first start on this stick, at vertical
//                blank F in play: the pause menu's RETURN TO MENU, yes, and
//                the game kept (its checkpoint with it)
int g_lives = -1, g_score = -1, g_stage = -1, g_weapon = -1, g_beat_from = 99, g_continues = 0, g_leave_at = -1, g_start = 0;
bool g_started = false, g_walked_away = false, g_top = false, g_armour = false, g_fight = false;
int g_play_frames = 0;
// The furthest x of this life and when it was reached: no progress for 16
// frames means something stands in the way.
int32_t g_best_x = -1;
int g_best_at = 0;

// Whether the background holds a floor at world (x, y): the cell's floor
// height (from bank 4 of the ROM store, whatever the window shows) is not
// 0, as the floor probe reads it.
bool FloorAt(uint32_t x, uint32_t y) {
  const uint32_t row = (16 * ((y >> 8) & 1) + (255 - (y & 0xFF)) / 16) & 31, column = (x / 16) & 31;
  const uint32_t tile = 0x2800 + 32 * column + row;
  if ((ilex_rd8(tile + 0x400) & 0xC0) != 0) return false;
  const uint32_t index = (uint32_t(ilex_rd8(tile)) + 0x80) & 0xFF;
  return ilex_ram.banks[4][ilexrom::kFloorHeights - kIlexWindow + index] != 0;
}

// No floor a body ahead the way he walks (right unless `held` goes left).
bool PitAhead(uint32_t held) {
  const uint32_t x = ilex_rd16(pl::kRecord + pl::kX), y = ilex_rd16(pl::kRecord + pl::kY);
  return !FloorAt((held & kLeft) != 0 ? x - 28u : x + 28u, y - 17u);
}

// A ledge's end rather than a pit: no floor a body ahead at his height, but
// one within a short drop below it, so walking off lands him on it where a
// jump from the edge would carry him over it (into the pit past it).
bool StepDownAhead(uint32_t held) {
  const uint32_t x = ilex_rd16(pl::kRecord + pl::kX), y = ilex_rd16(pl::kRecord + pl::kY);
  const uint32_t ahead = (held & kLeft) != 0 ? x - 28u : x + 28u;
  // Only floors on the screen: below its bottom edge he would be lost.
  const uint32_t bottom = ilex_rd16(kScrollY) + 24u;
  for (uint32_t drop = 8; drop <= 96 && y - 17u - drop >= bottom; drop += 8)
    if (FloorAt(ahead, y - 17u - drop)) return true;
  return false;
}

int32_t Facing() { return ilex_rd8(pl::kRecord + pl::kFacingSide) == 2 ? -1 : 1; }

// A live enemy on `side` of the player (1 right, -1 left) within `reach`
// pixels and at about his height (with `moving`, none of the lamp and the
// turrets, types 14 to 18, which stay where they stand).
bool EnemyOnSide(int32_t side, int32_t reach, bool moving = false) {
  const int32_t px = int16_t(ilex_rd16(pl::kRecord + pl::kX)), py = int16_t(ilex_rd16(pl::kRecord + pl::kY));
  for (uint32_t n = 1; n <= ilexenemy::kSlots; ++n) {
    const uint32_t r = ilexenemy::SlotHandle(n) - 16;
    if ((ilex_rd8(r + ilexenemy::kActive) & ilex_rd8(r + ilexenemy::kVisible) & 1) == 0) continue;
    if (ilex_rd8(r + ilexenemy::kState) >= 2) continue;
    const uint8_t type = ilex_rd8(r + ilexenemy::kType);
    if (moving && type >= 14) continue;
    const int32_t dx = (int16_t(ilex_rd16(r + ilexenemy::kX)) - px) * side;
    const int32_t dy = int16_t(ilex_rd16(r + ilexenemy::kY)) - py;
    if (dx > 0 && dx < reach && dy > -24 && dy < 24) return true;
  }
  return false;
}
// An enemy's missile coming at him at about his height within 72 pixels
// (its x against the last frame's: one that comes nearer). Called once a
// frame.
bool MissileComing() {
  static int32_t last_x[ilexmissile::kMissiles] = {};
  const int32_t px = int16_t(ilex_rd16(pl::kRecord + pl::kX)), py = int16_t(ilex_rd16(pl::kRecord + pl::kY));
  bool coming = false;
  for (uint32_t k = 0; k < ilexmissile::kMissiles; ++k) {
    const uint32_t r = ilexmissile::Handle(k) - 16;
    const int32_t x = int16_t(ilex_rd16(r + ilexobj::kX)), was = last_x[k];
    last_x[k] = x;
    if ((ilex_rd8(r + ilexobj::kActive) & 1) == 0) continue;
    const int32_t dx = x - px, dy = int16_t(ilex_rd16(r + ilexobj::kY)) - py;
    const bool nearer = (dx < 0 ? -dx : dx) < (was - px < 0 ? px - was : was - px);
    if (nearer && dx > -72 && dx < 72 && dy > -32 && dy < 32) coming = true;
  }
  return coming;
}

// The nearest weapon lying on the ground to be taken (`axe`: weapon 3's,
// else any other weapon's), its x and y less his; false when none.
bool ItemLying(bool axe, int32_t& dx, int32_t& dy) {
  const int32_t px = int16_t(ilex_rd16(pl::kRecord + pl::kX)), py = int16_t(ilex_rd16(pl::kRecord + pl::kY));
  bool found = false;
  for (uint32_t k = 0; k < ilexitem::kItems; ++k) {
    const uint32_t r = ilexitem::Handle(k) - 16;
    if (ilex_rd8(r + ilexobj::kActive) == 0 || ilex_rd8(r + ilexobj::kVisible) == 0) continue;
    if (ilex_rd8(r + ilexobj::kState) != 1 || ilex_rd8(r + ilexobj::kStep) != 3) continue;
    const uint8_t kind = ilex_rd8(r + ilexobj::kVariant);  // 1-5: weapons 0-4
    if (kind < 1 || kind > 5 || (kind == 4) != axe) continue;
    const int32_t x = int16_t(ilex_rd16(r + ilexobj::kX)) - px, y = int16_t(ilex_rd16(r + ilexobj::kY)) - py;
    if (!found || (x < 0 ? -x : x) < (dx < 0 ? -dx : dx)) dx = x, dy = y;
    found = true;
  }
  return found;
}

// The axe carried by a live enemy (its item following it, not yet let
// fall), the item's x and y less his; false when none.
bool AxeCarried(int32_t& dx, int32_t& dy) {
  const int32_t px = int16_t(ilex_rd16(pl::kRecord + pl::kX)), py = int16_t(ilex_rd16(pl::kRecord + pl::kY));
  for (uint32_t k = 0; k < ilexitem::kItems; ++k) {
    const uint32_t r = ilexitem::Handle(k) - 16;
    if (ilex_rd8(r + ilexobj::kActive) == 0 || ilex_rd8(r + ilexobj::kVariant) != 4) continue;
    if (ilex_rd8(r + ilexobj::kState) != 1 || ilex_rd8(r + ilexobj::kStep) != 0) continue;
    dx = int16_t(ilex_rd16(r + ilexobj::kX)) - px, dy = int16_t(ilex_rd16(r + ilexobj::kY)) - py;
    return true;
  }
  return false;
}

// A standing block (the kind his shots wear down) ahead of him the way he
// faces, within `reach` pixels, at the height his throws fly standing, and
// not yet worn out; false when none.
bool WearableBlockAhead(int32_t reach) {
  const int32_t px = int16_t(ilex_rd16(pl::kRecord + pl::kX)), py = int16_t(ilex_rd16(pl::kRecord + pl::kY));
  for (uint32_t k = 0; k < ilexblock::kBlocks; ++k) {
    const uint32_t r = ilexblock::Handle(k) - 16;
    if ((ilex_rd8(r + ilexobj::kActive) & ilex_rd8(r + ilexobj::kVisible)) == 0) continue;
    if (ilex_rd8(r + ilexobj::kType) != 1 || ilex_rd8(r + ilexblock::kHitCount) == 0) continue;
    const int32_t dx = (int16_t(ilex_rd16(r + ilexobj::kX)) - px) * Facing(), dy = int16_t(ilex_rd16(r + ilexobj::kY)) - py;
    if (dx > 0 && dx < reach && dy >= -9 && dy <= 18) return true;
  }
  return false;
}

// One ahead of him, the way he faces.
bool EnemyAhead(int32_t reach = 150) { return EnemyOnSide(Facing(), reach); }

// The nearest live guardian in view (the flier, the jumper, the segmented
// creature's head, the last guardian: types 6, 8, 12 and 13), its x and y
// less his; false when none.
bool GuardianNear(int32_t& dx, int32_t& dy) {
  const int32_t px = int16_t(ilex_rd16(pl::kRecord + pl::kX)), py = int16_t(ilex_rd16(pl::kRecord + pl::kY));
  bool found = false;
  for (uint32_t n = 1; n <= ilexenemy::kSlots; ++n) {
    const uint32_t r = ilexenemy::SlotHandle(n) - 16;
    if ((ilex_rd8(r + ilexenemy::kActive) & ilex_rd8(r + ilexenemy::kVisible) & 1) == 0) continue;
    if (ilex_rd8(r + ilexenemy::kState) >= 2) continue;
    const uint8_t type = ilex_rd8(r + ilexenemy::kType);
    if (type != 6 && type != 8 && type != 12 && type != 13) continue;
    const int32_t x = int16_t(ilex_rd16(r + ilexenemy::kX)) - px, y = int16_t(ilex_rd16(r + ilexenemy::kY)) - py;
    if (!found || (x < 0 ? -x : x) < (dx < 0 ? -dx : dx)) dx = x, dy = y;
    found = true;
  }
  return found;
}

// In a climb (stages 4 and 5, floors every 128 pixels, the ladder up from
// floor f at cell 4 or 12 as f is even or odd) below its guardians' floor
// (14), or with `to_exit` to any floor (the clear's exit lies above the
// top): on to the ladder up and up it; 0 elsewhere.
uint32_t Climb(bool to_exit = false) {
  const uint8_t stage = ilex_rd8(kStage);
  if (stage != 4 && stage != 5) return 0;
  const int32_t px = int16_t(ilex_rd16(pl::kRecord + pl::kX)), py = int16_t(ilex_rd16(pl::kRecord + pl::kY));
  const int32_t floor = (py - 4 * 256 - 64) / 128;
  if (floor < 0 || (floor >= 14 && !to_exit)) return 0;
  if (ilex_rd8(pl::kRecord + pl::kOnLadder) != 0) return kUp;
  const int32_t ladder = (stage == 4 ? 20 : 24) * 256 + (floor % 2 == 0 ? 64 : 192);
  return px < ladder - 2 ? kRight : px > ladder + 2 ? kLeft : kUp;
}

// The game's frames stand while one of the shell's screens is open (the
// checkpoint's question at a stage's end): he answers yes.
// Frames since the game's frames stood still long enough to say so, or -1.
int ShellScreenOpen() {
  static uint16_t last = 0;
  static int same_since = 0;
  const uint16_t count = ilex_rd16(kFrameCount);
  if (count != last) {
    last = count;
    same_since = g_frame;
  }
  return g_frame - same_since >= 40 ? g_frame - same_since - 40 : -1;
}

// The leave: START (the pause menu), five downs onto RETURN TO MENU,
// cross, left onto yes and cross; cross on the next question's default
// (no: the game is not ended, its checkpoint is kept); then yes (left,
// cross) to the save data's questions.
uint32_t Leaving(int since) {
  if (since < 3) return kStart;
  if (since >= 60 && since < 110) return since % 10 < 3 ? kDown : 0;
  if (since >= 120 && since < 123) return kCross;
  if (since >= 180 && since < 183) return kLeft;
  if (since >= 200 && since < 203) return kCross;
  if (since >= 260 && since < 263) return kCross;
  const int phase = (since - 320) % 60;
  return since < 320 ? 0 : phase < 3 ? kLeft : phase >= 20 && phase < 23 ? kCross : 0;
}

// What a person would hold this frame.
uint32_t Decide() {
  if (g_start == 1 && g_leave_at >= 0 && g_frame >= g_leave_at) return Leaving(g_frame - g_leave_at);
  const uint8_t mode = ilex_rd8(kGameMode);
  if (const int open = mode == 2 ? ShellScreenOpen() : -1; open >= 0) {
    // Left onto its yes again and again (a screen takes no presses for a
    // while after it opens), and now and then cross just after a left.
    const int phase = open % 128;
    return phase % 8 < 3 ? kLeft : phase >= 45 && phase < 48 ? kCross : 0;
  }
  if (mode != 2) {
    // After his last game he starts none: the end screens passed (their
    // pages on, the save's question yes), the attract runs on.
    if (g_walked_away) {
      const int open = ShellScreenOpen();
      const int phase = open % 128;
      return open < 0 ? 0 : phase < 3 ? kCircle : phase >= 40 && phase < 43 ? kLeft : phase >= 80 && phase < 83 ? kCross : 0;
    }
    // On the title: START, then the start confirmation's first choice (the
    // game's frames stand while it is open).
    static int pressed_at = -1000;
    const int since = g_frame - pressed_at;
    if (since >= 60 && since < 63) return kCross;
    if (since < 180 || mode != 1 || ilex_rd8(kModeStep) != 1) return 0;
    pressed_at = g_frame;
    return kStart;
  }
  // The stage chosen for the run, once the opening has ended.
  if (!g_started && ilex_rd8(kModeStep) == 1 && ilex_rd8(kSubStep) == 1) {
    g_started = true;
    if (g_stage >= 0) {
      // That stage's own entry runs (the last stage's second opening).
      ilex_wr8(kStage, uint8_t(g_stage));
      ilex_wr8(kSubStep, 0);
      ilex_wr8(kSub2Step, 0);
      ilex_wr8(kSub3Step, 0);
    }
    if (g_top) {
      // A climb's start moved seven screens up, by its guardians, at the
      // screen's left wall (the image's start entry of the stage
      // rewritten).
      const uint32_t entry = ilex_rd16(ilexrom::kRestartTables) + 4u * ilex_rd8(kStage);
      const uint32_t place = (uint32_t(ilex_rd8(entry)) << 8 | ilex_rd8(entry + 1)) + 7 * 32;
      ilex_wr8(entry, uint8_t(place >> 8));
      ilex_wr8(entry + 1, uint8_t(place));
      ilex_wr8(entry + 2, 0x18);
    }
    if (g_weapon >= 0) ilex_wr8(kWeaponNow, uint8_t(g_weapon));
    if (g_score >= 0) ilexwatch::SetScore(uint32_t(g_score));
  }
  // The name entry: the letter right of the cursor, three times, timed
  // from when the cursor takes the stick (it starts on the end mark, which
  // a select at once would take).
  static int entry_from = -1;
  if (ilex_rd8(kModeStep) == 3) {
    if (entry_from < 0 && ilex_rd8(kSubStep) == 1 && ilex_rd8(kSub2Step) >= 2) entry_from = g_frame;
    const int phase = entry_from < 0 ? -1 : (g_frame - entry_from) % 40;
    return phase < 0 ? 0 : phase < 3 ? kRight : phase >= 20 && phase < 23 ? kCross : 0;
  }
  entry_from = -1;
  // The continue's offer: START two seconds into its count.
  static int count_from = -1;
  if (ilex_rd8(kModeStep) == 4 && ilex_rd8(kSubStep) == 1) {
    if (count_from < 0) count_from = g_frame;
    const int since = g_frame - count_from;
    if (since == 120) {
      // No more: the count runs out and he leaves the game be.
      if (g_continues == 0) g_walked_away = true;
      else --g_continues;
    }
    return since >= 120 && since < 123 && !g_walked_away ? kStart : 0;
  }
  if (count_from >= 0) count_from = -1;
  const bool playing = ilex_rd8(kSubStep) == 1 && ilex_rd8(pl::kRecord + pl::kActive) != 0 &&
                       ilex_rd8(kPlayerDead) == 0 && ilex_rd8(pl::kRecord + pl::kState) != 0;
  // In the clear: on to the exit, then to the key's place.
  if (ilex_rd8(kModeStep) == 1 && ilex_rd8(kSubStep) == 2 && ilex_rd8(kStage) < 6) {
    // In a climb the key lies on the floor above the guardians': up the
    // ladder to it.
    const int32_t below_key = int32_t(ilex_rd16(ilexscene::kKeyHandle - 16 + 32)) - int32_t(ilex_rd16(pl::kRecord + pl::kY));
    if (ilex_rd8(kSub2Step) == 2 && g_fight && (below_key > 16 || ilex_rd8(pl::kRecord + pl::kOnLadder) != 0)) {
      if (const uint32_t climb = Climb(true); climb != 0) return climb;
    }
    if (ilex_rd8(kSub2Step) == 1) {
      // Right, jumping over what stops him.
      static int32_t best = -1;
      static int best_at = 0;
      const int32_t x = ilex_rd16(pl::kRecord + pl::kX);
      if (x > best || g_frame - best_at > 200) best = x, best_at = g_frame;
      const bool on_foot = ilex_rd8(pl::kRecord + pl::kState) == 1 && ilex_rd8(pl::kRecord + pl::kStep) == 0;
      return g_frame - best_at >= 16 && on_foot && (g_held & kCross) == 0 ? kRight | kCross : kRight;
    }
    if (ilex_rd8(kSub2Step) != 2) return 0;
    const int32_t dx = int32_t(ilex_rd16(pl::kRecord + 33)) - int32_t(ilex_rd16(pl::kRecord + pl::kX));
    const uint32_t way = dx > 3 ? kRight : dx < -3 ? kLeft : 0;
    // A key come to rest up on a step: from its left, a running jump timed
    // to come down on the step (his jump rises 58 pixels and comes back
    // down through a step h high about 45 + 1.5 (58 - h) pixels on).
    // Against a step on the way (16 frames without getting nearer): he
    // jumps it.
    static int32_t nearest = -1;
    static int moved_at = 0;
    const int32_t x = ilex_rd16(pl::kRecord + pl::kX);
    if (x < nearest - 1 || x > nearest + 1 || g_frame - moved_at > 200) nearest = x, moved_at = g_frame;
    const bool on_foot = ilex_rd8(pl::kRecord + pl::kState) == 1 && ilex_rd8(pl::kRecord + pl::kStep) == 0;
    const uint32_t jump = g_fight && on_foot && g_frame - moved_at >= 16 && (g_held & kCross) == 0 ? kCross : 0;
    if (g_fight && below_key > 8 && below_key < 56) {
      if (!on_foot) return 0;
      const int32_t run = 35 + (58 - below_key) * 3 / 2;
      if (dx < run - 4) return kLeft | jump;
      if (dx > run + 4 || Facing() != 1 || (g_held & kCross) != 0) return kRight | jump;
      return kRight | kCross;
    }
    return way == 0 ? 0 : way | jump;
  }
  if (!playing) {
    g_best_x = -1;
    g_play_frames = 0;
    return 0;
  }
  // His lives kept where the run asks.
  if (g_lives >= 0) ilex_wr8(kLives, uint8_t(g_lives));
  if (g_armour) ilex_wr8(pl::kArmourLost, 0);
  if (++g_play_frames == 90 && ilex_rd8(kStage) >= g_beat_from) {
    ilex_wr8(ilexenemy::kBossesLeft, 1);
    CountGuardianBeaten();
  }
  // A missile coming: he jumps over it.
  const bool dodge = MissileComing();
  // The axe lying in view (the last guardian yields to nothing else): he
  // goes and takes it; while he holds it, he jumps over other weapons.
  if (g_fight) {
    const bool on_foot = ilex_rd8(pl::kRecord + pl::kState) == 1 && ilex_rd8(pl::kRecord + pl::kStep) == 0;
    const bool axe = ilex_rd8(kWeaponNow) == 3;
    int32_t ix = 0, iy = 0;
    // (Let fall by a flier he shot from a ladder's foot: back down to it.)
    if (!axe && ItemLying(true, ix, iy) && ix > -240 && ix < 240 && iy > -140 && iy < 40 &&
        ilex_rd8(pl::kRecord + pl::kOnLadder) != 0)
      return iy < 0 ? kDown : kUp;
    if (!axe && ItemLying(true, ix, iy) && ix > -240 && ix < 240 && iy > -24 && iy < 40) {
      const uint32_t way = ix > 3 ? kRight : ix < -3 ? kLeft : 0;
      const bool jump = on_foot && (g_held & kCross) == 0 && (iy > 8 || (way != 0 && PitAhead(way)));
      return way | (jump ? kCross : 0);
    }
    // A flier carrying it across the shaft at his height (shots pass
    // through a wave flier until it has passed him): off the ladder back
    // down onto his floor, he faces the way it goes and throws as it comes
    // level with him past him.
    if (!axe && AxeCarried(ix, iy) && ix > -200 && ix < 240 && iy > -96 && iy < 128) {
      if (ilex_rd8(pl::kRecord + pl::kOnLadder) != 0) return kDown;
      if (on_foot) {
        if (Facing() != -1) return kLeft;
        const bool level = ix < 0 && iy > -32 && iy < 32;
        return level && ilex_rd8(pl::kRecord + pl::kThrowTimer) < 6 && (g_held & kCircle) == 0 ? kCircle : 0;
      }
    }
    if (axe && on_foot && (g_held & kCross) == 0 && ItemLying(false, ix, iy) && iy > -16 && iy < 16 &&
        ((ix > 0 && ix < 40 && (g_held & kRight) != 0) || (ix < 0 && ix > -40 && (g_held & kLeft) != 0)))
      return (g_held & (kLeft | kRight)) | kCross;
  }
  if (const uint32_t climb = Climb(); climb != 0) {
    const bool ahead = EnemyAhead() && ilex_rd8(pl::kRecord + pl::kThrowTimer) < 6 && (g_held & kCircle) == 0;
    // The gap in every third floor: jumped on the way to the ladder.
    const bool on_foot = ilex_rd8(pl::kRecord + pl::kState) == 1 && ilex_rd8(pl::kRecord + pl::kStep) == 0;
    if (g_fight && climb != kUp && on_foot && (g_held & kCross) == 0 && PitAhead(climb)) return climb | kCross;
    return climb == kUp || !ahead ? climb : climb | kCircle;
  }
  // A guardian in view: he keeps 60 to 100 pixels from it, faces it and
  // throws, jumping now and then (over its shots, or when it is above).
  if (int32_t gx = 0, gy = 0; g_fight && GuardianNear(gx, gy)) {
    const int32_t side = gx < 0 ? -1 : 1, far = gx * side;
    uint32_t held = far > 100 ? (side == 1 ? kRight : kLeft) : far < 60 ? (side == 1 ? kLeft : kRight) : 0;
    if (held == 0 && Facing() != side) held = side == 1 ? kRight : kLeft;
    const bool on_foot = ilex_rd8(pl::kRecord + pl::kState) == 1 && ilex_rd8(pl::kRecord + pl::kStep) == 0;
    if (Facing() == side && ilex_rd8(pl::kRecord + pl::kThrowTimer) < 6 && (g_held & kCircle) == 0) held |= kCircle;
    if (on_foot && (g_held & kCross) == 0 && (dodge || gy > 40 || g_frame % 90 == 0 || ((held & (kLeft | kRight)) != 0 && PitAhead(held))))
      held |= kCross;
    return held;
  }
  // He goes right, or back to one close behind him that moves (one that
  // leapt over him) when none is ahead; he stops short of what stands
  // close ahead (turning to it) and throws at it.
  const int32_t way = EnemyOnSide(-1, 120, true) && !EnemyOnSide(1, 150) ? -1 : 1;
  const uint32_t go = way == 1 ? kRight : kLeft;
  uint32_t held = !EnemyOnSide(way, 56) ? go : Facing() == way ? 0 : go;
  // Never back over a pit (he would jump into it from where he stands).
  if (g_fight && held == kLeft && PitAhead(kLeft)) held = 0;
  const uint16_t x = ilex_rd16(pl::kRecord + pl::kX);
  if (int32_t(x) > g_best_x) {
    g_best_x = x;
    g_best_at = g_frame;
  }
  const int still = g_frame - g_best_at;
  const bool stuck = still >= 16;
  const bool on_foot = ilex_rd8(pl::kRecord + pl::kState) == 1 && ilex_rd8(pl::kRecord + pl::kStep) == 0;
  // A standing block ahead that his shots wear down: he stands before it
  // and throws at it until what it holds comes out (then it is a step he
  // jumps).
  const bool wearing = g_fight && on_foot && WearableBlockAhead(150);
  if (wearing && WearableBlockAhead(40)) held &= ~go;
  // A throw at an enemy ahead: pressed anew, so every other frame.
  if ((wearing || EnemyAhead()) && ilex_rd8(pl::kRecord + pl::kThrowTimer) < 6 && (g_held & kCircle) == 0) held |= kCircle;
  // A standoff with one close ahead that ducks his throws (a brute): after
  // two seconds he throws crouched every other second, and after ten he
  // walks on at it.
  if (EnemyOnSide(Facing(), 56, true)) {
    if (still >= 600) held |= kRight;
    if (still >= 120 && (still / 60) % 2 == 1 && (held & kRight) == 0) return held | kDown;
  }
  // A jump before a pit (no floor a body ahead) or against a wall.
  const bool pit = PitAhead(g_fight ? held : kRight) && !(g_fight && StepDownAhead(held));
  // (Going back to one behind him is no lack of progress.)
  const bool blocked = stuck && !(g_fight && way == -1) && !wearing;
  if (on_foot && (g_held & kCross) == 0 && (pit || blocked || (g_fight && dodge))) held |= kCross;
  return held;
}

int BotThread(SceSize, void*) {
  for (g_frame = 1;; ++g_frame) {
    sceDisplayWaitVblankStart();
    for (const std::string& line : ilexwatch::Changes(g_frame)) DebugPrint("ilex_bot: %s\n", line.c_str());
    // The attract's ranking coming up (after a game over he left be).
    static uint8_t last_step = 0;
    const uint8_t step = ilex_rd8(kGameMode) == 1 ? ilex_rd8(kModeStep) : 0;
    if (step == 2 && last_step != 2) DebugPrint("ilex_bot: ranking %d\n", g_frame);
    last_step = step;
    // The weapon he holds changed in a stage (an item taken): "weapon
    // FRAME w=W".
    static int weapon = -1;
    const bool in_stage = ilex_rd8(kGameMode) == 2 && ilex_rd8(kModeStep) == 1;
    if (in_stage && weapon >= 0 && ilex_rd8(kWeaponNow) != weapon) DebugPrint("ilex_bot: weapon %d w=%d\n", g_frame, ilex_rd8(kWeaponNow));
    weapon = in_stage ? ilex_rd8(kWeaponNow) : -1;
    g_held = Decide();
    pf::ctrl::PadState pad;
    pad.buttons = g_held;
    pf::ctrl::Sample(pad);
  }
  return 0;
}

int BotMain(int argc, char* argv[]) {
  // What the run asks of him, from the memory stick; which start this is.
  g_start = moduledriver::CountRun();
  std::string text;
  if (moduledriver::ReadStickFile("ms0:/BOT.TXT", text)) {
    moduledriver::ForEachLine(text, [](const std::string& line) {
      char word[32] = {};
      int n = 0;
      if (std::sscanf(line.c_str(), "%31s %d", word, &n) != 2) return;
      const std::string w = word;
      if (w == "score") g_score = n;
      else if (w == "stage") g_stage = n;
      else if (w == "top") g_top = n != 0;
      else if (w == "lives") g_lives = n;
      else if (w == "armour") g_armour = n != 0;
      else if (w == "fight") g_fight = n != 0;
      else if (w == "weapon") g_weapon = n;
      else if (w == "beat") g_beat_from = n;
      else if (w == "continues") g_continues = n;
      else if (w == "leave") g_leave_at = n;
    });
  }
  const SceUID thread = sceKernelCreateThread("ILEX_BOT", BotThread, kBotPriority, 0x10000, 0, nullptr);
  sceKernelStartThread(thread, 0, nullptr);
  return ilex_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"ilex_bot", BotMain};
