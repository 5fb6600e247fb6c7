// Stand-in until DAMSON IX (around the fight) and DAMSON XII (player
// control) replace it.
#include "titles/damson/standins/round_game.h"

#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_texts.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr uint16_t kBonusEffectFrames = 60;

// The bonus stages' winner and tally effects: each counts its frames and
// raises the signal when it is done.
struct BonusEffects {
  uint16_t frames_left[2];
};
BonusEffects g_bonus;

void BonusStart(int slot) { g_bonus.frames_left[slot] = kBonusEffectFrames; }

}  // namespace

void bonus_winner_effects_spawn(int32_t count) {
  for (int i = 0; i < count && i < 2; ++i) BonusStart(i);
}

void bonus_tally_effect_spawn(int32_t, int32_t) { BonusStart(0); }

void bonus_effects_tick() {
  for (uint16_t& left : g_bonus.frames_left) {
    if (left != 0 && --left == 0) ++stage_state.effects_signal;
  }
}


void msg_screen_step() {
  FlowState& f = flow_state;
  if (f.timer5 == 0) {
    text_sprites_clear();
    text_line_write(150, 84, 110, 1, "CONGRATULATIONS!");
  }
  text_layer_draw();
  if (++f.timer5 >= 600) {
    f.timer5 = 0;
    if (game_settings.game_mode == 2 || game_settings.game_mode == 3) {
      // Modes 2 and 3 go on to their retry question.
      f.step1 = 3;
      f.step2 = 0;
      return;
    }
    // The game ends without a loser's picture, so without the game over's
    // red flash: the end waits only for the sides' names.
    f.step1 = 5;
    f.step2 = 1;
    stage_state.game_over_phase = 2;
    // The sides leave the game: the side entry takes their names.
    for (PlayerWork& p : player_works) p.human = p.in_play = 0;
  }
}

