// DAMSON benchmark: the whole module headless (start-up, the wireless entry
// screen over the port's display, the game cycle's frame loop and task
// threads, the linked match on one console with its pause menu, the attract
// and a one-player round; then the extras menu and its picture viewer; then
// the linked match's fight at game speed 11) in five
// rounds of a fresh process each, on a copy of
// the demo disc without the version modules, so that leaving the entry
// screen comes back into the linked match and on to the title side; then,
// with the tests' round module, a fight on the bonus stage with the effect
// pool kept full of particles while the car breaks, and the stand-in
// fighters walked from limit to limit on the busiest stage (stage 10: three
// layers, split strip rows, the line-scrolled floor); with the tests'
// referee a one-player game's select, win quote and continue screen; a
// round of two human sides on busy pad scripts; a round of two computer
// sides (characters 0 and 4 at level 31: projectiles, chains, throws,
// guards) and one of the busiest pair, 7 and 9; the title menu and its option screen; and with the tests'
// ending module a character's ending, the closing fight's pages and the
// cast roll. Prints each part
// against real time. Before them, a busy frame's drawing alone: 86
// effects, 16 general works, 8 shots and both fighters with their parts and
// ground tiles, drawn from the data builder's banks; the continue
// screen's works run and drawn; and the opening's busiest works run and laid
// out as its frame does, with the builder's pictures.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "bench/per_second.h"
#include "titles/damson/demo/opening.h"
#include "titles/damson/demo/opening_files.h"
#include "tools/damson_data/opening_art.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/work_sprites.h"
#include "titles/damson/effects/bank_items.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "tools/damson_data/banks.h"
#include "tests/support/temp_dir.h"
#include "titles/damson/system/main_loop.h"
#if AC_BENCH_BONUS
#include "titles/damson/tests/bonus_round.h"
#endif
#if AC_BENCH_STAGES
#include "titles/damson/tests/stages_round.h"
#endif
#if AC_BENCH_ENDING
#include "titles/damson/tests/ending_round.h"
#endif
#if AC_BENCH_GAME
#include "titles/damson/tests/game_referee.h"
#endif
#if AC_BENCH_GAME
namespace {
// The one-player game on the referee's played course (the referee plays the
// player's pad and the game ends the fights): its busiest round, the first
// match's first, character 0's shots, throws and motions against computer
// character 3's shots and moves (the round from about 3967 to its knock-out
// at about 4969).
bool PlayedGame(const std::string& to_the_menu, const char* needed, const std::string& disc) {
  const std::string pads = to_the_menu.substr(0, to_the_menu.rfind("@1900")) +
                           "@1651\n2 start\n@1709\n2 cross\n@1769\n2 cross\n@2700\n2 start\n@2760\n2 cross\n@3230\n2 cross\n";
  const std::vector<modulebench::Window> round = {
      {3980, 4900, "the played game's busiest round: character 0 against computer character 3 (shots, throws, motions)"}};
  setenv("DAMSON_REFEREE_COURSE", "played", 1);
  const bool ok = modulebench::Run("damson_game", damson_game_main, needed, round, pads, disc + "/disc");
  unsetenv("DAMSON_REFEREE_COURSE");
  return ok;
}
}  // namespace
#endif
#if AC_BENCH_MOVES
#include "titles/damson/tests/moves_round.h"
#endif
#if AC_BENCH_CPU
#include "titles/damson/tests/cpu_round.h"
#endif
#if AC_BENCH_FIGHTERS
#include "titles/damson/tests/fighters_round.h"
#endif
#if AC_BENCH_TITLE
#include "titles/damson/tests/title_course.h"
#endif
#if AC_BENCH_NET
#include "bench/damson_linked_rounds.h"
#endif

namespace {

// Links to every file of `from` under `to`.
void LinkDisc(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
    const fs::path rel = fs::relative(e.path(), from);
    if (e.is_directory()) fs::create_directories(to / rel);
    else fs::create_symlink(fs::canonical(e.path()), to / rel);
  }
}

// The busy frame's works: every pool full and listed, the effects on all
// eight layers (a quarter of them turned), the fighters with two parts each.
std::vector<uint8_t> g_fighter, g_common;
FighterFrame g_frame;
WorkRecord g_parts[4];

void BusyFrameSetUp() {
  draw_buffers_setup();
  draw_buffers_init();
  g_fighter.assign(256, 0);
  const std::vector<uint8_t> bank = damson_data::FighterBank(0);
  g_fighter.insert(g_fighter.end(), bank.begin(), bank.end());
  fighter_bank_attach(0, g_fighter.data(), uint32_t(g_fighter.size()), "bench fighter");
  fighter_bank_attach(1, g_fighter.data(), uint32_t(g_fighter.size()), "bench fighter");
  g_common = damson_data::CommonPatternFile();
  common_banks_attach(g_common.data(), uint32_t(g_common.size()), "bench common");
  obj_pools_init();
  std::memcpy(&g_frame, kPoseFrameData[0], sizeof g_frame);
  const uint16_t parts = 0x8800;  // two part frames of the fighter's bank
  std::memcpy(reinterpret_cast<uint8_t*>(&g_frame) + kFramePartWord, &parts, 2);
  int i = 0;
  for (WorkRecord& w : effect_slots.works) {
    w.active = w.visible = 1;
    w.camera = 255;
    w.set_x_int(40 + (i * 37) % 300);
    w.set_y_int(40 + (i * 23) % 180);
    w.sprite_bank = bank_items::kEffectBank;
    w.pattern = uint16_t(i % bank_items::kEffectItems);
    w.layer = uint8_t(i % 8);
    if (i % 4 == 0) w.angle = int16_t(16 * i), w.scale = 4;
    ++i;
  }
  for (WorkRecord& w : general_works) {
    w.active = w.visible = 1;
    w.camera = 255;
    w.set_x_int(20 * (i++ % 16));
    w.set_y_int(100);
    w.sprite_bank = bank_items::kScreenBank;
    w.pattern = uint16_t(i % bank_items::kScreenItems);
  }
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.side = uint8_t(side);
    p.work.active = p.work.visible = 1;
    p.work.camera = 255;
    p.work.set_x_int(150 + 100 * side);
    p.work.set_y_int(40);
    p.work.facing = uint8_t(side);
    p.work.frame_ptr = reinterpret_cast<const uint8_t*>(&g_frame);
    p.work.attached[0] = &g_parts[2 * side];
    p.work.attached[1] = &g_parts[2 * side + 1];
  }
  for (WorkRecord& w : shot_works) {
    w.active = w.visible = 1;
    w.camera = 255;
    w.set_x_int(60 + 30 * (i++ % 8));
    w.set_y_int(80);
    w.owner = &player_works[i & 1].work;
  }
}

// One busy frame: the works culled onto their lists, then drawn; every
// pattern decoded again (the fighters' frames and the shots changed).
void BusyFrame() {
  draw_buffer_select();
  vram_upload_queue.count = 0;
  screen_layers_reset();
  for (WorkRecord& w : effect_slots.works) obj_cull_draw(&w);
  for (WorkRecord& w : general_works) obj_cull_draw(&w);
  for (WorkRecord& w : shot_works) {
    w.frame_changed = 1;
    obj_cull_draw(&w);
  }
  for (PlayerWork& p : player_works) p.work.frame_changed = 1;
  eff_layers_draw();
  plr_sprites_draw();
}

// The continue screen's busiest frame: the still and the loser's picture in
// three layers with its two companions (character 2), the countdown number
// counting, the continue's white flash, spark and extra picture, all run
// through the routine table and drawn; the works spawned again as the flash
// and the spark end.
void ContinueSetUp() {
  obj_pools_init();
  stage_state = StageState{};
  stage_state.last_loser_char = 2;
  stage_state.continue_sides = 1;
  eff_spawn_list_front(&kContinueFaceList[0]);
  for (int i = 1; i < 4; ++i) {
    if (WorkRecord* w = eff_spawn_list_front(&kContinueFaceList[i])) w->words[0] = 2, w->words[1] = 0;
  }
  eff_spawn_list(kContinueLists[0]);
  player_works[0].cont_digit = 9;
  player_works[0].entry_kind = 0;
}

void ContinueFrame() {
  static int frame = 0;
  if (++frame % 60 == 0) ContinueSetUp();
  // The countdown runs, and at once the side continues: flash, excited
  // pose, spark and extra picture.
  player_works[0].cont_digit = uint16_t(9 - (frame % 60) / 7);
  if (frame % 60 == 5) player_works[0].entry_kind = 1;
  ++flow_state.frame_count;
  draw_buffer_select();
  vram_upload_queue.count = 0;
  screen_layers_reset();
  eff_run_all();
  eff_layers_draw();
}

// The opening's busiest stretch, its works' part: the pieces, the flash pair,
// the panel, the tiles and the emblems alive at once, drawn from the
// builder's object file (its quads' table taken as the demo takes it), run
// and laid out as the opening's frame does; spawned again whenever the pool
// has emptied.
std::vector<uint8_t> g_opening_objects;
void OpeningQuadsTake() {
  g_opening_objects = damson_data::OpeningObjectFile();
  OpeningFile f;
  if (opening_file_read(g_opening_objects.data(), int32_t(g_opening_objects.size()), "openobj.rom", f)) {
    quads_attach(f.data, f.bytes, f.quads, f.quad_count, "openobj.rom");
  }
}
void OpeningWorksSpawn() {
  opening = OpeningState{};
  for (uint8_t k : {0, 2, 4, 6, 8, 10, 12, 14, 3, 7, 15}) {
    if (WorkRecord* w = eff::Spawn(19)) w->kind = k;
  }
  for (uint8_t k : {0, 1}) {
    if (WorkRecord* w = eff::Spawn(20)) w->kind = k;
  }
  if (WorkRecord* w = eff::Spawn(21)) w->kind = 0;
  for (uint8_t k : {0, 2, 4, 6, 7}) {
    if (WorkRecord* w = eff::Spawn(22)) w->kind = k;
  }
  for (uint8_t k = 0; k < 12; ++k) {
    if (WorkRecord* w = eff::Spawn(23)) w->kind = k;
  }
}
void OpeningBusyFrame() {
  bool any = false;
  for (const WorkRecord& w : effect_slots.works) any = any || w.active != 0;
  if (!any) OpeningWorksSpawn();
  draw_buffer_select();
  screen_layers_reset();
  opening_frame();
}

#if AC_BENCH_NET
// The linked match: DAMSON's character 7 on the host against NORMAL's 3;
// again at game speed 11 (a second game step every frame), the host's
// player raising the speed option to its last position.
constexpr const char* kLinkedPlay = "7 2 3 0";
constexpr const char* kLinkedMatch = "a linked match of DAMSON character 7 against NORMAL 3";
constexpr const char* kLinkedSpeedPlay = "7 2 3 0 speed 7";
constexpr const char* kLinkedSpeedMatch = "the linked match at game speed 11";
#endif

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the DAMSON module headless on a copy of the demo disc without the version modules, in rounds of a "
      "fresh process each, and says how much faster than real time its entry screen and linked match run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_damson", kSummary, status)) return status;
#if AC_BENCH_NET
  // BENCH_ONLY=linked runs the linked match alone, BENCH_ONLY=linked11 the
  // one at game speed 11, for profiling.
  if (const char* only = std::getenv("BENCH_ONLY"); only != nullptr && std::string(only) == "linked") {
    return damsonbench::LinkedRounds(kLinkedPlay, kLinkedMatch) ? 0 : 1;
  } else if (only != nullptr && std::string(only) == "linked11") {
    return damsonbench::LinkedRounds(kLinkedSpeedPlay, kLinkedSpeedMatch) ? 0 : 1;
  }
#endif
  BusyFrameSetUp();
  const double busy = PerSecond(3000, BusyFrame);
  std::printf("damson: a busy frame's drawing (86 effects, 16 general works, 8 shots, both fighters with parts and "
              "ground tiles): %.0f frames a second, %.0f times real time\n",
              busy, busy / 60);
  ContinueSetUp();
  const double cont = PerSecond(3000, ContinueFrame);
  std::printf("damson: the continue screen's works (the loser's picture in three layers with its companions, the "
              "countdown, the white flash, spark and extra picture) run and drawn: %.0f frames a second, %.0f times "
              "real time\n",
              cont, cont / 60);
  obj_pools_init();
  OpeningQuadsTake();
  OpeningWorksSpawn();
  const double opening_rate = PerSecond(3000, OpeningBusyFrame);
  std::printf("damson: the opening's busiest works (pieces, flash pair, panel, tiles, emblems) run and laid out: %.0f "
              "frames a second, %.0f times real time\n",
              opening_rate, opening_rate / 60);
  const std::string disc = testsupport::MakeTempDir("bench_damson_disc_");
  if (disc.empty()) return 1;
  LinkDisc(std::string(AC_BIN_DIR) + "/../disc", disc + "/disc");
  std::filesystem::remove(disc + "/disc/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX");
  // BACK on the entry screen at 200; the linked match's select (one pad
  // picks for both sides at 420, START on the options at 640), the match
  // from about frame 1100, quit from its pause menu at 1460; the title until
  // START at 1900; a whole attract (title, demonstration, ranking) from
  // about 1960; START on the next title at 7000, the one-player game's
  // select, its first round from about 7900.
  const std::string to_the_menu =
      "@200\n2 circle\n@420\n2 cross\n@640\n2 start\n@1200\n2 start\n@1230\n2 select\n@1250\n2 down\n"
      "@1270\n2 cross\n@1360\n2 start\n@1400\n2 down\n@1420\n2 cross\n@1440\n2 up\n@1460\n2 cross\n"
      "@1900\n2 start\n";
  const std::string pads = to_the_menu +
                           "@7000\n2 start\n@7060\n2 cross\n@7250\n2 cross\n@7700\n2 right\n@7730\n2 cross\n"
                           "@8200\n300 right\n";
  const std::vector<modulebench::Window> windows = {
      {60, 190, "the wireless entry screen"},
      {300, 1400, "the linked match without a link: its select and options, the match with its pause menu"},
      {2000, 6000, "the attract: title, demonstration fight, ranking"},
      {7300, 7680, "the one-player select: face tiles, cursors, portraits, markers"},
      {8100, 11100, "a one-player round (stand-in fighters)"},
  };
  // The same start to the title; then the main menu's third item opens the
  // extras at 1980 (a page shown from about 2070), a picture opens in the
  // viewer at 3200 (its 640 x 480 picture from about 3280) and goes back
  // at 4400.
  const std::string extras_pads =
      to_the_menu + "@1920\n2 down\n@1950\n2 down\n@1980\n2 cross\n@3200\n2 cross\n@4400\n2 triangle\n";
  const std::vector<modulebench::Window> extras = {
      {2100, 3100, "the extras menu, a page shown"},
      {3300, 4300, "the extras' picture viewer (640 x 480)"},
  };
  // The linked match without a link at game speed 11 (a second game step
  // every frame): the pick at 420, the speed row raised to its last
  // position, START at 760; the fight from about 1220, both sides standing.
  const std::string speed_pads =
      "@200\n2 circle\n@420\n2 cross\n@600\n2 down\n@620\n2 right\n@640\n2 right\n@660\n2 right\n"
      "@680\n2 right\n@700\n2 right\n@720\n2 right\n@740\n2 right\n@760\n2 start\n";
  const std::vector<modulebench::Window> speed = {{1300, 3300, "the linked match's fight at game speed 11 (one console)"}};
  const char* kNeeded = "PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT";
  const bool ok = modulebench::Run("damson", damson_main, kNeeded, windows, pads, disc + "/disc") &&
                  modulebench::Run("damson", damson_main, kNeeded, extras, extras_pads, disc + "/disc") &&
                  modulebench::Run("damson", damson_main, kNeeded, speed, speed_pads, disc + "/disc");
#if AC_BENCH_BONUS
  // Bonus stage 14 from its fight (frame 304): the module's pad strikes and
  // jumps at the pyramid of stacked objects and flames, the effect pool
  // topped up with particles every frame.
  const std::string strikes;
  const std::vector<modulebench::Window> bonus = {
      {320, 1500, "bonus stage 14's pyramid and flames, the effect pool full of particles"}};
  damson_bonus_choose({14});
  damson_bonus_fill_effects(true);
  const bool bonus_ok = modulebench::Run("damson_bonus", damson_bonus_main, "PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT",
                                         bonus, strikes, disc + "/disc");
#else
  const bool bonus_ok = true;
#endif
#if AC_BENCH_STAGES
  // Stage 10's round set up at 1200, its start scroll at 1600; the fighters
  // walk to its left limit, then its right one, and side 0 jumps at 2300.
  const std::vector<modulebench::Window> stage = {
      {1300, 2380, "a round on stage 10 (three layers, split strip rows, line scroll; stand-in fighters walked)"}};
  damson_stages_choose({10});
  const bool stage_ok = modulebench::Run("damson_stages", damson_stages_main, kNeeded, stage, {}, disc + "/disc");
#else
  const bool stage_ok = true;
#endif
#if AC_BENCH_GAME
  // The one-player game with the tests' referee deciding the fights (and
  // answering the checkpoint's question): the select from about 2850 (START
  // on the title at 2700), the first match's win quote from about 6330, the
  // second match lost and the loser's continue screen from about 9715 (its
  // question at about 9885).
  // The title's START, the main menu and NORMAL at the frames the tests'
  // whole-game runs take.
  const std::string game_pads = to_the_menu.substr(0, to_the_menu.rfind("@1900")) +
                                "@1651\n2 start\n@1709\n2 cross\n@1769\n2 cross\n"
                                "@2700\n2 start\n@2760\n2 cross\n@3200\n2 right\n@3230\n2 cross\n";
  const std::vector<modulebench::Window> game = {
      {2900, 3400, "the select (the faces, the cursors, the name grid)"},
      {6330, 6610, "the win quote typed over the winner's and loser's works"},
      {9715, 9955, "the continue screen (the loser's works, the quote, the countdown)"},
  };
  const bool game_ok = modulebench::Run("damson_game", damson_game_main, kNeeded, game, game_pads, disc + "/disc") &&
                       PlayedGame(to_the_menu, kNeeded, disc);
#else
  const bool game_ok = true;
#endif
#if AC_BENCH_MOVES
  // Two human sides on stage 4 from its fight (about frame 450): walks,
  // jumps, attacks and every reaction, knock-downs among them, in a loop.
  const std::vector<modulebench::Window> moves = {
      {500, 3500, "a round of two human sides on busy pad scripts (jumps, attacks, reactions, knock-downs)"}};
  damson_moves_busy(true);
  const bool moves_ok = modulebench::Run("damson_moves", damson_moves_main, kNeeded, moves, {}, disc + "/disc");
#else
  const bool moves_ok = true;
#endif
#if AC_BENCH_FIGHTERS
  // Characters 0 and 4 on their own code from the fight (about frame 520):
  // shots, rushes, lunges and throws in a loop, the effect pool busy.
  const std::vector<modulebench::Window> fighters = {
      {600, 3600, "a round of characters 0 and 4 (shots, rushes, lunges, throws; 70 effect works taken)"}};
  damson_fighters_busy(true);
  bool fighters_ok = modulebench::Run("damson_fighters", damson_fighters_main, kNeeded, fighters, {}, disc + "/disc");
  // Characters 1 and 2's scripts in a loop: rushes, the rapid punches (with
  // character 1's aura), the rising kick and the holds.
  const std::vector<modulebench::Window> fighters_c1 = {
      {600, 3600, "a round of characters 1 and 2 (rapid punches with the aura, rushes, a rising kick, holds; 70 effect works taken)"}};
  damson_fighters_busy(true, true);
  fighters_ok =
      modulebench::Run("damson_fighters", damson_fighters_main, kNeeded, fighters_c1, {}, disc + "/disc") && fighters_ok;
  // NORMAL characters 1 and 2: the rushes, the rapid punches by press
  // count switching strength, the holds.
  const std::vector<modulebench::Window> fighters_n12 = {
      {600, 3600, "a round of NORMAL characters 1 and 2 (rapid punches, rushes, holds; 70 effect works taken)"}};
  damson_fighters_pair(1, 0, 2, 0);
  fighters_ok =
      modulebench::Run("damson_fighters", damson_fighters_main, kNeeded, fighters_n12, {}, disc + "/disc") && fighters_ok;
  // DAMSON characters 3 and 5: both shots clashing, the spins on the
  // ground and in the air, the rapid kick, the rising kick, the air throw.
  const std::vector<modulebench::Window> fighters35 = {
      {600, 3600, "a round of characters 3 and 5 (shots, spins, the rapid kick; 70 effect works taken)"}};
  damson_fighters_busy(true);
  damson_fighters_pair(3, 2, 5, 2);
  fighters_ok = modulebench::Run("damson_fighters", damson_fighters_main, kNeeded, fighters35, {}, disc + "/disc") && fighters_ok;
  // Two character 7s of different versions: shots, bursts and slides in a
  // loop on the shared shot words, the effect pool busy.
  const std::vector<modulebench::Window> sevens = {
      {600, 3600, "a round of two character 7s (shots, bursts, slides; 70 effect works taken)"}};
  damson_fighters_pair(7, 2, 7, 1);
  fighters_ok = modulebench::Run("damson_fighters", damson_fighters_main, kNeeded, sevens, {}, disc + "/disc") &&
                fighters_ok;
  // DAMSON characters 8 and 9: shots high and low, the rising punch, the
  // leaping kick, the flying punch, the skimming kick and the head stomp.
  const std::vector<modulebench::Window> eight_nine = {
      {600, 3600, "a round of characters 8 and 9 (shots, rising punch, flying punch, stomp; 70 effect works taken)"}};
  damson_fighters_pair(8, 2, 9, 2);
  fighters_ok = modulebench::Run("damson_fighters", damson_fighters_main, kNeeded, eight_nine, {}, disc + "/disc") &&
                fighters_ok;
#else
  const bool fighters_ok = true;
#endif
#if AC_BENCH_CPU
  // Two computer sides on stage 4 from its fight (about frame 450), their
  // round looped.
  const std::vector<modulebench::Window> cpu = {
      {500, 3500, "a round of two computer sides (characters 0 and 4 at level 31: projectiles, chains, throws)"}};
  damson_cpu_quiet(true);
  bool cpu_ok = modulebench::Run("damson_cpu", damson_cpu_main, kNeeded, cpu, {}, disc + "/disc");
  // The busiest pair: characters 7 and 9, projectiles in flight.
  const std::vector<modulebench::Window> cpu79 = {
      {500, 3500, "a round of two computer sides (characters 7 and 9 at level 31: their projectiles in flight)"}};
  damson_cpu_quiet(true, 7, 9);
  cpu_ok = modulebench::Run("damson_cpu", damson_cpu_main, kNeeded, cpu79, {}, disc + "/disc") && cpu_ok;
#else
  const bool cpu_ok = true;
#endif
#if AC_BENCH_TITLE
  // The title menu from its fade-in (about frame 50): a cursor move at 250,
  // then left alone until the attract starts (about frame 1750).
  const std::vector<modulebench::Window> title = {{60, 1700, "the title menu (the title's works, the entries)"}};
  damson_title_course("idle");
  bool title_ok = modulebench::Run("damson_title_menu", damson_title_menu_main, kNeeded, title, {}, disc + "/disc");
  // The option screen from the menu's fourth entry (chosen at about frame
  // 130) until START leaves it (about frame 410).
  const std::vector<modulebench::Window> options = {{160, 400, "the option screen (its menu font, the scrolling background)"}};
  damson_title_course("options");
  title_ok = modulebench::Run("damson_title_menu", damson_title_menu_main, kNeeded, options, {}, disc + "/disc") && title_ok;
#else
  const bool title_ok = true;
#endif
#if AC_BENCH_ENDING
  // Character 2's last match and ending (from about frame 1620): its
  // scenes from about 2100, then the closing fight's pages (two computer
  // sides under the staff roll) from about 4390; then the cast roll.
  const std::vector<modulebench::Window> ending = {
      {2200, 3000, "a character's ending (its scenes, objects and message window)"},
      {4700, 9000, "the closing fight's pages: two computer sides under the staff roll"}};
  damson_ending_choose(2, "fight");
  bool ending_ok = modulebench::Run("damson_ending", damson_ending_main, kNeeded, ending, {}, disc + "/disc");
  const std::vector<modulebench::Window> roll = {{4500, 8400, "the cast roll (the twelve performers, props and names)"}};
  damson_ending_choose(2, "roll");
  ending_ok = modulebench::Run("damson_ending", damson_ending_main, kNeeded, roll, {}, disc + "/disc") && ending_ok;
#else
  const bool ending_ok = true;
#endif
#if AC_BENCH_NET
  // Each linked console of a whole match in its rounds (the tests' scripted
  // players: shots, command moves, throws, holds, knock-outs).
  const bool net_ok = damsonbench::LinkedRounds(kLinkedPlay, kLinkedMatch) &&
                      damsonbench::LinkedRounds(kLinkedSpeedPlay, kLinkedSpeedMatch);
#else
  const bool net_ok = true;
#endif
  std::filesystem::remove_all(disc);
  modulebench::PrintBusiest("damson");
  return ok && bonus_ok && stage_ok && game_ok && moves_ok && fighters_ok && cpu_ok && title_ok && ending_ok && net_ok
             ? 0
             : 1;
}
