// alder_driven: ALDER's module with a driver beside it, for whole-module
// runs that need what the pad cannot give: the coin mechanism, the board's
// setting switches, a look at what the game wrote, the save side's requests
// and the screens the in-game menu opened. The game runs as in
// build/bin/alder; the driver is a console thread of lower priority, so it
// acts between frames, once per vertical blank.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line:
//   RUN FRAME COMMAND [ARGUMENT...]
// RUN counts the module's starts on this memory stick from 1 (ms0:/DRIVE.RUN
// keeps the count); 0 stands for every start. Commands:
//   coin            coin slot A passes (two frames in, then out)
//   switches A B    the setting-switch bytes (active-low)
//   coinage N       the coinage setting byte (9, as built, is free play)
//   state           prints "state ..." (credits, game state, players, scene)
//   records         prints "records ..." (both players' records, lives a game)
//   cells C R N     prints the text layer's N cells from (C, R) rightwards
//   effects K       prints "effects ..." (list A's live objects of kind K:
//                   sub-kind, state, sub-state, visible byte, x, y)
//   position        prints "position ..." (the stage's scroll progress)
//   poke8 D V       writes byte V at work RAM +D (a scripted death, a scene)
//   poke16 D V      writes word V at work RAM +D
//   snap N          writes the displayed frame to ms0:/SNAPn.RAW (as pausesnap)
//   options D L E   the game options as the option screens set them
//                   (difficulty, lives index, extend setting)
//   start           posts the start confirmation (request 4; the pad answers)
//   check           the checkpoint start-up check (its capture is saved)
//   load            the checkpoint entry is loaded
//   sysload         the system data is loaded from its entry (request 15)
//   checkpoint      prints "checkpoint used=N" (this title's record)
//   resume          the next game resumes the loaded checkpoint
//   block           prints the checkpoint state's block
//   capture         captures the checkpoint state, then prints the block
//   quit            returns to the menu program (with the hand-over)
//   large           prints "large ..." (the kinds of list B's live slots and
//                   whether the scroll is frozen)
//   display O S     the screen orientation and size mode of the settings
//   saved           the settings count as saved (no system-data save is due)
//   tick            prints "tick ..." (the game's frame counter byte)
//   down            player 1's ship is gone for good (its state byte 2), as
//                   when the last ship is lost: the continue countdown and
//                   the game over follow
//   screens         prints "screens ..." (the ids of the screens opened so far)
//   totals          prints "totals ..." (the system data's coin balance,
//                   consecutive play days and the totals of games, downs and
//                   clears)
//   snap K          writes the frame the display shows next to ms0:/SNAPK.RAW
//   pausesnap       from now on, for the k-th pause menu (from 0), writes the
//                   displayed frame to ms0:/PAUSEk.RAW once its items take
//                   input, and to ms0:/RESUMEDk.RAW in the first frame after
//                   it closed (512 x 272 pixels of 16 bits, 5551)
//   ship P          prints "ship ..." (player P's ship, its pod and stock)
//   shots           prints "shots ..." (the live player shots by kind, the
//                   live bonus items and the item gauge)
//   hit P           player P's ship is hit (what a hit check does)
//   shield P N      player P's ship blinks for N frames (0-255), when
//                   nothing can hit it
//   weapon P N      player P takes weapon N (what a weapon item does)
//   special P N     player P takes special weapon N
//   enemies         prints "enemies ..." (the scene, the stage progress and
//                   the live small enemies by kind)
//   eshots          prints "eshots ..." (the live enemy shots by kind)
//   boss            prints "boss ..." (the scene, both scroll positions,
//                   and list B's live slots as kind:part:state)
//   kill K P        the first list-B object of kind K and part byte P in
//                   its state 2 is destroyed by the first player's shot
//                   (what the hit check does when its hit points run out)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/io.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "tests/support/module_driver.h"
#include "shell/system/handover.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/pause_menu.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/system/system_data.h"
#include "titles/alder/alder.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/players/players.h"
#include "titles/alder/adapters/settings_adapter.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

namespace {

using moduledriver::Step;
std::vector<Step>* g_steps;
int g_run;
std::vector<int32_t> g_opened;  // the ids of the screens opened so far

uint32_t Ram(uint32_t displacement) { return alder_work_ram(displacement); }

void PrintState(int frame) {
  std::printf("state frame=%d credits=%u game=%d p1=%u p2=%u started=%u scene=%u num1=%u num2=%u stage1=%u stage2=%u\n",
              frame, rd8(Ram(kCredits)), int16_t(rd16(Ram(kGameState))), rd8(Ram(kPlayer1)), rd8(Ram(kPlayer2)),
              rd8(Ram(kPlayersStarted)), rd16(Ram(kScene)), rd8(Ram(kPlayer1 + 0x1a)), rd8(Ram(kPlayer2 + 0x1a)),
              rd8(Ram(kPlayer1 + 0x6a)), rd8(Ram(kPlayer2 + 0x6a)));
}

// Each field for player 1, then player 2; then the lives a game gives.
void PrintRecords(int frame) {
  std::printf("records frame=%d", frame);
  const auto field = [](const char* name, uint32_t offset, int width) {
    std::printf(" %s=", name);
    for (uint32_t record : {kPlayer1, kPlayer2}) {
      const uint32_t at = Ram(record + offset);
      const uint32_t v = width == 1 ? rd8(at) : width == 2 ? rd16(at) : rd32(at);
      std::printf(record == kPlayer1 ? "%0*x" : "/%0*x", 2 * width, v);
    }
  };
  field("state", 0x00, 1);
  field("number", 0x1a, 1);
  field("partner", 0x7a, 2);
  field("stage", 0x6a, 1);
  field("score", 0x1e8, 4);
  std::printf(" lives=%u\n", rd8(Ram(0x82d6)));
}

void PrintCells(int column, int row, int n) {
  std::printf("cells %d %d", column, row);
  for (int i = 0; i < n; ++i) {
    const uint32_t at = TextCell(uint32_t(column + i), uint32_t(row));
    std::printf(" %x:%x", rd16(at), rd16(at + 2));
  }
  std::printf("\n");
}

void PrintEffects(int frame, int kind) {
  std::printf("effects frame=%d kind=%d", frame, kind);
  for (uint32_t i = 0; i < kListA.slots; ++i) {
    const uint32_t slot = Ram(kListA.first_slot + i * kListA.slot_bytes);
    if (rd8(slot + kObjActive) == 0 || rd8(slot + kObjKind) != uint32_t(kind)) continue;
    std::printf(" %u/%u/%u/%u/%d/%d", rd8(slot + kObjSubKind), rd8(slot + kObjState), rd8(slot + kObjSubState),
                rd8(slot + kObjVisible), int16_t(rd16(slot + kObjXInt)), int16_t(rd16(slot + kObjYInt)));
  }
  std::printf("\n");
}

void PrintBlock() {
  SingletonUse<CSaveController> sc;
  std::printf("block ");
  if (sc && sc->state_object && sc->state_object->state_buffer) {
    for (int i = 0; i < sc->state_object->state_size; ++i) std::printf("%02x", sc->state_object->state_buffer[i]);
  }
  std::printf("\n");
}

void PrintLarge(int frame) {
  std::printf("large frame=%d frozen=%u kinds=", frame, alder_scroll_frozen);
  for (uint32_t i = 0; i < kListB.slots; ++i) {
    const uint32_t slot = Ram(kListB.first_slot + i * kListB.slot_bytes);
    if (rd8(slot + kObjActive) != 0) std::printf("%u,", rd8(slot + kObjKind));
  }
  std::printf("\n");
}

using moduledriver::WriteFrame;

struct PauseSnaps {
  bool armed = false;
  bool open = false;
  bool taken = false;
  int session = 0;
  std::string due;  // written at the next vertical blank, when the frame shows
};
PauseSnaps g_snaps;
// A snapshot asked for, written once the display shows the next frame.
std::string g_snap_due;

// The driver runs after the main thread has drawn the next frame, which the
// display shows from the following vertical blank on.
void WatchPauseMenu() {
  CInGameMenu* menu = CInGameMenu::Existing();
  auto* pause = menu ? static_cast<CPauseMenuScreen*>(menu->screens[CInGameMenu::kPauseMenu]) : nullptr;
  if (pause != nullptr && pause->phase == 3 && !g_snaps.taken) {
    g_snaps.due = "ms0:/PAUSE" + std::to_string(g_snaps.session) + ".RAW";
    g_snaps.taken = g_snaps.open = true;
  } else if (pause == nullptr && g_snaps.open) {
    g_snaps.due = "ms0:/RESUMED" + std::to_string(g_snaps.session) + ".RAW";
    g_snaps.open = g_snaps.taken = false;
    ++g_snaps.session;
  }
}

void PrintShip(int frame, int p) {
  const uint32_t r = Ram(p ? kPlayer2 : kPlayer1);
  std::printf("ship frame=%d p=%d player=%u state=%u sub=%u x=%d y=%d visible=%u held=%02x stock=%u weapon=%u "
              "pod=%u/%u level=%u special=%u score=%08x gauge=%u\n",
              frame, p, rd8(r), rd8(r + 4), rd8(r + 5), int16_t(rd16(r + 0x0a)), int16_t(rd16(r + 0x0e)), rd8(r + 1),
              rd8(r + 0x58), rd8(Ram(0x75f8 + uint32_t(p))), rd8(r + 0x6a), rd8(r + 0x200), rd8(r + 0x202),
              rd8(r + 0x250), rd8(r + 0x67), rd32(r + 0x1e8), alder_item_gauge[0]);
}

void PrintShots(int frame) {
  int kinds[17] = {}, items = 0;
  for (uint32_t i = 0; i < 64; ++i) {
    const uint32_t at = Ram(0x12a8 + 0x50 * i);
    if (rd8(at) != 0 && rd8(at + 2) < 17) kinds[rd8(at + 2)]++;
  }
  for (uint32_t i = 0; i < 16; ++i) items += rd8(Ram(0x6da8 + 0x70 * i)) != 0;
  std::printf("shots frame=%d", frame);
  for (int k = 0; k < 17; ++k)
    if (kinds[k]) std::printf(" k%d=%d", k, kinds[k]);
  std::printf(" items=%d x2=%u\n", items, rd16(Ram(0x8030)));
}

void PrintEnemies(int frame) {
  int kinds[256] = {};
  for (uint32_t i = 0; i < 32; ++i) {
    const uint32_t at = Ram(0x26a8 + 0x80 * i);
    if (rd8(at) != 0) kinds[rd8(at + 2)]++;
  }
  std::printf("enemies frame=%d scene=%u progress=%u", frame, rd16(Ram(kScene)), rd16(Ram(0x8030)));
  for (int k = 0; k < 256; ++k)
    if (kinds[k]) std::printf(" c%d=%d", k, kinds[k]);
  std::printf("\n");
}

void PrintEnemyShots(int frame) {
  int kinds[256] = {};
  for (uint32_t i = 0; i < kListD.slots; ++i) {
    const uint32_t at = Ram(kListD.first_slot + i * kListD.slot_bytes);
    if (rd8(at) != 0) kinds[rd8(at + kObjKind)]++;
  }
  std::printf("eshots frame=%d scene=%u", frame, rd16(Ram(kScene)));
  for (int k = 0; k < 256; ++k)
    if (kinds[k]) std::printf(" d%d=%d", k, kinds[k]);
  std::printf("\n");
}

void PrintBoss(int frame) {
  std::printf("boss frame=%d scene=%u scroll=%u,%u kinds=", frame, rd16(Ram(kScene)), rd16(Ram(0x8030)),
              rd16(Ram(0x8032)));
  for (uint32_t i = 0; i < kListB.slots; ++i) {
    const uint32_t slot = Ram(kListB.first_slot + i * kListB.slot_bytes);
    if (rd8(slot + kObjActive) != 0)
      std::printf("%u:%u:%u,", rd8(slot + kObjKind), rd8(slot + 0x3b), rd8(slot + kObjState));
  }
  std::printf("\n");
}

void Kill(uint32_t kind, uint32_t part) {
  for (uint32_t i = 0; i < kListB.slots; ++i) {
    const uint32_t slot = Ram(kListB.first_slot + i * kListB.slot_bytes);
    if (rd8(slot + kObjActive) == 0 || rd8(slot + kObjKind) != kind || rd8(slot + 0x3b) != part ||
        rd8(slot + kObjState) != 2)
      continue;
    wr8(slot + kObjOwner, 0);
    wr16(slot + kObjHitPoints, 0);
    wr32(slot + kObjState, 4);
    return;
  }
}

void Run(const Step& s, int frame) {
  if (s.command == "coin") {
    // The slot's input is active-low at bit 4 of the shared input port.
  } else if (s.command == "switches") {
    BoardIoArea[kIoSettingA] = uint8_t(s.args[0]);
    BoardIoArea[kIoSettingB] = uint8_t(s.args[1]);
  } else if (s.command == "coinage") {
    wr8(Ram(0x82df), uint8_t(s.args[0]));
  } else if (s.command == "state") {
    PrintState(frame);
  } else if (s.command == "records") {
    PrintRecords(frame);
  } else if (s.command == "cells") {
    PrintCells(s.args[0], s.args[1], s.args[2]);
  } else if (s.command == "effects") {
    PrintEffects(frame, s.args[0]);
  } else if (s.command == "position") {
    std::printf("position frame=%d x2=%u\n", frame, rd16(Ram(kPosX2)));
  } else if (s.command == "poke8") {
    wr8(Ram(uint32_t(s.args[0]) & 0xffff), uint32_t(s.args[1]));
  } else if (s.command == "poke16") {
    wr16(Ram(uint32_t(s.args[0]) & 0xffff), uint32_t(s.args[1]));
  } else if (s.command == "snap") {
    WriteFrame("ms0:/SNAP" + std::to_string(s.args[0]) + ".RAW");
  } else if (s.command == "options") {
    uint8_t* block = reinterpret_cast<uint8_t*>(GetTitleSettingsBlock());
    for (int i = 0; i < 3; ++i) block[kAlderDifficulty + size_t(i)] = uint8_t(s.args[i]);
    RestoreTitleSettings();
  } else if (s.command == "start") {
    PostScreenRequest(4);
  } else if (s.command == "check") {
    PostScreenRequest11();
  } else if (s.command == "load") {
    PostScreenRequest(12);
  } else if (s.command == "sysload") {
    PostScreenRequest(15);
  } else if (s.command == "checkpoint") {
    SingletonUse<CSaveController> sc;
    std::printf("checkpoint used=%d\n", sc ? int(sc->HasTitleCheckpoint()) : -1);
  } else if (s.command == "resume") {
    RequestCheckpointResume();
  } else if (s.command == "block") {
    PrintBlock();
  } else if (s.command == "capture") {
    CaptureCheckpointState();
    PrintBlock();
  } else if (s.command == "large") {
    PrintLarge(frame);
  } else if (s.command == "display") {
    SetScreenOrientation(s.args[0]);
    SetScreenSizeMode(s.args[1]);
  } else if (s.command == "saved") {
    SetSettingsResetFlag(0);
  } else if (s.command == "totals") {
    // As the system data holds them (the statistics' pairs 19 and 20).
    SingletonUse<CSystemData> sd;
    const uint64_t p19 = sd->raw.stat_pairs[0], p20 = sd->raw.stat_pairs[1];
    std::printf("totals coins=%llu days=%u plays=%u downs=%u clears=%u\n",
                static_cast<unsigned long long>(sd->raw.total), unsigned(sd->raw.play_days), unsigned(p19),
                unsigned(p19 >> 32), unsigned(p20));
  } else if (s.command == "snap") {
    g_snap_due = "ms0:/SNAP" + std::to_string(s.args[0]) + ".RAW";
  } else if (s.command == "down") {
    wr8(Ram(kPlayer1), 2);
  } else if (s.command == "tick") {
    std::printf("tick frame=%d count=%u\n", frame, rd8(Ram(0x83f0)));
  } else if (s.command == "screens") {
    std::printf("screens");
    for (int32_t id : g_opened) std::printf(" %d", int(id));
    std::printf("\n");
  } else if (s.command == "pausesnap") {
    g_snaps.armed = true;
  } else if (s.command == "ship") {
    PrintShip(frame, s.args[0]);
  } else if (s.command == "shots") {
    PrintShots(frame);
  } else if (s.command == "hit") {
    wr8(Ram((s.args[0] ? kPlayer2 : kPlayer1) + 4), 4);
    wr8(Ram((s.args[0] ? kPlayer2 : kPlayer1) + 5), 0);
  } else if (s.command == "shield") {
    wr8(Ram((s.args[0] ? kPlayer2 : kPlayer1) + kPlBlink), uint8_t(s.args[1]));
  } else if (s.command == "weapon") {
    wr8(Ram((s.args[0] ? kPlayer2 : kPlayer1) + 0x6a), uint8_t(s.args[1]));
    wr8(Ram((s.args[0] ? kPlayer2 : kPlayer1) + 0x6b), 0);
  } else if (s.command == "special") {
    wr8(Ram((s.args[0] ? kPlayer2 : kPlayer1) + 0x67), uint8_t(s.args[1]));
  } else if (s.command == "enemies") {
    PrintEnemies(frame);
  } else if (s.command == "eshots") {
    PrintEnemyShots(frame);
  } else if (s.command == "boss") {
    PrintBoss(frame);
  } else if (s.command == "kill") {
    Kill(uint32_t(s.args[0]), uint32_t(s.args[1]));
  } else if (s.command == "quit") {
    std::fflush(stdout);
    RelaunchMenuProgram();
  }
  std::fflush(stdout);
}

int Driver(SceSize, void*) {
  int coin_until = 0;
  for (int frame = 1;; ++frame) {
    sceDisplayWaitVblankStart();
    if (!g_snap_due.empty()) {
      WriteFrame(g_snap_due);
      g_snap_due.clear();
    }
    for (const Step& s : *g_steps) {
      if (!s.Due(g_run, frame)) continue;
      if (s.command == "coin") coin_until = frame + 2;
      Run(s, frame);
    }
    if (!g_snaps.due.empty()) {
      WriteFrame(g_snaps.due);
      g_snaps.due.clear();
    }
    if (g_snaps.armed) WatchPauseMenu();
    if (frame < coin_until) BoardIoArea[kIoStartPort] &= uint8_t(~0x10);
    else BoardIoArea[kIoStartPort] |= 0x30;
  }
  return 0;
}

int DrivenMain(int argc, char* argv[]) {
  g_run = moduledriver::CountRun();
  g_steps = new std::vector<Step>(moduledriver::LoadSteps());
  SetScreenOpenObserver([](int32_t id) { g_opened.push_back(id); });
  const SceUID driver = sceKernelCreateThread("ALDER_DRIVER", Driver, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(driver, 0, nullptr);
  return alder_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"alder_driven", DrivenMain};
