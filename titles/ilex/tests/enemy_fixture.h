// The enemy types' tests share this fixture: the enemy pools reset over
// our ROM part, the player at (0x80, 0x80), a fresh enemy of a type taken
// in walk slot 5 and its record's fields by offset.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/tests/ilex_support.h"

namespace ilextest {

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  static void Reset() { ResetForEnemies(); }
  static uint32_t Enemy(uint8_t type, uint32_t x = 0x00C0, uint32_t y = 0x0080) { return FreshEnemy(type, x, y); }
  static uint8_t Byte(uint32_t h, uint32_t field) { return ilex_rd8(h - 16 + field); }
  static uint16_t Word(uint32_t h, uint32_t field) { return ilex_rd16(h - 16 + field); }
  static void Put(uint32_t h, uint32_t field, uint8_t v) { ilex_wr8(h - 16 + field, v); }
  static void PutWord(uint32_t h, uint32_t field, uint16_t v) { ilex_wr16(h - 16 + field, v); }
};

}  // namespace ilextest
