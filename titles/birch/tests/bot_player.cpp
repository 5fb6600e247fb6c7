// BIRCH played by a player of ours (the pad source of the test modules
// birch_bot and birch_watch). At each vertical blank, before the host takes
// the pad's sample, he reads the game's state and sets the live pad as a
// person would press it (the module itself is unchanged; without --input
// the host samples the live pad):
// - in the attract it presses START (the logo then asks to start), on a
//   question or other shell screen it answers (a save question yes, by
//   moving to the first choice and deciding), on the character select it
//   confirms, at the name entry it gives letters;
// - in play player 1 goes for the nearest enemy open to hits (pool A; a
//   barrier or container between him and it first), then the nearest
//   barrier or container (pool C types 5 and 11), then the nearest item
//   (types 6-10): lines up in depth, closes to striking reach, turns to it
//   and strikes in chains (a large item once, so that it bursts; a rider
//   in the saddle with leaping kicks), or walks onto a small item; when
//   his blows do not land for two seconds he closes in further on that
//   enemy; struck twice within a second he jumps away; held in place for
//   half a second he strikes what is in front of him, or, when his enemy
//   stands beyond the screen's edge, steps back for a second so that it
//   comes on;
//   with nothing to do he walks to the right; once a boss has fallen and
//   the round is won he stands still.
// Its choices depend only on what work RAM holds, so it plays on whatever
// the stages place. ms0:/BOT.TXT (birch_watch plays only with it) sets, one
// per line:
//   then_in_round S R F F frames into play in round R of stage S (from 1;
//                       frames under a shell screen do not count), play
//                       the input script ms0:/THEN.TXT from its frame 1
//   then_after_game F   F frames after the game ends, likewise
//   stop_after_game F   end the run F frames after the game ends
//   stop_at_stage S     end the run as play reaches stage S
//   start_at_stage S R  the credited game starts in round R of stage S
//                       (from 1) instead of the first (a test of one
//                       stage's enemies without the stages before it)
//   keep_vitality_from S R  from round R of stage S (from 1) on, player
//                       1's vitality stays as it was when he first stood
//                       in play there (a boss closes the third stage, and
//                       his play does not beat a boss, nor the later
//                       stages' crowds, alone)
// After one game it starts no other. It prints (with --log -):
//   "bot: stage S round R at N"   play reaches a stage's round (from 1)
//   "bot: first enemy type T at N"   pool A's types as they first appear
//   "bot: first pool B type T at N"   (shots, summons)
//   "bot: first pool C type T at N"
//   "bot: enemy type T carried C at N"   a pool A enemy's carried flag
//                       changes (1 riding, 0 on foot)
//   "bot: took item T variant V at N"   an item gone under his feet
//   "bot: lives A to B at N"
//   "bot: vitality A to B at N"    when it rises
//   "bot: round won at N, stage S round R"  a boss's fall won the round
//   "bot: wave call W at N brings K soldiers"  a wave spawner let out its
//                       wave W (from 0) at a boss's call, and K of its
//                       soldiers came into play (past their set-up)
//   "bot: game over at N, score S"  the game gave way to the attract
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/ctrl.h"
#include "console/io.h"
#include "host/input.h"
#include "platform/kern.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/objects/stages.h"
#include "tests/support/module_driver.h"
#include "tests/support/shell_answers.h"
#include "titles/birch/tests/bot_player.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace birchtest {
namespace {

using namespace birch;

constexpr uint32_t kLeft = PSP_CTRL_LEFT, kRight = PSP_CTRL_RIGHT, kUp = PSP_CTRL_UP, kDown = PSP_CTRL_DOWN;
constexpr uint32_t kAttack = PSP_CTRL_SQUARE, kJump = PSP_CTRL_CROSS, kStart = PSP_CTRL_START;
constexpr uint32_t kPoolACount = 16, kPoolBCount = 16, kPoolCCount = 30;
constexpr int kReach = 42;
constexpr uint32_t kRoundWonByte = 4296;

struct Config {
  int then_round = -1, then_frames = 0;  // stage and round (from 0) as one number
  int then_after_game = -1;
  int stop_after_game = -1;
  int stop_at_stage = 0;
  int keep_round = -1;  // stage and round (from 0) as one number
  int start_round = -1;  // stage and round (from 0) as one number
};

Config g_config;
bool g_playing = false;  // set by BotStart
host::input::Script g_then;
bool g_have_then = false;
int g_then_from = -1;  // the blank at which ms0:/THEN.TXT's frame 1 plays
int g_blanks = 0;
int g_in_round = 0;  // play frames in the current round
int g_stage_round = -1;
int g_kept_vitality = -1;
bool g_game_seen = false;
int g_game_over = -1;
uint32_t g_seen_types = 0, g_seen_enemies = 0, g_seen_shots = 0;
int g_enemy_types[kPoolACount];  // a record's type as last seen, -1 free
uint32_t g_enemy_carried[kPoolACount] = {};
uint8_t g_pool_c_types[kPoolCCount] = {};
uint8_t g_pool_c_variants[kPoolCCount] = {};
int g_last_vitality = 0, g_last_lives = 0;
int g_hits[2] = {-1000, -1000};  // the blanks of the last two blows taken
int g_jump_until = 0;
int g_last_at = 0, g_still_since = 0;  // where he stood, and since when
int g_back_until = 0;  // stepping back from the screen's edge until then
uint32_t g_back = 0;
// What he strikes at, the frames he has struck at it from his reach
// without a blow landing, and whether he has closed in on it.
uint32_t g_aim = 0;
int g_aim_misses = 0;
bool g_aim_close = false;
// The wave spawners' waves left (-1 none running) and the wave a call let
// out, whose soldiers are counted for a few frames: the records born since
// the call and those of them past their set-up.
int g_waves_left[10];
struct WaveCall {
  int wave = -1, until = 0;
  uint32_t born = 0, came = 0;
};
WaveCall g_call;

uint32_t A5() { return BirchA5(); }
uint32_t Player() { return A5() + kPlayers; }
int X(uint32_t o) { return sx16(rd16(o + obj::kXi)); }
int Z(uint32_t o) { return sx16(rd16(o + obj::kZi)); }

// A press of `b` on 3 frames of every 8, so that each one is new.
uint32_t Pulse(uint32_t b) { return (g_blanks & 7) < 3 ? b : 0; }

}  // namespace

namespace {
std::string g_default_settings;  // BOT.TXT's lines when the stick has none
}  // namespace

void BotDefaultSettings(const std::string& text) { g_default_settings = text; }

void BotStart(bool without_settings) {
  std::string text;
  g_playing = moduledriver::ReadStickFile("ms0:/BOT.TXT", text) || without_settings;
  if (text.empty()) text = g_default_settings;
  std::fill(std::begin(g_enemy_types), std::end(g_enemy_types), -1);
  moduledriver::ForEachLine(text, [](const std::string& line) {
    int a = 0, b = 0;
    int c = 0;
    if (std::sscanf(line.c_str(), "then_in_round %d %d %d", &a, &b, &c) == 3) g_config.then_round = (a - 1) * 256 + b - 1, g_config.then_frames = c;
    if (std::sscanf(line.c_str(), "then_after_game %d", &a) == 1) g_config.then_after_game = a;
    if (std::sscanf(line.c_str(), "stop_after_game %d", &a) == 1) g_config.stop_after_game = a;
    if (std::sscanf(line.c_str(), "stop_at_stage %d", &a) == 1) g_config.stop_at_stage = a;
    if (std::sscanf(line.c_str(), "keep_vitality_from %d %d", &a, &b) == 2) g_config.keep_round = (a - 1) * 256 + b - 1;
    if (std::sscanf(line.c_str(), "start_at_stage %d %d", &a, &b) == 2) g_config.start_round = (a - 1) * 256 + b - 1;
  });
  std::string then, error;
  if (moduledriver::ReadStickFile("ms0:/THEN.TXT", then)) g_have_then = g_then.Parse(then, "THEN.TXT", error);
  if (!error.empty()) DebugPrint("bot: %s\n", error.c_str());
}

namespace {

// A shell screen on top: answer its question yes, decide on the others.
uint32_t AnswerScreen(CInGameMenu& menu) { return testsupport::AnswerShellScreen(menu, kLeft, kJump, Pulse); }

// What pool C holds, watched for the log: types as they first appear, and
// items that vanish under the player's feet (taken).
void WatchPoolC(uint32_t p) {
  const int vitality = sx16(rd16(p + kPlVitality)), lives = rd8(p + kPlLives);
  for (uint32_t i = 0; i < kPoolCCount; ++i) {
    const uint32_t o = A5() + kPoolC + i * kObjectBytes;
    const bool active = rd8(o + obj::kStatus) != 0;
    const uint8_t type = active ? uint8_t(rd8(o + obj::kType)) : 0;
    if (active && type < 32 && (g_seen_types & (1u << type)) == 0) {
      g_seen_types |= 1u << type;
      DebugPrint("bot: first pool C type %u at %d\n", type, g_blanks);
    }
    const uint8_t was = g_pool_c_types[i];
    if (was >= 6 && was <= 10 && (!active || type != was) && std::abs(X(o) - X(p)) < 40 && std::abs(Z(o) - Z(p)) < 24)
      DebugPrint("bot: took item %u variant %u at %d\n", was, g_pool_c_variants[i], g_blanks);
    g_pool_c_types[i] = active ? type : 0;
    g_pool_c_variants[i] = active ? uint8_t(rd8(o + obj::kVariant)) : 0;
  }
  for (uint32_t i = 0; i < kPoolACount; ++i) {
    const uint32_t o = A5() + kPoolA + i * kObjectBytes;
    const uint32_t type = rd8(o + obj::kType), carried = rd8(o + obj::kCarrier);
    const bool active = rd8(o + obj::kStatus) != 0;
    if (active && g_enemy_types[i] == int(type) && g_enemy_carried[i] != carried)
      DebugPrint("bot: enemy type %u carried %u at %d\n", type, carried, g_blanks);
    g_enemy_types[i] = active ? int(type) : -1;
    g_enemy_carried[i] = carried;
    if (!active || type >= 32 || (g_seen_enemies & (1u << type)) != 0) continue;
    g_seen_enemies |= 1u << type;
    DebugPrint("bot: first enemy type %u at %d\n", type, g_blanks);
  }
  for (uint32_t i = 0; i < kPoolBCount; ++i) {
    const uint32_t o = A5() + kPoolB + i * kObjectBytes, type = rd8(o + obj::kType);
    if (rd8(o + obj::kStatus) == 0 || type >= 32 || (g_seen_shots & (1u << type)) != 0) continue;
    g_seen_shots |= 1u << type;
    DebugPrint("bot: first pool B type %u at %d\n", type, g_blanks);
  }
  if (lives != g_last_lives) DebugPrint("bot: lives %d to %d at %d\n", g_last_lives, lives, g_blanks);
  if (vitality > g_last_vitality) DebugPrint("bot: vitality %d to %d at %d\n", g_last_vitality, vitality, g_blanks);
  if (vitality < g_last_vitality) g_hits[0] = g_hits[1], g_hits[1] = g_blanks;
  g_last_vitality = vitality;
  g_last_lives = lives;
}

struct Target {
  uint32_t o = 0;
  bool strike = false;  // strike it (an enemy or a breakable), or walk onto it (an item)
};

// The nearest object of a kind on the screen, by distance in X and (weighted
// double) in depth.
Target Nearest(uint32_t p) {
  const int scroll = sx16(rd16(A5() + kCameraX));
  Target best;
  int best_rank = 4, best_distance = 1 << 30;
  auto consider = [&](uint32_t o, int rank, bool strike) {
    const int x = X(o);
    if (rd8(o + obj::kStatus) == 0 || x < scroll - 8 || x > scroll + 488) return;
    const int distance = std::abs(x - X(p)) + 2 * std::abs(Z(o) - Z(p));
    if (rank < best_rank || (rank == best_rank && distance < best_distance)) {
      best = {o, strike};
      best_rank = rank;
      best_distance = distance;
    }
  };
  // Enemies open to hits first; one out of the hit passes (lying, about to
  // vanish, a companion on its own errand) only when nothing else is left.
  for (uint32_t i = 0; i < kPoolACount; ++i) {
    const uint32_t o = A5() + kPoolA + i * kObjectBytes;
    consider(o, rd8(o + obj::kStatus) == 1 ? 0 : 3, true);
  }
  // A barrier or container between him and that enemy comes first: it
  // stands in his way (a blow may reach over it, his steps do not).
  const int enemy_dx = best.o != 0 ? X(best.o) - X(p) : 0;
  for (uint32_t i = 0; i < kPoolCCount; ++i) {
    const uint32_t o = A5() + kPoolC + i * kObjectBytes;
    const uint32_t type = rd8(o + obj::kType);
    const int dx = X(o) - X(p);
    const bool in_the_way = enemy_dx != 0 && (dx < 0) == (enemy_dx < 0) && std::abs(dx) < std::abs(enemy_dx);
    if ((type == 5 || type == 11) && in_the_way && rd8(o + obj::kStatus) != 0) best_rank = 4;  // before any enemy
    if (type == 5 || type == 11) consider(o, in_the_way ? 0 : 1, true);
    // A large item struck bursts into smaller ones: strike it once
    // (status 3 while it flashes), take the rest.
    if ((type == 6 || type == 8) && rd8(o + obj::kStatus) != 3) consider(o, 2, true);
    if (type == 7 || type == 9 || type == 10) consider(o, 2, false);
  }
  return best;
}

uint32_t Fight(uint32_t p) {
  // The round won (a boss down): he stands, so that his round-end walk
  // starts.
  if (rd8(A5() + kRoundWonByte) != 0) return 0;
  if (g_blanks < g_jump_until) return kJump | (rd8(p + obj::kFacing) != 0 ? kRight : kLeft);
  if (g_hits[0] > g_blanks - 60) {
    g_hits[0] = g_hits[1] = -1000;
    g_jump_until = g_blanks + 4;
    return 0;
  }
  if (g_blanks < g_back_until) return g_back;
  // Held against something (a barrier's strip, a container) for half a
  // second: strike what is in front of him.
  const int at = X(p) * 1024 + Z(p);
  if (at != g_last_at) g_last_at = at, g_still_since = g_blanks;
  if (g_blanks - g_still_since > 30) {
    // Held at the screen's edge by an enemy beyond it, where he cannot
    // follow: he steps back for a second, so that it comes on.
    const Target t = Nearest(p);
    const int scroll = sx16(rd16(A5() + kCameraX)), x = t.o != 0 ? X(t.o) : 0;
    if (t.strike && (x < scroll || x > scroll + 384) && std::abs(x - X(p)) > kReach) {
      g_back = x > X(p) ? kLeft : kRight;
      g_back_until = g_blanks + 60;
      return g_back;
    }
    if (g_blanks - g_still_since > 46) g_still_since = g_blanks;
    return Pulse(kAttack);
  }
  const Target t = Nearest(p);
  if (t.o == 0) return kRight;
  const int dx = X(t.o) - X(p), dz = Z(t.o) - Z(p);
  uint32_t pad = 0;
  const int lane = t.strike ? 4 : 6;
  // Up on the pad goes into the field's depth (Z up).
  if (dz > lane) pad |= kUp;
  if (dz < -lane) pad |= kDown;
  if (!t.strike) return pad | (dx > 4 ? kRight : dx < -4 ? kLeft : 0);
  // Into its lane first, away from it (a barrier's strip blocks the
  // lanes beside it), then to striking reach: 14-42 px in front of him
  // (his first blow reaches as far as the soldiers' own). When his blows
  // from there have not landed (its contact byte) for two seconds of
  // striking (a narrower body than theirs), he closes in to 26 px from
  // then on.
  if (t.o != g_aim) g_aim = t.o, g_aim_close = false, g_aim_misses = 0;
  const int reach = g_aim_close ? 26 : kReach;
  if (pad != 0) return pad | (std::abs(dx) < 48 ? (dx >= 0 ? kLeft : kRight) : 0);
  if (dx > reach) return kRight;
  if (dx < -reach) return kLeft;
  if (std::abs(dx) < 14) return dx >= 0 ? kLeft : kRight;
  const bool facing_left = rd8(p + obj::kFacing) != 0;
  if (facing_left != (dx < 0)) return dx < 0 ? kLeft : kRight;
  g_aim_misses = rd8(t.o + obj::kHitTaken) != 0 ? 0 : g_aim_misses + 1;
  if (g_aim_misses > 120) g_aim_close = true;
  // A rider sits above the reach of his blows on the ground: he leaps and
  // kicks at it.
  if (rd8(t.o + obj::kCarrier) == 1) return (g_blanks & 31) < 2 ? kJump : Pulse(kAttack);
  return Pulse(kAttack);
}

uint32_t Decide() {
  const uint32_t a5 = A5(), p = Player();
  CInGameMenu* menu = CInGameMenu::Existing();
  if (menu != nullptr && menu->topLevel >= 0) return AnswerScreen(*menu);
  const uint32_t kind = rd8(a5 + kGameKind);
  // START on the logo, once it is shown, asks to start a game.
  if (kind == 0) return !g_game_seen && rd16(a5 + kAttractState) == 8 && rd16(a5 + kAttractStep) >= 2 ? Pulse(kStart) : 0;
  g_game_seen = true;
  switch (rd8(p + kPlSlotState)) {
    case 2: return Pulse(kAttack);  // the character select
    case 4: return rd16(a5 + kFlowState) != 2 ? Fight(p) : Pulse(kAttack);  // in play, or the select
    case 8: return Pulse(kJump);  // the name entry's letters
    default: return 0;
  }
}

void NotePlay(uint32_t p) {
  const uint32_t a5 = A5();
  // The credited game's first stage is set up at flow state 6: it is set
  // up as the one asked for instead.
  if (g_config.start_round > 0 && rd8(a5 + kGameKind) == 2 && rd16(a5 + kFlowState) == 6 && rd8(a5 + kStage) == 0 &&
      rd8(a5 + kRound) == 0) {
    wr8(a5 + kStage, uint32_t(g_config.start_round / 256));
    wr8(a5 + kRound, uint32_t(g_config.start_round % 256));
    // The stage's clock, which only its first round sets.
    const uint32_t stage = uint32_t(g_config.start_round / 256) & 7;
    wr32(a5 + kPlayTime, BirchStageTimeBcd[stage]);
    wr32(a5 + kTimeLimit, BirchStageTimeFrames[stage]);
    g_config.start_round = -1;
  }
  if (rd8(a5 + kGameKind) == 0 || rd8(p + kPlSlotState) != 4) return;
  const int stage_round = int(rd8(a5 + kStage)) * 256 + int(rd8(a5 + kRound));
  if (stage_round != g_stage_round) {
    g_in_round = 0;
    g_stage_round = stage_round;
    DebugPrint("bot: stage %d round %d at %d\n", stage_round / 256 + 1, stage_round % 256 + 1, g_blanks);
    if (stage_round / 256 + 1 == g_config.stop_at_stage) pf::kern::StopRun(0);
  }
  CInGameMenu* menu = CInGameMenu::Existing();
  if (menu == nullptr || menu->topLevel < 0) ++g_in_round;
  if (stage_round == g_config.then_round && g_in_round == g_config.then_frames && g_then_from < 0) g_then_from = g_blanks;
  if (g_config.keep_round >= 0 && stage_round >= g_config.keep_round && rd8(p + obj::kStatus) == 1) {
    if (g_kept_vitality <= 0) g_kept_vitality = rd16(p + obj::kVitality);
    if (g_kept_vitality > 0) wr16(p + obj::kVitality, uint32_t(g_kept_vitality));
  }
}

// A call (a spawner's count of waves left going down, or its last wave
// ending it) lets out a wave; the soldiers (type 0) born in pool A from
// then on for eight frames are its, and those that reach their main
// routine (+2 = 2) came into play; one released at its set-up does not.
void NoteWaveCalls() {
  const uint32_t a5 = A5();
  for (uint32_t i = 0; i < 10; ++i) {
    const uint32_t s = a5 + kSmallObjects + i * kSmallObjectBytes;
    const bool running = rd8(s) != 0 && rd8(s + obj::kType) == 1 && rd8(s + 2) == 2;
    const int left = running ? int(rd8(s + 37)) : -1;
    if (g_waves_left[i] > 0 && left < g_waves_left[i] && g_call.wave < 0) {
      // The wave index moved on past the wave let out, unless it was the last.
      g_call = {running ? int(rd8(s + 36)) - 1 : int(rd8(s + 36)), g_blanks + 8, 0, 0};
    }
    g_waves_left[i] = left;
  }
  if (g_call.wave < 0) return;
  for (uint32_t i = 0; i < kPoolACount; ++i) {
    const uint32_t o = a5 + kPoolA + i * kObjectBytes;
    if (rd8(o + obj::kStatus) == 0 || rd8(o + obj::kType) != 0) continue;
    if (g_enemy_types[i] == -1) g_call.born |= 1u << i;
    if ((g_call.born >> i & 1) != 0 && rd8(o + obj::kRoutine) == 2) g_call.came |= 1u << i;
  }
  if (g_blanks < g_call.until) return;
  DebugPrint("bot: wave call %d at %d brings %d soldiers\n", g_call.wave, g_blanks - 8, __builtin_popcount(g_call.came));
  g_call = {};
}

// A boss's fall sets the round-won byte until the next round begins.
void NoteRoundWon() {
  static bool won = false;
  const uint32_t a5 = A5();
  const bool now = rd8(a5 + kGameKind) != 0 && rd8(a5 + kRoundWonByte) != 0;
  if (now && !won)
    DebugPrint("bot: round won at %d, stage %d round %d\n", g_blanks, rd8(a5 + kStage) + 1, rd8(a5 + kRound) + 1);
  won = now;
}

}  // namespace

void BotStep() {
  if (!g_playing) return;
  ++g_blanks;
  const uint32_t p = Player();
  const bool playing = rd8(A5() + kGameKind) != 0;
  if (g_game_seen && !playing && g_game_over < 0) {
    g_game_over = g_blanks;
    DebugPrint("bot: game over at %d, score %08x\n", g_blanks, rd32(p + kPlScore));
  }
  if (g_game_over >= 0) {
    const int after = g_blanks - g_game_over;
    if (after == g_config.then_after_game && g_then_from < 0) g_then_from = g_blanks;
    if (after == g_config.stop_after_game) pf::kern::StopRun(0);
  }
  NotePlay(p);
  NoteRoundWon();
  if (playing) NoteWaveCalls();
  if (playing) WatchPoolC(p);
  pf::ctrl::PadState pad;
  if (g_have_then && g_then_from >= 0) {
    pad = g_then.At(uint64_t(g_blanks - g_then_from + 1));
  } else {
    pad.buttons = Decide();
  }
  host::input::SetLive(pad);
}

namespace {

void (*g_watch)() = nullptr;

int32_t PlayedBlank(int32_t, void*) {
  if (g_watch != nullptr) g_watch();
  BotStep();
  return 0;
}

}  // namespace

int RunPlayed(int argc, char* argv[], void (*watch)(), bool without_settings) {
  g_watch = watch;
  BotStart(without_settings);
  return RunWatched(argc, argv, PlayedBlank);
}

int BotPlayedMain(int argc, char* argv[]) {
  return RunPlayed(argc, argv, nullptr);
}

}  // namespace birchtest
