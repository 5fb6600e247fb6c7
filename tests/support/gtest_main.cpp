// GoogleTest entry of our unit tests. The fixed memory map is already up
// (start-up constructor); the tests' own allocations use the module heap.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Death tests fork: the fixed map and the arena go with the child.
  GTEST_FLAG_SET(death_test_style, "fast");
  return RUN_ALL_TESTS();
}
