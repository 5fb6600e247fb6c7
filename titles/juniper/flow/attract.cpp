// The boot, the attract cycle and the game start.
#include "titles/juniper/flow/attract.h"

#include <initializer_list>

#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/objects/collisions.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/players/ship.h"
#include "titles/juniper/port/fades.h"
#include "titles/juniper/port/input.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/render.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/stage/background.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

using namespace jram;
using namespace jz;

namespace {

// Three figures of the title scene, run by the large enemies' own routines although they lie
// outside the large slots. Their sprite pairs are 8 bytes apart, as those routines expect.
constexpr uint16_t kFigures[3] = {0xE200, 0xE220, 0xE240};
constexpr uint16_t kFigureSprites[3] = {0xEF20, 0xEF28, 0xEF30};
constexpr uint16_t kGameFlags = 0xE0C8;

// The attribute at +1 is left as it was; a caller that needs a certain one writes it itself.
void Sprite(uint16_t at, uint8_t code, uint8_t p, uint8_t q) {
  Wr(at, code);
  Wr(uint16_t(at + 2), p);
  Wr(uint16_t(at + 3), q);
}

void Figure(int k, void (*routine)()) {
  z80.ix = kFigures[k];
  z80.iy = kFigureSprites[k];
  routine();
}

// The bytes are the state, the explosion step and the count that serves as hits or as explosion
// frames. The values 1, 0, 0 start an explosion without Beaten, so no points are posted.
void FigureState(int k, uint8_t a, uint8_t b, uint8_t c) {
  Wr(kFigures[k], a);
  Wr(uint16_t(kFigures[k] + 1), b);
  Wr(uint16_t(kFigures[k] + 2), c);
}

void LoadObjects(uint16_t list) {
  z80.hl = list;
  juniper_load_object_list();
}

// The ship and the item object of the title scene: the ship flies up while
// the item is out, then drifts back down to Q 17.
void ShipAndItem() {
  const uint16_t q = uint16_t(kShipSprite + 3);
  if (Rd(kItemObject) != 0) {
    Wr(q, uint8_t(Rd(q) + 1));
    // The item does not drift here; the ship comes to it. With the ship at Q 16 and the item at
    // 80, it is picked when the ship reaches 72, after 56 frames. That frees the item object, and
    // the other branch takes the ship back to 16.
    juniper_item_active();
  } else if (Rd(q) >= 17) {
    Wr(q, uint8_t(Rd(q) - 1));
  }
}

void NewItem(uint8_t q) {
  Wr(kItemObject, 0xFF);
  // Type 0 is the bomb, so picking it can add to the stock.
  Wr(uint16_t(kItemObject + 5), 0);
  Sprite(kItemSprite, 45, 120, q);
}

void BackgroundReset() {
  juniper_background_clear();
  juniper_full_rebuild = 1;
}

void boot_clear() {
  juniper_map_setup();
  juniper_clear_background();
  juniper_next_sub_state();
}

void boot_wait_rows() {
  juniper_next_clear_row();
  if (z80.zf) juniper_next_sub_state();
}

void boot_titles() {
  Post(0, 0);
  Post(0, 2);
  Post(2, 2);
  Post(3, 2);
  Post(6, 2);
  juniper_next_main_state();
}

void start_common() {
  Post(12, 1);
  Wr(kPlayerInTurn, 0);
  juniper_next_main_state();
}

void TakeCredits(uint8_t n) {
  z80.a = Rd(kCredits);
  // Credits are decimal digits in a byte: 0x10 less 1 is 0x0F, adjusted to 0x09. The adjustment
  // reads the half carry left by the subtraction, so nothing may come between the two calls.
  z80_sub_n_hc(n);
  z80_daa_sub();
  Wr(kCredits, z80.a);
}

}  // namespace

void juniper_boot_step() {
  static const Z80Routine kBoot[3] = {boot_clear, boot_wait_rows, boot_titles};
  const uint8_t sub = Rd(kSubState);
  // A sub-state past the table does nothing.
  if (sub < 3) kBoot[sub]();
}

void juniper_start_one() {
  TakeCredits(1);
  Post(6, 0);
  Wr(kTwoPlayerGame, 0);
  start_common();
}

void juniper_start_two() {
  TakeCredits(2);
  Post(6, 0);
  Wr(kTwoPlayerGame, 1);
  start_common();
}

void juniper_attract_start_check() {
  if (Rd(kFreePlay) != 0) {
    const uint8_t starts = Rd(kInputSystem) & 3;
    if (starts == 0) return;
    // With both start bits set the one-player game is chosen.
    if (starts & 1) {
      juniper_start_one();
    } else {
      juniper_start_two();
    }
    return;
  }
  if (Rd(kCredits) != 0) {
    juniper_music_stop();
    juniper_next_main_state();
  }
}

void juniper_game_start() {
  juniper_clear_sprites();
  juniper_fade_level = 128;
  juniper_apply_brightness();
  juniper_start_one();
  // Drops presses already registered, so the one that started the game is not read again as play
  // input.
  juniper_pad_pressed[0] = juniper_pad_pressed[1] = 0;
  juniper_render_hold = 3;
  StartModeRequest = -1;
  SetMenuBlock(0, 0);
}

// Clears whole blocks of 16 bytes. The item object at 0xE190 begins right after the large enemies'
// range, and neither it nor its sprite at 0xEF5C is touched.
void juniper_clear_objects() {
  auto zero = [](uint16_t from, int blocks) {
    for (int i = 0; i < 16 * blocks; ++i) Wr(uint16_t(from + i), 0);
  };
  zero(0xE200, 9);
  zero(0xE160, 3);
  zero(0xE100, 1);
  zero(0xE110, 4);
  zero(0xE150, 1);
  zero(0xEF10, 4);
}

void juniper_attract_init() {
  Post(4, 0);
  Wr(kStateTimer, 0);
  Post(1, 23);
  Post(6, 0);
  Post(0, 0x81);
  Post(0, 0x82);
  Post(0, 0x83);
  Post(12, 1);
  Post(15, 0);
  juniper_next_sub_state();
}

void juniper_attract_title() {
  OnGameRestart();
  juniper_read_input();
  SetMenuBlock(0, -1);
  juniper_fade_level = 0;
  juniper_fade_out();
  // After a reset the picture is skipped and the attract cycle starts directly. Both ways end in
  // juniper_attract_init, which moves the sub-state on.
  if (juniper_game_reset_flag != 0) {
    juniper_game_reset_flag = 0;
    juniper_picture_flag = kPictureOn;
    juniper_attract_init();
    return;
  }
  juniper_picture_flag = 1;
  juniper_frame_render();
  // The layers saved here come back after the second frame has been drawn, so the saving has to
  // follow the first render and precede the change of picture.
  juniper_save_layers();
  juniper_set_environments(320);
  juniper_picture_flag = 0;
  // On quitting, the routine leaves before juniper_attract_init, so the sub-state stays put.
  if (juniper_quit_flag != 0) return;
  juniper_counts.port_text = 0;
  juniper_picture_flag = kPictureOn;
  juniper_read_input();
  juniper_frame_render();
  if (juniper_quit_flag != 0) return;
  juniper_picture_flag = 1;
  juniper_restore_layers();
  juniper_attract_init();
  juniper_set_environments(juniper_screen_option == 2 ? 256 : 320);
}

void juniper_attract_fade_in() {
  juniper_render_hold = 0;
  juniper_fade_in_step();
  if (TimerDown()) juniper_next_sub_state();
}

void juniper_attract_reset() {
  for (uint16_t a = 0xE0A0; a <= 0xE6FE; ++a) Wr(a, 0);
  juniper_clear_objects();
  juniper_seed_random();
  Wr(kFrameCounter, 0);
  // Must follow the clearing, which covers the item object: the item's first wait and the
  // formation state are not zero.
  juniper_wave_reset();
  juniper_next_sub_state();
}

void juniper_attract_demo_select() {
  uint8_t demo = Rd(kDemoNumber);
  // The number is stored one ahead, so after demo 2 it holds 3 and is brought back to 0 here.
  if (demo >= 3) demo = 0;
  for (int i = 0; i < jrom::kDemoRecordBytes; ++i) {
    Wr(uint16_t(kGameBlock + i), Rd(uint16_t(jrom::kDemoRecords + jrom::kDemoRecordBytes * demo + i)));
  }
  Wr(kDemoNumber, uint8_t(demo + 1));
  // Needs the demo's record in the game block first, because the setup looks up the stage and
  // section.
  juniper_stage_setup();
  BackgroundReset();
  juniper_map_setup();
  Wr(kGameFlags, 0);
  Post(10, 0);
  juniper_next_sub_state();
}

void juniper_attract_ready() {
  juniper_scroll_in();
  // Nothing is set up until the scroll reports its end by Z, so the demo starts on a finished
  // background.
  if (!z80.zf) return;
  Wr(kBombStock, 4);
  juniper_shots_reset();
  juniper_player_reset();
  juniper_demo_player_init();
  juniper_music_start();
  Post(12, 0);
  juniper_next_sub_state();
}

void juniper_attract_demo_play() {
  juniper_update_aim_points();
  // Timers run before the spawner, so a countdown that reaches 0 lets an enemy in during the same
  // frame.
  juniper_wave_timers();
  juniper_spawner();
  juniper_demo_input_step();
  juniper_background_step();
  juniper_demo_weapons_step();
  juniper_enemies_step();
  juniper_large_spawner();
  juniper_large_step();
  juniper_enemy_bullets_step();
  juniper_item_step();
  juniper_collisions();
  // The demo lasts until the player's object is free, which is after its explosion and not at the
  // hit.
  if (Rd(kPlayerObject) != 0) return;
  juniper_music_end();
  juniper_clear_sprites();
  juniper_refill_rows();
  juniper_next_sub_state();
}

void juniper_attract_demo_end() {
  juniper_next_clear_row();
  if (!z80.zf) return;
  Post(15, 0);
  Post(12, 1);
  juniper_clear_objects();
  // The same 36 as in juniper_title_exit: the scroll moves down by one a frame here and up again
  // in juniper_attract_restart, so both counts must match for it to end where it began.
  Wr(kStateTimer, 36);
  Post(10, 0);
  juniper_next_sub_state();
}

void juniper_attract_scroll_out() {
  z80mem.wr16(kScrollY, uint16_t(z80mem.rd16(kScrollY) - 1));
  if (TimerDown()) juniper_next_sub_state();
}

void juniper_title_enter() {
  // Empties the stock the demo set, before the scene's own item is picked.
  Wr(kBombStock, 0);
  Post(13, 0);
  LoadObjects(jrom::kTitleObjects1);
  Sprite(kShipSprite, 2, 120, 16);
  Wr(uint16_t(kShipSprite + 1), 0);
  Wr(kTitleStopped, 0);
  Wr(kBulletLimit, 0);
  Wr(kPlayerObject, 0xFF);
  Wr(kStateTimer, 0);
  NewItem(80);
  juniper_next_sub_state();
}

void juniper_title_fly() {
  ShipAndItem();
  if (Rd(kTitleStopped) == 0) {
    juniper_enemies_step();
    juniper_collisions();
    juniper_bomb_step();
  }
  if (Rd(kFrameCounter) & 1) return;
  // The timer starts at 0 and wraps to 255 on the first tick, one tick every two frames. The bomb
  // goes at 205, 51 ticks or about 102 frames in, after the ship has picked the item at about
  // frame 56. The enemies stop 80 frames after the launch, and the scene ends 96 frames later.
  const uint8_t t = uint8_t(Rd(kStateTimer) - 1);
  Wr(kStateTimer, t);
  if (t == 205) juniper_launch_bomb();
  if (t == 165) Wr(kTitleStopped, 1);
  if (t == 117) juniper_next_sub_state();
}

void juniper_title_formation() {
  LoadObjects(jrom::kTitleObjects2);
  Wr(kStateTimer, 0);
  juniper_next_sub_state();
}

void juniper_title_hold() {
  juniper_demo_shots_step();
  juniper_enemies_step();
  juniper_collisions();
  if ((Rd(kFrameCounter) & 7) == 0) juniper_fire();
  if ((Rd(kFrameCounter) & 1) == 0) return;
  const uint8_t t = uint8_t(Rd(kStateTimer) - 1);
  Wr(kStateTimer, t);
  // From 0 down to 173 is 83 ticks, about 166 frames, with a shot every eighth frame.
  if (t != 173) return;
  Wr(kStateTimer, 0);
  Wr(kFigureSprites[0], 53);
  // Restarting the counter makes the 32-frame steps of juniper_title_animate begin from here.
  Wr(kFrameCounter, 0);
  juniper_next_sub_state();
}

void juniper_title_animate() {
  juniper_demo_shots_step();
  if ((Rd(kFrameCounter) & 31) != 0) return;
  const uint8_t step = uint8_t(Rd(kStateTimer) + 1);
  Wr(kStateTimer, step);
  // Steps 1 to 8 show a code each for 32 frames; the ninth ends the animation without reading the
  // table.
  if (step == 9) {
    juniper_next_sub_state();
  } else {
    Wr(kFigureSprites[0], Rd(uint16_t(jrom::kTitleAnimation + step)));
  }
}

void juniper_title_three() {
  static constexpr uint8_t kP[3] = {64, 112, 160};
  for (int k = 0; k < 3; ++k) {
    const uint16_t sprite = kFigureSprites[k], slot = kFigures[k];
    Wr(uint16_t(sprite + 2), kP[k]);
    Wr(uint16_t(sprite + 3), 128);
    Wr(uint16_t(sprite + 1), 64);
    Wr(uint16_t(sprite + 5), 64);
    // State 0 keeps the figure from counting as active, while the kind in +5 is enough for the
    // animation. The first sprite must be placed before juniper_large_follow puts the second one
    // beside it.
    Wr(slot, 0);
    Wr(uint16_t(slot + 5), uint8_t(k));
    Figure(k, juniper_large_follow);
    Figure(k, juniper_large_animate);
  }
  NewItem(64);
  // Long enough for the ship's whole trip: about 40 frames up to the item at 64 and 40 back, with
  // the bomb launched after that.
  Wr(kStateTimer, 120);
  juniper_next_sub_state();
}

void juniper_title_approach() {
  ShipAndItem();
  for (int k = 0; k < 3; ++k) Figure(k, juniper_large_animate);
  if (!TimerDown()) return;
  Wr(kStateTimer, 24);
  juniper_launch_bomb();
  juniper_next_sub_state();
}

void juniper_title_hit() {
  juniper_bomb_step();
  for (int k = 0; k < 3; ++k) Figure(k, juniper_large_animate);
  if (!TimerDown()) return;
  Wr(uint16_t(kSecondSprite + 2), 0);
  juniper_sound_none();
  // State 1 is below the hit mark, so juniper_large_hit in the next sub-state goes straight to the
  // explosion.
  FigureState(1, 1, 0, 0);
  juniper_sound_explosion();
  Figure(1, juniper_large_animate);
  juniper_next_sub_state();
}

void juniper_title_burst() {
  Figure(0, juniper_large_animate);
  Figure(1, juniper_large_hit);
  // The explosion frees its slot at the end of its table, and that, not a timer, ends this
  // sub-state.
  if (Rd(kFigures[1]) == 0) {
    juniper_next_sub_state();
  } else {
    Figure(2, juniper_large_animate);
  }
}

void juniper_title_slide() {
  Wr(uint16_t(kFigures[0] + 2), 0);
  Figure(0, juniper_large_animate);
  Figure(2, juniper_large_animate);
  const uint16_t p = uint16_t(kShipSprite + 2);
  Wr(p, uint8_t(Rd(p) - 1));
  // The ship goes from P 120 to 72, in line with the first figure at 64 plus 8. The figure then
  // becomes active for the duel, with its hits cleared above.
  if (Rd(p) < 73) {
    Wr(kFigures[0], 0xFF);
    juniper_next_sub_state();
  }
}

void juniper_title_duel() {
  if ((Rd(kFrameCounter) & 15) == 0) juniper_fire();
  juniper_collisions();
  juniper_demo_shots_step();
  // A state other than 0xFF after the collisions means a hit. It is counted here and the figure
  // made active again, in place of juniper_large_hit; the limit of six is the same as kHitsToBeat,
  // and at five the damaged attributes show.
  if (Rd(kFigures[0]) != 0xFF) {
    const uint16_t hits = uint16_t(kFigures[0] + 2);
    Wr(hits, uint8_t(Rd(hits) + 1));
    if (Rd(hits) >= 6) {
      juniper_sound_explosion();
      FigureState(0, 1, 0, 0);
      juniper_next_sub_state();
    } else {
      juniper_sound_enemy_hit();
      Wr(kFigures[0], 0xFF);
    }
  }
  Figure(0, juniper_large_animate);
  Figure(2, juniper_large_animate);
}

void juniper_title_burst2() {
  juniper_demo_shots_step();
  Figure(0, juniper_large_hit);
  if (Rd(kFigures[0]) == 0) {
    juniper_next_sub_state();
  } else {
    Figure(2, juniper_large_animate);
    // Written again on each frame of the explosion, so the drift starts with the full 96.
    Wr(kStateTimer, 96);
  }
}

void juniper_title_drift() {
  // 96 steps up in both directions take the ship from 72, 16 to 168, 112, close to the third
  // figure at 160, 128. No collision is run here, so both explosions are started by hand.
  Wr(uint16_t(kShipSprite + 2), uint8_t(Rd(uint16_t(kShipSprite + 2)) + 1));
  Wr(uint16_t(kShipSprite + 3), uint8_t(Rd(uint16_t(kShipSprite + 3)) + 1));
  Figure(2, juniper_large_animate);
  if (!TimerDown()) return;
  FigureState(2, 1, 0, 0);
  Wr(kPlayerObject, 63);
  Wr(kStateTimer, 0);
  juniper_next_sub_state();
}

void juniper_title_exit() {
  // The timer begins at 0 and is set to 30 when the ship's object is free, which leaves a short
  // pause after its explosion. Testing it first means the 36 for the scroll back is not
  // overwritten.
  if (TimerDown()) {
    Wr(kStateTimer, 36);
    juniper_next_sub_state();
    return;
  }
  if (Rd(kFigures[2]) != 0) Figure(2, juniper_large_hit);
  if (Rd(kPlayerObject) != 0) {
    juniper_player_step();
    if (Rd(kPlayerObject) == 0) {
      for (uint16_t s : {kShipSprite, kSecondSprite}) {
        // A P of 0 takes the ship's sprite and the second one off the screen.
        Wr(uint16_t(s + 2), 0);
        Wr(uint16_t(s + 1), 0);
      }
      Wr(kStateTimer, 30);
    }
  }
}

void juniper_attract_restart() {
  z80mem.wr16(kScrollY, uint16_t(z80mem.rd16(kScrollY) + 1));
  if (!TimerDown()) return;
  juniper_clear_sprites();
  // Goes back to the first sub-state instead of the next, which closes the attract cycle.
  Wr(kSubState, 0);
  juniper_fade_out();
  BackgroundReset();
}
