// Stand-in until KAURI III (the play flow, the background map and the
// objects), which replaces this file: a short play of ours in main mode 3.
// Sub-mode 0 sets player 1's record up as a new game does (the lives of
// 0xE024, the grenades, the next bonus life, the area's map position), posts
// READY and the markers and starts the area's music; the in-game frame
// (sub-mode 4) scrolls the course a line a frame, lets the figure walk on
// the stick and scores a hundred points a shot, and after a fixed time the game
// ends: the attract's first sub-mode, with the shell's end-of-game screens
// at its start. The background is a course of ours, chosen by the saved map
// position, so that the attract's three screens differ; the band builder
// and the shot test do nothing but count.
#include <initializer_list>
#include <cstring>

#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/flow/attract.h"
#include "portlayer/port_screen.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/sound.h"

int32_t kauri_continue_counter = 0;

namespace {

using namespace kram;

constexpr int32_t kPlayFrames = 600;
constexpr int32_t kReadyFrames = 96;
constexpr uint8_t kAreaStarts[8] = {0x00, 0x08, 0x10, 0x18, 0x40, 0x48, 0x50, 0x58};
constexpr uint32_t kPlayerSprite = 0xFF38;

int32_t g_frames = 0;

void NewGame() {
  for (uint32_t a = kScore1; a < kScore1 + 6; ++a) arcade_byte(a) = 0;
  kauri_p2_pad_locked = 1;
  const uint8_t first = arcade_byte(kFirstBonus);
  uint8_t record[32] = {};
  record[0] = arcade_byte(kStartLives);
  record[1] = 16;
  record[8] = IsUnlockableOn(7) ? 0x99 : 0x06;
  const uint16_t bonus = uint16_t(first * 16);
  record[5] = first != 0 ? uint8_t(bonus >> 8) : 0x99;
  record[6] = first != 0 ? uint8_t(bonus) : 0x90;
  record[2] = 0;
  record[3] = kAreaStarts[kauri_resume_area & 7];
  record[9] = uint8_t(kauri_resume_area);
  record[4] = uint8_t(kauri_resume_area);
  kauri_area_count = kauri_resume_area;
  for (uint32_t k = 0; k < 32; ++k) arcade_byte(kSaved1 + k) = arcade_byte(kCurrent + k) = record[k];
  arcade_byte(kSubModeTimer) = 96;
  kauri_hide_sprites();
  kauri_draw_score_lines();
  for (const uint16_t c : {0x000D, 0x0A00, 0x0B00, 0x0D00}) kauri_post_command(c);
  kauri_sound(34);
  arcade_byte(kPlayerSprite) = 40;
  arcade_byte(kPlayerSprite + 1) = 0;
  arcade_byte(kPlayerSprite + 2) = 120;
  arcade_byte(kPlayerSprite + 3) = 48;
  g_frames = 0;
  arcade_byte(kSubMode) = 4;
  // The game start faded the screen out.
  screen_fade(32);
}

void InGame() {
  ++g_frames;
  // The course scrolls a line a frame.
  const uint16_t scroll = uint16_t(arcade_byte(kScrollHigh) << 8 | arcade_byte(kScrollLow)) + 1;
  arcade_byte(kScrollLow) = uint8_t(scroll);
  arcade_byte(kScrollHigh) = uint8_t(scroll >> 8);
  if (g_frames == kReadyFrames) kauri_post_command(0x010D);
  const uint8_t in = arcade_byte(kPlayer1In);
  uint8_t& x = arcade_byte(kPlayerSprite + 2);
  if ((in & 1) && x < 200) x = uint8_t(x + 2);
  if ((in & 2) && x > 24) x = uint8_t(x - 2);
  arcade_byte(kPlayerSprite) = uint8_t(40 + ((g_frames >> 3) & 1));
  // A shot on each new press of fire.
  if ((arcade_byte(kHistory1 + 4) & 3) == 1) {
    kauri_sound(2);
    kauri_post_command(0x0501);
  }
  if (g_frames < kPlayFrames) return;
  kauri_clear_sound();
  kauri_hide_sprites();
  kauri_post_command(0x0900);
  arcade_byte(kMainMode) = 1;
  arcade_byte(kSubMode) = 0;
  SetGameEndedFlag();
}

// A 16 x 16 tile of the course pages: kind 0 track, 1 grass, 2 sandbags, 3
// wall, 4 water (the kinds the pages repeat every five tiles).
void SetTile(uint32_t u, uint32_t v, uint32_t kind, uint32_t variant, uint8_t palette) {
  const uint32_t tile = kind + 5 * (variant % 39);
  const uint32_t e = u + 32 * v;
  arcade_byte(kTileCodes + e) = uint8_t(tile);
  arcade_byte(kTileAttributes + e) = uint8_t((tile >> 8) << 6 | palette);
}

}  // namespace

void kauri_play_mode() {
  switch (arcade_byte(kSubMode)) {
    case 0:
      NewGame();
      break;
    case 4:
      InGame();
      break;
    default:  // the stand-in's play has no other sub-mode
      arcade_byte(kSubMode) = 4;
      break;
  }
}

void kauri_scroll_rows() {}

void kauri_shot_test() { --arcade_byte(kShotTests); }

void kauri_scroll_restart() {
  // The background table's palettes of the course: track, grass,
  // sandbags, wall, water.
  constexpr uint8_t kPalettes[5] = {5, 0, 2, 6, 1};
  const uint16_t position = arcade_read_word(kSavedMapPosition);
  const uint32_t seed = position >> 8;
  // u runs across the course, v along it (the scroll's way).
  for (uint32_t v = 0; v < 32; ++v) {
    for (uint32_t u = 0; u < 32; ++u) {
      const uint32_t h = (u * 7 + v * 13 + seed * 29) % 31;
      const bool road = u >= 6 && u <= 9;
      uint32_t kind = road ? 0 : 1;
      if (seed % 3 == 1 && !road && v % 16 >= 9 && v % 16 <= 11) kind = 4;  // a river across
      if (seed % 3 == 2 && (u == 3 || u == 12) && v % 4 != 0) kind = 3;     // walls beside the road
      if (kind == 1 && h == 0) kind = 2;                                     // sandbags
      SetTile(u, v, kind, h + seed, kPalettes[kind]);
    }
  }
  arcade_byte(kScrollLow) = arcade_byte(kScrollHigh) = 0;
}

void kauri_clear_objects() {
  std::memset(&arcade_byte(0xE600), 0, 0x100);
  std::memset(&arcade_byte(0xE2C0), 0, 0x100);
  std::memset(&arcade_byte(0xE500), 0, 0x100);
  std::memset(&arcade_byte(0xE800), 0, 0x90);
}
