// The stand-ins of the program's later pieces where the core relies on
// their contracts: the spawn placement; and the walk's data it reads.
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

TEST_F(Standins, ASpawnRecordPlacesAWaitingObjectWithItsKindsEntryRoutine) {
  const uint32_t o = cedar_pool_object(kPoolA, 3);
  wr8(o + kObjOwnRoutine, 1);
  alignas(2) static const uint8_t kRecord[8] = {0x34, 0x12, 0x78, 0x00, 7, 0x60, 4, 5};
  cedar_cpu.a0 = o;
  cedar_cpu.a2 = Addr(kRecord);
  cedar_spawn_place();
  cedartest::ExpectWaiting(o, 0x1234, 0x78, 7, 0x60, 4, cedar_routine_addr(cedar_obj_setup39));
}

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

TEST(WalkData, SpawnRecordsAreInOrderAndNameEntryRoutinesOfTheirPools) {
  for (const CedarSpawnList& list : cedar_walk_spawn_lists) {
    // The step stage's records name its own set-up table.
    const bool steps = &list == &cedar_walk_spawns_of(cedar_walk::kStepStage);
    const CedarRoutine* routines = steps ? cedar_step_setup_routines : cedar_setup_routines;
    const uint8_t* pools = steps ? cedar_step_setup_pools : cedar_setup_pools;
    for (int n = 0; n < list.count; ++n) {
      const uint8_t* r = list.records[n];
      ASSERT_LT(r[7], kCedarSetupRoutines) << n;
      EXPECT_NE(routines[r[7]], nullptr) << n;
      EXPECT_LT(pools[r[7]], 5) << n;
      EXPECT_LT(r[6], kCedarSizeClasses) << n;
      if (n > 0) {
        EXPECT_GE(r[0] | r[1] << 8, list.records[n - 1][0] | list.records[n - 1][1] << 8) << n;
      }
    }
  }
  EXPECT_EQ(&cedar_walk_spawns_of(7), &cedar_walk_spawn_lists[1]);
  EXPECT_EQ(&cedar_walk_spawns_of(0), &cedar_walk_spawn_lists[0]);
  EXPECT_EQ(&cedar_walk_spawns_of(cedar_walk::kBossStage), &cedar_walk_spawn_lists[2]);
}

}  // namespace
