// The fighters' binding: the version dispatch (a version past the three, not
// carried by the module, or without a routine calls nothing and answers the
// version), the inits' 17- or 18-word copies, NORMAL characters 8-11's
// tables and the still table a side gets when its version binds nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

int called = -1;
int32_t AspenOnly() {
  called = 1;
  return 77;
}

std::string faults;

struct Binding : ::testing::Test {
  SideRoutineSlots saved_slots[2] = {side_routine_slots()[0], side_routine_slots()[1]};
  uint32_t kept_versions[2] = {version_selection[0], version_selection[1]};
  DiagnosticSink sink = GetDiagnosticSink();
  Binding() {
    faults.clear();
    SetDiagnosticSink([](const char* text) { faults += text; });
  }
  ~Binding() override {
    SetDiagnosticSink(sink);
    side_routine_slots()[0] = saved_slots[0], side_routine_slots()[1] = saved_slots[1];
    version_selection[0] = kept_versions[0], version_selection[1] = kept_versions[1];
    module_record_for_tests = nullptr;
    set_cur_work(nullptr);
  }
  // The side's init of the character in the version, as the round start runs it.
  static PlayerWork& Init(uint8_t side, uint8_t character, uint32_t version) {
    PlayerWork& p = player_works[side];
    p.side = side, p.human = 1, p.character = character;
    version_selection[side] = version;
    set_cur_work(&p.work);
    plr_dispatch();
    return p;
  }
  static const SideRoutineSlots& Slots(int side) { return side_routine_slots()[side]; }
};

TEST_F(Binding, ADispatcherRunsItsVersionsRoutineElseAnswersTheVersion) {
  const VersionRoutines<int32_t> aspen_only{{nullptr, AspenOnly, nullptr}};
  const struct {
    const DamsonModuleRecord* record;
    uint32_t version;
    int32_t answer;
    int called;
  } cases[] = {
      {&kModuleRecord, 1, 77, 1},   {&kModuleRecord, 0, 0, -1},  {&kModuleRecord, 2, 2, -1},
      {&kModuleRecord, 5, 5, -1},   {&kModuleRecord, 0xffffffffu, -1, -1},
      {&kAspenRecord, 1, 77, 1},    {&kAspenRecord, 2, 2, -1},
  };
  for (const auto& c : cases) {
    module_record_for_tests = c.record;
    called = -1;
    EXPECT_EQ(fgt_version_run(aspen_only, c.version), c.answer) << c.record->module_name << " " << c.version;
    EXPECT_EQ(called, c.called) << c.record->module_name << " " << c.version;
  }
  // A module without DAMSON's set calls DAMSON's routine for no one.
  module_record_for_tests = &kAspenRecord;
  called = -1;
  EXPECT_EQ(fgt_version_run(VersionRoutines<int32_t>{{AspenOnly, nullptr, AspenOnly}}, 2), 2);
  EXPECT_EQ(called, -1);
}

// 17-word characters keep slot 17 as the side's previous character left it.
TEST_F(Binding, InitsCopySeventeenOrEighteenWords) {
  const pf::Ptr32<const void> marker = &faults;
  for (uint8_t character = 0; character < 12; ++character) {
    for (uint32_t version = 0; version < 3; ++version) {
      const bool seventeen = character == 2 || character == 6 ||
                             (version != 0 && (character == 8 || character == 10 || character == 11));
      EXPECT_EQ(fgt_init_words(character, int32_t(version)), seventeen ? 17 : 18) << int(character) << " " << version;
      side_routine_slots()[1] = SideRoutineSlots{};
      side_routine_slots()[1].slots[kSlotArmour] = marker;
      side_routine_slots()[1].slots[18] = marker;
      Init(1, character, version);
      EXPECT_EQ(Slots(1).slots[kSlotArmour].get() == marker.get(), seventeen) << int(character) << " " << version;
      EXPECT_EQ(Slots(1).slots[18].get(), marker.get()) << "the computer slots are left";
      EXPECT_TRUE(Slots(1).slots[kSlotAnimationTable]) << int(character) << " " << version;
    }
  }
  // Character 6 after a round as character 0 keeps character 0's slot 17.
  Init(0, 0, kVersionDamson);
  const void* zero_s = Slots(0).slots[kSlotArmour].get();
  ASSERT_NE(zero_s, nullptr);
  Init(0, 6, kVersionDamson);
  EXPECT_EQ(Slots(0).slots[kSlotArmour].get(), zero_s);
  EXPECT_TRUE(faults.empty()) << faults;
}

// NORMAL characters 8-11 start nothing, and their won round still ends; a
// side whose version binds nothing gets a still table of the same routines,
// reported once.
TEST_F(Binding, NormalEightToElevenAndTheStillTableStartNothingAndEndTheirRounds) {
  const struct {
    const DamsonModuleRecord* record;
    uint8_t character;
    uint32_t version;
    bool reported;
  } cases[] = {
      {&kModuleRecord, 8, 0, false},  {&kModuleRecord, 9, 0, false}, {&kModuleRecord, 11, 0, false},
      {&kModuleRecord, 0, 5, true},   {&kAspenRecord, 4, 0, true},   {&kAspenRecord, 9, 2, true},
  };
  for (const auto& c : cases) {
    module_record_for_tests = c.record;
    side_routine_slots()[0] = SideRoutineSlots{};
    player_works[0].work.palette = 23;
    player_works[0].colour_word = -1;
    PlayerWork& p = Init(0, c.character, c.version);
    EXPECT_EQ(p.colour_word, c.character == 8 && c.version == 0 ? 23 : -1) << "only NORMAL 8 keeps its palette";
    const std::string what = std::string(c.record->module_name) + " " + std::to_string(c.character) + " v" +
                             std::to_string(c.version);
    const SideRoutineSlots& s = Slots(0);
    for (int slot : {kSlotAttackCheck, kSlotCrouchAttackCheck, kSlotSpecialCheck}) {
      ASSERT_TRUE(s.slots[slot]) << what;
      EXPECT_EQ(slot_routine<SlotCheck>(s, slot)(), 0) << what << " slot " << slot;
    }
    EXPECT_EQ(slot_routine<SlotAirCheck>(s, kSlotJumpAttackCheck)(), 0) << what;
    slot_routine<SlotHook>(s, kSlotFrameHook)();
    p.pose_done = 0;
    slot_routine<SlotHook>(s, kSlotRoundOverPose)();
    EXPECT_EQ(p.pose_done, 1) << what;
    for (int slot : {kSlotThrowBoxes, kSlotHoldOffsets, kSlotAnimationTable, kSlotCharacter, kSlotSecondCharacter}) {
      EXPECT_TRUE(s.slots[slot]) << what << " data slot " << slot;
    }
    if (!c.reported) {
      EXPECT_TRUE(faults.empty()) << what << ": " << faults;
    }
  }
  // Reported once a run, with the side, the version and the character.
  const size_t first = faults.find("binds no fighter");
  EXPECT_EQ(faults.find("binds no fighter", first == std::string::npos ? 0 : first + 1), std::string::npos) << faults;
}

// Characters take the common states' groups their descriptions hold:
// DAMSON 5's wall jump (its own moves from group 32 on), the crouch on the
// wall and the leap off, neither with an attack box, where the plain
// fighter's groups 38 and 39 are its shot and lunge; character 7's flight of
// down kind 5 (group 41, four stages); the other common groups are the plain
// table's.
TEST_F(Binding, CharactersTakeTheCommonStatesGroupsTheirDescriptionsHold) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const auto* plain = static_cast<const Groups*>(common_animation_table());
  const struct {
    uint8_t character;
    std::vector<std::pair<int, int>> groups;  // (group, sequences)
    int own_to;                               // its own moves' groups 32 up to this one
  } cases[] = {{5, {{38, 1}, {39, 1}}, 48}, {7, {{41, 4}}, 43}};
  for (const auto& c : cases) {
    Init(0, c.character, kVersionDamson);
    const auto* groups = static_cast<const Groups*>(Slots(0).slots[kSlotAnimationTable].get());
    ASSERT_NE(groups, nullptr);
    for (int g = 0; g < kCommonGroups; ++g) {
      bool own = false;
      for (const auto& [group, sequences] : c.groups) {
        if (group != g) continue;
        own = true;
        for (int s = 0; s < sequences; ++s) {
          const FighterFrame* f = groups[g].get()[s].get();
          ASSERT_NE(f, nullptr);
          for (; f->attribute >= 0; ++f) EXPECT_EQ(f->rest[kFrameAttack - 8], 0) << int(c.character) << " " << g;
          EXPECT_EQ(f->rest[kFrameAttack - 8], 0) << int(c.character) << " " << g;
          EXPECT_EQ(f->pattern, kCommonGroupPictures + g);
        }
      }
      EXPECT_EQ(groups[g].get() != plain[g].get(), own || (g >= 32 && g < c.own_to)) << int(c.character) << " group " << g;
    }
  }
  EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
