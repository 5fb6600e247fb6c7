// juniper_driven: JUNIPER's module with a driver beside it, for whole-module
// runs that need what the pad cannot give: the screen modes the port record
// can hold, the restarts into another mode that the options ask for, a game
// begun at another stage, a ship kept alive or under the large enemy, hits
// and points at set frames, and a log of what the game meets. The game runs
// as in build/bin/juniper; the driver is a console thread of lower priority
// that acts between frames, once per vertical blank, and the start-up's
// calls are logged.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME
// COMMAND [ARGUMENT...] (tests/support/module_driver.h; RUN 0: every start):
//   record N   the port record's screen-mode option := N (before the
//              start-up applies the record: the module starts in mode N)
//   option N   the port's screen-mode option := N, as the options leave it
//   restart    the shell's restart request, as the pause menu's confirmed
//              reset leaves it
//   hit        the ship, when alive, is hit (0xE100 = 0x3F)
//   guard N    from now on (N 1) or no more (N 0) a hit ship is kept alive
//              (its mark undone before the next frame)
//   follow N   from now on (N 1) or no more (N 0) the ship flies under the
//              active large enemy of slot 0, going back a pixel a frame to
//              the Q a turn starts it at
//   collect N  from now on (N 1) or no more (N 0) the ship goes a pixel a
//              frame towards an item on the field in P and in Q (following
//              the large enemy comes first)
//   begin S N  the next turn to start plays from stage S, section N
//   watch      from now on prints what the game meets: "met WHAT K FRAME"
//              the first time (enemy, large, group and item kinds, the
//              formations loaded), "shiphit FRAME by WHAT main=M stage=S"
//              (WHAT: enemy, bullet, large, group, or none when no object
//              marked it: the title scene, the driver), "turn FRAME player=P lives=L stage=S
//              section=N" at each turn's play and "cleared FRAME" when the
//              game is cleared; with N 1 also writes the frame 40 frames
//              after each first meeting to ms0:/MET_WHAT_K.RAW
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
#include "tests/support/checkpoint_line.h"
#include "tests/support/module_driver.h"
#include "titles/juniper/flow/attract.h"
#include "titles/juniper/port/fades.h"
#include "titles/juniper/port/main_loop.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/stage/background.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/services.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

using moduledriver::Step;
std::vector<int32_t> g_opened;

bool g_guard = false, g_follow = false, g_collect = false, g_watch = false, g_snaps = false;
int g_begin_stage = -1, g_begin_section = -1;

// What the watch has met, by what and kind, and the snapshots still due.
struct Watch {
  bool met[6][16] = {};
  uint8_t ship = 0, sub = 0xFF, countdown = 0, cleared = 0;
  struct Due {
    int frame;
    std::string name;
  };
  std::vector<Due> snaps;
};
Watch g_watching;
enum Met { kMetEnemy, kMetLarge, kMetGroup, kMetItem, kMetFormation };
const char* const kMetNames[] = {"enemy", "large", "group", "item", "formation"};
// A snapshot of a first meeting, this many frames after it, when the newcomer
// is well on the field.
constexpr int kSnapDelay = 40;
// Under the large enemy the ship goes back to the Q it starts a turn at.
constexpr int kShipStartQ = 48;

void Meet(int what, int kind, int frame) {
  if (kind < 0 || kind > 15 || g_watching.met[what][kind]) return;
  g_watching.met[what][kind] = true;
  std::printf("met %s %d %d\n", kMetNames[what], kind, frame);
  if (g_snaps) {
    g_watching.snaps.push_back({frame + kSnapDelay, std::string("ms0:/MET_") + kMetNames[what] + "_" + std::to_string(kind) + ".RAW"});
  }
}

uint8_t At(uint16_t a) { return z80mem.rd8(a); }

// The kind of every active object of a set of slots is met.
void MeetSlots(int what, uint16_t slots, int count, bool kind_low_nibble, int frame) {
  for (int i = 0; i < count; ++i) {
    const uint16_t slot = uint16_t(slots + 16 * i);
    if (At(slot) != 0xFF) continue;
    const uint8_t kind = At(uint16_t(slot + 5));
    Meet(what, kind_low_nibble ? (kind & 15) : kind, frame);
  }
}

// What marked the ship: the first marked object of each set.
const char* HitBy() {
  const struct {
    uint16_t slots;
    int count;
    uint8_t mark;
    const char* name;
  } sets[] = {{jram::kEnemies, 9, 0x3F, "enemy"}, {jram::kBullets, 6, 0x3F, "bullet"},
              {jram::kLargeEnemies, 3, 0x6F, "large"}, {jram::kGroup, 4, 0x6F, "group"}};
  for (const auto& set : sets) {
    for (int i = 0; i < set.count; ++i) {
      if (At(uint16_t(set.slots + 16 * i)) == set.mark) return set.name;
    }
  }
  return "none";
}

void WatchFrame(int frame) {
  Watch& w = g_watching;
  const uint8_t ship = At(jram::kPlayerObject), sub = At(jram::kSubState);
  const bool play = At(jram::kMainState) == jram::kStatePlay;
  if (ship == 0x3F && w.ship != 0x3F) {
    std::printf("shiphit %d by %s main=%d stage=%d\n", frame, HitBy(), int(At(jram::kMainState)), int(At(jram::kStage)));
  }
  w.ship = ship;
  if (play && sub == 4 && w.sub != 4) {
    std::printf("turn %d player=%d lives=%d stage=%d section=%d\n", frame, int(At(jram::kPlayerInTurn)),
                int(At(jram::kLives)), int(At(jram::kStage)), int(At(jram::kSection)));
  }
  w.sub = play ? sub : 0xFF;
  MeetSlots(kMetEnemy, jram::kEnemies, 9, true, frame);
  MeetSlots(kMetLarge, jram::kLargeEnemies, 3, false, frame);
  MeetSlots(kMetGroup, jram::kGroup, 4, false, frame);
  if (At(jram::kItemObject) == 0xFF) Meet(kMetItem, At(uint16_t(jram::kItemObject + 5)), frame);
  // The countdown's end brings the section's formation at once.
  const uint8_t countdown = At(jram::kFormationCountdown);
  if (countdown == 0 && w.countdown != 0 && At(jram::kKindBase) != 0) {
    Meet(kMetFormation, At(jram::kFormationNumber) & 15, frame);
  }
  w.countdown = countdown;
  if (juniper_cleared_flag != 0 && w.cleared == 0) std::printf("cleared %d\n", frame);
  w.cleared = uint8_t(juniper_cleared_flag != 0);
  for (auto it = w.snaps.begin(); it != w.snaps.end();) {
    if (it->frame == frame) {
      moduledriver::WriteFrame(it->name);
      it = w.snaps.erase(it);
    } else {
      ++it;
    }
  }
}

// Between frames, before the steps: the ship kept alive or under the large
// enemy, the game's first turn moved, and the watch.
void EveryFrame(int frame) {
  if (g_watch) WatchFrame(frame);
  if (g_guard && z80mem.rd8(jram::kPlayerObject) == 0x3F) z80mem.wr8(jram::kPlayerObject, 0xFF);
  const bool alive = At(jram::kPlayerObject) == 0xFF;
  auto keep_in = [](int p) { return uint8_t(p < 0x10 ? 0x10 : p > 0xE0 ? 0xE0 : p); };
  auto towards = [](uint16_t at, int to, int least, int most) {
    const int v = At(at) + (to > At(at)) - (to < At(at));
    z80mem.wr8(at, uint8_t(v < least ? least : v > most ? most : v));
  };
  if (g_follow && alive && At(jram::kLargeEnemies) == 0xFF) {
    z80mem.wr8(jram::kShipSprite + 2, keep_in(At(jram::kLargeSprites + 2) + 8));
    towards(jram::kShipSprite + 3, kShipStartQ, 8, 191);
  } else if (g_collect && alive && At(jram::kItemObject) == 0xFF) {
    towards(jram::kShipSprite + 2, At(jram::kItemSprite + 2), 0x10, 0xE0);
    towards(jram::kShipSprite + 3, At(jram::kItemSprite + 3), 8, 191);
  }
  // Under the turn's READY (the game's start runs its first frames without
  // waiting for the vertical blank): the stage and section changed and the
  // map scrolled in again there, row by row as the frames would, before
  // the turn's wave set-up reads them.
  const uint8_t sub = At(jram::kSubState);
  if (g_begin_stage >= 0 && At(jram::kMainState) == jram::kStatePlay && (sub == 2 || sub == 3)) {
    z80mem.wr8(jram::kStage, uint8_t(g_begin_stage));
    z80mem.wr8(jram::kSection, uint8_t(g_begin_section));
    juniper_map_setup();
    do {
      juniper_scroll_in();
      const bool done = z80.zf;
      z80.a = At(jram::kPendingRows);
      juniper_flush_row();
      if (done) break;
    } while (true);
    g_begin_stage = -1;
  }
}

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
  } else if (s.command == "guard") {
    g_guard = s.args[0] != 0;
  } else if (s.command == "follow") {
    g_follow = s.args[0] != 0;
  } else if (s.command == "collect") {
    g_collect = s.args[0] != 0;
  } else if (s.command == "begin") {
    g_begin_stage = s.args[0];
    g_begin_section = s.args[1];
  } else if (s.command == "watch") {
    g_watch = true;
    g_snaps = s.args[0] != 0;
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
    moduledriver::PrintCheckpoint();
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
  moduledriver::StartDriver("JUNIPER_DRIVER", {Run, EveryFrame, nullptr});
  return juniper_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"juniper_driven", DrivenMain};
