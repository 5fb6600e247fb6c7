// hazel_driven: HAZEL's module with a driver beside it, for whole-module
// runs that need what the pad cannot give. The game runs as in
// build/bin/hazel; the driver is a console thread of lower priority that
// acts between frames, once per vertical blank, while no game task runs.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME
// COMMAND [ARGUMENT...] (tests/support/module_driver.h; RUN 0: every start):
//   hit P      player P's ship (0 or 1) is hit: it explodes and is gone
//   invincible F  the ships' invincibility flag of the program's statics
//              set (F 1) or cleared (F 0)
//   score P D  player P's score becomes D (whole digits of the 8-digit
//              string, from the last), and is drawn
//   call R     row R of the routine table's part A called (a spawner)
//   spawn K    spawner K: 0 the riser, 1 the hunter, 2 drop A, 3 drop B, 4
//              the plain object, 5 the formation, 6 the opening group, 7-9
//              the formation sets
//   place O X  stage object O (the builder's StageObject) at x X
//   rank E D   entry E (0-4) of every game level's ranking in the record
//              area scores D (whole digits, as score's), as a player who
//              played before; the title takes it when it starts
//   play       prints "play FRAME stage=S mode=M boss=B type=T defeat=D
//              scroll=P score=S1,S2 high=H ranking=R1,...,R5 names=N1,...
//              objects=O large=L bullets=B game=G ship=X,Y" (the stage counter, the
//              sequencer's mode, the boss flag, the stage type, the defeat
//              countdown, the scroll position, both scores, the high
//              score, the ranking's scores and names, the live objects,
//              the large ones and the bullets, the game-in-progress byte,
//              player 1's ship's x and y)
//   options    prints "options FRAME stock=S mode=M remix=R vibration=V
//              music=M effects=E map=B0B1..B7/B0..B7" (the live record)
//   state      prints "state FRAME running=R lives=L,L credits=C title=T
//              options=O countdown=DD" (the game-in-progress byte, both
//              players' lives, the credits, whether the title task and the
//              options screen run, player 1's continue countdown cells)
//   sysload    the system data is loaded from its entry (request 15)
//   end        ends the module (the chain of starts ends with it)
#include <cstdio>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "tests/support/module_driver.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/front/menus.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/play/ships.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/adapters/title_classes.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/play/behaviours.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/spawners.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

namespace {

using moduledriver::Step;
std::vector<Step>* g_steps = nullptr;
int g_run = 0;

void PrintOptions(int frame) {
  const HazelOptionRecord& o = hazel_live_options;
  std::printf("options %d stock=%d mode=%d remix=%d vibration=%d music=%d effects=%d map=", frame, int(o.ship_stock),
              int(o.display_mode), int(o.remix), int(o.vibration), int(o.music_volume), int(o.effect_volume));
  for (int p = 0; p < 2; ++p) {
    for (uint16_t f : o.buttons[p]) std::printf("%d", int(f));
    std::printf(p == 0 ? "/" : "\n");
  }
}

void PrintState(int frame) {
  const HazelWorkImage& w = hazel_work;
  const HazelTaskRecord& title = hazel_tasks.slots[hazel_play::kTitleSlot];
  std::printf("state %d running=%d lives=%d,%d credits=%d title=%d options=%d countdown=%d%d\n", frame,
              int(w.Read8(hazel_addr::kGameRunning)), int(w.Read8(hazel_play::kPlayer1 + hazel_play::kLives)),
              int(w.Read8(hazel_play::kPlayer2 + hazel_play::kLives)), int(w.Read8(hazel_play::kCredits + 2)),
              title.entry == hazel_title_task && title.state != kHazelTaskFree ? 1 : 0, int(hazel_front.options_open),
              int(w.Read8(hazel_program::kCountdownCell1)), int(w.Read8(hazel_program::kCountdownCell1 + 1)));
}

// An 8-digit string of the work image as a number.
long Digits(uint16_t at) {
  long v = 0;
  for (int i = 0; i < 8; ++i) v = v * 10 + hazel_work.Read8(uint16_t(at + i)) % 10;
  return v;
}

std::string Name(uint16_t at) {
  std::string n;
  for (int i = 0; i < 8; ++i) {
    const uint8_t t = hazel_work.Read8(uint16_t(at + i));
    n += t < 10 ? char('0' + t) : t < 36 ? char('A' + t - 10) : '.';
  }
  return n;
}

void PrintPlay(int frame) {
  const HazelWorkImage& w = hazel_work;
  int objects = 0, large = 0, bullets = 0;
  for (uint16_t r = 0xF380; r < 0xF800; r = uint16_t(r + 32)) {
    if (w.Read8(uint16_t(r + 8)) != 0x80) continue;
    if ((w.Read8(uint16_t(r + 9)) & 0x80) != 0) ++large;
    else ++objects;
  }
  for (uint16_t r = 0xFA00; r < 0xFC00; r = uint16_t(r + 32)) objects += w.Read8(uint16_t(r + 8)) == 0x80;
  for (uint16_t r = 0xF800; r < 0xFA00; r = uint16_t(r + 32)) bullets += w.Read8(uint16_t(r + 8)) == 0x80;
  std::printf("play %d stage=%ld mode=%d boss=%d type=%d defeat=%d scroll=%d score=%ld,%ld high=%ld ranking=", frame,
              Digits(hazel_addr::kStageCounter), int(w.Read8(0xE080)), int(w.Read8(0xE090)), int(w.Read8(0xE088)),
              int(w.Read8(0xE097)), int(w.Read16(hazel_addr::kScrollPosition)), Digits(hazel_addr::kScore1),
              Digits(hazel_addr::kScore2), Digits(hazel_addr::kHighScore));
  for (int e = 0; e < 5; ++e) std::printf("%s%ld", e == 0 ? "" : ",", Digits(uint16_t(hazel_addr::kRanking + 16 * e)));
  std::printf(" names=");
  for (int e = 0; e < 5; ++e) std::printf("%s%s", e == 0 ? "" : ",", Name(uint16_t(hazel_addr::kRanking + 16 * e + 8)).c_str());
  std::printf(" objects=%d large=%d bullets=%d game=%d ship=%d,%d\n", objects, large, bullets,
              int(w.Read8(hazel_addr::kGameRunning)), int(w.Read8(hazel_play::kPlayer1 + 2)),
              int(w.Read8(hazel_play::kPlayer1 + 3)));
}

// A stage object of the program data's templates in a free stage record.
void Place(int object, int x) {
  if (object < 0 || object > 7) return;
  for (uint16_t r = 0xFA00; r < 0xFC00; r = uint16_t(r + 32)) {
    if (hazel_work.Read8(uint16_t(r + 8)) != 0) continue;
    const uint16_t t = hazel_layout::StageTemplate(hazel_layout::StageObject(object));
    hazel_work.CopyIn(r, hazel_work.bytes + t, 32);
    hazel_work.Write8(uint16_t(r + 2), uint8_t(x));
    return;
  }
}

void SetScore(int player, int digits) {
  const uint16_t at = player == 0 ? hazel_addr::kScore1 : hazel_addr::kScore2;
  for (int i = 7; i >= 0; --i, digits /= 10) hazel_work.Write8(uint16_t(at + i), uint8_t(digits % 10));
  if (player == 0) hazel_draw_p1_score();
  else hazel_draw_p2_score();
}

void SetRanking(int entry, int digits) {
  if (entry < 0 || entry > 4) return;
  HazelRecordPart& part = HazelPart();
  for (auto& table : part.tables) {
    uint8_t* row = table + kHazelRankingAt + 16 * entry;
    for (int i = 7, d = digits; i >= 0; --i, d /= 10) row[i] = uint8_t(d % 10);
  }
  RestoreTitleSettings();
}

void Run(const Step& s, int frame) {
  if (s.command == "hit") {
    const uint16_t ship = (s.args[0] & 1) != 0 ? hazel_play::kPlayer2 : hazel_play::kPlayer1;
    if (hazel_work.Read8(uint16_t(ship + hazel_play::kActive)) == hazel_play::kInPlay) {
      hazel_reg_iy = ship;
      hazel_ship_explode();
    }
  } else if (s.command == "invincible") {
    hazel_front.invincible = int16_t(s.args[0] != 0 ? 1 : 0);
  } else if (s.command == "score") {
    SetScore(s.args[0] & 1, s.args[1]);
  } else if (s.command == "call") {
    hazel_call_routine(0, uint16_t(s.args[0]));
  } else if (s.command == "spawn") {
    static void (*const kSpawners[10])() = {hazel_spawn_entering,      hazel_spawn_hunter,        hazel_spawn_drop_a,
                                            hazel_spawn_drop_b,        hazel_spawn_plain,         hazel_spawn_formation,
                                            hazel_spawn_opening_group, hazel_formation_a_start,   hazel_formation_b_start,
                                            hazel_formation_c_start};
    if (s.args[0] >= 0 && s.args[0] < 10) kSpawners[s.args[0]]();
  } else if (s.command == "rank") {
    SetRanking(s.args[0], s.args[1]);
  } else if (s.command == "place") {
    Place(s.args[0], s.args[1]);
  } else if (s.command == "play") {
    PrintPlay(frame);
  } else if (s.command == "options") {
    PrintOptions(frame);
  } else if (s.command == "state") {
    PrintState(frame);
  } else if (s.command == "sysload") {
    PostScreenRequest(15);
  } else if (s.command == "end") {
    std::fflush(stdout);
    sceKernelExitGame();
  }
  std::fflush(stdout);
}

int Driver(SceSize, void*) {
  for (int frame = 1;; ++frame) {
    sceDisplayWaitVblankStart();
    for (const Step& s : *g_steps) {
      if (s.Due(g_run, frame)) Run(s, frame);
    }
  }
  return 0;
}

int DrivenMain(int argc, char* argv[]) {
  g_run = moduledriver::CountRun();
  g_steps = new std::vector<Step>(moduledriver::LoadSteps());
  const SceUID driver = sceKernelCreateThread("HAZEL_DRIVER", Driver, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(driver, 0, nullptr);
  return hazel_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"hazel_driven", DrivenMain};
