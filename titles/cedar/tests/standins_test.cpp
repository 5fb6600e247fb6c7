// The stand-ins of the program's later pieces where the core relies on
// their contracts: the opening message.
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

}  // namespace
