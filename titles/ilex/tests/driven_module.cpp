// ilex_driven: ILEX's module with a driver beside it, for whole-module runs
// that need what the pad cannot give: the test switch, the second pad, a
// quit request outside a game, a score, the volumes and keys the shell's
// screens would set, a settings block a damaged save could hold, and a look
// at what the adapters and the sound ring hold. The game runs as in
// build/bin/ilex; the driver is a console thread of lower priority that acts
// between frames, once per vertical blank.
//
// The second pad: while R is held on the first pad, the second pad holds
// what the first holds (R on neither), so "start r" presses both STARTs.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME
// COMMAND [ARGUMENT...] (tests/support/module_driver.h; RUN 0: every start):
//   test        the test switch on (bit 6 of setting switch a clear) from
//               then on, so that the boot enters the service screens
//   quit        a quit request (on the title: the module's leave)
//   score N     the current player's score := N (its packed digits), drawn
//   over        the game's last life ends now (in a stage's play: lives 1
//               and the player dead)
//   text R      prints "text FRAME R |...|" (text row R's characters, a
//               dot for a code below 0x20)
//   volume M E  the live music and effect volumes
//   keys A B C D  player 1's functions of circle, cross, square and
//               triangle, as the button screen leaves them
//   damage      the settings as a damaged save would bring them: ranking
//               1's links broken in the block, the live difficulty 9,
//               effect volume 12 and player 1's lives option 0 (the rest
//               kept)
//   settings    stores the live settings into the block, as a save does,
//               then prints "settings music=M effect=E options=... keys=...
//               ranks=..." (the block's volumes, option bytes, player 1's
//               keys, and per game level its first three entries)
//   sounds      prints "sounds FRAME C..." (the codes written to the sound
//               ring since the last such step, oldest first; nothing when
//               none were)
//   service     prints "service FRAME mode=M page=P step=S code=C" (the
//               game mode, the service page, its step and the sound test's
//               code)
//   player      prints "player FRAME mode=M step=S sub=U x=X y=Y lives=L
//               camera=CX,CY stage=N" (the game mode, the mode step and
//               sub-step, the player's x and y, the lives, the camera)
//   trace N     prints the player line every N frames from then on
//   watch       prints what changes in the game from then on, each frame
//               (tests/game_watch.h: hits, deaths, kills, scores, extends)
//   hero        prints "hero FRAME state=S step=T crouch=C ladder=L
//               throw=N armour=A" (the player's state and step, crouching,
//               on a ladder, the throw pose's frames left, the armour lost)
//   clock N     the stage clock := N seconds
//   poses N     page N (0-3) of the player's poses from the data's tables
//               (both armour states, then the altered form), 15 a page in
//               a grid over the view, each in an enemy record that runs
//               nothing and is never hit (type 15, active 0x80); the
//               player unseen
//   count N     the game's frame count := N (which demonstration starts)
//   stage N     the game's stage := N (before its set-up: the ready steps
//               lead there)
//   palette     prints "palette FRAME x=X y=Y fade=F request=R" (the
//               background's palette position, its fade level, the request)
//   sysload     the system data is loaded from its entry (request 15)
//   syssave     the system data is saved (request 10)
//   end         ends the module (the chain of starts ends with it)
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "portlayer/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/title/title_settings.h"
#include "tests/support/module_driver.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/tests/game_watch.h"

namespace {

using moduledriver::Step;
using namespace ilexmap;

bool g_test_switch = false;

constexpr uint16_t kR1 = 0x0008;
constexpr uint8_t kTestSwitchBit = 0x40;
constexpr uint32_t kSoundTestCode = 0x0501;

uint16_t Held(const PadBuffer& b) { return uint16_t(~(b.buttons_high << 8 | b.buttons_low)); }
void SetHeld(PadBuffer& b, uint16_t held) {
  const uint16_t w = uint16_t(~held);
  b.buttons_high = uint8_t(w >> 8);
  b.buttons_low = uint8_t(w);
}

// The pads as the single-player form fills them, then the second pad from
// the first while R is held; the test switch kept on.
void DrivenPadForm(int32_t port) {
  pad_update_port_sp(port);
  if (g_test_switch) ilex_port.switch_setting_a &= uint8_t(~kTestSwitchBit);
  PadBuffer* first = pad_buffer(0);
  PadBuffer* b = pad_buffer(port);
  if (first == nullptr || b == nullptr || port != 1) return;
  const uint16_t held = Held(*first);
  if ((held & kR1) == 0) return;
  SetHeld(*first, uint16_t(held & ~kR1));
  SetHeld(*b, uint16_t(held & ~kR1));
}

void Keys(const int* functions) {
  TitleSettingsBlock* b = GetTitleSettingsBlock();
  if (b == nullptr) return;
  // The shell's words of circle, cross, square and triangle.
  static const int kWords[4] = {6, 7, 4, 5};
  for (int i = 0; i < 4; ++i) b->players[0].buttons[kWords[i]] = functions[i];
  ApplyButtonAssignment(0);
}

void Damage() {
  IlexSettingsBlock* b = ilex_settings_block();
  if (b == nullptr) return;
  b->records[1][3] = 0x99;  // a link naming no entry
  ilex_options.options[0] = 9;
  ilex_options.options[2] = 0;
  ilex_options.effect_volume = 12;
}

uint32_t Bcd(const uint8_t* p) {
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n = n * 100 + (p[i] >> 4) * 10 + (p[i] & 15);
  return n;
}

void PrintSettings() {
  StoreTitleSettings();
  const IlexSettingsBlock* b = ilex_settings_block();
  if (b == nullptr) return;
  std::printf("settings music=%d effect=%d options=", int(b->music_volume), int(b->effect_volume));
  for (int i = 0; i < 8; ++i) std::printf("%s%d", i ? "," : "", int(b->options[i]));
  std::printf(" keys=");
  for (int i = 0; i < 8; ++i) std::printf("%d", int(b->keys[0][i]));
  std::printf(" ranks=");
  for (int level = 0; level < 3; ++level) {
    const uint8_t* r = b->records[level];
    for (int k = 0; k < 3; ++k) {
      // The link's low byte, less the table's own place, gives the entry.
      const uint8_t* e = r + uint8_t(r[2 * k + 1]) - 24;
      std::printf("%s%c%c%c:%u", level == 0 && k == 0 ? "" : ",", char(e[4]), char(e[5]), char(e[6]), unsigned(Bcd(e)));
    }
    if (level < 2) std::printf(" /");
  }
  std::printf("\n");
}

// The codes written to the sound ring since the last look (the first look
// only takes the place).
void PrintSounds(int frame) {
  static int32_t seen = -1;
  const int32_t write = ilex_rd16(kSndWp);
  if (seen < 0) seen = write;
  if (seen == write) return;
  std::printf("sounds %d", frame);
  for (; seen != write; seen = seen + 1 >= int32_t(kSoundRingEnd) ? int32_t(kSoundRing) : seen + 1)
    std::printf(" %d", int(ilex_rd8(uint32_t(seen))));
  std::printf("\n");
}

int g_trace = 0;
bool g_watch = false;

void PrintPlayer(int frame) {
  std::printf("player %d mode=%d step=%d sub=%d x=%d y=%d lives=%d camera=%d,%d stage=%d\n", frame,
              int(ilex_rd8(kGameMode)), int(ilex_rd8(kModeStep)), int(ilex_rd8(kSubStep)), int(ilex_rd16(0x0506)),
              int(int16_t(ilex_rd16(0x0509))), int(ilex_rd8(kLives)), int(ilex_rd16(0x0636)), int(ilex_rd16(0x0639)),
              int(ilex_rd8(kStage)));
}

// Every pose the tables give: armoured, then unarmoured, then the altered
// form; {the frame's address, its kind}.
std::vector<std::pair<uint32_t, uint8_t>> Poses() {
  namespace rom = ilexrom;
  std::vector<std::pair<uint32_t, uint8_t>> v;
  constexpr uint32_t kEntry = 6;  // a 2 x 2 frame's entry
  auto both = [&](uint32_t set) {
    for (uint32_t side = 0; side < 2; ++side) v.push_back({ilex_rd16(set + 2 * side), 3});
  };
  for (uint32_t armour = 0; armour < 2; ++armour) {
    for (uint32_t table : {rom::kStandPose, rom::kWalkPose, rom::kJumpPose, rom::kCrouchPose, rom::kKnockPose}) {
      const uint32_t set = ilex_rd16(table + 2 * armour);
      both(set);
      if (table == rom::kWalkPose)
        for (uint32_t side = 0; side < 2; ++side) v.push_back({ilex_rd16(set + 2 * side) + kEntry, 3});
    }
    const uint32_t throws = ilex_rd16(rom::kThrowPoses + 2 * armour);
    for (uint32_t side = 0; side < 2; ++side)
      for (uint32_t crouched = 0; crouched < 2; ++crouched)
        v.push_back({ilex_rd16(ilex_rd16(throws + 2 * side) + 2 * crouched), 3});
    const uint32_t climb = ilex_rd16(rom::kLadderPose + 2 * armour);
    v.push_back({climb, 3});
    v.push_back({climb + kEntry, 3});
  }
  both(rom::kDeathFall);
  for (uint32_t side = 0; side < 2; ++side) v.push_back({ilex_rd16(rom::kDeathLying + 2 * side), 2});
  for (uint32_t table : {rom::kAlteredWalk, rom::kAlteredJump}) both(table);
  for (uint32_t side = 0; side < 2; ++side) v.push_back({ilex_rd16(rom::kAlteredWalk + 2 * side) + kEntry, 3});
  return v;
}

void ShowPoses(uint32_t page) {
  const std::vector<std::pair<uint32_t, uint8_t>> poses = Poses();
  const uint32_t cx = ilex_rd16(kScrollX), cy = ilex_rd16(kScrollY);
  for (uint32_t k = 0; k < 40; ++k) {
    const uint32_t r = 0x0880 + 48 * k;
    ilex_fill(r, 48, 0);
    const size_t i = 15 * page + k;
    if (k >= 15 || i >= poses.size()) continue;
    ilex_wr8(r + 0, 0x80);
    ilex_wr8(r + 1, 1);
    ilex_wr8(r + 3, 1);
    ilex_wr8(r + 15, poses[i].second);
    ilex_wr16(r + 16, poses[i].first);
    ilex_wr16(r + 19, poses[i].first);
    ilex_wr8(r + 21, 15);
    ilex_wr16(r + 6, cx + 32 + 48 * (k % 5));
    ilex_wr16(r + 9, cy + 200 - 56 * (k / 5));
  }
  ilex_wr8(0x0500 + 1, 0);
}

void Run(const Step& s, int frame) {
  if (s.command == "test") {
    g_test_switch = true;
  } else if (s.command == "quit") {
    ilex_port.quit_request = 1;
  } else if (s.command == "score") {
    ilexwatch::SetScore(uint32_t(s.args[0]));
  } else if (s.command == "over") {
    if (ilex_rd8(kGameMode) == 2 && ilex_rd8(kModeStep) == 1) {
      ilex_wr8(kLives, 1);
      ilex_wr8(kPlayerDead, 1);
    }
  } else if (s.command == "text") {
    std::printf("text %d %d |", frame, s.args[0]);
    for (uint32_t c = 0; c < 32; ++c) {
      const uint8_t ch = ilex_rd8(kTextLayer + 32u * uint32_t(s.args[0] & 31) + c);
      std::printf("%c", ch >= 0x20 && ch < 0x7F ? char(ch) : '.');
    }
    std::printf("|\n");
  } else if (s.command == "volume") {
    ilex_options.music_volume = uint8_t(s.args[0]);
    ilex_options.effect_volume = uint8_t(s.args[1]);
  } else if (s.command == "keys") {
    Keys(s.args);
  } else if (s.command == "damage") {
    Damage();
  } else if (s.command == "settings") {
    PrintSettings();
  } else if (s.command == "sounds") {
    PrintSounds(frame);
  } else if (s.command == "service") {
    std::printf("service %d mode=%d page=%d step=%d code=%d\n", frame, int(ilex_rd8(kGameMode)), int(ilex_rd8(kSubStep)),
                int(ilex_rd8(kSub2Step)), int(ilex_rd8(kSoundTestCode)));
  } else if (s.command == "palette") {
    std::printf("palette %d x=%d y=%d fade=%d request=%d\n", frame, int(bg_clut_x), int(bg_clut_y),
                int(ilex_port.fade_level[0]), int(ilex_rd8(kPaletteRequest)));
  } else if (s.command == "player") {
    PrintPlayer(frame);
  } else if (s.command == "stage") {
    ilex_wr8(kStage, uint32_t(s.args[0]));
  } else if (s.command == "count") {
    ilex_wr16(kFrameCount, uint32_t(s.args[0]));
  } else if (s.command == "hero") {
    std::printf("hero %d state=%d step=%d crouch=%d ladder=%d throw=%d armour=%d\n", frame, int(ilex_rd8(0x0503)),
                int(ilex_rd8(0x0504)), int(ilex_rd8(0x051F)), int(ilex_rd8(0x0526)), int(ilex_rd8(0x052A)),
                int(ilex_rd8(0x00AC)));
  } else if (s.command == "clock") {
    ilex_wr16(0x00AA, uint32_t(s.args[0]));
  } else if (s.command == "poses") {
    ShowPoses(uint32_t(s.args[0]));
  } else if (s.command == "trace") {
    g_trace = s.args[0];
  } else if (s.command == "watch") {
    g_watch = true;
    ilexwatch::Changes(frame);
  } else if (s.command == "sysload") {
    PostScreenRequest(15);
  } else if (s.command == "syssave") {
    PostScreenRequest(kRequestSystemDataSave);
  } else if (s.command == "end") {
    std::fflush(stdout);
    sceKernelExitGame();
  }
  std::fflush(stdout);
}

void EachFrame(int frame) {
  if (g_trace > 0 && frame % g_trace == 0) PrintPlayer(frame);
  if (g_watch) {
    for (const std::string& line : ilexwatch::Changes(frame)) std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

int DrivenMain(int argc, char* argv[]) {
  pad_set_port_form(DrivenPadForm);
  moduledriver::StartDriver("ILEX_DRIVER", {Run, nullptr, EachFrame});
  return ilex_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"ilex_driven", DrivenMain};
