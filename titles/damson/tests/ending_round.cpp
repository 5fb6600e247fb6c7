// damson_ending: DAMSON's module running the ending demonstration and then
// the staff roll in place of its flow, as the ending flow runs them: the
// common graphics with the font loaded, the draw areas' sprite packets and
// the fighters' colours as the game's start leaves them, character 3 the
// winner on side 0 (the stand-in fighters bound), the demonstration's steps a frame each to
// their end; then the roll's palette set-up, its pictures file
// (mojirowan.psr) loaded, its pages uploaded and its colours put into bank
// 8, and the roll a frame each with the text layer drawn. It prints
// "ending demo at F", "staff roll at F" and "staff roll ended at F".
// When the memory stick holds ENDING.TXT, whose line names a character C
// (0-11) and the finale ("fight" the closing fight's pages, "roll" the cast
// roll, "joined" none: a side joined during the game), it plays instead the
// one-player game's last match of character C on side 0 (on stage 3, against
// character 3, or 4 for C 3) by the round flow's own steps, the module
// knocking the computer out in each round as damson_game's referee does
// (the sides' entry running each frame as the game's task runs it); the
// flow's post-match steps then start the ending of the match's winner,
// which plays a frame each through the message screen. It prints "last
// match of C at F", "ending of C at F" when the ending starts (C the
// character the game took), "ending step S at F" at each of its steps'
// start, "ending demonstration at F" and "ending demonstration over at F"
// around the closing steps' demonstration, "fight page P at F" when a
// closing-fight page's time starts and "fight page P turned at F" when it
// turns, and "ending over at F (roll glyphs left out: N)".
#include <cstdio>
#include <sstream>
#include <string>

#include "console/display.h"
#include "titles/damson/adapters/module_record.h"
#include "module_driver.h"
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
#include "titles/damson/flow/side_entry.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/tests/standing_fighter.h"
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
  StandingFighterBind(0);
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
std::string g_finale;

// The stick's ENDING.TXT: "C FINALE".
void ChooseFromTheStick() {
  std::string text;
  if (!moduledriver::ReadStickFile("ms0:/ENDING.TXT", text)) return;
  std::istringstream in(text);
  int c = -1;
  std::string finale;
  if (in >> c >> finale && c >= 0 && c < 12) {
    g_character = c;
    g_finale = finale;
  } else {
    std::printf("ENDING.TXT: no character 0-11 and finale\n");
  }
}

constexpr int kKnockOutAfter = 40;  // frames of a round's fight before the computer falls

[[noreturn]] void EndingFlowTask() {
  const int c = g_character % 12;
  const int opponent = c == 3 ? 4 : 3;
  // The demonstration of the module's own version (0 DAMSON's, 1 ASPEN's),
  // as a start of the module's flow leaves it.
  demo_version.index = int8_t(2 - ModuleRecord().own_version);
  damsontest::RoundSetUp(0, 3);
  player_works[0].character = uint8_t(c);
  player_works[1].character = uint8_t(opponent);
  // Side 0 plays, as the game's start leaves it.
  side_activate(player_works[0]);
  files_common_load();
  stage_vram_upload();
  stage_load(stage_state.stage);
  bg_layers_setup_stage();
  bg_images_upload(stage_data_buffer());
  // The arcade's last match: its opponent the list's last, the flow at the
  // list's end after it.
  for (int16_t& e : stage_state.stage_list) e = 16;
  stage_state.stage_list[0] = 3;
  stage_state.stage_pos = 0;
  game_state.final_stage = 1;
  game_state.joins = g_finale == "joined" ? 1 : 0;
  stage_state.finale_fight = g_finale == "fight" ? 1 : 0;
  std::printf("last match of %d at %u\n", c, Frame());
  int fight_frames = 0, last_step = -1;
  bool ending = false, in_demo = false;
  for (;;) {
    one_player_step();
    // The sides' entry, the game's own task: at the ending the sides leave.
    side_input_frame();
    const FlowState& f = flow_state;
    const bool fighting = f.step1 == 2 && f.step2 == damsontest::kFightStep && round_state.round_over == 0 &&
                          game_state.fight_started != 0 && player_works[1].vitality >= 0;
    fight_frames = fighting ? fight_frames + 1 : 0;
    if (fight_frames == kKnockOutAfter) player_works[1].vitality = -1;
    if (f.step1 == 3 && !ending) {
      ending = true;
      std::printf("ending of %d at %u\n", int(stage_state.ending_char), Frame());
    }
    if (ending && f.step1 != 3) {
      std::printf("ending over at %u (roll glyphs left out: %u)\n", Frame(), unsigned(staff_roll_glyphs_dropped));
      std::fflush(stdout);
      for (;;) gtask_wait(1);
    }
    if (ending && flow_step() != last_step && flow_step() < 5) {
      last_step = flow_step();
      std::printf("ending step %d at %u\n", last_step, Frame());
    }
    // The closing steps' ending demonstration (their sub-step 6).
    const bool demo = ending && flow_step() == 2 && flow_sub() == 6;
    if (demo != in_demo) std::printf(demo ? "ending demonstration at %u\n" : "ending demonstration over at %u\n", Frame());
    in_demo = demo;
    std::fflush(stdout);
    SayPages();
    gtask_wait(1);
  }
}

}  // namespace

void damson_ending_choose(int32_t character, const char* finale) {
  g_character = character;
  g_finale = finale != nullptr ? finale : "joined";
}

int damson_ending_main(int argc, char* argv[]) {
  if (g_character < 0) ChooseFromTheStick();
  return damsontest::RoundModuleMain(argc, argv, g_character >= 0 ? EndingFlowTask : EndingTask);
}
