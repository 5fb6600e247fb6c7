// The driven form of a module of SEQUOIA's program (sequoia_driven,
// ginkgo_driven): its front end's screens reached by the pad. The settings
// hold a best stage position of 3 (or SEQUOIA_BEST_STAGE's, up to the
// record's last) and the stage-select flag, so that a game start offers the
// stage select; with SEQUOIA_UNHIT set the craft are never hit (the game
// options' two bits that let them be are kept clear); the ending's three
// sounds (50 and the record's two) are reported as they start ("driven:
// ending sound N"); while L and R are held together
// during a game, port 0 reports no pad, so that the game pauses on its own
// pause menu; the screen mode is the one SEQUOIA_SCREEN_MODE names (0, 1
// or 2; the settings' otherwise); and SEQUOIA_OBJECTS=full keeps the
// object area full while the demo plays, SEQUOIA_OBJECTS=sheet lays the
// items and targets out still once the title's layers are on,
// SEQUOIA_OBJECTS=players the players' craft, SEQUOIA_OBJECTS=game the
// benchmark's game of two.
#include <cstdlib>
#include <cstring>

#include "portlayer/pad.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/driven_form.h"
#include "titles/sequoia/tests/object_fill.h"
#include "titles/sequoia/text/option_record.h"

namespace {

constexpr uint16_t kLossChord = kPadL1 | kPadR1;
constexpr uint8_t kBestStage = 3;
bool g_sheet_shown = false;

bool ObjectsForm(const char* form) {
  const char* v = std::getenv("SEQUOIA_OBJECTS");
  return v != nullptr && std::strcmp(v, form) == 0;
}

// The ending's sounds that started since the last frame.
void NoteEndingSounds() {
  static bool heard[3] = {};
  const int32_t codes[3] = {50, kSequoiaModule.ending_sounds[0], kSequoiaModule.ending_sounds[1]};
  for (int32_t k = 0; k < 3; ++k) {
    const bool on = sequoia_ending_flag != 0 && sequoia_sound_codes[codes[k]].played != 0;
    if (on && !heard[k]) DebugPrint("driven: ending sound %d\n", int(codes[k]));
    heard[k] = on;
  }
}

// Each frame's pad step: port 0's loss on L and R, and the ending's sounds.
void DrivenPadForm(int32_t port) {
  if (port == 0) NoteEndingSounds();
  if (port == 0 && ObjectsForm("full")) sequoia_fill_objects();
  if (port == 0 && (ObjectsForm("sheet") || ObjectsForm("players")) && !g_sheet_shown && sequoia_layers_ready != 0) {
    if (ObjectsForm("sheet")) sequoia_object_sheet();
    else sequoia_players_sheet();
    g_sheet_shown = true;
  }
  pad_update_port_sequoia(port);
  if (ObjectsForm("game")) sequoia_two_player_game(port);
  PadBuffer* b = pad_buffer(port);
  if (port != 0 || b == nullptr || sequoia_playing != 1) return;
  const uint16_t held = uint16_t(~(b->buttons_high << 8 | b->buttons_low));
  if ((held & kLossChord) == kLossChord) b->status = 0xFF;
}

}  // namespace

void sequoia_driven_pass() {
  SequoiaSettingsBlock& block = SequoiaBlock();
  block.stage_select = 1;
  uint8_t best = kBestStage;
  if (const char* b = std::getenv("SEQUOIA_BEST_STAGE"); b != nullptr) {
    const int v = std::atoi(b);
    if (v >= 0 && v <= kSequoiaModule.last_stage_position) best = uint8_t(v);
  }
  block.best_stage = best;
  sequoia_option_byte(&SequoiaOptionRecord::best_stage) = best;
  if (const char* mode = std::getenv("SEQUOIA_SCREEN_MODE"); mode != nullptr && mode[0] >= '0' && mode[0] <= '2') {
    const uint8_t m = uint8_t(mode[0] - '0');
    block.screen_mode = m;
    sequoia_option_byte(&SequoiaOptionRecord::screen_mode) = m;
    sequoia_saved_screen_mode = m;
  }
  if (std::getenv("SEQUOIA_UNHIT") != nullptr) sequoia_game_options = uint8_t(sequoia_game_options & ~0xA0);
  pad_set_port_form(DrivenPadForm);
}
