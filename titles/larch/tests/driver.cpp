// LARCH's driver, which the tests' modules larch_driven and larch_foes run
// beside the game, for whole-module runs that need what the pad cannot give
// or look inside: the start-up's calls, the port's state, an end-of-game
// request as the shell's menus leave it, the thread each shell screen
// opened on, enemies placed. The game runs as in build/bin/larch; the
// driver is a console thread of lower priority that acts between frames,
// once per vertical blank (the frame numbers are the vertical blanks).
//
// Its steps (larch_driven's come from ms0:/DRIVE.TXT, one a line, RUN FRAME
// COMMAND [ARGUMENT...], tests/support/module_driver.h; RUN 0: every start):
//   startup    prints "startup " and the start-up's calls in order
//   state      prints "state FRAME cycles=C run=R restart=F mode=M play=P
//              pending=Q fade=L bank=B scroll=S"
//   request N  the shell's end-of-game request (the reset request), with
//              the return to the title N (0 or 1)
//   screens    prints "screens ID@THREAD ..." of the screens opened so far
//   play       prints "play FRAME lives=L stage=S smode=M ff=F ship=T x=X y=Y
//              lock=K shield=H slot0=Z scroll=S score=DIGITS cleared=C"
//   tasks      prints "tasks FRAME stage=S slot2=A slot5=B slot6=C
//              scroll=X": the task slots' states (the schedule's, the
//              halts') and the scroll
//   hit        the ship hit (when it is alive and unshielded)
//   alive      the ship invulnerable this frame and the next
//   item N     container N's item (1-16) placed at the ship
//   boss       the stage's boss shot for its last hit
//   switches N switches_b set to N (the continue's bit 6 among them)
//   stage N    the game being started begins at stage N: a checkpoint block
//              of stage N (three ships, no score) captured and its resume
//              taken, as the start menu's resume leaves it
//   ranking    prints "ranking DIGITS:NAME ..." of the game's five entries
//              (a blank as _)
//   checkpoint prints "checkpoint used=U pending=P": whether the save data
//              holds LARCH's checkpoint, whether its resume is pending
//   load       posts the checkpoint load (request 12), as the start-up's
//              resume offer does
//   foe N X Y  the field cleared of enemies and family N placed (the list
//              in Foe: riders, variants, troops, the thrower, the target,
//              the snipers, turrets, guards, the obstacle), its first group
//              at (X, Y) when given, else at the family's own places
//   foeboss N  the field cleared and stage N's boss placed
//   end        ends the module
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "portlayer/port_screen.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_controller.h"
#include "tests/support/checkpoint_line.h"
#include "titles/larch/tests/driver.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/extends.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/main_loop.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tasks/scheduler.h"
#include "titles/larch/data/programs.h"
#include "titles/larch/enemies/bosses.h"
#include "titles/larch/enemies/schedules.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/enemies/targets.h"
#include "titles/larch/enemies/troops.h"
#include "titles/larch/enemies/turrets.h"
#include "titles/larch/objects/containers.h"
#include "titles/larch/objects/shield.h"

namespace {

using moduledriver::Step;
const std::vector<Step>* g_steps = nullptr;
int g_run = 0;
std::string g_opened;

// The enemies' records cleared: the small ones, the groups, the boss's and
// the scripted ones.
void ClearField() {
  larch_clear_object_records(kSmallFirst, kSmallCount);
  larch_clear_object_records(kGroupFirst, kBossGroup + 4 - kGroupFirst);
  larch_clear_object_records(kScriptedFirst, kScriptedCount);
  larch_clear_live_counts();
}

void Turret(uint32_t form, uint8_t x) {
  LarchObject* t = larch_find_free_scripted();
  if (t == nullptr) return;
  larch_copy_object(kLarchTemplates[kTplTurret1 + form], *t);
  t->x = x;
  t->y = 200;
  larch_register_object(*t);
}

// Family n; its first group at `at` (0: at the family's own place).
void Foe(int32_t n, uint16_t at) {
  ClearField();
  auto first = [at](uint16_t own) { return at != 0 ? at : own; };
  switch (n) {
    case 0: larch_spawn_kind20(first(LarchLeft(5))), larch_spawn_kind20(LarchTop(4)); break;
    case 1: larch_spawn_kind21(first(LarchRight(5))), larch_spawn_kind21(LarchTop(3)); break;
    case 2: larch_spawn_kind30(first(LarchLeft(6))), larch_spawn_kind31(LarchRight(6)); break;
    case 3: larch_spawn_kind40(first(LarchTop(3))), larch_spawn_kind43(LarchTop(5)); break;
    case 4: larch_spawn_kind41_m(first(LarchLeft(5))), larch_spawn_kind42_n(LarchRight(5)); break;
    case 5: larch_spawn_kind44(first(LarchPosition(32, 255))), larch_spawn_kind26(LarchTop(5)); break;
    case 6: larch_spawn_kind23(first(LarchTop(3))), larch_spawn_kind23(LarchTop(6)); break;
    case 7: larch_spawn_kind4f(first(LarchTop(4))); break;
    case 8: larch_spawn_kind46(), larch_spawn_kind46_right(); break;
    case 9: Turret(0, 60), Turret(1, 150), Turret(2, 100), Turret(3, 190); break;
    case 10: larch_spawn_guards(); break;
    case 11: larch_spawn_obstacle(); break;
    default: break;
  }
}

void FoeBoss(int32_t stage) {
  static void (*const kBosses[10])() = {larch_spawn_boss_d,  larch_spawn_boss_a, larch_spawn_boss_b, larch_boss64_spawn,
                                        larch_boss63_spawn,  larch_spawn_boss_f, larch_boss65_spawn, larch_spawn_boss_e,
                                        larch_spawn_boss_c,  larch_boss6a_spawn};
  ClearField();
  if (stage >= 1 && stage <= 10) kBosses[stage - 1]();
}

void Run(const Step& s, int frame) {
  if (s.command == "startup") {
    std::printf("startup %s\n", larch_startup_log());
  } else if (s.command == "state") {
    std::printf("state %d cycles=%d run=%d restart=%d mode=%d play=%d pending=%d fade=%d bank=%d scroll=%04x\n", frame,
                int(larch_cycles), int(larch_port.run_state), int(larch_port.restart_flag), int(larch_display.mode),
                int(larch_work.in_play), int(larch_flags.restart_pending), int(port_screen().fade_level),
                int(larch_loaded_bank), unsigned(larch_work.scroll_pos));
  } else if (s.command == "play") {
    const LarchWork& w = larch_work;
    std::string score;
    for (const uint8_t d : w.scores[0]) score += char('0' + d % 10);
    std::printf("play %d lives=%d stage=%d smode=%d ff=%d ship=%d x=%d y=%d lock=%d shield=%d slot0=%d scroll=%04x "
                "score=%s cleared=%d\n",
                frame, int(w.player.lives), int(w.player.stage), int(w.script_mode), int(w.fast_forward),
                int(w.objects[kShip].state), int(w.objects[kShip].x), int(w.objects[kShip].y), int(w.control_lock),
                int(w.shield), int(co_tasks[0].state), unsigned(w.scroll_pos), score.c_str(), int(w.game_cleared));
  } else if (s.command == "tasks") {
    std::printf("tasks %d stage=%d slot2=%d slot5=%d slot6=%d scroll=%04x\n", frame, int(larch_work.player.stage),
                int(co_tasks[2].state), int(co_tasks[5].state), int(co_tasks[6].state), unsigned(larch_work.scroll_pos));
  } else if (s.command == "hit") {
    // The ship hit where it is alive and unshielded.
    if (larch_work.objects[kShip].state == kStateActive && larch_work.shield == 0) larch_ship_hit();
  } else if (s.command == "alive") {
    larch_work.invulnerable = 2;
  } else if (s.command == "item") {
    // An item of container N's (1-16) at the ship.
    const int n = s.args[0] != 0 ? s.args[0] : 1;
    LarchObject* o = larch_find_free_scripted();
    const LarchObject* item = n >= 1 && n <= 16 ? kLarchContainerTemplates[n - 1].template_link.get() : nullptr;
    if (o != nullptr && item != nullptr && larch_work.objects[kShip].state == kStateActive) {
      larch_copy_object(*item, *o);
      o->x = uint8_t(larch_work.objects[kShip].x + 8);
      o->y = uint8_t(larch_work.objects[kShip].y - 8);
      larch_register_object(*o);
    }
  } else if (s.command == "boss") {
    // The boss's last hit: a shot on it with one hit and one life left,
    // whatever its shield.
    LarchObject& boss = larch_work.objects[kBossGroup];
    if (boss.state == kStateActive) {
      boss.hits = 1;
      boss.counter_a = 1;
      boss.flags = uint8_t(boss.flags & ~1);
      LarchObject& shot = larch_work.objects[kShotFirst];
      shot = LarchObject{};
      shot.state = kStateActive;
      shot.x = uint8_t(boss.x + 8);
      // Below the shots' upper limit, within the boss's box.
      shot.y = uint8_t(boss.y - 8 < 238 ? boss.y - 8 : 238);
      shot.counter_a = 30;
    }
  } else if (s.command == "switches") {
    larch_work.switches_b = uint8_t(s.args[0]);
  } else if (s.command == "stage") {
    LarchWork& w = larch_work;
    CSaveController* sc = CSaveController::Acquire();
    if (sc != nullptr && sc->state_object != nullptr) {
      const LarchPlayerRecord was = w.player;
      w.player = LarchPlayerRecord{};
      w.player.stage = s.args[0];
      w.player.lives = 3;
      w.player.next_extend = w.first_extend != nullptr ? w.first_extend : larch_extend_table(w.switches_a).scores[0];
      w.player.tune = was.tune;
      std::memset(w.scores[0], 0, sizeof w.scores[0]);
      sc->state_object->Capture();
      w.player = was;
      sc->resume_pending = 1;
      StartModeRequest = 6;
    }
    CSaveController::Release();
  } else if (s.command == "ranking") {
    std::string line = "ranking";
    for (const auto& e : larch_work.ranking) {
      line += ' ';
      for (int d = 0; d < 8; ++d) line += char('0' + e[d]);
      line += ':';
      for (int k = 8; k < 16; ++k) line += e[k] < 10 ? char('0' + e[k]) : e[k] < 36 ? char('A' + e[k] - 10) : '_';
    }
    std::printf("%s\n", line.c_str());
  } else if (s.command == "request") {
    GameResetRequest = 1;
    ReturnToTitleFlag = s.args[0];
  } else if (s.command == "checkpoint") {
    moduledriver::PrintCheckpoint();
  } else if (s.command == "load") {
    PostScreenRequest(12);
  } else if (s.command == "screens") {
    std::printf("screens%s\n", g_opened.c_str());
  } else if (s.command == "foe") {
    const bool placed = s.args[1] != 0 || s.args[2] != 0;
    Foe(s.args[0], placed ? LarchPosition(uint8_t(s.args[1]), uint8_t(s.args[2])) : 0);
  } else if (s.command == "foeboss") {
    FoeBoss(s.args[0]);
  } else if (s.command == "end") {
    std::fflush(stdout);
    sceKernelExitGame();
  }
  std::fflush(stdout);
}

// Frames are the vertical blanks counted (a frame the driver did not get
// to run in is taken at its next turn).
int Driver(SceSize, void*) {
  for (int done = 0;;) {
    sceDisplayWaitVblankStart();
    const int now = int(sceDisplayGetVcount());
    for (int frame = done + 1; frame <= now; ++frame) {
      for (const Step& s : *g_steps) {
        if (s.Due(g_run, frame)) Run(s, frame);
      }
    }
    done = now;
  }
  return 0;
}

void Opened(int32_t id) {
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  sceKernelReferThreadStatus(sceKernelGetThreadId(), &info);
  char text[48];
  std::snprintf(text, sizeof text, " %d@%s", int(id), info.name);
  g_opened += text;
}

}  // namespace

int larch_drive(const std::vector<moduledriver::Step>& steps, int argc, char* argv[]) {
  g_run = moduledriver::CountRun();
  g_steps = new std::vector<Step>(steps);
  larch_log_startup(true);
  SetScreenOpenObserver(Opened);
  const SceUID driver = sceKernelCreateThread("LARCH_DRIVER", Driver, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(driver, 0, nullptr);
  return larch_main(argc, argv);
}
