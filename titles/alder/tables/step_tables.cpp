// The program's step tables (native data of the program; the entries are
// placeholders of our own that follow the sine rule of the motion data).
#include "titles/alder/tables/step_tables.h"

#include "titles/alder/board/data_checks.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/tables/sine_table.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

// kDirections must divide 64, as each direction is mapped to a whole 64-step one: 32 directions
// take every second, 16 every fourth.
template <typename Table, int32_t kDirections>
constexpr Table MakeTable(int32_t speed) {
  Table t{};
  for (int32_t d = 0; d < kDirections; ++d) {
    const int32_t d64 = d * (64 / kDirections);
    // The 8/7 stretch is truncated before the sine is applied: speed 0x200 gives 512 x 8 / 7 =
    // 585, which is the full horizontal step.
    t.step[d][0] = int16_t(alder::ScaleBySine(speed * 8 / 7, alder::Sine64(d64)));
    t.step[d][1] = int16_t(alder::ScaleBySine(speed, alder::Sine64(d64 + 16)));
  }
  return t;
}

// Entry i holds speed (i + 1) x kStepSpeedUnit, so there is no table for speed 0.
template <typename Table, int32_t kDirections>
struct Family {
  Table tables[kStepSpeeds];
  constexpr Family() : tables{} {
    for (uint32_t i = 0; i < kStepSpeeds; ++i) tables[i] = MakeTable<Table, kDirections>(int32_t((i + 1) * kStepSpeedUnit));
  }
};

constexpr Family<StepTable32, 32> kFamily32;
constexpr Family<StepTable16, 16> kFamily16;
static_assert(kFamily32.tables[31].step[0][1] == 0x200 && kFamily32.tables[31].step[8][0] == 585);
static_assert(kFamily32.tables[31].step[16][1] == -0x200 && kFamily32.tables[31].step[24][0] == -585);
static_assert(kFamily16.tables[63].step[4][0] == 1170 && kFamily16.tables[63].step[8][1] == -0x400);

// Speed 0 wraps to a huge index, so the one upper bound catches it too. With the data checks off,
// speeds out of range use the last table and uneven speeds round down to a multiple of the unit.
uint32_t Index(uint32_t speed) {
  const uint32_t index = speed / kStepSpeedUnit - 1;
  if (kAlderDataChecks && (speed % kStepSpeedUnit != 0 || index >= kStepSpeeds)) {
    alder_data_fault("no step table of speed 0x%x", speed);
  }
  return index < kStepSpeeds ? index : kStepSpeeds - 1;
}

// sin(2 pi a / 256) by its series, folded into the first quarter.
constexpr double Sine256(int32_t a) {
  a &= 255;
  const double sign = a >= 128 ? -1.0 : 1.0;
  a &= 127;
  // Folding keeps x at or below a quarter turn, where ten terms are ample. For a = 200 the sign is
  // negative, 72 remains, and it folds to 56.
  if (a > 64) a = 128 - a;
  const double x = a * 3.14159265358979323846 / 128.0;
  double term = x, sum = x;
  for (int k = 1; k < 10; ++k) {
    term *= -x * x / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sign * sum;
}

// The cast truncates toward zero, so the half is added away from zero to keep opposite directions
// symmetric.
constexpr int16_t Round(double v) { return int16_t(v >= 0 ? v + 0.5 : v - 0.5); }

constexpr CircleTable MakeCircle(int32_t radius) {
  CircleTable t{};
  for (int32_t a = 0; a < 256; ++a) {
    t.step[a][0] = Round(radius * 256 * Sine256(a));
    t.step[a][1] = Round(radius * 256 * Sine256(a + 64));
  }
  return t;
}

}  // namespace

constexpr CircleTables alder_circle_tables = {MakeCircle(6), MakeCircle(32), MakeCircle(40)};
static_assert(alder_circle_tables.radius32.step[0][1] == 32 * 256 && alder_circle_tables.radius32.step[64][0] == 32 * 256);
static_assert(alder_circle_tables.radius40.step[128][1] == -40 * 256);

uint32_t alder_step_table32(uint32_t speed) { return Addr(&kFamily32.tables[Index(speed)]); }
uint32_t alder_step_table16(uint32_t speed) { return Addr(&kFamily16.tables[Index(speed)]); }

// Tells a table's direction mask from its address alone. The unsigned difference wraps for
// addresses below a table, so one comparison tests both ends. An address in none of the three
// ranges is taken as a 32-direction table.
uint32_t alder_step_table_mask(uint32_t table) {
  const uint32_t first = Addr(&kFamily16.tables[0]);
  if (table - first < sizeof kFamily16.tables) return 15;
  if (table - Addr(&alder_circle_tables) < sizeof alder_circle_tables) return 255;
  // A row of the 64-direction velocity table.
  return table - Addr(&alder_velocity_table) < sizeof alder_velocity_table ? 63 : 31;
}
