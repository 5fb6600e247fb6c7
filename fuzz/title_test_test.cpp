// The shell's test title as the fuzz targets use it (title_test.cpp).
#include <gtest/gtest.h>

#include "fuzz/title.h"
#include "shell/tests/test_title.h"

// The title logs the shell's calls into its settings adapter; every input
// of a target starts with the log empty, so that a run of a million inputs
// does not use up the module arena with it.
TEST(FuzzTestTitle, EveryInputStartsWithAnEmptyLogOfCalls) {
  TestTitleCalls() = {"ResetGameSettings", "LoadIntoGame", "RefreshGame"};
  fuzz::PrepareTitle();
  EXPECT_TRUE(TestTitleCalls().empty());
}
