// The turns of a game and its play frame.
#include "titles/juniper/flow/play.h"

#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/juniper/flow/attract.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/objects/collisions.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/players/score.h"
#include "titles/juniper/players/ship.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/stage/background.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

using namespace jz;
using namespace jram;

namespace {

// Steps a game through its turns: kSubState picks one of eleven routines, and the waiting ones
// hold their place until a timer or the Z flag lets them go on. The player in turn plays from
// kGameBlock, a working copy filled from that player's own block when the turn starts and copied
// back when a ship is lost with lives left. The last ship instead zeroes the first byte of the
// player's block, and that byte later decides who can still take a turn.
constexpr uint16_t kTwoPlayerMark = 0xD3BE;
constexpr uint8_t kMusicFadeStart = 127;
constexpr uint8_t kLastSection = 15;

uint8_t Player() { return Rd(kPlayerInTurn) & 1; }

void CopyBlock(uint16_t from, uint16_t to) {
  for (int i = 0; i < kBlockBytes; ++i) Wr(uint16_t(to + i), Rd(uint16_t(from + i)));
}

void PlayerRegisters() {
  z80.ix = kPlayerObject;
  z80.iy = kShipSprite;
}

}  // namespace

void juniper_play_step() {
  static const Z80Routine kPlay[11] = {
      juniper_play_begin,  juniper_player_begin, juniper_player_ready,     juniper_player_go,
      juniper_play_frame,  juniper_player_out,   juniper_wait_rows,        juniper_rank_check,
      juniper_name_entry_start, juniper_name_entry, juniper_name_entry_done,
  };
  const uint8_t sub = Rd(kSubState);
  if (sub < 11) kPlay[sub]();
}

void juniper_play_begin() {
  // A resumed game takes its checkpoint back here; one the title refuses
  // is no resume, and the game starts fresh.
  if (IsCheckpointResumePending() && RestoreCheckpointState() != 0) ClearCheckpointResume();
  Post(1, 3);
  juniper_seed_random();
  juniper_start_players();
  Post(10, 0);
  Post(2, 0);
  if (Rd(kTwoPlayerGame) == 0) {
    Post(1, 1);
  } else {
    Wr(kTwoPlayerMark, '0');
    Wr(uint16_t(kTwoPlayerMark + kAttributeOffset), 9);
  }
  juniper_next_sub_state();
}

void juniper_player_begin() {
  Wr(kCocktailFlip, 0);
  uint16_t block = Player() == 0 ? kPlayer1Block : kPlayer2Block;
  // A zero first byte marks a player whose game has ended, so the turn passes to the other one.
  // kPlayerInTurn has to change here, before Player() is read again for the cocktail flip.
  if (Rd(block) == 0) {
    block = block == kPlayer1Block ? kPlayer2Block : kPlayer1Block;
    Wr(kPlayerInTurn, uint8_t((Rd(kPlayerInTurn) + 1) & 1));
  }
  CopyBlock(block, kGameBlock);
  if (IsUnlockableOn(7)) Wr(kBombStock, 15);
  Post(9, 0);
  juniper_map_setup();
  if (Player() == 1 && Rd(kCocktailCabinet) != 0) Wr(kCocktailFlip, 1);
  juniper_next_sub_state();
}

void juniper_player_ready() {
  juniper_scroll_in();
  // The scroll is called again until it reports Z; what follows then happens once per turn.
  if (!z80.zf) return;
  juniper_music_start();
  juniper_shots_reset();
  juniper_player_reset();
  Post(0, uint8_t(24 + Player()));
  Post(0, 26);
  Wr(kStateTimer, 60);
  juniper_next_sub_state();
}

void juniper_player_go() {
  juniper_player_step();
  juniper_demo_weapons_step();
  juniper_background_step();
  if (!TimerDown()) return;
  Post(1, 26);
  Post(1, 24);
  juniper_shots_clear();
  juniper_wave_reset();
  Wr(kFormationsBeaten, 0);
  Wr(kCarrierPending, 0);
  // A resumed game keeps the bomb stock it came back with. Otherwise a stock below 4 is raised to
  // 4: 1 becomes 4, while 6 stays 6.
  if (IsCheckpointResumePending()) {
    CaptureCheckpointState();
    RequestCheckpointResume();
  } else if (Rd(kBombStock) < 4) {
    if (!IsUnlockableOn(7)) Wr(kBombStock, 4);
    Post(13, 0);
  }
  juniper_stage_setup();
  juniper_music_fade_level = kMusicFadeStart;
  juniper_music_fade_flag = 0xFF;
  juniper_next_sub_state();
}

void juniper_play_frame() {
  juniper_update_aim_points();
  juniper_wave_timers();
  juniper_spawner();
  // The object routines work on the slot in IX and the sprite in IY, so both are set right before
  // the ship's step.
  PlayerRegisters();
  juniper_player_step();
  juniper_background_step();
  juniper_weapons_step();
  juniper_group_spawner();
  juniper_group_step();
  juniper_large_spawner();
  juniper_large_step();
  juniper_enemies_step();
  juniper_enemy_bullets_step();
  juniper_item_step();
  juniper_collisions();
  juniper_blink_player_label();
  // A hit only sets this byte to 0x3F, and play goes on around the stricken ship; the turn ends
  // once the byte has reached 0.
  if (Rd(kPlayerObject) != 0) return;

  // The ship is lost.
  RecordPlayerScore(Rd(kPlayerInTurn));
  if (Rd(kSection) > kLastSection) Wr(kSection, kLastSection);
  // The blink may have just taken the label off, so it is put up again before the turn ends.
  Post(0, Player());
  juniper_clear_sprites();
  juniper_clear_objects();
  // The count includes the ship just lost: 1 on entry means it was the last.
  const uint8_t lives = uint8_t(Rd(kLives) - 1);
  Wr(kLives, lives);
  if (lives == 0) {
    Wr(Player() == 1 ? kPlayer2Block : kPlayer1Block, 0);
    Post(0, uint8_t(0x18 + Player()));
    Post(0, 0x1B);
    Wr(kStateTimer, 120);
    juniper_music_end();
    juniper_next_sub_state();
    return;
  }
  Post(9, 0);
  if (Rd(kTwoPlayerGame) == 0) {
    CopyBlock(kGameBlock, kPlayer1Block);
  } else {
    // The block must be saved before the turn changes, since Player() selects where it goes. If
    // the other player is already out, juniper_player_begin hands the turn back.
    CopyBlock(kGameBlock, Player() == 1 ? kPlayer2Block : kPlayer1Block);
    Wr(kPlayerInTurn, uint8_t(Player() ^ 1));
  }
  Wr(kSubState, 1);
}

void juniper_player_out() {
  juniper_background_step();
  if (!TimerDown()) return;
  juniper_music_end();
  Post(1, 27);
  Post(1, 24);
  juniper_refill_rows();
  juniper_next_sub_state();
}

void juniper_wait_rows() {
  juniper_next_clear_row();
  if (z80.zf) juniper_next_sub_state();
}

void juniper_game_over() {
  Wr(kCredits, 0);
  Post(10, 0);
  // The turn is not switched here: this player's block starts with 0, so juniper_player_begin
  // moves on to the other player by itself.
  if (Rd(kTwoPlayerGame) != 0 && Rd(Player() == 0 ? kPlayer2Block : kPlayer1Block) != 0) {
    Wr(kSubState, 1);
    return;
  }
  Wr(kSubState, 0);
  Wr(kCocktailFlip, 0);
  Wr(kMainState, kStateAttract);
  SetGameEndedFlag();
}

void juniper_blink_player_label() {
  const uint8_t frame = Rd(kFrameCounter);
  if ((frame & 15) != 0) return;
  // Bit 4 alternates at each multiple of 16: frame 0 shows the label, 16 removes it, 32 shows it
  // again.
  Post((frame & 0x10) ? 1 : 0, Player());
}
