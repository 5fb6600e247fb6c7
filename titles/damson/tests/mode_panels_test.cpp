// The version selection's panels, run as game task 0 on the selection's own
// flow: their arrival, the chosen item's blink, and their two ways out.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/mode_panels.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/screens/gallery.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/object_pools.h"

namespace {

using damsontest::RunFrames;

std::vector<WorkRecord*> Panels() {
  std::vector<WorkRecord*> out;
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kModeRoutine) out.push_back(&w);
  }
  return out;
}

WorkRecord* OfKind(uint8_t kind) {
  for (WorkRecord* w : Panels()) {
    if (w->kind == kind) return w;
  }
  return nullptr;
}

// The first glyph entry of a kind's label.
const TextSprite& LabelEntry(uint8_t kind) { return text_layer.sprites[kind * kModeLabelEntries]; }

void Fresh() {
  obj_world_reset();
  text_layer = TextLayer{};
  flow_state = FlowState{};
  mode_panels = ModePanels{};
}

TEST(DamsonModePanels, TheyArriveWithTheirLabelsAndTheChosenItemBlinks) {
  Fresh();
  std::map<int, int> override_at, counter_at;
  std::map<int, int16_t> x_at;
  RunFrames(version_select_screen, 160, {{70, kPadDown}}, [&](int f) {
    if (WorkRecord* w = OfKind(0); w != nullptr && w->routine0 != 0) x_at[f] = w->x_int();
    if (WorkRecord* w = OfKind(2)) override_at[f] = w->palette_override;
    counter_at[f] = mode_panels.blink;
  });
  // Six works: three items and three panels, the panels turning quads of
  // 384 x 80 at depth 13, the items 352 x 76 at 14 with palettes 16-18.
  ASSERT_EQ(Panels().size(), 6u);
  for (uint8_t kind : {7, 9, 11}) {
    const WorkRecord* p = OfKind(kind);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sprite_bank, 68);
    EXPECT_EQ(p->words[0], 384u | 80u << 16);
    EXPECT_EQ(p->depth, 13);
    EXPECT_EQ(p->layer, 3);
    EXPECT_EQ(p->scale, 256);
  }
  for (uint8_t kind : {0, 2, 4}) {
    const WorkRecord* w = OfKind(kind);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->palette, 16 + kind / 2);
    EXPECT_EQ(w->depth, 14);
    EXPECT_EQ(w->words[0], 352u | 76u << 16);
    EXPECT_NE(LabelEntry(kind).page, 0) << "the label is written";
  }
  // The first item slid in 11.25 pixels a frame and stopped where it is
  // chosen from.
  ASSERT_FALSE(x_at.empty());
  const int16_t rest = x_at.rbegin()->second;
  int moving = 0;
  for (auto it = x_at.begin(); std::next(it) != x_at.end(); ++it) moving += std::next(it)->second != it->second;
  EXPECT_EQ(moving, 30);
  EXPECT_EQ(x_at.begin()->second, rest - 338) << "337.5 to the left";
  // The cursor moved down: item 1 highlighted, its blink restarted at 10
  // with the override clear, then a toggle every 33 frames.
  EXPECT_EQ(mode_panels.mode_cursor, 1);
  EXPECT_EQ(LabelEntry(2).attr, kModeLabelHighlight);
  EXPECT_EQ(LabelEntry(0).attr, kModeLabelPlain);
  EXPECT_EQ(OfKind(0)->variant, 16);
  EXPECT_EQ(OfKind(0)->palette_override, 1);
  int moved_frame = -1;
  for (const auto& [f, c] : counter_at) {
    if (f > 70 && c == 10 && moved_frame < 0) moved_frame = f;
  }
  ASSERT_GT(moved_frame, 0);
  EXPECT_EQ(override_at[moved_frame], 0);
  // 22 more frames to 32, then the toggle, and 33 frames to the next one.
  EXPECT_EQ(override_at[moved_frame + 22], 0);
  EXPECT_EQ(override_at[moved_frame + 23], 1);
  EXPECT_EQ(counter_at[moved_frame + 23], 0);
  EXPECT_EQ(override_at[moved_frame + 55], 1);
  EXPECT_EQ(override_at[moved_frame + 56], 0);
}

TEST(DamsonModePanels, LeavingAtOnceRemovesThemAndTheCancelSlidesThemBack) {
  // A choice (cross): the last step takes every panel and item away in one
  // frame, labels and all.
  Fresh();
  EXPECT_TRUE(RunFrames(version_select_screen, 200, {{60, kPadCross}}));
  EXPECT_TRUE(Panels().empty());
  EXPECT_EQ(LabelEntry(0).page, 0);
  // A cancel (triangle): they slide back the way they came, 30 frames, to
  // where they started.
  Fresh();
  std::map<int, int16_t> x_at;
  EXPECT_TRUE(RunFrames(version_select_screen, 200, {{60, kPadTriangle}}, [&](int f) {
    if (WorkRecord* w = OfKind(7); w != nullptr && w->routine0 != 0) x_at[f] = w->x_int();
  }));
  EXPECT_TRUE(Panels().empty());
  ASSERT_GE(x_at.size(), 40u);
  // Seen before each frame: the last step's frame makes the last move.
  const int16_t start = x_at.begin()->second;
  EXPECT_EQ(x_at.rbegin()->second, start + 11) << "one move from where it started";
  int16_t furthest = start;
  for (const auto& [f, x] : x_at) furthest = std::max(furthest, x);
  EXPECT_EQ(furthest, 192);
  EXPECT_EQ(start, 192 - 338);
}

TEST(DamsonModePanels, ALabelWritesAtMostTheFiftyEntriesOfItsKind) {
  text_layer = TextLayer{};
  std::vector<uint8_t> label(80, 65 + 64);
  label.push_back(255);
  const uint16_t page = mode_label_put(10, 100, 1, kModeLabelPlain, label.data());
  EXPECT_EQ(page, text_page_word(29));
  for (int e = 50; e < 100; ++e) EXPECT_NE(text_layer.sprites[e].page, 0) << e;
  EXPECT_EQ(text_layer.sprites[100].page, 0) << "the next kind's entries are left alone";
  // Entries count y down from 224, 8 pixels a glyph.
  EXPECT_EQ(text_layer.sprites[50].y, 224 - 100);
  EXPECT_EQ(text_layer.sprites[51].x, 18);
}

}  // namespace
