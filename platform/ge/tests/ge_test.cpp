#include <gtest/gtest.h>
TEST(Ge, Builds) {}
