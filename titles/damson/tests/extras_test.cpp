// The extras menu run as game task 0 frame by frame: the navigation, the
// page turns, the locked entry, the picture viewer's wrap-around and the
// music player, with presses given once the menu has opened.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/screens/extras.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// A press lasts for the one frame in which it is written. Two entries with the same frame would
// overwrite each other, so buttons pressed together are joined in one mask.
struct Press {
  int after;  // frames after the menu has opened
  uint16_t buttons;
};

// Opens the menu, puts the cursor at `cursor` of `page` once it runs, then
// gives the presses. True when the menu closed within `frames`.
bool MenuRun(uint8_t page, uint8_t cursor, const std::vector<Press>& presses, int frames = 400) {
  // Some runs end with the menu still open. If stage kept its 1 from such a run, the hook would
  // take the first frame for the opening.
  extras_menu_reset();
  int opened = -1;
  return damsontest::RunFrames(input_menu_loop, frames, {}, [&](int f) {
    // The position is set in one frame only, the first that shows stage 1, so the page and cursor
    // that follow are the menu's own.
    if (opened < 0 && extras.stage == 1) {
      opened = f;
      extras.page = page;
      extras.cursor = cursor;
      // Each page lies 384 to the left of the one before, so page 2 sits at -768. The offset has
      // to agree with the page set above.
      extras.menu_x = int16_t(-384 * page);
    }
    // While opened is still -1, a press with after = 2 would match frame 1 and be given before the
    // menu runs.
    if (opened < 0) return;
    for (const Press& p : presses) {
      if (f == opened + p.after) pad_states[0].pressed = p.buttons;
    }
  });
}

// Option byte 42 of the version with the page's number is the lock of that page's position 7.
void Unlock(int page, bool on) { settings.versions[page].options.byte(42) = on ? 1 : 0; }

TEST(DamsonExtras, TheNavigationTableAndItsFixedPoints) {
  struct Case {
    uint8_t at, right, left, down, up;
  };
  // Positions 0 and 2 lie above 5 and 7, and a direction without a neighbour gives the position
  // itself: from 7, right stays at 7, left gives 5 and up gives 2. The other positions tried lead
  // nowhere but to themselves.
  const Case cases[] = {{0, 2, 0, 5, 0}, {2, 2, 0, 7, 2}, {5, 7, 5, 5, 0}, {7, 7, 5, 7, 2}, {10, 10, 10, 10, 10},
                        {11, 11, 11, 11, 11}, {3, 3, 3, 3, 3}};
  for (const Case& c : cases) {
    uint8_t n[4];
    extras_nav_neighbours(c.at, n);
    EXPECT_EQ(n[0], c.right) << int(c.at);
    EXPECT_EQ(n[1], c.left) << int(c.at);
    EXPECT_EQ(n[2], c.down) << int(c.at);
    EXPECT_EQ(n[3], c.up) << int(c.at);
  }
}

TEST(DamsonExtras, PicturesStreamsAndNames) {
  // The 0 is the last page's music player, which has no pictures.
  const int counts[3][4] = {{21, 4, 12, 18}, {14, 6, 12, 22}, {14, 24, 6, 0}};
  for (int p = 0; p < 3; ++p) {
    for (int e = 0; e < 4; ++e) EXPECT_EQ(extras_picture_count(p, kEntryPositions[e]), counts[p][e]) << p << e;
  }
  struct Name {
    int page, entry, index;
    const char* name;
  };
  // The name holds the page digit, the entry digit and the index as two hexadecimal digits, so
  // index 20 ends in 14 and index 21 in 15.
  for (const Name& n : {Name{0, 2, 20, "UI_0214.TIM"}, Name{2, 5, 5, "UI_2505.TIM"}, Name{1, 7, 21, "UI_1715.TIM"}}) {
    char out[16];
    extras_picture_name(n.page, n.entry, n.index, out);
    EXPECT_STREQ(out, n.name);
  }
  // These are the ends of two runs: tracks 1 to 21 take the stream one below their number, and 22
  // to 33 the stream nine above it, so 22 gives 31.
  const int tracks[][2] = {{1, 0}, {21, 20}, {22, 31}, {33, 42}};
  for (const auto& t : tracks) EXPECT_EQ(extras_track_stream(t[0]), t[1]) << t[0];
}

TEST(DamsonExtras, CursorMovesAndPageTurns) {
  struct Case {
    uint8_t page, cursor;
    uint16_t buttons;
    uint8_t page_after, cursor_after;
  };
  const Case cases[] = {
      {2, 2, kPadRight, 2, 2},             // position 2's right is itself on the last page
      {0, 0, kPadR1, 1, 0},                // the shoulder turns from any position
      {1, 5, kPadR1, 2, 0},
      {1, 0, kPadLeft, 0, 0},              // left from the left column turns back
      {0, 2, kPadRight, 1, 0},
      {0, 0, kPadRight | kPadDown, 0, 7},  // right, then down from there
      {0, 7, kPadUp, 0, 2},
      {2, 5, kPadL1, 1, 0},
  };
  for (const Case& c : cases) {
    settings = SettingsStores{};
    // The menu must still be open at the end. The 220 frames leave a page turn time to finish, so
    // the checks below see the scroll at rest.
    EXPECT_FALSE(MenuRun(c.page, c.cursor, {{2, c.buttons}}, 220));
    EXPECT_EQ(extras.page, c.page_after) << int(c.page) << " " << int(c.cursor) << " " << c.buttons;
    EXPECT_EQ(extras.cursor, c.cursor_after) << int(c.page) << " " << int(c.cursor) << " " << c.buttons;
    EXPECT_EQ(extras.menu_x, -384 * c.page_after);
    EXPECT_EQ(extras.scroll_mode, 0);
    // 255 means that no entry is open.
    EXPECT_EQ(extras.active_entry, 255);
  }
}

TEST(DamsonExtras, ALockedEntrySevenPlaysSoundThreeAndOpensNothing) {
  for (const bool unlocked : {false, true}) {
    settings = SettingsStores{};
    Unlock(1, unlocked);
    int sound = -1;
    extras_menu_reset();
    int opened = -1;
    damsontest::RunFrames(input_menu_loop, 200, {}, [&](int f) {
      if (opened < 0 && extras.stage == 1) {
        opened = f;
        extras.page = 1, extras.cursor = 7, extras.menu_x = -384;
      }
      if (opened >= 0 && f == opened + 2) pad_states[0].pressed = kPadCross;
      // The sound code is read one frame after the press, and only once, so a later request cannot
      // replace the value kept.
      if (opened >= 0 && f == opened + 3) sound = sound_requests.code;
    });
    if (unlocked) {
      EXPECT_EQ(extras.active_entry, 7);
    } else {
      EXPECT_EQ(sound, 3);
      EXPECT_EQ(extras.active_entry, 255);
    }
  }
}

TEST(DamsonExtras, TheViewerWrapsBothWaysAndGoesBack) {
  settings = SettingsStores{};
  extras_menu_reset();
  int opened = -1;
  // Left from picture 0, then right from what it showed, then triangle;
  // each pressed until it has been taken.
  std::vector<int> shown;
  bool left_viewer = false;
  // The length of shown tells which press is due: left at 1, right at 2, triangle at 3. A change
  // of image_index shows that a press was taken, and the next one is then given in the same frame.
  damsontest::RunFrames(input_menu_loop, 2000, {}, [&](int f) {
    if (opened < 0 && extras.stage == 1) opened = f;
    if (opened < 0) return;
    if (f - opened == 2) pad_states[0].pressed = kPadCross;
    if (extras.viewer_step != 1) {
      // Before the viewer opens, active_entry is 255 as well, so the return counts only after all
      // three pictures were seen.
      if (shown.size() == 3 && extras.active_entry == 255) left_viewer = true;
      return;
    }
    if (shown.empty()) shown.push_back(extras.image_index);
    if (shown.size() == 1) {
      if (extras.image_index == shown[0]) pad_states[0].pressed = kPadLeft;
      else shown.push_back(extras.image_index);
    }
    if (shown.size() == 2) {
      if (extras.image_index == shown[1]) pad_states[0].pressed = kPadRight;
      else shown.push_back(extras.image_index);
    }
    if (shown.size() == 3) pad_states[0].pressed = kPadTriangle;
  });
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(shown[1], 20) << "left from picture 0 shows the last";
  EXPECT_EQ(shown[2], 0) << "right from the last shows picture 0";
  EXPECT_TRUE(left_viewer);
  EXPECT_EQ(extras.viewer_step, 0);
  EXPECT_EQ(extras.picture_shift, 0);
  EXPECT_EQ(extras.menu_y, 0);
}

TEST(DamsonExtras, TheMusicPlayerWrapsPlaysStopsAndLeaves) {
  settings = SettingsStores{};
  Unlock(2, true);
  settings.live.options.byte(kOptSoundRemix) = 0;
  xa_init();
  struct Step {
    uint16_t buttons;
    int track;
    // Zero or more expects stream_active to be set, -1 expects it clear.
    int stream;  // -1 none
    bool active;
  };
  const Step steps[] = {
      {kPadCross, 1, -1, true},       // opens the player
      {kPadLeft, 33, -1, true},       // 1 -> 33
      {kPadRight, 1, -1, true},       // 33 -> 1
      {kPadRight, 2, -1, true},
      {kPadCross, 2, 1, true},        // plays track 2's stream
      {kPadTriangle, 2, -1, true},    // stops it
      {kPadTriangle, 1, -1, false},   // leaves
  };
  extras_menu_reset();
  int opened = -1;
  size_t next = 0;
  std::vector<std::string> failures;
  damsontest::RunFrames(input_menu_loop, 300, {}, [&](int f) {
    if (opened < 0 && extras.stage == 1) {
      opened = f;
      extras.page = 2, extras.cursor = 7, extras.menu_x = -768;
    }
    // The bound lets one pass more than there are steps: the seven presses fall at t = 2 to 14,
    // and the pass at t = 16 only checks the last one.
    if (opened < 0 || next > std::size(steps)) return;
    const int t = f - opened;
    if (t < 2 || t % 2 != 0) return;
    // Each pass first checks what the press of two frames earlier did, then gives the next.
    if (next > 0) {
      const Step& s = steps[next - 1];
      if (extras.track != s.track || (stream_active != 0) != (s.stream >= 0) ||
          (extras.active_entry != 255) != s.active) {
        failures.push_back("step " + std::to_string(next - 1) + ": track " + std::to_string(extras.track) +
                           " stream active " + std::to_string(stream_active));
      }
      // Opening the player switches the sound mode to 1, which is why the test sets it to 0
      // beforehand.
      if (next == 1) {
        EXPECT_EQ(settings.live.options.byte(kOptSoundRemix), 1);
      }
    }
    if (next < std::size(steps)) pad_states[0].pressed = steps[next].buttons;
    ++next;
  });
  EXPECT_EQ(next, std::size(steps) + 1);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(settings.live.options.byte(kOptSoundRemix), 0) << "the sound mode is put back";
}

TEST(DamsonExtras, StartClosesTheMenuAndResetsIt) {
  settings = SettingsStores{};
  EXPECT_TRUE(MenuRun(1, 0, {{2, kPadStart}}));
  EXPECT_EQ(extras.stage, 0);
  // Position 10 has no neighbours in the navigation table.
  EXPECT_EQ(extras.cursor, 10);
  EXPECT_EQ(extras.menu_y, -240);
  EXPECT_EQ(extras.active_entry, 255);
}

}  // namespace
