// A fixture of the object library's tests: the machine as at module start
// with the pools built, and the diagnostics said since.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/tests/support.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/tests/cedar_support.h"

namespace cedartest {

class PoolsBuilt : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMachine();
    cedar_obj_pools_init();
    cedar_obj_pools_init2();
    said_.Clear();
  }
  // The diagnostics since SetUp, one a line.
  size_t Said() const { return size_t(std::count(said_.text().begin(), said_.text().end(), '\n')); }
  shelltest::Diagnostics said_;
  static uint8_t Count(uint32_t at) { return uint8_t(rd8(cedar_wram(at))); }
};

}  // namespace cedartest
