// The family as its list makes it: the members per group, and every member
// the translated program calls.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "translatez80/tests/z80_test_support.h"

namespace {

// The counts multiply out from operations and operands: 80 bit tests are 8 bits on 10 operands,
// and 33 logic members are 3 operations on 11. Adding or removing a member means changing its
// group's number, its half's sum and the total.
TEST(Z80Family, GroupsHoldTheirMembers) {
  const std::map<std::string, int> arithmetic = {
      {"8-bit arithmetic", 55},  {"half-carry variants", 5}, {"logic", 33},
      {"increment and decrement", 21}, {"decimal adjust", 2}, {"accumulator", 4},
      {"accumulator rotates", 4}, {"rotates and shifts", 70}, {"bit test", 80},
      {"bit reset and set", 160},
  };
  const std::map<std::string, int> moves = {
      {"8-bit loads", 100}, {"16-bit loads", 21}, {"16-bit add", 12},
      {"16-bit add and subtract with carry", 8}, {"16-bit increment and decrement", 12}, {"stack", 12},
      {"exchanges", 3}, {"block moves", 3}, {"no effect", 11},
  };
  size_t count = 0;
  // Family returns the array and stores its length in count, so it must run before the loop.
  const z80test::Member* family = z80test::Family(count);
  std::map<std::string, int> seen;
  std::set<std::string> names;
  for (size_t i = 0; i < count; ++i) {
    ++seen[family[i].group];
    // insert gives false in second for a name already present, so a repeated member is caught by
    // name even if the group counts agree.
    EXPECT_TRUE(names.insert(family[i].name).second) << family[i].name << " twice";
    EXPECT_EQ(std::string(family[i].name).find("sll"), std::string::npos) << family[i].name;
  }
  int in_arithmetic = 0, in_moves = 0;
  for (const auto& [group, n] : arithmetic) {
    // operator[] adds a missing group with 0, so an absent group shows up as a wrong count rather
    // than an exception.
    EXPECT_EQ(seen[group], n) << group;
    in_arithmetic += seen[group];
  }
  for (const auto& [group, n] : moves) {
    EXPECT_EQ(seen[group], n) << group;
    in_moves += seen[group];
  }
  EXPECT_EQ(in_arithmetic, 434);
  EXPECT_EQ(in_moves, 182);
  // 434 + 182 = 616. The total also covers members whose group is in neither map, which the checks
  // per group would pass over.
  EXPECT_EQ(count, 616u);
}

TEST(Z80Family, EveryMemberTheProgramCallsExists) {
  const char* const arithmetic[] = {
      "z80_add_a_b", "z80_add_a_c", "z80_add_a_d", "z80_add_a_e", "z80_add_a_h", "z80_add_a_l", "z80_add_a_hl_ind",
      "z80_add_a_a", "z80_add_a_n", "z80_adc_a_b", "z80_adc_a_n", "z80_sub_b", "z80_sub_d", "z80_sub_e", "z80_sub_h",
      "z80_sub_l", "z80_sub_n", "z80_sub_iyd", "z80_cp_b", "z80_cp_c", "z80_cp_e", "z80_cp_l", "z80_cp_hl_ind",
      "z80_cp_n", "z80_add_a_ixd", "z80_sub_ixd", "z80_add_a_e_hc", "z80_add_a_n_hc", "z80_add_a_c_hc",
      "z80_sub_n_hc", "z80_adc_a_d_hc", "z80_and_a", "z80_and_n", "z80_xor_a", "z80_xor_b", "z80_inc_a",
      "z80_inc_b", "z80_inc_c", "z80_inc_d", "z80_inc_e", "z80_inc_h", "z80_inc_l", "z80_inc_hl_ind",
      "z80_inc_ixd", "z80_inc_iyd", "z80_dec_a", "z80_dec_c", "z80_dec_e", "z80_dec_h", "z80_dec_l",
      "z80_dec_hl_ind", "z80_dec_ixd", "z80_dec_iyd", "z80_djnz", "z80_daa_add", "z80_daa_sub", "z80_neg",
      "z80_rlca", "z80_rrca", "z80_rl_d", "z80_rl_hl_ind", "z80_rr_a", "z80_rr_c", "z80_rr_d", "z80_rr_e",
      "z80_rr_l", "z80_sra_a", "z80_sra_d", "z80_sra_h", "z80_bit_0_a", "z80_bit_0_c", "z80_bit_1_a",
      "z80_bit_2_b", "z80_bit_3_b", "z80_bit_6_b", "z80_bit_7_a", "z80_bit_7_b", "z80_bit_7_c", "z80_bit_7_h",
      "z80_bit_5_ixd", "z80_bit_6_ixd", "z80_bit_7_ixd", "z80_bit_7_iyd", "z80_res_0_hl_ind", "z80_res_1_hl_ind",
      "z80_set_0_hl_ind", "z80_set_1_hl_ind",
  };
  const char* const moves[] = {
      "z80_ld_d_n", "z80_ld_e_n", "z80_ld_de_nn", "z80_ld_hl_nn", "z80_ld_nn_ind_hl", "z80_ld_hl_nn_ind",
      "z80_ld_nn_ind_de", "z80_ld_de_nn_ind", "z80_add_hl_bc", "z80_add_hl_de", "z80_add_hl_hl", "z80_add_ix_bc",
      "z80_add_ix_de", "z80_add_iy_bc", "z80_add_iy_de", "z80_adc_hl_hl", "z80_sbc_hl_bc", "z80_sbc_hl_de",
      "z80_push_bc", "z80_pop_bc", "z80_push_de", "z80_pop_de", "z80_push_hl", "z80_pop_hl", "z80_push_af",
      "z80_pop_af", "z80_push_ix", "z80_pop_ix", "z80_push_iy", "z80_pop_iy", "z80_ex_af_af_alt", "z80_exx",
      "z80_ex_de_hl", "z80_ldi", "z80_ldir", "z80_lddr",
  };
  // The fixed sizes make a name dropped from or added to either list fail here.
  EXPECT_EQ(std::size(arithmetic), 87u);
  EXPECT_EQ(std::size(moves), 36u);
  // One set serves both loops, so a name listed in both halves fails just like one listed twice in
  // the same half.
  std::set<std::string> distinct;
  for (const char* name : arithmetic) {
    const z80test::Member* m = z80test::Find(name);
    // ASSERT ends the test at the first name that Find does not know.
    ASSERT_NE(m, nullptr) << name;
    EXPECT_TRUE(distinct.insert(name).second) << name;
  }
  for (const char* name : moves) {
    ASSERT_NE(z80test::Find(name), nullptr) << name;
    EXPECT_TRUE(distinct.insert(name).second) << name;
  }
}

}  // namespace

namespace {

TEST(Z80Family, MembersWithoutAnEffectChangeNothing) {
  size_t count = 0;
  const z80test::Member* family = z80test::Family(count);
  int seen = 0;
  for (size_t i = 0; i < count; ++i) {
    if (std::string(family[i].group) != "no effect") continue;
    ++seen;
    // The machine is reset and refilled for each member, so a change made by one cannot carry into
    // the next. The two operands passed below must be ignored as well.
    z80test::ResetMachine();
    z80.a = 0x11;
    z80.bc = 0x2233;
    z80.de = 0x4455;
    z80.hl = 0x6677;
    z80.ix = 0x8899;
    z80.sp = 0xF800;
    z80test::SetFlags(1, 1, 1);
    const Z80Cpu before = z80;
    family[i].call(0x12, 0x34);
    // Compares the whole CPU struct, so a change to a field not set above is caught too.
    EXPECT_EQ(std::memcmp(&before, &z80, sizeof z80), 0) << family[i].name;
  }
  // Without this count, a renamed group would match nothing and the test would pass with no member
  // run.
  EXPECT_EQ(seen, 11);
}

}  // namespace
