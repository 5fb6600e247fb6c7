// The main menu and its screens, run as game task 0 frame by frame with a
// script of new presses: the strips' wrap-around, the sound item, the
// version selection's cancel, the screen offsets' limits and the link
// item's place when the menu opens twice on one load.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "shell/tests/support.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/screens/gallery.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

using namespace damson_layout;
using damsontest::RunFrames;

uint8_t* Item(int k) { return gallery_strips() + kMenuStripBytes * (k - 1); }

// Every strip filled with its slot's number, the sound and link images
// with their own.
void StripsFill() {
  for (int k = 1; k <= 6; ++k) std::memset(Item(k), k, size_t(kMenuStripBytes));
  std::memset(gallery_strips() + kMenuSoundStrips, 0x50, size_t(kMenuStripBytes));
  std::memset(gallery_strips() + kMenuSoundStrips + kMenuStripBytes, 0x51, size_t(kMenuStripBytes));
  std::memset(gallery_strips() + kMenuLinkOn, 0x60, size_t(kMenuStripBytes));
  std::memset(gallery_strips() + kMenuLinkOff, 0x61, size_t(kMenuStripBytes));
  gallery_menu = GalleryMenu{};
}

void MenuOpen(uint8_t link_item, uint8_t cursor) {
  StripsFill();
  flow_entry = FlowEntryState{};
  flow_entry.link_item = link_item;
  flow_entry.menu_cursor = cursor;
  settings = SettingsStores{};
}

TEST(DamsonGallery, UpFromTheFirstItemScrollsToTheLast) {
  for (const uint8_t link : {0, 1}) {
    MenuOpen(link, 1);
    EXPECT_FALSE(RunFrames(gallery_menu_loop, 30, {{2, kPadUp}}));
    const int last = 4 + link;
    EXPECT_EQ(flow_entry.menu_cursor, last) << int(link);
    EXPECT_EQ(gallery_menu.line.get(), Item(last)) << int(link);
    // Down from the last comes back to the first through the image after it.
    EXPECT_FALSE(RunFrames(gallery_menu_loop, 30, {{2, kPadDown}}));
    EXPECT_EQ(flow_entry.menu_cursor, 1) << int(link);
    EXPECT_EQ(gallery_menu.line.get(), Item(1)) << int(link);
  }
}

TEST(DamsonGallery, TheSoundItemTogglesOnStartCrossLeftAndRight) {
  for (const uint16_t button : {kPadStart, kPadCross, kPadLeft, kPadRight}) {
    for (const uint8_t link : {0, 1}) {
      const int item = link ? 4 : 3;
      MenuOpen(link, uint8_t(item));
      const int sounds = sound_requests.count;
      EXPECT_FALSE(RunFrames(gallery_menu_loop, 10, {{3, button}}));
      EXPECT_EQ(gallery_menu.sound_mode, 1) << button;
      for (const VersionStore& v : settings.versions) EXPECT_EQ(v.options.byte(kOptSoundOutput), 1) << button;
      EXPECT_EQ(settings.live.options.byte(kOptSoundOutput), 1);
      EXPECT_EQ(sound_requests.count, sounds + 1);
      EXPECT_EQ(sound_requests.code, 33);
      EXPECT_EQ(Item(item)[0], 0x51) << "the mono image in the item's place";
      EXPECT_EQ(flow_entry.menu_cursor, item) << "no routine ran";
    }
  }
}

TEST(DamsonGallery, TheLinkItemTakesItsPlaceOnceALoad) {
  MenuOpen(1, 1);
  flow_entry.both_pads = 0;
  RunFrames(gallery_menu_loop, 3, {});
  RunFrames(gallery_menu_loop, 3, {});
  // 1, link, 2, sound, 4: the items after the link item are still there.
  EXPECT_EQ(Item(1)[0], 1);
  EXPECT_EQ(Item(2)[0], 0x61);
  EXPECT_EQ(Item(3)[0], 2);
  EXPECT_EQ(Item(4)[0], 0x50);
  EXPECT_EQ(Item(5)[0], 4);
  EXPECT_EQ(Item(6)[0], 6);
}

TEST(DamsonGallery, TriangleInTheVersionSelectionReturnsToTheMenu) {
  MenuOpen(0, 1);
  EXPECT_FALSE(RunFrames(gallery_menu_loop, 120, {{2, kPadCross}, {60, kPadTriangle}}))
      << "the menu goes on";
  EXPECT_EQ(flow_entry.menu_cursor, 1);
  EXPECT_EQ(gallery_menu.game_chosen, 1);
  EXPECT_EQ(flow_entry.opening_skipped, 1);
  EXPECT_EQ(flow_entry.attract_request, 0);
  // A choice ends the menu with the version chosen.
  MenuOpen(0, 1);
  EXPECT_TRUE(RunFrames(gallery_menu_loop, 200, {{2, kPadCross}, {50, kPadDown}, {60, kPadCross}}));
  EXPECT_EQ(flow_entry.attract_request, 1);
  EXPECT_EQ(demo_version.index, 1);
  EXPECT_EQ(gallery_menu.game_chosen, 0);
}

TEST(DamsonGallery, ScreenOffsetsStopAt22) {
  struct Case {
    uint16_t button;
    int8_t x, y;
  };
  for (const Case& c : {Case{kPadLeft, 22, 0}, {kPadRight, -22, 0}, {kPadUp, 0, 22}, {kPadDown, 0, -22}}) {
    settings = SettingsStores{};
    std::map<int, uint16_t> script;
    for (int f = 100; f < 140; ++f) script[f] = c.button;
    script[150] = kPadStart;
    EXPECT_TRUE(RunFrames(screen_adjust_screen, 400, script)) << c.button;
    for (const VersionStore& v : settings.versions) {
      EXPECT_EQ(int8_t(v.options.byte(kOptScreenX)), c.x) << c.button;
      EXPECT_EQ(int8_t(v.options.byte(kOptScreenY)), c.y) << c.button;
    }
    EXPECT_EQ(Scratch().ofs_x, c.x);
    EXPECT_EQ(Scratch().ofs_y, -c.y);
  }
}

}  // namespace
