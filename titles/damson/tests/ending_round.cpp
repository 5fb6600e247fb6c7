// damson_ending: DAMSON's module running the ending demonstration and then
// the staff roll in place of its flow, as the ending flow runs them: the
// common graphics with the font loaded, the draw areas' sprite packets and
// the fighters' colours as the game's start leaves them, character 3 the
// winner on side 0 (the stand-in fighters bound), the demonstration's steps a frame each to
// their end; then the roll's palette set-up, its pictures file
// (mojirowan.psr) loaded, its pages uploaded and its colours put into bank
// 8, and the roll a frame each with the text layer drawn. It prints
// "ending demo at F", "staff roll at F" and "staff roll ended at F".
// With DAMSON_ENDING_CHAR=c in its environment it plays instead the whole
// ending of character c after a won fight on stage 3 (side 0 the winner),
// the message screen a frame each from its first step: with
// DAMSON_ENDING_FINALE=fight the closing fight's pages, =roll the cast roll,
// otherwise none (a side joined during the game). It prints "ending of c at
// F", "ending step S at F" at each step's start, "fight page P at F" when a
// closing-fight page's time starts and "fight page P turned at F" when it
// turns, and "ending over at F (roll glyphs left out: N)".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/display.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/demo/ending_demo.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/fight_pages.h"
#include "titles/damson/demo/message_window.h"
#include "titles/damson/demo/opening_files.h"
#include "titles/damson/demo/staff_roll.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/tests/ending_round.h"
#include "titles/damson/tests/round_module.h"

namespace {

uint32_t Frame() { return sceDisplayGetVcount() + 1; }

// The roll's pictures as the ending flow brings them; their colours are
// the roll's scene palette (the palette set-up's stand-in gives the
// default tables).
void RollPicturesLoad() {
  static const FileListRecord kList[1] = {{"host0:damson\\char\\mojirowan.psr", data_banks.bank[1], 0x80, {}}};
  OpeningFile f;
  if (opening_file_read(file_list_destination(kList[0]), load_file_list(kList), kList[0].path, f)) {
    opening_file_upload(f, kList[0].path);
    opening_file_colours(f, palettes.source.bank(8), kBankColours);
    opening_file_colours(f, palettes.output.bank(8), kBankColours);
  }
}

[[noreturn]] void EndingTask() {
  files_common_load();
  stage_vram_upload();
  pal_tables_init();
  stage_state.ending_char = 3;
  stage_state.last_winner_side = 0;
  player_works[0].side = 0;
  standin_slots_fill(0);
  // What the game's start leaves for the ending: the draw areas' sprite
  // packets prepared, and the version's fighter colours.
  draw_buffers_init();
  fighter_palette_load("host0:damson\\char\\plxxt.col");
  player_works[0].character = 3;
  flow_state = FlowState{};
  std::printf("ending demo at %u\n", Frame());
  while (ending_flow_sub() == 0) {
    flow_step3_run();
    gtask_wait(1);
  }
  text_sprites_clear();
  ending_scene_init();
  ending_pal_setup();
  RollPicturesLoad();
  // The demonstration faded out: the roll fades in.
  pal_fade_apply(kAllGameBanks, -31);
  pal_black_screen(3);
  pal_banks_commit();
  game_state.layer_mask = 8;
  staff_roll.script = kStaffRollScript;
  staff_roll.script_bytes = kStaffRollScriptBytes;
  staff_roll.cursor = 0;
  std::printf("staff roll at %u\n", Frame());
  std::fflush(stdout);
  bool said = false;
  for (;;) {
    ending_scene_step(staff_roll);
    text_layer_draw();
    if (staff_roll.ended != 0 && !said) {
      std::printf("staff roll ended at %u\n", Frame());
      std::fflush(stdout);
      said = true;
    }
    gtask_wait(1);
  }
}

// The closing fight's pages as the finale step runs them: when a page's
// time starts (its set-up done) and when the page turns.
void SayPages() {
  static int timed = -1;
  static int page = 0;
  if (flow_step() != 3 || stage_state.finale_fight == 0) return;
  if (flow_sub2() != 0 && fight_pages.page != timed) {
    timed = fight_pages.page;
    std::printf("fight page %d at %u\n", timed, Frame());
  }
  if (fight_pages.page != page) {
    std::printf("fight page %d turned at %u\n", page, Frame());
    page = fight_pages.page;
  }
}

// The ending chosen: the character (-1: the demonstration and the roll)
// and the finale.
int g_character = -1;
const char* g_finale = nullptr;

[[noreturn]] void EndingFlowTask() {
  const int c = g_character % 12;
  const char* finale = g_finale;
  // The demonstration of the module's own version (0 DAMSON's, 1 ASPEN's),
  // as a start of the module's flow leaves it.
  demo_version.index = int8_t(2 - ModuleRecord().own_version);
  damsontest::StageRoundToTheFight(3);
  // The won last match: side 0's character c beat side 1.
  player_works[0].character = uint8_t(c);
  player_works[0].human = 1;
  player_works[1].human = 0;
  stage_state.ending_char = uint8_t(c);
  stage_state.last_winner_side = 0;
  game_state.ending_side = 0;
  game_state.ending_hold = 1;
  game_state.sides_playing = 0;
  game_state.joins = finale == nullptr ? 1 : 0;
  stage_state.finale_fight = finale != nullptr && std::strcmp(finale, "fight") == 0 ? 1 : 0;
  flow_state = FlowState{};
  ending_screen_flag = 0;
  msg_reset();
  std::printf("ending of %d at %u\n", c, Frame());
  int last_step = -1;
  for (;;) {
    if (flow_step() != last_step && flow_step() < 5) {
      last_step = flow_step();
      std::printf("ending step %d at %u\n", last_step, Frame());
      std::fflush(stdout);
    }
    if (flow_step() >= 5) {
      std::printf("ending over at %u (roll glyphs left out: %u)\n", Frame(), unsigned(staff_roll_glyphs_dropped));
      std::fflush(stdout);
      for (;;) gtask_wait(1);
    }
    msg_screen_step();
    SayPages();
    gtask_wait(1);
  }
}

}  // namespace

void damson_ending_choose(int32_t character, const char* finale) {
  g_character = character;
  g_finale = finale;
}

int damson_ending_main(int argc, char* argv[]) {
  if (g_character < 0 && std::getenv("DAMSON_ENDING_CHAR") != nullptr) {
    damson_ending_choose(std::atoi(std::getenv("DAMSON_ENDING_CHAR")), std::getenv("DAMSON_ENDING_FINALE"));
  }
  return damsontest::RoundModuleMain(argc, argv, g_character >= 0 ? EndingFlowTask : EndingTask);
}
