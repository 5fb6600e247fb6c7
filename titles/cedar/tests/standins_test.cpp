// The stand-ins of the program's later pieces where the core relies on
// their contracts: the opening message, the messages' form, and the area
// tracker's cedar_area_passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "shell/tests/support.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/enemies/boss71.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/standins/shared.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

class Standins : public cedartest::PoolsBuilt {};

TEST_F(Standins, TheOpeningMessageIsMessage19AndItsBlankFormMessage147) {
  wr16(cedar_io(kIoMapBase1), 0x1e80);
  const auto cell = [](int col, int row) { return rd16(cedar_image_addr(kCedarPlane1 + uint32_t(col) * 128 + uint32_t(row) * 4)); };
  const CedarMessage& m = cedar_messages[kMsgOpening];
  ASSERT_EQ(kMsgOpening, 19);
  for (uint32_t play : {0u, 1u}) {
    wr8(cedar_wram(kWrInGame), play);
    set_w(cedar_cpu.d0, 0);
    cedar_msg_print_19();
    EXPECT_EQ(cell(m.column, m.row), play ? 0x4800u + uint8_t(m.text[0]) : 0u);
  }
  set_w(cedar_cpu.d0, 128);
  cedar_msg_print_19();
  for (int i = 0; m.text[i] != '\0'; ++i) EXPECT_EQ(cell(m.column + i, m.row), 0x4820u) << i;
}

// In a game in the sprite form (layer 2 scrolling with its own map) a
// message is sprites at its place, built into the sprite table every frame
// until its blank form takes it off; the first plane keeps nothing of it.
// Out of a game, or in the text layer's form, it goes onto the plane.
TEST_F(Standins, InAGamesSpriteFormAMessageIsSpritesUntilItsBlankForm) {
  wr16(cedar_io(kIoMapBase1), 0x1e80);
  const CedarMessage& m = cedar_messages[kMsgOpening];
  const auto cell = [&] { return rd16(cedar_image_addr(kCedarPlane1 + uint32_t(m.column) * 128 + uint32_t(m.row) * 4)); };
  // The message's first character among the sprites the frame built, at
  // its place (the table's x is the screen's + 64; the sprites stand 8
  // lines up).
  const auto shown = [&] {
    wr8(cedar_wram(kWrVblankCount), rd8(cedar_wram(kWrVblankCount)) + 1u);
    cedar_sprites_build();
    const uint32_t table = cedar_image_addr(uint32_t(rd16(cedar_wram(kWrSpriteBase))) * 256u);
    for (uint32_t k = 0; k < 160; ++k) {
      const uint32_t e = table + 8 * k;
      if (rd16(e + 4) == 0x4800u + uint8_t(m.text[0]) && rd16(e) == uint32_t(64 + 8 * m.column) &&
          rd16(e + 2) == uint32_t(8 * m.row - 8))
        return true;
    }
    return false;
  };
  wr16(cedar_wram(kWrSpriteBase), kCedarSpriteTable0 / 256);
  wr8(cedar_wram(kWrInGame), 1);
  wr8(cedar_wram(kWrStatusForm), 1);
  set_w(cedar_cpu.d0, 0);
  cedar_msg_print_19();
  EXPECT_EQ(cell(), 0u);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(shown()) << "the next frame";
  set_w(cedar_cpu.d0, 128);
  cedar_msg_print_19();
  EXPECT_FALSE(shown());
  // A clear of the first plane takes it off too.
  set_w(cedar_cpu.d0, 0);
  cedar_msg_print_19();
  cedar_clear_plane1();
  EXPECT_FALSE(shown());
  // The text layer's form: onto the plane.
  wr8(cedar_wram(kWrStatusForm), 0);
  set_w(cedar_cpu.d0, 0);
  cedar_msg_print_19();
  EXPECT_EQ(cell(), 0x4800u + uint8_t(m.text[0]));
  EXPECT_FALSE(shown());
}

}  // namespace

namespace {

// Stage 5's first area ends at kFirstAreaEnd: the hero reaching it there
// moves the record on to the second area and asks the stage flow for its
// load; short of it, in the second area already, in another stage, or
// dying, nothing. The walk's areas, all of a stage's first area, never
// take a later area back.
TEST_F(Standins, TheHeroAtStageFivesFirstAreaEndMovesItOnAndTheWalksAreasKeepIt) {
  const uint32_t p = cedar_wram(kWrPlayer1);
  wr32(cedar_wram(kWrPlayerRecord), p);
  wr16(cedar_wram(kWrCameraX + 2), 3000);
  const int16_t end = cedar_standin::kFirstAreaEnd;
  const struct {
    uint8_t stage, area, flags;
    int16_t x;
    uint8_t area_after, asked;
  } kCases[] = {{5, 0, 0, int16_t(end - 1), 0, 0}, {5, 0, 0, end, 1, 1},  {5, 0, 0, int16_t(end + 100), 1, 1},
                {5, 1, 0, end, 1, 0},              {7, 0, 0, end, 0, 0},  {5, 0, 8, end, 0, 0}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.stage * 100000 + k.area * 10000 + k.x);
    wr8(cedar_wram(kWrAreaOnward), 0);
    // The camera entering the walk's last area this frame.
    wr8(cedar_wram(cedar_walk::kWrAreaEntry), 0);
    wr8(p + kPlStage, k.stage);
    wr8(p + kPlArea, k.area);
    wr8(p + kPlFlags, k.flags);
    wr16(p + kObjX + 2, uint16_t(k.x));
    cedar_area_track();
    EXPECT_EQ(rd8(p + kPlArea), k.area_after);
    EXPECT_EQ(rd8(cedar_wram(kWrAreaOnward)), k.asked);
  }
}

// In stage 5's second area the hero drops in at the start table's x (ground
// plus 160 over the view's bottom), the view 192 to his left, and the view
// follows him back left to keep him 128 into it; anywhere else neither.
TEST_F(Standins, InStageFivesSecondAreaHeStartsAtItsStartXAndTheViewFollowsHimBack) {
  const uint32_t p = cedar_wram(kWrPlayer1);
  wr32(cedar_wram(kWrPlayerRecord), p);
  wr16(cedar_wram(kWrCameraY + 2), 0);
  const struct {
    uint8_t stage, area;
    bool arena;
  } kCases[] = {{5, 1, true}, {5, 0, false}, {3, 1, false}, {7, 1, false}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.stage * 10 + k.area);
    wr8(p + kPlStage, k.stage);
    wr8(p + kPlArea, k.area);
    wr32(p + kObjX, 0);
    EXPECT_EQ(cedar_standin::AreaStart(), k.arena);
    if (k.arena) {
      EXPECT_EQ(int16_t(rd16(p + kObjX + 2)), 2816);
      EXPECT_EQ(int16_t(rd16(p + kObjY + 2)), cedar_walk::kGroundWorldY + 160);
    }
    wr16(cedar_wram(kWrCameraX + 2), 0);
    cedar_standin::AreaCamera();
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrCameraX + 2))), k.arena ? 2816 - 192 : 0);
    EXPECT_EQ(cedar_standin::AreaCameraBack(3000, 2950), k.arena ? 3000 - 128 : 2950);
    EXPECT_EQ(cedar_standin::AreaCameraBack(3000, 2800), 2800);
  }
}

// On stage 7 the view follows the hero back only on its top ground, past
// the second ladder's cliff, where the boss's flying item comes down at its
// target behind him, and not while the type-71 boss fights (its part 0
// counted); before it (the crawlers' ground, the ladder) it stays.
TEST_F(Standins, OnStageSevensTopGroundTheViewFollowsHimBackButWhileItsBossFights) {
  const uint32_t p = cedar_wram(kWrPlayer1);
  wr32(cedar_wram(kWrPlayerRecord), p);
  const int32_t top = cedar_walk::kClimbX[1] + 32;
  const struct {
    uint8_t stage, bosses;
    int32_t hero, camera, want;
  } kCases[] = {{7, 0, top, top - 100, top - 128},     {7, 0, 4400, 4380, 4400 - 128}, {7, 0, 4400, 4200, 4200},
                {7, 1, 4400, 4380, 4380},              {7, 0, top - 1, top - 100, top - 100},
                {7, 0, 1400, 1350, 1350},              {1, 0, 4400, 4380, 4380}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.stage * 100000 + k.bosses * 10000 + k.hero);
    wr8(p + kPlStage, k.stage);
    wr8(p + kPlArea, 0);
    wr8(cedar_type_count(cedar_t71::kType), k.bosses);
    EXPECT_EQ(cedar_standin::AreaCameraBack(k.hero, k.camera), k.want);
  }
  wr8(cedar_type_count(cedar_t71::kType), 0);
}

}  // namespace
