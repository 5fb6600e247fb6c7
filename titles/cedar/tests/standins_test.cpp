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
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/script.h"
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

