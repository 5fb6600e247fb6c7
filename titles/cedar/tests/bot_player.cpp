// CEDAR played by a player of ours (the pad source of the test module
// cedar_bot). At each vertical blank, before the host takes the pad's
// sample, he reads work RAM and sets the live pad as a person would press
// it (the module itself is unchanged):
// - outside a game he presses START (the story and the demo give way to
//   the title screen, whose prompt opens the shell's start screen); on a
//   shell screen he answers (a question's first choice, yes, by moving
//   there and deciding; on the others the decision: the start screen's new
//   game);
// - in a game's play he plays as bot_play.h chooses (walks on, jumps pits,
//   walls higher than a step and flyers' shots, onto gunners' bodies,
//   cuts a creature's joints and waits out its stalk, climbs where the
//   way goes on above, in stage 5's first area by its own rules too,
//   faces and attacks the nearest visible enemy in front, jumping toward
//   one farther ahead and letting be one his shots do not hurt, walks onto
//   items; in stage 0 jumps the kind-6 mode item and goes under the
//   guardian's core, jumping and firing up; in stages 1 and 3 passes by
//   what never dies and what is behind or far, rides stage 1's lifts that
//   come down within his jump, rides stage 3's low type-60 steps and
//   stands under its riders firing up; in stage 5's arena shoots
//   its targets down from the arch and the risers, and takes the flying
//   item; on stage 7 climbs its long ladders, leaves enemies out of reach
//   above be, fires crouching at the guardians' low cores and walks to a
//   waiting flying item; on the final stage fires at the type-73 boss's
//   core from where his shots reach it and stands at its fall; in mode 6
//   keeps away from the mode items of other kinds); in the game over's
//   name entry he enters his name (bot_play_endgame.h) and on its other
//   screens, and through the title sequence's cast screens, presses
//   nothing; otherwise (the pre-stage screen, the ending) he presses
//   cross now and then.
// His choices depend only on what work RAM holds. ms0:/BOT.TXT's
// settings (bot_config.h): the lives kept from a stage on, the run's end
// after the game, the game's first stage and area (the stage's start made
// as the driver's stage step makes it, the first time he stands in play;
// with his mode, the laps done and his score there, and that stage
// cleared as soon as he stands in play on it),
// where he stands printed every F frames of play, nothing of the enemies
// striking him (the driver's guard; the stage's timer still ends his
// lives), his pressing on (he walks right jumping and firing in the air,
// as bot_play.h's CedarBotPressOn chooses), and the watch (the driver's
// guardian and items lines every frame of play, for the whole-module
// runs to find their frames in).
// It prints (with --log -):
//   "bot: BOT.TXT line N refused: WHY"  a line that sets nothing
//   "bot: stage S area A at N"   play reaches a stage's area
//   "bot: lives A to B at N, x X"  and where he stood
//   "bot: mode A to B at N"
//   "bot: form A to B at N"      (his form byte: a ring's weakening or
//                                morph, a form gained)
//   "bot: stage S cleared at N"  the stage's end byte set
//   "bot: hit type T at N"       a type-23 flyer's or a type-76 rider's
//                                hit points fell
//   "bot: on a lift of sub-type S at N"  a type-21 lift took him on
//   "bot: on a step of type T at N"  a step of the step stage's kind T
//                                took him on
//   "bot: score type T code C at N"  a score that a record of pools A-E
//                                 of family T gave
//   "bot: arena phase P targets N at F"  stage 5's arena's phase or its
//                                targets left changed
//   "bot: game over at N, score S"  the game over's task done, the game
//                                gave way to the attract
//   "bot: at N x X y Y stage S"  (report_every) where he stands
//   "bot: NOTE at N"  stage 7's and stage 5's events (bot_play_stage7.h,
//                     bot_play_stage5.h) and the game end's
//                     (bot_play_endgame.h): "stage S begun" after a clear,
//                     "laps done L", "type-73 core out", "type-73 boss
//                     destroyed", "pad taken", "cast screen K stage S",
//                     "name entry", "ranking, name NAME"
#include <string>

#include "console/ctrl.h"
#include "host/input.h"
#include "platform/kern.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/debug_print.h"
#include "tests/support/module_driver.h"
#include "tests/support/shell_answers.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/standins/shared.h"
#include "titles/cedar/tests/bot_config.h"
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/tests/bot_play_arena.h"
#include "titles/cedar/tests/bot_play_endgame.h"
#include "titles/cedar/tests/bot_play_stage5.h"
#include "titles/cedar/tests/bot_play_stage7.h"
#include "titles/cedar/tests/bot_player.h"
#include "titles/cedar/tests/driven_guardian.h"
#include "titles/cedar/tests/driven_items.h"

namespace cedartest {
namespace {

constexpr uint32_t kLeft = PSP_CTRL_LEFT, kRight = PSP_CTRL_RIGHT, kUp = PSP_CTRL_UP, kDown = PSP_CTRL_DOWN;
// CEDAR's default buttons: cross jumps, circle attacks.
constexpr uint32_t kJump = PSP_CTRL_CROSS, kAttack = PSP_CTRL_CIRCLE, kStart = PSP_CTRL_START;

CedarBotConfig g_config;
bool g_started = false;
int g_blanks = 0;
bool g_game_seen = false;
int g_game_over = -1;
bool g_over_task_seen = false;
int g_stage_area = -1;
int g_kept_lives = -1;
int g_last_lives = -1, g_last_mode = -1, g_last_form = -1;
bool g_cleared = false;
// The asked-for clear: 1 from the start until the play it ends is left, 2
// until he stands in play on the stage asked for.
int g_start_cleared = 0;

uint32_t Pulse(uint32_t b) { return (g_blanks & 7) < 3 ? b : 0; }

uint32_t Player() { return cedar_player(); }

// A game's play: the program's input byte steers the player (the
// pre-stage screen and the game over's screens take the pad's buttons
// their own way).
bool InPlay() { return rd8(cedar_wram(kWrInGame)) != 0 && Player() != 0 && rd8(cedar_wram(kWrOpeningDone)) != 0; }

// The program's input bits as the pad's buttons.
uint32_t Buttons(uint8_t choice) {
  uint32_t b = 0;
  if (choice & kBotRight) b |= kRight;
  if (choice & kBotLeft) b |= kLeft;
  if (choice & kBotDown) b |= kDown;
  if (choice & kBotUp) b |= kUp;
  if (choice & kBotAttack) b |= kAttack;
  if (choice & kBotJump) b |= kJump;
  return b;
}

// The title sequence after the ending (its cast screens): the game's
// play flag is down while it runs.
bool InTitleSequence() { return rd16(cedar_wram(kWrSetupAnywhere)) != 0; }

uint32_t Decide() {
  CInGameMenu* menu = CInGameMenu::Existing();
  if (menu != nullptr && menu->topLevel >= 0) return testsupport::AnswerShellScreen(*menu, kLeft, kJump, Pulse);
  if (g_game_seen && InTitleSequence()) return 0;
  if (CedarBotInNameEntry()) return Buttons(CedarBotNameEntryChoice(g_blanks));
  // The game over's other screens go on by themselves (START held in its
  // closing would take a continue).
  if (rd8(cedar_wram(kWrGameOverRun)) != 0) return 0;
  if (rd8(cedar_wram(kWrInGame)) == 0) return g_game_seen ? 0 : Pulse(kStart);
  g_game_seen = true;
  if (!InPlay()) return Pulse(kJump);
  return Buttons(g_config.press_on ? CedarBotPressOn(g_blanks) : CedarBotChoice(g_blanks));
}

// The hit points of pool A's type-23 flyers and type-76 riders (kind 'A';
// a guard's are its own) as they were the frame before, by record: a fall
// is a hit of his.
constexpr uint8_t kFlyer23 = 23, kRider76 = 76;
uint8_t g_foe_hp[256] = {};

void NoteHits() {
  for (int i = 0; i < kCedarPools[kPoolA].count && i < 256; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    const uint8_t type = rd8(o + obj_family);
    const bool foe = (rd8(o + obj_state) & kObjActive) && (type == kFlyer23 || (type == kRider76 && rd8(o + obj_kind) == 'A'));
    const uint8_t hp = foe ? rd8(o + obj_hp) : 0;
    if (foe && hp < g_foe_hp[i]) DebugPrint("bot: hit type %u at %d\n", unsigned(type), g_blanks);
    g_foe_hp[i] = hp;
  }
}

// A lift of pool C taking him on (its rider byte set).
bool g_on_lift = false;

void NoteLift() {
  int sub = -1;
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t l = cedar_pool_object(kPoolC, i);
    if ((rd8(l + obj_state) & kObjActive) && rd32(l + obj_code) == cedar_routine_addr(cedar_t21_run) &&
        rd8(l + cedar_lift::kRiding) != 0)
      sub = rd8(l + obj_variant);
  }
  if (sub >= 0 && !g_on_lift) DebugPrint("bot: on a lift of sub-type %d at %d\n", sub, g_blanks);
  g_on_lift = sub >= 0;
}

// The step stage's steps taking him on (their kind's ride state set).
bool g_on_step[5] = {};

void NoteSteps() {
  static constexpr uint8_t kSteps[5] = {56, 58, 60, 54, 47};
  for (int k = 0; k < 5; ++k) {
    const bool on = rd8(cedar_wram(cedar_stage::carrier_of(kSteps[k])->ride_state)) == 1;
    if (on && !g_on_step[k]) DebugPrint("bot: on a step of type %u at %d\n", unsigned(kSteps[k]), g_blanks);
    g_on_step[k] = on;
  }
}

void NotePlay() {
  const uint32_t p = Player();
  if (p == 0) return;
  const bool in_game = rd8(cedar_wram(kWrInGame)) != 0;
  if (const char* note = g_game_seen ? CedarBotEndgameNote() : nullptr) DebugPrint("bot: %s at %d\n", note, g_blanks);
  g_over_task_seen = g_over_task_seen || rd8(cedar_wram(kWrGameOverRun)) != 0;
  if (g_over_task_seen && !in_game && g_game_over < 0) {
    g_game_over = g_blanks;
    uint32_t score = 0;
    for (uint32_t i = 0; i < 4; ++i) score = score * 100 + (rd8(p + kPlScore + i) >> 4) * 10 + (rd8(p + kPlScore + i) & 15);
    DebugPrint("bot: game over at %d, score %u\n", g_blanks, unsigned(score));
  }
  if (g_game_over >= 0 && g_blanks - g_game_over == g_config.stop_after_game) pf::kern::StopRun(0);
  // The stage asked for cleared as the stage routines clear it, the first
  // frame he stands in play there.
  if (g_start_cleared == 1 && !InPlay()) g_start_cleared = 2;
  if (g_start_cleared == 2 && in_game && InPlay()) {
    g_start_cleared = 0;
    wr8(cedar_game_record(kGrCleared114), 1);
  }
  if (!in_game || !InPlay()) return;
  // The first stage asked for: this one ends as a lost life does, the life
  // given back, and that one starts in its place.
  if (g_config.start_stage >= 0 && !g_started) {
    g_started = true;
    wr8(p + cedar_players::kPlrStage, uint32_t(g_config.start_stage));
    wr8(p + cedar_players::kPlrArea, uint32_t(g_config.start_area));
    wr8(p + kPlLives, rd8(p + kPlLives) + 1u);
    if (g_config.start_mode >= 0) wr8(p + cedar_players::kPlrMode, uint32_t(g_config.start_mode));
    if (g_config.start_lap >= 0) wr8(p + kPlSecondRank, uint32_t(g_config.start_lap));
    // The score's eight digits, two a byte, highest first.
    if (g_config.start_score >= 0)
      for (int i = 3, v = g_config.start_score; i >= 0; --i, v /= 100)
        wr8(p + kPlScore + uint32_t(i), uint32_t((v / 10 % 10) << 4 | v % 10));
    wr8(cedar_game_record(kGrLifeLost), 1);
    g_start_cleared = g_config.start_cleared ? 1 : 0;
    return;
  }
  const int stage = rd8(p + cedar_players::kPlrStage), area = rd8(p + cedar_players::kPlrArea);
  if (stage * 256 + area != g_stage_area) {
    g_stage_area = stage * 256 + area;
    DebugPrint("bot: stage %d area %d at %d\n", stage, area, g_blanks);
    if (g_config.keep_lives_from >= 0 && stage >= g_config.keep_lives_from && g_kept_lives < 0) g_kept_lives = rd8(p + kPlLives);
  }
  CedarBotArenaNote(g_blanks);
  if (g_kept_lives >= 0) wr8(p + kPlLives, uint32_t(g_kept_lives));
  if (g_config.watch) {
    cedar_driven_print_guardian(g_blanks);
    cedar_driven_print_items(g_blanks);
  }
  cedar_standin::strike_guard = g_config.unstruck;
  const int lives = rd8(p + kPlLives), mode = rd8(p + cedar_players::kPlrMode), form = rd8(p + cedar_players::kPlrForm);
  if (g_last_lives >= 0 && lives != g_last_lives)
    DebugPrint("bot: lives %d to %d at %d, x %d\n", g_last_lives, lives, g_blanks, int(int16_t(rd16(p + cedar_players::kPlrX + 2))));
  if (g_last_mode >= 0 && mode != g_last_mode) DebugPrint("bot: mode %d to %d at %d\n", g_last_mode, mode, g_blanks);
  if (g_last_form >= 0 && form != g_last_form) DebugPrint("bot: form %d to %d at %d\n", g_last_form, form, g_blanks);
  g_last_lives = lives;
  g_last_mode = mode;
  g_last_form = form;
  if (g_config.report_every > 0 && g_blanks % g_config.report_every == 0)
    DebugPrint("bot: at %d x %d y %d stage %d\n", g_blanks, int(int16_t(rd16(p + cedar_players::kPlrX + 2))),
               int(int16_t(rd16(p + cedar_players::kPlrX + 6))), stage);
  if (const char* note = cedartest::CedarBotStage7Note()) DebugPrint("bot: %s at %d\n", note, g_blanks);
  if (const char* note = cedartest::CedarBotStage5Note()) DebugPrint("bot: %s at %d\n", note, g_blanks);
  const bool cleared = rd8(cedar_wram(cedar_players::kWrStageEnd)) != 0;
  if (cleared && !g_cleared) DebugPrint("bot: stage %d cleared at %d\n", stage, g_blanks);
  g_cleared = cleared;
  NoteHits();
  NoteLift();
  NoteSteps();
}

void NoteScore(uint32_t object, uint32_t code, uint32_t, uint32_t) {
  int type = -1;  // none of pools A-E: the walk's distance
  for (int pool = 0; pool < 5; ++pool)
    for (int i = 0; i < kCedarPools[pool].count; ++i)
      if (cedar_pool_object(pool, i) == object) type = rd8(object + obj_family);
  if (type >= 0) DebugPrint("bot: score type %d code %u at %d\n", type, unsigned(code), g_blanks);
}

int32_t PlayedBlank(int32_t, void*) {
  BotStep();
  return 0;
}

}  // namespace

void BotStart() {
  std::string text;
  moduledriver::ReadStickFile("ms0:/BOT.TXT", text);
  int n = 0;
  moduledriver::ForEachLine(text, [&n](const std::string& line) {
    ++n;
    if (const char* why = CedarBotConfigLine(line, g_config)) DebugPrint("bot: BOT.TXT line %d refused: %s\n", n, why);
  });
}

void BotStep() {
  ++g_blanks;
  NotePlay();
  pf::ctrl::PadState pad;
  pad.buttons = Decide();
  host::input::SetLive(pad);
}

int BotPlayedMain(int argc, char* argv[]) {
  BotStart();
  cedar_standin::score_observer = NoteScore;
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(PlayedBlank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  return cedar_main(argc, argv);
}

}  // namespace cedartest
