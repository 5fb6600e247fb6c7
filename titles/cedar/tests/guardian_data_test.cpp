// The guardians' numbers against the game's (guardian_data.h), and the
// frame tables of ours holding a picture for every pattern the members'
// scripts show.
#include <gtest/gtest.h>

#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/machine/program_ram.h"

namespace {

namespace cg = cedar_guardian;

// The core's next launch wait is a base wait plus an amount by rank, and the core test reads the
// sums back as bytes. Rank 120 with random 0 takes wait[0] and add[15], 32 - 15 = 17. The long
// form at random 3 takes 144 and add_b[15], 144 - 10 = 134.
TEST(GuardianData, TheCoresNumbers) {
  const uint8_t wait[16] = {32, 32, 32, 96, 64, 64, 64, 64, 64, 64, 64, 64, 96, 96, 96, 96};
  const uint8_t wait_long[16] = {48, 48, 48, 144, 80, 80, 80, 80, 80, 80, 80, 80, 9, 9, 9, 9};
  const int8_t add[16] = {8, 8, 8, 8, 8, 0, 0, 0, 0, -5, -5, -5, -8, -8, -10, -15};
  const int8_t add_b[16] = {8, 8, 8, 8, 8, 0, 0, 0, 0, -5, -5, -5, -8, -8, -8, -10};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(cg::cedar_launch_wait[i], wait[i]);
    EXPECT_EQ(cg::cedar_launch_wait_long[i], wait_long[i]);
    EXPECT_EQ(cg::cedar_launch_rank_add[i], add[i]);
    EXPECT_EQ(cg::cedar_launch_rank_add_b[i], add_b[i]);
  }
  // Indexed by the turret's pattern, x then y, so its 22 rows bound the patterns a core can
  // follow. Variant bit 0 negates x alone: pattern 6 puts the core 76 to the left, or 76 to the
  // right when mirrored, and 30 up in both cases.
  const int16_t offsets[22][2] = {{-24, -40}, {-24, -40}, {0, -32},   {0, 0},     {8, 24},    {8, 24},
                                  {-76, 30},  {-66, 21},  {-57, 18},  {-47, 12},  {-42, 5},   {-37, 2},
                                  {-37, -3},  {-41, -12}, {-42, -23}, {-43, -31}, {-38, -39}, {-40, -56},
                                  {-34, -58}, {-35, -59}, {-56, -63}, {-56, -70}};
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(cg::cedar_core_offsets[i][0], offsets[i][0]) << i;
    EXPECT_EQ(cg::cedar_core_offsets[i][1], offsets[i][1]) << i;
  }
}

TEST(GuardianData, ThePiecesTurretsAndBasesNumbers) {
  const uint8_t rows[5] = {10, 6, 4, 5, 255};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cg::cedar_piece_row_time[i], rows[i]);
  // 1/256ths of a pixel, by pose.
  const int gd[3][2] = {{-361, -361}, {-502, -207}, {-544, 0}}, g4[3][2] = {{-452, -452}, {-620, -256}, {-672, 0}};
  for (int p = 0; p < 3; ++p)
    for (int k = 0; k < 2; ++k) {
      // Speeds are 16.16 fixed point, so a count of 1/256ths is multiplied by 256: -544 becomes
      // -139264, which is -2.125 pixels a frame.
      EXPECT_EQ(cg::cedar_gd_piece_speed[p][k], gd[p][k] * 256);
      EXPECT_EQ(cg::cedar_g4_piece_speed[p][k], g4[p][k] * 256);
    }
  // Of the four aims only the last, 21, reaches pattern 20, from which the base test sees the base
  // halt.
  const uint8_t aims[4] = {6, 11, 19, 21};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cg::cedar_turret_aim_pattern[i], aims[i]);
  // Words rather than bytes, since 275 does not fit in a byte. The base test's random 0x1e picks
  // entry 15.
  const uint16_t legs[16] = {64, 275, 158, 212, 158, 158, 212, 158, 212, 212, 212, 158, 158, 212, 64, 275};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cg::cedar_gd_leg_time[i], legs[i]);
  // All eight are checked here because the base test only ever sees entry 0.
  const uint8_t pauses[8] = {192, 128, 64, 224, 128, 64, 128, 192};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cg::cedar_gd_pause_time[i], pauses[i]);
  // Fast then slow, each toward smaller x first and larger x second.
  const int walk[4] = {-351, 351, -102, 102};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cg::cedar_gd_walk_speed[i], walk[i] * 256);
  // Added with its sign whatever the facing, so a high rank speeds the walk toward larger x and
  // works against the other: -102 + 256 = 154, or 0.6015625 pixels toward larger x while facing
  // the smaller.
  const int rank[16] = {-51, -51, -51, -51, -51, 0, 0, 0, 0, 0, 51, 51, 102, 102, 153, 256};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cg::cedar_gd_walk_rank_speed[i], rank[i] * 256) << i;
  // One row for each base pattern 0 to 5; at pattern 6 the base test expects the mount to stay
  // where it is.
  const int16_t mount[6] = {40, 36, 40, 36, 40, 40};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cg::cedar_gd_mount_offsets[i][0], 0);
    EXPECT_EQ(cg::cedar_gd_mount_offsets[i][1], mount[i]);
  }
  const int16_t part[4][2] = {{13, 2}, {-8, 8}, {13, 2}, {24, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cg::cedar_gd_mount_part_offsets[i][0], part[i][0]);
    EXPECT_EQ(cg::cedar_gd_mount_part_offsets[i][1], part[i][1]);
  }
}

// The members' links and the two bytes of ours lie in the stage's work
// (the stage reset clears them); ours between the places the program
// names nearest them (+0xD5F6 is ours too, +0xD5FC the program's).
TEST(GuardianData, TheWorkRamPlacesAreTheStagesAndOursOverlapNoNamedOne) {
  EXPECT_EQ(kWrGdCore, 0xd568u);
  EXPECT_EQ(kWrGdTurret, 0xd574u);
  // The +3 reaches the last byte of the turret's four-byte link, so the whole link must fit inside
  // the cleared range, not just its start.
  for (uint32_t at : {uint32_t(kWrGdCore), uint32_t(kWrGdTurret) + 3, uint32_t(kWrG4Fallen), uint32_t(kWrG4Event)}) {
    EXPECT_GE(at, uint32_t(kWrStageWork));
    EXPECT_LT(at, uint32_t(kWrStageWork) + kStageWorkBytes);
  }
  for (uint32_t at : {uint32_t(kWrG4Fallen), uint32_t(kWrG4Event)}) {
    EXPECT_GT(at, uint32_t(kWrAreaPassed));
    EXPECT_LT(at, 0xd5fcu);
  }
}

// Every frame entry of a script names a pattern its table holds, and the
// script loops (the first stepper would release its object at an end).
void CheckScript(const uint8_t* s, const uint8_t* table, const char* what) {
  // The table opens with 16-bit little-endian offsets, and the first one points just past them, so
  // half of it is the number of patterns: first bytes 12, 0 mean six.
  const int patterns = (table[0] | table[1] << 8) / 2;
  // Entries are 8 bytes long. The limit of 40 makes a script with no loop fail here instead of
  // reading on without end.
  for (int k = 0; k < 40; ++k, s += 8) {
    // 254 marks the loop and ends the check; its second byte is no pattern, so it must be tested
    // before the range check below.
    if (s[0] == 254) return;
    // Other codes from 240 up fail. The ASSERT leaves only this helper, so the caller still checks
    // its remaining scripts.
    ASSERT_LT(s[0], 240) << what;
    EXPECT_LT(s[1], patterns) << what;
  }
  ADD_FAILURE() << what << ": no loop";
}

TEST(GuardianData, EveryScriptLoopsOverPatternsItsTableDraws) {
  for (int v = 0; v < 2; ++v) {
    const cg::CoreScripts* cores[2] = {&cg::cedar_gd_core_scripts, &cg::cedar_g4_core_scripts};
    const uint8_t* core_tables[2] = {cg::cedar_frames_gd_core[v], cg::cedar_frames_g4_core[v]};
    // Scripts and tables are paired by position, so both arrays must keep the same order, gd then
    // g4.
    for (int f = 0; f < 2; ++f) {
      for (const uint8_t* s : {cores[f]->start, cores[f]->wake, cores[f]->ready}) CheckScript(s, core_tables[f], "core");
      for (auto& pose : cores[f]->pose)
        for (const uint8_t* s : pose) CheckScript(s, core_tables[f], "core pose");
    }
    const cg::TurretScripts* turrets[2] = {&cg::cedar_gd_turret_scripts, &cg::cedar_g4_turret_scripts};
    const uint8_t* turret_tables[2] = {cg::cedar_frames_gd_turret[v], cg::cedar_frames_g4_turret[v]};
    for (int f = 0; f < 2; ++f) {
      const cg::TurretScripts& t = *turrets[f];
      for (const uint8_t* s : {t.start, t.fire1, t.fire2, t.settle, t.from0, t.from1_up, t.from1_down, t.from2_up,
                               t.from2_down, t.from3})
        CheckScript(s, turret_tables[f], "turret");
    }
    for (const uint8_t* s : cg::cedar_gd_piece_scripts.row) CheckScript(s, cg::cedar_frames_gd_piece[v], "piece");
    for (const uint8_t* s : cg::cedar_g4_piece_scripts.brk) CheckScript(s, cg::cedar_frames_g4_piece[v], "break");
  }
  // These members have a single frame table each, with no [v], so they are checked once outside
  // the loop.
  for (const uint8_t* s : cg::cedar_gd_base_scripts) CheckScript(s, cg::cedar_frames_gd_base, "base");
  for (const uint8_t* s : cg::cedar_gd_mount_scripts) CheckScript(s, cg::cedar_frames_gd_mount, "mount");
  for (const uint8_t* s : cg::cedar_gd_mount_part_scripts) CheckScript(s, cg::cedar_frames_gd_mount_part, "mount part");
  for (const uint8_t* s : cg::cedar_gd_base_part_scripts) CheckScript(s, cg::cedar_frames_gd_base_part, "base part");
  for (const uint8_t* s : cg::cedar_gd_fx_drop_scripts) CheckScript(s, cg::cedar_frames_gd_fx_drop, "drop");
  CheckScript(cg::cedar_gd_fx_small_script, cg::cedar_frames_gd_fx_small, "small");
  CheckScript(cg::cedar_gd_fx_still_script, cg::cedar_frames_gd_fx_still, "still");
}

}  // namespace
