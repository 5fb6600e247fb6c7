/*
 * Runs the player record for one frame: a free record is skipped, a set byte 26 hands the frame to
 * the exit walk, an active player follows the stick, and other states go to the dying step. In the
 * normal step the stick sets direction and turn, the vector step writes a candidate position, and
 * the move accepts it, refuses it or turns it into scroll speed. Standing() and the drawing read
 * kauri_cur, so SetCurrent has to come before them.
 */
#include "titles/kauri/players/player.h"

#include <cstring>

#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/play_data.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/objects/targets.h"
#include "titles/kauri/port/sound.h"

const uint8_t kPlayerStart[14] = {255, 64, 64, 121, 0, 55, 0, 121, 0, 55, 0, 0, 0, 64};
const uint8_t kStickDirections[16] = {255, 0, 127, 255, 192, 224, 160, 255, 64, 32, 96, 0, 38, 1, 0, 0};
const int16_t kPlayerSteps[8][2] = {{294, 0},   {220, 192},   {0, 256},  {-220, 192},
                                    {-294, 0},  {-220, -192}, {0, -256}, {220, -192}};

namespace {

using namespace kobj;

KauriObject Player() { return KauriObject{kplayer::kRecord}; }

void SetCurrent() {
  kauri_cur = kplayer::kRecord;
  kauri_spr = kplayer::kSprites;
}

// Byte 27 must already hold this step's hazard: zero only stops the player, while 1 or 2 strikes
// him, and the next step goes to kauri_player_dying.
void Blocked() {
  const KauriObject p = Player();
  p[19] |= kplayer::kBlocked;
  if (p[27] != 0) p[kState] = kStruck;
}

bool Standing() { return (kauri_current()[19] & kplayer::kStanding) != 0; }

}  // namespace

void kauri_player_normal_step() {
  const KauriObject p = Player();
  p[19] = 0;
  // Cleared before the move, the only part here that sets it, so a standing or blocked player
  // leaves no scroll speed behind.
  arcade_write_word(0, kscroll::kSpeed);
  if (p[22] != 0) kauri_player_throw_pose();
  kauri_player_stick();
  kauri_player_step_vector();
  kauri_player_move();
  kauri_player_walk_frame();
}

void kauri_player_step() {
  SetCurrent();
  const KauriObject p = Player();
  const uint8_t state = p[kState];
  if (state == kFree) return;
  if (p[26] != 0) {
    kauri_player_exit_walk();
  } else if (state == kActive) {
    kauri_player_normal_step();
  } else {
    kauri_player_dying();
  }
}

void kauri_player_reset() {
  for (uint32_t k = 0; k < 14; ++k) arcade_byte(kplayer::kRecord + k) = kPlayerStart[k];
  SetCurrent();
  const KauriObject p = Player();
  p[26] = 0;
  p[19] = 0;
  kauri_player_draw_walk(p[kFacing]);
  arcade_write_word(0, kscroll::kSpeed);
  kauri_stop_effects_11_13();
}

uint8_t kauri_read_stick() {
  const uint32_t in = (arcade_byte(kram::kCurrentPlayer) & 1) != 0 ? kram::kPlayer2In : kram::kPlayer1In;
  return arcade_byte(in) & 15;
}

void kauri_player_stick() {
  const KauriObject p = Player();
  const uint8_t nibble = kauri_read_stick();
  if (nibble == 0) {
    p[19] |= kplayer::kStanding;
    p[17] = 255;
    return;
  }
  p[17] = p[kDirection];
  p[kDirection] = kStickDirections[nibble];
  if (p[kDirection] != p[17]) {
    // The signed byte picks the shorter way round, and times 64 makes a quarter of it per step in
    // 1/256 units. From 64 to 0 the difference is -64, so the facing runs 48, 32, 16, 0.
    const int8_t diff = int8_t(uint8_t(p[kDirection] - p[kFacing]));
    p.SetWord(23, uint16_t(int16_t(diff * 64)));
    p[25] = 0;
  }
  if (p[kFacing] != p[kDirection]) {
    const uint16_t v = uint16_t((p[kFacing] << 8 | p[25]) + p.Word(23));
    p[kFacing] = uint8_t(v >> 8);
    p[25] = uint8_t(v);
    const int8_t off = int8_t(uint8_t(p[kFacing] - p[kDirection]));
    if (off >= -5 && off <= 5) p[kFacing] = p[kDirection];
  }
}

void kauri_player_step_vector() {
  if (Standing()) return;
  const KauriObject p = kauri_current();
  // The step follows the stick's direction, not the slower facing. Directions 248 to 255 wrap to
  // entry 0.
  const int16_t* step = kPlayerSteps[((p[kDirection] + 8) / 32) % 8];
  p.SetWord(kVy, uint16_t(step[1]));
  p.SetWord(kCandX, uint16_t(p.Word(kX) + uint16_t(step[0])));
  p.SetWord(kCandY, uint16_t(p.Word(kY) + uint16_t(step[1])));
}

void kauri_player_move() {
  if (Standing()) return;
  const KauriObject p = Player();
  p[27] = 0;
  if (kauri_target_blocks()) {
    Blocked();
    return;
  }
  const KauriGround g = kauri_ground_test(p[kCandX], p[kCandY]);
  if (g.cls >= kauri_course::kClassPit) {
    p[27] = 1;
  } else if (g.cls >= kauri_course::kClassWater) {
    p[27] = 2;
  }
  if (g.blocked) {
    Blocked();
    return;
  }
  if (uint8_t(p[kCandX] - 16) < 208) p.SetWord(kX, p.Word(kCandX));
  const uint8_t limit = arcade_byte(kscroll::kStopped) != 0 ? 176 : 64;
  // Past the limit the step's dy becomes scroll speed and y stays put; with limit 64, a step from
  // 63.5 to 64.5 scrolls by 256, one pixel. Below 8 neither changes, though x may still have
  // moved.
  if (p[kCandY] >= limit) {
    arcade_write_word(p.Word(kVy), kscroll::kSpeed);
  } else if (p[kCandY] >= 8) {
    p.SetWord(kY, p.Word(kCandY));
  }
}

void kauri_player_draw_walk(uint8_t facing) {
  const KauriObject p = kauri_current();
  const uint32_t f = ((facing + 8) / 16) % 16;
  // Four steps a picture, in the order 0, 1, 2, 1.
  int32_t frame = (p[kAnimation] / 4) % 4;
  if (frame == 3) frame = 1;
  const uint8_t* entry = kauri::kWalkFigures[f][frame];
  p[kLayout] = entry[0];
  kauri_draw_figure(entry, kauri::kWalkAttributes[f]);
}

void kauri_player_walk_frame() {
  const KauriObject p = kauri_current();
  if (Standing() || p[22] != 0) return;
  ++p[kAnimation];
  kauri_player_draw_walk(p[kFacing]);
}
