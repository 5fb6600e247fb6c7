/*
 * Runs a game from set-up to game over as a state machine: a call of kauri_play_mode runs the
 * routine of the current sub-mode, and that routine writes the next one, which takes effect on the
 * following call. A new game or a lost life passes through the area start, while a finished area
 * goes through 5, 6 and 7 straight back to the in-game frame. The current player's record is a
 * working copy. The area start loads it from the saved record, so whatever must survive a restart
 * has to be saved before sub-mode 1 runs.
 */
#include "titles/kauri/flow/play.h"

#include <cstring>
#include <initializer_list>

#include "portlayer/port_music.h"
#include "portlayer/text_planes.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/play_data.h"
#include "titles/kauri/flow/attract.h"
#include "titles/kauri/flow/name_entry.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/objects/targets.h"
#include "titles/kauri/players/grenades.h"
#include "titles/kauri/players/helicopter.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/players/shots.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/sound.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/text/commands.h"
#include "titles/kauri/text/printers.h"

int32_t kauri_area_end_wait = 0;
int32_t kauri_vibrated = 0;
// Runs from 10 down to 0; the digit picture drawn is one lower, so 9 to 0 appear.
int32_t kauri_continue_counter = 0;
int (*kauri_music_playing)() = BgmIsPlaying;

namespace {

using namespace kplay;
using namespace kram;

constexpr uint32_t kRecordBytes = 32;

uint8_t& Sub() { return arcade_byte(kSubMode); }
int32_t Player() { return arcade_byte(kCurrentPlayer) & 1; }
// Player 2's saved record follows player 1's directly, 32 bytes further on.
uint32_t SavedRecord() { return kSaved1 + kRecordBytes * uint32_t(Player()); }
// True for areas 3, 7, 11 and so on, the last of each group of four.
bool Fortress() { return (arcade_byte(kArea) & 3) == 3; }
// 52 stays 52, while 53 and everything above it become 53.
int32_t Capped(int32_t area) { return area > 52 ? 53 : area; }

void Copy(uint32_t to, uint32_t from) { std::memmove(&arcade_byte(to), &arcade_byte(from), kRecordBytes); }
void SaveRecord() { Copy(SavedRecord(), kCurrent); }

void PostAll(std::initializer_list<uint16_t> words) {
  for (const uint16_t w : words) kauri_post_command(w);
}

// The next bonus life from 0xE026 (in 10000 points), or none.
void NextBonus(uint32_t record) {
  // Multiplying by 16 moves the hex digits up one place, so 0x12 becomes 0x0120 and is stored as
  // 0x01, 0x20, 0x00. With 0 the record gets 0x99, 0x90, 0x00 instead, which stands for no bonus.
  const uint8_t first = arcade_byte(kFirstBonus);
  const uint16_t bonus = uint16_t(first * 16);
  arcade_byte(record + 5) = first != 0 ? uint8_t(bonus >> 8) : 0x99;
  arcade_byte(record + 6) = first != 0 ? uint8_t(bonus) : 0x90;
  arcade_byte(record + 7) = 0;
}

uint8_t GrenadeStock() { return IsUnlockableOn(7) ? 0x99 : 0x06; }

// Covers 0xE200-0xE3FF. The player's shots at its start are not touched by kauri_clear_objects,
// which begins at 0xE2C0 in this range.
void ClearLists() {
  std::memset(&arcade_byte(0xE200), 0, 0x200);
  arcade_byte(0xE089) = 0;
  arcade_byte(0xE07C) = 0;
}

// "PLAYER 1" blinking under " READY ".
void ReadyBlink() {
  kauri_post_command(0x000D);
  // The name changes every 16 frames: for player 1, frame 0 posts 0x000B and frame 16 posts
  // 0x010B.
  const uint8_t frame = arcade_byte(kFrameCounter);
  if ((frame & 15) != 0) return;
  const uint16_t record = uint16_t(11 + Player());
  kauri_post_command(uint16_t(((frame & 16) != 0 ? 0x0100 : 0x0000) | record));
  PostAll({0x0D00, 0x0B00});
}

void CongratulationBlink(uint16_t countdown) {
  const uint8_t frame = arcade_byte(kFrameCounter);
  if ((frame & 31) != 0) return;
  // Area 3 uses text records 39 and 40, area 7 uses 41 and 42.
  const uint16_t r = (arcade_byte(kArea) & 4) != 0 ? 41 : 39;
  // Below 31 the plain form is forced, so the last change before the countdown ends cannot leave
  // the text in its other form.
  if ((frame & 32) != 0 && countdown >= 31) {
    PostAll({uint16_t(0x0100 + r), uint16_t(0x0100 + r + 1)});
  } else {
    PostAll({r, uint16_t(r + 1)});
  }
}

// The two columns of player 2's score place in each layout.
void ClearScoreColumns() {
  constexpr int32_t kX[3] = {29, 23, 28}, kY[3] = {23, 33, 22};
  for (int32_t l = 0; l < 3; ++l) {
    for (int32_t c = 0; c < 2; ++c) {
      for (int32_t k = 0; k < 7; ++k) text_put_attr(kX[l] - c, kY[l] + k, 32, 0, l);
    }
  }
}

// A large digit of 64 cells, '#' starting the next column.
void LargeDigit(int32_t d) {
  // The cell list must end in '@', the loop's sole stop. Cells run along y, and '#' puts y back to
  // the start with x one lower.
  const uint8_t* cells = kauri::kContinueDigits[d];
  for (int32_t l = 0; l < 3; ++l) {
    int32_t x = kContinueDigitX, y = kContinueDigitY;
    for (const uint8_t* c = cells; *c != '@'; ++c) {
      if (*c == '#') {
        --x;
        y = kContinueDigitY;
      } else {
        text_put_attr(x, y++, *c, 17, l);
      }
    }
  }
}

// Runs in the frame the player's state is found to be 0. With lives left it goes back to the area
// start; at the last life it sets up the game over and leaves the current record unsaved, still
// holding the area and map position that ContinueGame builds on.
void DeathHandling() {
  kauri_stop_loop();
  --arcade_byte(kLives);
  for (const uint32_t a : {0xE200u, 0xE210u, 0xE220u, 0xE230u}) arcade_byte(a) = 0;
  for (uint32_t k = 0; k < 10; ++k) arcade_byte(0xE2C0 + 4 * k) = 0;
  for (const uint32_t a : {0xE140u, 0xFF46u, 0xE080u, 0xE116u, 0xE136u}) arcade_byte(a) = 0;
  CountPlayerDamage();
  if (arcade_byte(kLives) == 0) {
    kauri_stick_mode_off();
    PostAll({0x000E, uint16_t(11 + Player())});
    arcade_byte(SavedRecord()) = 0;
    kauri_clear_sound();
    kauri_sound(45);
    kauri_sound(39);
    // kauri_game_over counts this on every second frame, so 180 lasts about 360 frames.
    arcade_byte(kTimer) = 180;
    Sub() = 8;
    return;
  }
  // The position must be moved back before the record is saved, because the area start copies the
  // saved record over the current one.
  kauri_restart_position();
  SaveRecord();
  Sub() = 1;
}

// Takes up the current record again: area and map position stay, the latter moved back to a
// restart point, while lives, score, grenades and the bonus threshold start afresh. SaveRecord has
// to come after these changes, or the area start would load the old values, including the zero
// lives written at death.
void ContinueGame() {
  kauri_restart_position();
  arcade_byte(kLives) = 3;
  const uint32_t score = Player() != 0 ? kScore2 : kScore1;
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(score + k) = 0;
  arcade_byte(kGrenades) = GrenadeStock();
  NextBonus(kCurrent);
  kauri_cmd_print_score();
  SaveRecord();
  Sub() = 1;
}

void ToAttract() {
  kauri_post_command(0x0900);
  arcade_byte(kMainMode) = 1;
  Sub() = 0;
  arcade_byte(kTurnForPlayer2) = 0;
}

// The area-end picture: the area's patterns in turn from the gate's top
// (the grenade's record, which the in-game frame leaves current, set there),
// area 0's medal and the star of areas 4 and 5.
void EndPicture(bool last) {
  const int32_t area = arcade_byte(kArea) & 7;
  const int32_t count = kauri::kEndPatternCounts[area];
  if (count == 0) return;
  const KauriObject anchor{klist::kGrenade};
  anchor[kobj::kX] = 120;
  // kauri_put_pattern reads this byte as the high byte of y, so it must be 0 for y to be 112.
  anchor[kobj::kXFraction] = 0;
  anchor[kobj::kY] = 112;
  kauri_cur = anchor.at;
  kauri_spr = kauri_course::kEndPatternSprites;
  // While the message runs, the pattern changes every 32 frames: frame 70 with three patterns
  // gives 70 / 32 = 2, the third. The final call shows the last pattern.
  const int32_t k = last ? count - 1 : (arcade_byte(kFrameCounter) / 32) % count;
  kauri_put_pattern(kauri::course_end_pattern(area, k));
  if (area == 0) {
    const uint16_t* c = kauri::kAreaZeroCells;
    for (int32_t l = 0; l < 3; ++l) {
      text_put_attr(kMedalX, kMedalY, c[0], 0, l);
      text_put_attr(kMedalX, kMedalY + 1, c[1], 0, l);
      text_put_attr(kMedalX - 1, kMedalY, c[2], 0, l);
      text_put_attr(kMedalX - 1, kMedalY + 1, c[3], 0, l);
    }
  }
  if (area == 4 || area == 5) {
    // kauri_put_pattern has moved kauri_spr past its own sprites, so the star takes the entry
    // after them.
    kauri_sprite_write(kauri_spr, uint8_t(kauri::kExtraSprite), uint8_t(kauri::kExtraSprite >> 8),
                       kauri::kExtraSpritePlace[0], kauri::kExtraSpritePlace[1]);
  }
}

void OrdinaryEnd() {
  kauri_message_step();
  EndPicture(false);
  // Both counters move on every fourth frame, so the 105 set by kauri_area_clear lasts about 420
  // frames and the 210 about 840.
  if ((arcade_byte(kFrameCounter) & 3) == 0) {
    if (arcade_byte(kAreaExit) != 0 && --arcade_byte(kAreaExit) == 0) {
      if (kauri_music_playing() == 0) port_music_current = -1;
      // While the music is still playing the exit count is held at 1, so the test is repeated four
      // frames later.
      if (port_music_current >= 0) arcade_byte(kAreaExit) = 1;
    }
    // The upper limit on the wait: it ends the area even if the music never stops.
    if (kauri_area_end_wait > 0 && --kauri_area_end_wait == 0) arcade_byte(kAreaExit) = 0;
  }
  if (arcade_byte(kAreaExit) != 0) return;
  kauri_sprite_hide(klist::kGrenadeSprite);
  EndPicture(true);
  kauri_hide_sprites();
  // Moves the map position on by 0x100 before the background is restarted for the next area.
  ++arcade_byte(kMapHigh);
  kauri_clear_objects();
  kauri_scroll_restart();
  kauri_next_area();
}

// Two things run side by side: the helicopter's pickup, whose end moves to the next area, and the
// countdown, which counts in state 1 alone. When the countdown reaches 0, kauri_fortress_carry
// sets state 2, so it cannot run again while the helicopter finishes.
void FortressEnd() {
  if (arcade_byte(kplayer::kState) != 0) kauri_player_walk_to_centre();
  kauri_heli_pickup_step();
  if (arcade_byte(kHelicopter) == 0) {
    kauri_next_area();
    return;
  }
  if (arcade_byte(kFortressState) != 1) return;
  // The count is kept in two bytes and joined for the borrow: 0x0200 less 1 is 0x01FF, stored as
  // low 0xFF and high 0x01.
  const uint16_t left = uint16_t((arcade_byte(kFortressHigh) << 8 | arcade_byte(kFortressLow)) - 1);
  arcade_byte(kFortressLow) = uint8_t(left);
  arcade_byte(kFortressHigh) = uint8_t(left >> 8);
  if (left != 0) {
    CongratulationBlink(left);
    // The speed is set again on every countdown frame, and two steps are taken, so the background
    // moves twice per frame.
    arcade_byte(kscroll::kSpeed) = 0;
    arcade_byte(kscroll::kSpeed + 1) = 1;
    kauri_scroll_step();
    kauri_scroll_step();
    return;
  }
  kauri_fortress_carry();
}

}  // namespace

void kauri_fortress_carry() {
  arcade_byte(kFortressState) = 2;
  arcade_byte(kTimer) = 0;
  arcade_byte(kAreaExit) = 0;
  // Bit 6 of the scroll's high byte tells the halves apart: 0x3F leads to 0x4000, 0x7F back to
  // 0x0000. The position is written before the restart, which begins there.
  arcade_write_word((arcade_byte(kScrollHigh) & 0x40) != 0 ? 0x0000 : 0x4000, kSavedMapPosition);
  kauri_clear_objects();
  kauri_scroll_restart();
}

void kauri_play_mode() {
  switch (Sub()) {
    case 0: kauri_new_game(); break;
    case 1: kauri_area_start(); break;
    case 2: kauri_area_intro(); break;
    case 3: kauri_player_entry(); break;
    case 4: kauri_in_game(); break;
    case 5: kauri_area_clear(); break;
    case 6: kauri_area_end(); break;
    case 7: kauri_next_area_go(); break;
    case 8: kauri_game_over(); break;
    case 9: kauri_name_entry_mode(); break;
    case 10: kauri_ranking_wait_mode(); break;
    case 11: kauri_continue_countdown(); break;
    // A value outside 0-11 stops the program with the number instead of being passed over.
    default: kauri_halt("kauri_play_mode", "no play sub-mode", Sub());
  }
}

void kauri_new_game() {
  for (uint32_t a = kScore1; a < kScore1 + 6; ++a) arcade_byte(a) = 0;
  kauri_p2_pad_locked = 1;
  ClearScoreColumns();
  // The set-up goes into player 1's saved record and not the current one, since sub-mode 1
  // overwrites the current record from it.
  const uint32_t r = kSaved1;
  arcade_byte(r) = arcade_byte(kStartLives);
  // The first-entry count: nonzero selects the helicopter entry, after 16 frames of the intro.
  arcade_byte(r + 1) = 16;
  arcade_byte(r + 8) = GrenadeStock();
  NextBonus(r);
  arcade_byte(r + 2) = 0;
  // The high byte of the map position for the chosen area; the low byte is 0.
  arcade_byte(r + 3) = kauri::kAreaStarts[kauri_resume_area & 7];
  arcade_byte(r + 9) = uint8_t(kauri_resume_area);
  arcade_byte(r + 4) = uint8_t(kauri_resume_area);
  kauri_area_count = kauri_resume_area;
  kauri_random_seed();
  arcade_byte(kTimer) = 96;
  kauri_clear_tile_ram();
  kauri_hide_sprites();
  Sub() = 1;
  if (IsCheckpointResumePending() != 0) {
    // The checkpoint's score, lives and bonus again over the cleared ones.
    RestoreCheckpointState();
    kauri_post_command(0x0510);
    // The restored bonus threshold is taken from the current record and must be in the saved one
    // before the area start copies that back.
    for (uint32_t k = 5; k < 8; ++k) arcade_byte(r + k) = arcade_byte(kCurrent + k);
  }
  kauri_draw_score_lines();
}

void kauri_area_start() {
  kauri_hide_sprites();
  kauri_stick_mode_on();
  if (IsCheckpointResumePending() != 0) {
    // Lives, grenades, two bonus bytes and the area go to the saved record before the copy below
    // would replace them. The map position is not among them and stays as kauri_new_game set it.
    for (const uint32_t k : {0u, 8u, 5u, 6u, 9u}) arcade_byte(kSaved1 + k) = arcade_byte(kCurrent + k);
    RequestCheckpointResume();
  }
  arcade_byte(0xE0BC) = 0;
  kauri_vibrated = 0;
  arcade_byte(kplayer::kHazard) = 0;
  ClearLists();
  kauri_wait_timer = 0;
  arcade_byte(kAreaEnd) = 0;
  kauri_clear_objects();
  // From here on the current record holds the saved values; changes made to it earlier are lost.
  Copy(kCurrent, SavedRecord());
  kauri_area_count = Capped(arcade_byte(kArea));
  if (arcade_byte(kUpright) == 0) {
    // Replaces bit 0 with the player's number and keeps the other bits.
    arcade_byte(kTurnForPlayer2) = uint8_t((arcade_byte(kTurnForPlayer2) & ~1) | Player());
  }
  PostAll({0x0900, 0x0A00, 0x0D00});
  // A restart tops grenades up to six and never takes any away: 3 becomes 6, 12 stays 12.
  if (arcade_byte(kGrenades) < 6) arcade_byte(kGrenades) = 6;
  if (IsUnlockableOn(7)) arcade_byte(kGrenades) = 0x99;
  PostAll({0x0B00, 0x0F00});
  // The first-entry count has reached 0 once the intro has run, and a death or a continue saves it
  // so. Later starts therefore skip the helicopter and wait 192 frames instead.
  if (arcade_byte(kFirstEntry) == 0) {
    arcade_byte(kTimer) = 192;
    kauri_sound(Fortress() ? 44 : 34);
  } else {
    kauri_sound(Fortress() && (kauri_setting(kSetRemix) & 1) == 0 ? 36 : 32);
  }
  Sub() = 2;
}

// A first entry counts its 16 frames and hands over to the helicopter in sub-mode 3; any other
// start blinks the ready text and goes straight to play in sub-mode 4.
void kauri_area_intro() {
  if (arcade_byte(kFirstEntry) != 0) {
    if (--arcade_byte(kFirstEntry) == 0) {
      arcade_byte(kTimer) = 96;
      kauri_heli_drop_start();
      Sub() = 3;
    }
    return;
  }
  if (--arcade_byte(kTimer) != 0) {
    ReadyBlink();
    return;
  }
  PostAll({0x0900, 0x0A00, 0x0B00, 0x0D00});
  kauri_player_reset();
  Sub() = 4;
}

// Stays in this sub-mode until the helicopter's state byte is 0, whatever the 96-frame text timer
// says.
void kauri_player_entry() {
  if (arcade_byte(kTimer) != 0) {
    ReadyBlink();
    if (--arcade_byte(kTimer) == 0) PostAll({0x0900, 0x0A00, 0x0B00, 0x0D00});
  }
  // The flag lets the vibration start once per entry; kauri_area_start clears it.
  if (kauri_vibrated == 0) {
    kauri_vibrate(Player(), 0, 2);
    kauri_vibrated = 1;
  }
  kauri_heli_drop_step();
  if (arcade_byte(kHelicopter) != 0) return;
  arcade_byte(0xE420) = 0;
  arcade_byte(0xE0BC) = 0;
  kauri_player_reset();
  Sub() = 4;
}

// Movement and shots come first, then the hit tests, then the outcome. The player's state is
// tested before the exit, so a death in the same frame as an exit counts as a death.
void kauri_in_game() {
  kauri_tick_fire_timers();
  kauri_player_step();
  kauri_scroll_step();
  kauri_typed_frame();
  kauri_soldier_sources();
  kauri_step_soldiers();
  kauri_fire_control();
  kauri_step_shots();
  kauri_grenade_step();
  kauri_hit_tests();
  if (arcade_byte(kplayer::kState) == 0) {
    DeathHandling();
  } else if (arcade_byte(kAreaExit) != 0) {
    arcade_byte(kMainMode) = 3;
    Sub() = 5;
  } else if (arcade_byte(kAreaEnd) != 0) {
    // The way out opens when no soldier is still to come and no enemy is left. Testing the exit
    // byte for 0 makes the sounds start once.
    if (arcade_byte(kplayer::kExit) == 0 && arcade_byte(kSoldiersToCome) == 0 && arcade_byte(kEnemies) == 0) {
      arcade_byte(kplayer::kExit) = 1;
      arcade_byte(kplayer::kExitCount) = 192;
      kauri_sound(45);
      kauri_sound_area();
    }
  } else if (arcade_byte(kScrollLow) == 0) {
    // The end is reached at a page start where the next page is a multiple of 8: high byte 0x07
    // gives 8 and ends the area, 0x7F wraps to 0 and does not.
    const uint8_t next = uint8_t((arcade_byte(kScrollHigh) + 1) & 0x7F);
    if (next != 0 && next % 8 == 0) {
      arcade_byte(kAreaEnd) = 1;
      arcade_byte(kplayer::kExit) = 0;
      arcade_byte(kSoldiersToCome) = 16;
      kauri_stop_loop();
      kauri_stop_effects_11_13();
      kauri_sound(35);
    }
  }
}

void kauri_restart_position() {
  const uint16_t at = arcade_read_word(kMapLow);
  uint16_t restart = 0;
  // The last entry not above the position wins, so the table must ascend for it to be the nearest
  // one. With no such entry the result is 0.
  for (const uint16_t p : kauri::kRestartTable) {
    if (p <= at) restart = p;
  }
  arcade_write_word(restart, kMapLow);
}

void kauri_game_over() {
  // Counts on even frames, doubling the length of the timer.
  if ((arcade_byte(kFrameCounter) & 1) != 0) return;
  if (--arcade_byte(kTimer) != 0) return;
  RecordPlayerScore(Player());
  kauri_clear_playfield();
  kauri_hide_sprites();
  kauri_ranking_check();
  // Ranks 0 to 7 go on to the name entry; 8 or more means no place in the ranking.
  if (arcade_byte(kRank) >= 8) {
    kauri_continue_offer();
    return;
  }
  PostAll({0x0021, 0x0022});
  kauri_name_entry_start();
  Sub() = 9;
}

// Prepares ten digits of 60 timer ticks each. The timer is not lowered here or in the countdown,
// which merely waits for it to reach 0.
void kauri_continue_offer() {
  if (kauri_setting(kSetContinue) == 0) {
    ToAttract();
    return;
  }
  kauri_wait_timer = 60;
  kauri_continue_counter = 10;
  kauri_clear_text();
  for (int32_t l = 0; l < 3; ++l) screen_put_text(21, 9, 0, "CONTINUE GAME &2@", l);
  Sub() = 11;
}

// Input is read while the counter is above 0; at 0 the game ends even if the button is pressed in
// that frame.
void kauri_continue_countdown() {
  SetMenuBlock(-1, 1);
  if (kauri_wait_timer == 0) {
    --kauri_continue_counter;
    kauri_wait_timer = 60;
  }
  if (kauri_continue_counter > 0) {
    LargeDigit(kauri_continue_counter - 1);
    if (menu_input(kauri_menu_player) == 3) {
      CountPlayerDown(0);
      ContinueGame();
    }
    return;
  }
  ToAttract();
  SetGameEndedFlag();
}

void kauri_area_clear() {
  kauri_hide_sprites();
  const bool fortress = Fortress();
  if (fortress) {
    // Low 128 and high 2 make 2 x 256 + 128 = 640 countdown frames.
    arcade_byte(kFortressLow) = 128;
    arcade_byte(kFortressHigh) = 2;
    arcade_byte(kFortressState) = 0;
    kauri_heli_pickup_start();
  } else {
    kauri_clear_tile_ram();
    arcade_byte(kScroll2High) = 1;
    const uint8_t* gate = kauri::kGatePictures[arcade_byte(kArea) & 7];
    for (uint32_t k = 0; k < uint32_t(kauri_course::kGateTiles); ++k) {
      // Four tiles to a row of 32 cells: tile 5 lies in row 1, column 1, at offset 33. The second
      // byte of the pair goes 0x400 higher.
      const uint32_t at = kauri_course::kGateTileRam + 32 * (k / 4) + k % 4;
      arcade_byte(at) = gate[2 * k];
      arcade_byte(at + 0x400) = gate[2 * k + 1];
    }
  }
  kauri_message_point(arcade_byte(kArea) & 7);
  arcade_byte(kAreaEnd) = 0;
  // The byte that signalled the exit now serves as the countdown of sub-mode 6.
  arcade_byte(kAreaExit) = 105;
  kauri_area_end_wait = 210;
  if (fortress) {
    kauri_sound(38);
    kauri_vibrate(Player(), 0, 14);
  }
  Sub() = 6;
}

void kauri_area_end() {
  if (Fortress()) {
    FortressEnd();
  } else {
    OrdinaryEnd();
  }
}

// Raises the area in the current record alone; the saved record learns of it at the next death or
// continue.
void kauri_next_area() {
  const uint8_t area = ++arcade_byte(kArea);
  kauri_area_count = Capped(area);
  // The highest start area is stored as 7 at most and is never lowered.
  const uint8_t reached = area > 7 ? 7 : area;
  if (reached > kauri_setting(kSetStartLimit)) kauri_setting(kSetStartLimit) = reached;
  ClearLists();
  // After the increment, a multiple of 8 means that area 7, 15 and so on has just been finished.
  if ((area & 7) == 0) MarkGameCleared();
  arcade_byte(kScroll2High) = 0;
  kauri_post_command(0x0900);
  PostScreenRequest11();
  Sub() = 7;
}

// Goes to play without the area start, so the saved record is not loaded over the raised area
// number and the grenades are not topped up.
void kauri_next_area_go() {
  kauri_post_command(0x0510);
  arcade_byte(kLoop) = (arcade_byte(kLoop) + 1) & 7;
  kauri_sound(Fortress() ? 36 : 33);
  kauri_player_reset();
  Sub() = 4;
  kauri_draw_spare_lives();
  kauri_cmd_markers();
  kauri_draw_grenade_stock();
}

// Also puts the music query back, so that one test's replacement does not reach the next.
void ResetKauriPlayForTests() {
  kauri_area_end_wait = 0;
  kauri_vibrated = 0;
  kauri_continue_counter = 0;
  kauri_target_list = 0;
  kauri_map_pointer = 0;
  kauri_throw_direction = 0;
  kauri_music_playing = BgmIsPlaying;
}
