// What KAURI's game tests share: the game's state back to the module's
// start around each test (the arcade image, the queues, the sound ring, the
// pads, the screen and text planes, the settings image with the defaults
// the settings adapter loads, the play's natives), pads held on the players'
// pad records, the text planes read back, and runs on the port's display
// for what renders.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "portlayer/kauri_build.h"
#include "portlayer/port_music.h"
#include "portlayer/port_screen.h"
#include "portlayer/text_planes.h"
#include "portlayer/tests/port_support.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/tests/support.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/play_data.h"
#include "titles/kauri/data/program_data.h"
#include "titles/kauri/flow/play.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/helicopter.h"
#include "titles/kauri/flow/attract.h"
#include "titles/kauri/flow/name_entry.h"
#include "titles/kauri/port/graphics.h"
#include "titles/kauri/port/input.h"
#include "titles/kauri/port/music.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/sound.h"

namespace kaurigame {

inline void ResetGame() {
  UsePortBuild(kKauriBuild);
  ResetKauriBuildForTests();
  ResetPortScreenForTests();
  ResetTextPlanesForTests();
  ResetKauriScreenForTests();
  ResetKauriPadsForTests();
  ResetKauriMusicForTests();
  ResetKauriSoundForTests();
  ResetKauriInputForTests();
  ResetKauriCoreForTests();
  ResetKauriSettingsForTests();
  ResetKauriRecordsForTests();
  ResetKauriPlayForTests();
  ResetKauriHelicopterForTests();
  ResetKauriNameEntryForTests();
  kauri::ResetCourseMissesForTests();
  kauri_default_settings();
  port_screen().mode = 8;
  screen_fade_bind(screen_fade_apply, kauri_frame_render);
  kauri_attract_start = 0x0800;
  kauri_player_mode = 0;
  kauri_resume_area = 0;
  GameResetRequest = 0;
  ReturnToTitleFlag = 0;
  StartModeRequest = -1;
}

class KauriGame : public ::testing::Test {
 protected:
  void SetUp() override { ResetGame(); }
  void TearDown() override {
    ResetGame();
    UsePortBuild(kCedarBuild);
  }
  // The settings switch bytes as start-up leaves them and init, with the
  // frame interrupt on.
  static void Init() {
    for (uint32_t a = kram::kPortSystem; a <= kram::kSwitchesB; ++a) arcade_byte(a) = 0xFF;
    kauri_game_init_steps();
    kauri_irq_on();
  }
  // Holds `buttons` (the pad word: 0x1000 up ... 0x0800 START) on a player's
  // pad, the pressed edges those that were not held.
  static void Hold(int32_t player, uint16_t buttons) {
    KauriPadRecord& r = pad_record(kauri_pad_ids[player]);
    r.state = 6;
    r.edges = uint16_t(buttons & ~r.current);
    r.previous = r.current;
    r.current = buttons;
  }
  // The cell of (x, y) in the game's coordinates of a layout, in set `set`.
  static uint32_t Cell(int32_t set, int32_t layout, int32_t x, int32_t y) {
    text_map_position(layout, &x, &y, 0);
    return text_planes.cells[set][layout][y * kPlaneSide + x];
  }
  static int32_t Code(int32_t set, int32_t layout, int32_t x, int32_t y) {
    return int32_t(Cell(set, layout, x, y) & 0xFFFF);
  }
  // The codes of n cells along y from (x, y), as characters ('_' for codes
  // that are not letters).
  static std::string Along(int32_t set, int32_t layout, int32_t x, int32_t y, int32_t n) {
    std::string s;
    for (int32_t k = 0; k < n; ++k) {
      const int32_t c = Code(set, layout, x, y + k);
      s += c < 10 ? char('0' + c) : c >= 32 && c < 127 ? char(c) : '_';
    }
    return s;
  }
  // Runs `body` on the port's display (what renders needs it).
  static void OnDisplay(const std::function<void()>& body) { ASSERT_TRUE(porttest::RunPort({}, body)); }
  shelltest::Diagnostics diag_;
};

}  // namespace kaurigame
