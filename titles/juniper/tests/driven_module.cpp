// juniper_driven: JUNIPER's module with a driver beside it, for whole-module
// runs that need what the pad cannot give: the screen modes the port record
// can hold, the restarts into another mode that the options ask for, and the
// ship's hits and points that JUNIPER IV's collisions will bring. The game
// runs as in build/bin/juniper; the driver is a console thread of lower
// priority that acts between frames, once per vertical blank, and the
// start-up's calls are logged.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME
// COMMAND [ARGUMENT...] (tests/support/module_driver.h; RUN 0: every start):
//   record N   the port record's screen-mode option := N (before the
//              start-up applies the record: the module starts in mode N)
//   option N   the port's screen-mode option := N, as the options leave it
//   restart    the shell's restart request, as the pause menu's confirmed
//              reset leaves it
//   hit        the ship, when alive, is hit (0xE100 = 0x3F)
//   points N   a hit's points: command 8 with score-table index N
//   score X    the score of the player in turn := X (BCD written in hex)
//   two        a two-player game starts (the arcade's second start button)
//   mode       prints "mode FRAME active=A option=O fade=F"
//   startup    prints "startup " and the start-up's calls in order
//   launch     prints "launch start=S exit=E"
//   state      prints "state FRAME main=M sub=S credits=C"
//   play       prints "play FRAME counter=C sub=S player=P lives=L stage=G
//              section=N stock=B ship=H scores=X/Y top=Z blocks=L1/L2" (C the
//              program's frame counter)
//   ship       prints "ship FRAME p=P q=Q bank=B shots=N bomb=S scroll=X"
//              (the shots in flight, the bomb's state, the horizontal scroll)
//   results    prints "results best=B first=F" (the play statistics' best
//              score and the results' first value)
//   ranking    prints "ranking SCORE:NAME ..." of the program's table
//   load       the checkpoint's load screen (the stick's entry into the
//              save controller's image)
//   checkpoint prints "checkpoint used=U pending=P"
//   screens    prints "screens ..." (the ids of the screens opened so far)
//   end        ends the module
#include <cstdio>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "tests/support/module_driver.h"
#include "titles/juniper/flow/attract.h"
#include "titles/juniper/port/fades.h"
#include "titles/juniper/port/main_loop.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/services.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

using moduledriver::Step;
std::vector<int32_t> g_opened;

// Three BCD bytes as six digits.
std::string Bcd(uint16_t at) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", unsigned(z80mem.rd8(at)), unsigned(z80mem.rd8(uint16_t(at + 1))),
                unsigned(z80mem.rd8(uint16_t(at + 2))));
  return text;
}

void Run(const Step& s, int frame) {
  if (s.command == "record") {
    juniper_port_record.screen_mode = int16_t(s.args[0]);
    juniper_port_record.sum = juniper_record_sum(juniper_port_record);
  } else if (s.command == "option") {
    juniper_screen_option = uint16_t(s.args[0]);
  } else if (s.command == "restart") {
    GameResetRequest = 1;
    ReturnToTitleFlag = 1;
  } else if (s.command == "hit") {
    if (z80mem.rd8(jram::kPlayerObject) == 0xFF) z80mem.wr8(jram::kPlayerObject, 0x3F);
  } else if (s.command == "points") {
    jz::Post(8, uint8_t(s.args[0]));
  } else if (s.command == "score") {
    const uint16_t at = (z80mem.rd8(jram::kPlayerInTurn) & 1) ? jram::kScorePlayer2 : jram::kScorePlayer1;
    for (int i = 0; i < 3; ++i) z80mem.wr8(uint16_t(at + i), uint8_t(s.args[0] >> (16 - 8 * i)));
  } else if (s.command == "play") {
    std::printf("play %d counter=%d sub=%d player=%d lives=%d stage=%d section=%d stock=%d ship=%02x scores=%s/%s "
                "top=%s blocks=%d/%d\n",
                frame, int(z80mem.rd8(jram::kFrameCounter)), int(z80mem.rd8(jram::kSubState)), int(z80mem.rd8(jram::kPlayerInTurn)),
                int(z80mem.rd8(jram::kLives)), int(z80mem.rd8(jram::kStage)), int(z80mem.rd8(jram::kSection)),
                int(z80mem.rd8(jram::kBombStock)), unsigned(z80mem.rd8(jram::kPlayerObject)),
                Bcd(jram::kScorePlayer1).c_str(), Bcd(jram::kScorePlayer2).c_str(), Bcd(jram::kTopScore).c_str(),
                int(z80mem.rd8(jram::kPlayer1Block)), int(z80mem.rd8(jram::kPlayer2Block)));
  } else if (s.command == "ranking") {
    std::printf("ranking");
    for (int e = 0; e < 5; ++e) {
      const uint16_t at = uint16_t(jram::kRanking + jram::kRankingEntryBytes * e);
      std::string name;
      for (int c = 0; c < 10; ++c) name += char(z80mem.rd8(uint16_t(at + 3 + c)));
      std::printf(" %s:%s", Bcd(at).c_str(), name.c_str());
    }
    std::printf("\n");
  } else if (s.command == "checkpoint") {
    int used = -1;
    {
      SingletonUse<CSaveController> sc;
      if (sc) used = sc->HasTitleCheckpoint();
    }
    std::printf("checkpoint used=%d pending=%d\n", used, int(IsCheckpointResumePending()));
  } else if (s.command == "two") {
    // The second start button, which the start confirmation does not
    // offer: the game start's frame with a two-player start.
    z80mem.wr8(jram::kCredits, 2);
    juniper_clear_sprites();
    juniper_fade_level = 128;
    juniper_apply_brightness();
    z80mem.wr8(jram::kMainState, jram::kStateGameStart);
    juniper_start_two();
    juniper_pad_pressed[0] = juniper_pad_pressed[1] = 0;
    juniper_render_hold = 3;
    SetMenuBlock(0, 0);
  } else if (s.command == "ship") {
    int shots = 0;
    for (int i = 0; i < 4; ++i) shots += z80mem.rd8(uint16_t(jram::kShots + 16 * i)) == 0xFF;
    std::printf("ship %d p=%d q=%d bank=%d shots=%d bomb=%02x scroll=%d\n", frame,
                int(z80mem.rd8(jram::kShipSprite + 2)), int(z80mem.rd8(jram::kShipSprite + 3)),
                int(int8_t(z80mem.rd8(jram::kPlayerObject + 8))), shots, unsigned(z80mem.rd8(jram::kBombObject)),
                int(z80mem.rd16(jram::kScrollX)));
  } else if (s.command == "results") {
    CPlayStats* ps = CPlayStats::Existing();
    std::printf("results best=%u first=%d\n", ps ? unsigned(ps->bestScore) : 0u, ps ? int(ps->resultBonus[0]) : -1);
  } else if (s.command == "load") {
    PostScreenRequest(12);
  } else if (s.command == "mode") {
    std::printf("mode %d active=%d option=%d fade=%d\n", frame, int(juniper_screen_mode), int(juniper_screen_option),
                int(juniper_fade_level));
  } else if (s.command == "startup") {
    std::printf("startup %s\n", juniper_startup_log());
  } else if (s.command == "launch") {
    std::printf("launch start=%d exit=%d\n", int(juniper_launch_record.start_mode),
                int(juniper_launch_record.exit_value));
  } else if (s.command == "state") {
    std::printf("state %d main=%d sub=%d credits=%02x\n", frame, int(z80mem.rd8(jram::kMainState)),
                int(z80mem.rd8(jram::kSubState)), unsigned(z80mem.rd8(jram::kCredits)));
  } else if (s.command == "screens") {
    std::printf("screens");
    for (int32_t id : g_opened) std::printf(" %d", int(id));
    std::printf("\n");
  } else if (s.command == "end") {
    std::fflush(stdout);
    sceKernelExitGame();
  }
  std::fflush(stdout);
}

int DrivenMain(int argc, char* argv[]) {
  juniper_log_startup(true);
  SetScreenOpenObserver([](int32_t id) { g_opened.push_back(id); });
  moduledriver::StartDriver("JUNIPER_DRIVER", {Run, nullptr, nullptr});
  return juniper_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"juniper_driven", DrivenMain};
