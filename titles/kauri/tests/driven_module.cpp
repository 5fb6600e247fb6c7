// kauri_driven: KAURI's module with a driver beside it, for whole-module
// runs that need what the pad cannot give or see. The game runs as in
// build/bin/kauri, its start-up's and shut-down's steps logged; the driver
// is a console thread of lower priority that acts between frames, once per
// vertical blank.
//
// Its steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME COMMAND
// (tests/support/module_driver.h; RUN 0: every start):
//   state    prints "state FRAME main=M sub=S index=I score=SSSSSS"
//   screens  prints "screens ..." (the ids of the shell's screens opened so far)
//   steps    prints "steps ..." (the start-up's steps so far)
//   quit     the shell's reset request without the return to the title, as
//            the end of a game leaves it (in the attract: the game's quit)
//   play     prints "play FRAME sub=S area=A map=MMMM lives=L stock=G
//            score=SSSSSS player=X,Y,STATE targets=T shots=N bullets=B
//            soldiers=A/S blast=E exit=X end=D heli=H/P" (the map position
//            and score in hex, T the standing ground targets, A and S the
//            soldiers standing and struck or falling, E the explosion's timer, X
//            0xE0A1, D 0xE09F, H and P the helicopter's state and phase)
//   strike   the player, when in play, is struck (0xE100 = 63)
//   area A M the current and saved records' area number := A and map
//            position := M, and the area starts again there (sub-mode 1),
//            with its READY wait (no first entry)
//   bullet X Y  an enemy bullet at (X, Y), flying at the player
//   soldier X Y a soldier record at (X, Y), standing, with its picture
//   lives N  the player's lives (current and saved records) := N
//   poke A V the image's byte at A := V
//   peace    from then on no enemy comes: the placed objects go, the
//            schedule stands at its end, the soldier sources wait, and an
//            area's end has no soldiers to come (the soldiers placed by
//            hand still play)
//   guard    from then on a struck player stands again at once
//   hurry    from then on each of the first eight areas, at its first
//            frame of play, starts again 0x640 into itself (as "area"), a
//            short walk from its end
//   results  prints "results FRAME cleared=C score=S rank=R clears=N" (the
//            play statistics' game: cleared, its score and rank, and KAURI's
//            clears so far)
//   setting N V  the settings image's byte N := V
//   store N V    KAURI's store's byte N (in the record area) := V
//   sysave   the system data's save (screen request 10)
//   sysload  the system data's load from the save data (screen request 15),
//            as the menu program's start of the title does
//   load     the checkpoint's load from the save data (screen request 12),
//            as the menu program's continue would ask it
//   checkpoint  prints "checkpoint used=U pending=P"
//   foes     prints "foes FRAME typed=K,K,... soldiers=K,K,..." (the busy
//            slots' kinds, '-' for a free one)
// The shut-down's steps go to the runner's log ("steps ...").
#include <cstdio>
#include <string>
#include <vector>

#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/system/singleton.h"
#include "shell/title/title_settings.h"
#include "tests/support/checkpoint_line.h"
#include "tests/support/module_driver.h"
#include "titles/kauri/adapters/title_classes.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/startup.h"

namespace {

using moduledriver::Step;
std::vector<int32_t> g_opened;
bool g_peace = false, g_guard = false, g_hurry = false;
int g_hurried = -1;  // the last area hurried

// The current and saved records' area := `area`, map position := `map`,
// and the area starts again there.
void StartAreaAt(uint8_t area, uint16_t map) {
  using namespace kram;
  for (const uint32_t r : {kCurrent, kSaved1}) {
    arcade_byte(r + 9) = area;
    arcade_byte(r + 1) = 0;
    arcade_write_word(map, r + 2);
  }
  if (arcade_byte(kMainMode) == 3) arcade_byte(kSubMode) = 1;
}

void Before(int) {
  if (g_peace) {
    kauri_spawn_index = kauri::kSpawnListCount - 1;
    for (uint32_t k = 0; k < 8; ++k) arcade_byte(0xE500 + 32 * k) = 0;
    // The sources see a full count; an area's end counts its soldiers to
    // come down one a soldier interval, as if each had come and fallen.
    arcade_byte(0xE055) = 255;
    arcade_byte(0xE0BB) = 0;
    if (arcade_byte(0xE11A) == 0 && arcade_byte(0xE09F) != 0 && arcade_byte(0xE0A0) != 0 && arcade_byte(0xE0F6) == 0) {
      --arcade_byte(0xE0A0);
      arcade_byte(0xE0F6) = arcade_byte(0xE0F5);
    }
  }
  if (g_guard && arcade_byte(kplayer::kState) == kobj::kStruck) arcade_byte(kplayer::kState) = kobj::kActive;
  const int area = arcade_byte(kram::kArea);
  if (g_hurry && arcade_byte(kram::kMainMode) == 3 && arcade_byte(kram::kSubMode) == 4 && area < 8 && area != g_hurried) {
    // Areas 0-3 on the map's first half, 4-7 on its second, 0x800 each.
    g_hurried = area;
    StartAreaAt(uint8_t(area), uint16_t((area < 4 ? 0x800 * area : 0x4000 + 0x800 * (area - 4)) + 0x640));
  }
}

void Foes(int frame) {
  std::printf("foes %d", frame);
  for (const uint32_t base : {0xE500u, 0xE600u}) {
    std::printf(base == 0xE500u ? " typed=" : " soldiers=");
    for (uint32_t k = 0; k < 8; ++k) {
      const uint32_t at = base + 32 * k;
      if (k != 0) std::printf(",");
      if (arcade_byte(at) == 0) {
        std::printf("-");
      } else {
        std::printf("%d", int(arcade_byte(at + 19)));
      }
    }
  }
  std::printf("\n");
}

void Play(int frame) {
  using namespace kram;
  int targets = 0, shots = 0, bullets = 0, soldiers = 0, struck = 0;
  for (uint32_t k = 0; k < 8; ++k) soldiers += arcade_byte(0xE600 + 32 * k) == 255;
  for (uint32_t k = 0; k < 8; ++k) struck += arcade_byte(0xE600 + 32 * k) != 0 && arcade_byte(0xE600 + 32 * k) <= 63;
  for (uint32_t k = 0; k < 9; ++k) targets += arcade_byte(0xE800 + 16 * k) == 255;
  for (uint32_t k = 0; k < 6; ++k) shots += arcade_byte(0xE200 + 32 * k) != 0;
  for (uint32_t k = 0; k < 8; ++k) bullets += arcade_byte(0xE2C0 + 32 * k) != 0;
  std::printf("play %d sub=%d area=%d map=%04x lives=%d stock=%02x score=%02x%02x%02x player=%d,%d,%d targets=%d "
              "shots=%d bullets=%d soldiers=%d/%d blast=%d exit=%d end=%d heli=%d/%d\n",
              frame, int(arcade_byte(kSubMode)), int(arcade_byte(kArea)), unsigned(arcade_read_word(kSavedMapPosition)),
              int(arcade_byte(kCurrent)), unsigned(arcade_byte(kGrenades)), unsigned(arcade_byte(kScore1)),
              unsigned(arcade_byte(kScore1 + 1)), unsigned(arcade_byte(kScore1 + 2)), int(arcade_byte(kplayer::kX)),
              int(arcade_byte(kplayer::kY)), int(arcade_byte(kplayer::kState)), targets, shots, bullets, soldiers, struck,
              int(arcade_byte(0xE080)), int(arcade_byte(0xE0A1)), int(arcade_byte(0xE09F)), int(arcade_byte(0xE160)),
              int(arcade_byte(0xE174)));
}

// A record of the shots list's enemy slots flying at the player.
void PlaceBullet(uint8_t x, uint8_t y) {
  for (uint32_t k = 0; k < klist::kBulletCount; ++k) {
    const KauriObject b{klist::kBullets + klist::kRecordBytes * k};
    if (b[kobj::kState] != 0) continue;
    const KauriCurrentKeeper keep;
    b[kobj::kState] = kobj::kActive;
    b[kobj::kX] = x;
    b[kobj::kY] = y;
    kauri_cur = b.at;
    b[kobj::kDirection] = kauri_aim_at_player().angle;
    b[kobj::kSpeed] = 0;
    kauri_set_velocity();
    b[kobj::kLife] = 120;
    b[kobj::kSub] = 1;
    b[kobj::kKind] = 128;
    kauri_sprite_write(klist::kShotSprites + 4 * (6 + k), 181, 0, x, y);
    return;
  }
}

void PlaceSoldier(uint8_t x, uint8_t y) {
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
    const KauriObject s{klist::kSoldiers + klist::kRecordBytes * k};
    if (s[kobj::kState] != 0) continue;
    const KauriCurrentKeeper keep;
    s[kobj::kState] = kobj::kActive;
    s[kobj::kX] = x;
    s[kobj::kY] = y;
    s[kobj::kLayout] = 0;
    kauri_cur = s.at;
    kauri_spr = klist::kSoldierSprites + klist::kSoldierSpriteStride * k;
    const uint8_t figure[4] = {0, 32, 40, 0};
    kauri_draw_figure(figure, 32);
    return;
  }
}

void Act(const Step& s, int frame) {
  using namespace kram;
  if (s.command == "state") {
    std::printf("state %d main=%d sub=%d index=%d score=%02x%02x%02x\n", frame, int(ArcadeRam[arcade_addr(kMainMode)]),
                int(ArcadeRam[arcade_addr(kSubMode)]), int(kauri_screen_index), unsigned(arcade_byte(kScore1)),
                unsigned(arcade_byte(kScore1 + 1)), unsigned(arcade_byte(kScore1 + 2)));
  } else if (s.command == "screens") {
    std::printf("screens");
    for (int32_t id : g_opened) std::printf(" %d", int(id));
    std::printf("\n");
  } else if (s.command == "steps") {
    std::printf("steps %s\n", kauri_step_log().c_str());
  } else if (s.command == "quit") {
    GameResetRequest = 1;
    ReturnToTitleFlag = 0;
  } else if (s.command == "play") {
    Play(frame);
  } else if (s.command == "strike") {
    if (arcade_byte(kplayer::kState) == kobj::kActive) arcade_byte(kplayer::kState) = kobj::kStruck;
  } else if (s.command == "area") {
    StartAreaAt(uint8_t(s.args[0]), uint16_t(s.args[1]));
  } else if (s.command == "hurry") {
    g_hurry = true;
  } else if (s.command == "bullet") {
    PlaceBullet(uint8_t(s.args[0]), uint8_t(s.args[1]));
  } else if (s.command == "soldier") {
    PlaceSoldier(uint8_t(s.args[0]), uint8_t(s.args[1]));
  } else if (s.command == "lives") {
    arcade_byte(kCurrent) = arcade_byte(kSaved1) = uint8_t(s.args[0]);
  } else if (s.command == "peace") {
    g_peace = true;
  } else if (s.command == "guard") {
    g_guard = true;
  } else if (s.command == "foes") {
    Foes(frame);
  } else if (s.command == "setting") {
    kauri_setting(int32_t(s.args[0])) = uint8_t(s.args[1]);
  } else if (s.command == "store") {
    kauri_store()[s.args[0]] = uint8_t(s.args[1]);
  } else if (s.command == "sysave") {
    PostScreenRequest(10);
  } else if (s.command == "sysload") {
    PostScreenRequest(15);
  } else if (s.command == "load") {
    PostScreenRequest(12);
  } else if (s.command == "checkpoint") {
    moduledriver::PrintCheckpoint();
  } else if (s.command == "results") {
    SingletonUse<CPlayStats> ps;
    if (ps) {
      std::printf("results %d cleared=%d score=%u rank=%d clears=%d\n", frame, int(ps->cleared), unsigned(ps->bestScore),
                  int(ps->rank), int(ps->titleCleared[TitleNumber()]));
    }
  } else if (s.command == "poke") {
    arcade_byte(uint32_t(s.args[0]) | 0xC000) = uint8_t(s.args[1]);
  }
  std::fflush(stdout);
}

int DrivenMain(int argc, char* argv[]) {
  kauri_log_steps(true);
  SetScreenOpenObserver([](int32_t id) { g_opened.push_back(id); });
  moduledriver::StartDriver("KAURI_DRIVER", {Act, Before, nullptr});
  return kauri_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"kauri_driven", DrivenMain};
