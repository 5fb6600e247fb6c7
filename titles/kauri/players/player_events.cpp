// The parts of the player's step that run in place of its control: the
// throw pose, the hit and the death, the walk out through the gate, the
// ending of a loop's last area, and the walk to the centre.
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/players/grenades.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/sound.h"

uint8_t kauri_throw_direction = 0;

namespace {

using namespace kobj;

KauriObject Player() { return KauriObject{kplayer::kRecord}; }

// {layout, three tiles}: the death by ((+21 / 8) mod 8) + 1 (entry 0 not
// used), a fall into a pit or the water by (+21 / 8) mod 8, the throw by
// (+22 / 2) mod 4.
constexpr uint8_t kDeath[6][4] = {{0, 0, 0, 0},     {0, 51, 59, 0},   {0, 51, 59, 0},
                                  {0, 51, 59, 0},   {2, 48, 49, 50},  {2, 56, 57, 58}};
constexpr uint8_t kHazards[2][5][4] = {
    {{2, 255, 255, 189}, {2, 255, 255, 62}, {2, 255, 255, 61}, {1, 255, 53, 54}, {0, 52, 60, 1}},
    {{2, 255, 255, 255}, {2, 255, 255, 127}, {2, 255, 255, 126}, {1, 255, 118, 119}, {0, 117, 125, 1}},
};
constexpr uint8_t kThrows[4][4] = {{1, 193, 201, 202}, {1, 192, 194, 195}, {0, 203, 200, 0}, {1, 192, 194, 195}};

// The ending's five 2 x 2 groups and their tiles by (0xE002 / 2) mod 4.
constexpr uint32_t kEndingGroups = 0xFED8;
constexpr uint8_t kEndingPlaces[5][2] = {{80, 224}, {112, 224}, {144, 224}, {48, 160}, {180, 160}};
constexpr uint8_t kEndingTiles[4][4] = {{56, 57, 48, 49}, {58, 59, 50, 51}, {60, 61, 52, 53}, {58, 59, 50, 51}};

void Picture(const uint8_t* entry) {
  Player()[kLayout] = entry[0];
  kauri_draw_figure(entry, 0);
}

const uint8_t* EndingTiles() { return kEndingTiles[(arcade_byte(kram::kFrameCounter) / 2) % 4]; }

void PlaceEnding() {
  const uint8_t* tiles = EndingTiles();
  for (uint32_t g = 0; g < 5; ++g) {
    const uint8_t x = kEndingPlaces[g][0], y = kEndingPlaces[g][1];
    const uint32_t at = kEndingGroups + 16 * g;
    kauri_sprite_write(at, tiles[0], 128, x, uint8_t(y + 16));
    kauri_sprite_write(at + 4, tiles[1], 128, uint8_t(x + 16), uint8_t(y + 16));
    kauri_sprite_write(at + 8, tiles[2], 128, x, y);
    kauri_sprite_write(at + 12, tiles[3], 128, uint8_t(x + 16), y);
  }
}

void AnimateEnding() {
  const uint8_t* tiles = EndingTiles();
  const bool scrolled = arcade_byte(kscroll::kScrolled) != 0;
  for (uint32_t n = 0; n < 4; ++n) {
    if (arcade_byte(kEndingGroups + 4 * n) == 255) continue;
    for (uint32_t g = 0; g < 5; ++g) {
      const uint32_t at = kEndingGroups + 16 * g + 4 * n;
      arcade_byte(at) = tiles[n];
      if (scrolled) --arcade_byte(at + 3);
    }
  }
}

// The walk to x 128, then up to `top`; true once there (0xE0A1 = 160 each
// frame, the figure no longer walking).
bool WalkOut(uint8_t top) {
  const KauriObject p = Player();
  p[22] = 0;
  arcade_byte(kplayer::kGateSignal) = 1;
  if (p[26] == 1) {
    if (p[kX] > 128) {
      p[kFacing] = 128;
      --p[kX];
    } else if (p[kX] < 128) {
      p[kFacing] = 0;
      ++p[kX];
    }
    p[kCandX] = p[kX];
    if (p[kX] == 128) p[26] = 2;
    p[19] = 0;
    kauri_player_walk_frame();
    return false;
  }
  p[kFacing] = 64;
  if (p[kY] < top) {
    ++p[kY];
    ++p[kCandY];
    p[19] = 0;
    kauri_player_walk_frame();
    return false;
  }
  arcade_byte(kplayer::kAreaExit) = 160;
  return true;
}

}  // namespace

void kauri_player_throw_pose() {
  const KauriObject p = Player();
  if (--p[22] != 0) {
    Picture(kThrows[(p[22] / 2) % 4]);
    return;
  }
  kauri_grenade_launch();
  p[19] = 0;
  kauri_player_draw_walk(kauri_throw_direction);
}

void kauri_player_dying() {
  const KauriObject p = Player();
  arcade_write_word(0, kscroll::kSpeed);
  if (p[kState] > 62) {
    if ((arcade_byte(kplayer::kDipSwitches) & 0x80) == 0) {
      p[kState] = kActive;
      kauri_player_normal_step();
      return;
    }
    kauri_sound(45);
    kauri_clear_sound();
    kauri_stop_effects_11_13();
    kauri_sound(43);
    p[kState] = 30;
    p[kTimer] = 40;
    kauri_vibrate(arcade_byte(kram::kCurrentPlayer) & 1, 0, 0);
    return;
  }
  if (p[kTimer] != 0) {
    --p[kTimer];
    const uint8_t hazard = p[27];
    if (hazard == 1 || hazard == 2) {
      if (hazard == 1 && p[kTimer] > 31) {
        const int16_t* step = kPlayerSteps[((p[kDirection] / 8) + 1) % 8];
        p.SetWord(kX, uint16_t(p.Word(kX) + uint16_t(step[0])));
        p.SetWord(kY, uint16_t(p.Word(kY) + uint16_t(step[1])));
      }
      Picture(kHazards[hazard - 1][(p[kTimer] / 8) % 8]);
    } else {
      Picture(kDeath[((p[kTimer] / 8) % 8) + 1]);
    }
    return;
  }
  if (--p[kState] == 0) {
    for (uint32_t k = 0; k < 3; ++k) kauri_sprite_hide(kauri_spr + 4 * k);
    p[27] = 0;
  }
}

void kauri_player_exit_walk() {
  const KauriObject p = Player();
  if ((arcade_byte(kram::kArea) & 3) != 3) {
    WalkOut(208);
    return;
  }
  // The last area of a loop: the walk stops lower, and the ending's
  // figures cheer for 90 odd frames.
  if (p[28] != 0 && --p[28] == 0) kauri_sound(45);
  if (p[26] < 3) {
    if (WalkOut(160)) {
      arcade_byte(kplayer::kAreaExit) = 0;
      kauri_sound(10);
      p[kTimer] = 90;
      p[26] = 3;
      PlaceEnding();
    }
    return;
  }
  if ((arcade_byte(kram::kFrameCounter) & 1) != 0 && --p[kTimer] == 0) {
    arcade_byte(kplayer::kAreaExit) = 1;
    return;
  }
  AnimateEnding();
}

void kauri_player_walk_to_centre() {
  kauri_cur = kplayer::kRecord;
  kauri_spr = kplayer::kSprites;
  const KauriObject p = Player();
  if (p[kState] == kParked) return;
  p[22] = 0;
  p[19] = 0;
  kauri_player_walk_frame();
  if (p[kX] != 120) p[kX] = uint8_t(p[kX] + (p[kX] < 120 ? 1 : -1));
  if (p[kY] != 104) p[kY] = uint8_t(p[kY] + (p[kY] < 104 ? 1 : -1));
  p[kCandX] = p[kX];
  p[kCandY] = p[kY];
  if (p[kX] == 120 && p[kY] == 104) p[kState] = kParked;
}
