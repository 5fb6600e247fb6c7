/*
 * Turns a routine-table row into the code that runs it: endless spawn loops, the stage script, the
 * boss's entry, the wave scripts and the small bullet spawns. The loops and scripts run as tasks,
 * give up frames through the wait calls and meet only in work memory. RankLoop writes the bullet
 * limit that hazel_spawn_allowed reads, and hazel_wave_script advances the cycle by which
 * hazel_spawn_from_table picks its row. Helpers take arguments in the register file, so routines
 * that borrow IX put it back.
 */
#include "titles/hazel/play/waves.h"

#include <utility>

#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/play/behaviours.h"
#include "titles/hazel/play/spawners.h"
#include "titles/hazel/system/work_memory.h"

using namespace hazel_play;

namespace {

HazelWorkImage& W() { return hazel_work; }

// One word a row from row 2, read by nibbles from the top: the limits of the entering, hunter and
// drop kinds, then a flag for an opening group. 0x0300 allows three hunters alone; 0x060E allows
// six after an opening group.
constexpr uint16_t kWaveWords[19] = {0x2000, 0x3000, 0x4000, 0x5000, 0x6000, 0x8000, 0x0200, 0x0300, 0x0400, 0x0500,
                                     0x0600, 0x0800, 0x0020, 0x0030, 0x0040, 0x0050, 0x0060, 0x0080, 0x060E};
constexpr uint16_t kOpeningWave = 0xE44E, kFormationWave = 0xE44A;
constexpr uint16_t kBossParts1 = 0xE458, kBossParts2 = 0xE45A;
constexpr uint16_t kReleaseCount = 0xE240, kSceneryCycle = 0xE08E;
constexpr uint16_t kBulletLimitWord = 0xE012;
constexpr uint8_t kBossFlag = 170;
constexpr int32_t kFirstWaveRow = 2;

// The test is against 1 alone, so a count of 0 also reads as two players.
bool TwoPlayers() { return W().Read8(kPlayers) != 1; }

using Spawner = void (*)();

// The stage's spawn routine, n times `gap` frames apart.
void Spawns(int32_t n, uint16_t gap) {
  for (int32_t i = 0; i < n; ++i) {
    hazel_spawn_drop_b();
    hazel_task_wait(gap);
  }
}

// A group released, 120 frames, then 12 at a time until its wave is gone.
void ReleaseAndWait(Spawner what, uint16_t wave) {
  what();
  // The counter is first looked at after these 120 frames, so a group gone sooner does not bring
  // the next one forward.
  hazel_wait_120();
  while (W().Read8(wave) != 0) hazel_wait_12();
}

// A task entry takes no arguments, so the row is bound at compile time and each row gets its own
// function.
template <int32_t Row>
void WaveRow() {
  hazel_wave_script(kWaveWords[Row - kFirstWaveRow]);
}

template <Spawner What, uint16_t Wave>
void GroupLoop() {
  for (;;) ReleaseAndWait(What, Wave);
}

// The second wait is added for one player: ScrollLoop<30, 12> waits 42 frames a round for one and
// 30 for two.
template <uint16_t Wait, uint16_t OnePlayerWait>
void ScrollLoop() {
  for (;;) {
    hazel_spawn_plain();
    hazel_task_wait(Wait);
    if (!TwoPlayers()) hazel_task_wait(OnePlayerWait);
  }
}

void RankLoop() {
  for (;;) {
    // While the limit is 0 hazel_spawn_allowed refuses everything, as no count is below 0. Spawns
    // that ask it therefore get windows of 120 frames with gaps of 60.
    W().Write8(kBulletLimitWord, W().Read8(kBossPhase));
    hazel_wait_120();
    W().Write8(kBulletLimitWord, 0);
    hazel_wait_60();
  }
}

// The scenery object of the cycle's place.
void SpawnScenery() {
  // The search hands its record back in IX, so the caller's IX is kept here and restored whether
  // or not one was free.
  const uint16_t ix = hazel_reg_ix;
  if (hazel_find_free_object()) {
    const uint16_t r = hazel_reg_ix;
    hazel_reg_hl = hazel_layout::kSceneryTemplate;
    hazel_reg_de = r;
    hazel_copy_32();
    hazel_reg_ix = r;
    hazel_count_spawn();
    // Sixteen places 13 apart, x 16 to 211: place 5 gives 16 + 65 = 81. None is 0, which the
    // sprite pass would skip.
    W().Write8(uint16_t(r + hazel_obj::kX), uint8_t(16 + 13 * (W().Read8(kSceneryCycle) & 15)));
  }
  hazel_reg_ix = ix;
}

// A timed group release: the formations in turn, the alt layout by bit 0
// of the switch byte.
void TimedGroups() {
  for (int32_t i = 0; i < 3; ++i) {
    hazel_formation_start(i, (W().Read8(kSwitchByte) & 1) != 0 ? 153 : 0);
    hazel_task_wait(60);
  }
}

void SceneryLoop() {
  for (;;) {
    SpawnScenery();
    hazel_task_wait(2);
    // The place moves on even when no object was free, so a missed place waits for the next round.
    W().Write8(kSceneryCycle, uint8_t((W().Read8(kSceneryCycle) + 1) & 15));
  }
}

void StageScript() {
  // This script leaves the limit at 0 through its opening spawns, until RankLoop starts in slot 2
  // and takes it over.
  W().Write8(kBulletLimitWord, 0);
  Spawns(5, 6);
  hazel_wait_120();
  Spawns(7, 6);
  hazel_wait_120();
  TimedGroups();
  hazel_task_create(kLoopSlot, RankLoop, 0);
  W().Write8(kBossDefeated, kBossFlag);
  for (;;) {
    hazel_wait_60();
    // Read afresh only when a case has finished, so a changed switch byte waits for the groups
    // under way.
    switch (W().Read8(kSwitchByte) & 3) {
      case 1:
        for (int32_t i = 0; i < 4; ++i) ReleaseAndWait(hazel_spawn_opening_group, kOpeningWave);
        break;
      case 2:
        for (int32_t i = 0; i < 4; ++i) ReleaseAndWait(hazel_spawn_formation, kFormationWave);
        break;
      // Row 5's word is 0x5000: up to five entering objects, six with two players.
      case 3: hazel_task_change(WaveRow<5>, 0); break;
      default:
        Spawns(5, 6);
        hazel_wait_240();
        Spawns(7, 6);
        hazel_wait_180();
        Spawns(7, 6);
        hazel_wait_180();
        Spawns(7, 6);
        break;
    }
  }
}

void BossStart() {
  hazel_task_create(kBossVibrationSlot, hazel_vibration_task, 4);
  W().Write8(kBossCounter1, 200);
  W().Write8(kBossCounter2, 200);
  hazel_reg_a = 47;
  hazel_sound_queue_put();
  hazel_text_box_draw(hazel_program::kBossBox);
  hazel_wait_180();
  hazel_text_box_clear(hazel_program::kBossBox);
  hazel_vibration_off(0);
  hazel_vibration_off(1);
  hazel_task_kill(kBossVibrationSlot);
  hazel_task_end();
}

// Up to 120 frames for the boss's parts to go.
void BossWait() {
  // Both counters are tested before each wait, so the task ends at once if they are already 0.
  for (int32_t f = 0; f < 120 && (W().Read8(kBossParts1) != 0 || W().Read8(kBossParts2) != 0); ++f) hazel_task_wait(1);
  hazel_task_end();
}

void ReleaseCount() {
  hazel_wait_600();
  const uint8_t n = W().Read8(kReleaseCount);
  // Only a multiple of 16 releases anything: 0x30 gives three specials, 0x31 none.
  if (n != 0 && n % 16 == 0) {
    for (int32_t i = 0; i < n / 16; ++i) {
      hazel_spawn_special(57);
      hazel_wait_60();
    }
  }
  hazel_task_end();
}

[[noreturn]] void TaskEnd() { hazel_task_end(); }

// The small spawns' next addresses, rows 116-133: fourteen small, two
// large, one aimed, the last.
constexpr uint16_t kSmallNext[18] = {0x98A3, 0x98F9, 0x9954, 0x997C, 0x99DB, 0x99EF, 0x9A03, 0x99C2, 0x9A92,
                                     0x9AE8, 0x9B01, 0x9B1A, 0x9ACF, 0x9B8B, 0x9BDC, 0x9CA6, 0x9C32, 0x9D86};
constexpr int32_t kFirstSmallRow = 116, kLargeRows[2] = {130, 131}, kAimedRow = 132;

// A bullet into the shot area along the object's aim (the aimed row aims
// first; the two large rows fire the large bullet).
template <int32_t Row>
void SmallSpawnRow() {
  // IX is put back after the aim, so the bullet call sees the calling object, and again after the
  // bullet for the caller.
  const uint16_t ix = hazel_reg_ix;
  if (Row == kAimedRow) hazel_aim_direction();
  hazel_reg_ix = ix;
  const bool large = Row == kLargeRows[0] || Row == kLargeRows[1];
  hazel_enemy_bullet(large ? hazel_layout::kBigBulletTemplate : hazel_layout::kBulletTemplate);
  hazel_reg_ix = ix;
  hazel_reg_hl = kSmallNext[Row - kFirstSmallRow];
}

// Turns a run-time row into a template instance: the fold compares it with each row from First on
// and keeps the match, or null. Row 7 matches I = 5 and gives WaveRow<7>.
template <int32_t First, int32_t... I>
HazelTaskEntry WaveOf(int32_t row, std::integer_sequence<int32_t, I...>) {
  HazelTaskEntry e = nullptr;
  ((row == First + I ? (e = WaveRow<First + I>, 0) : 0), ...);
  return e;
}

template <int32_t First, int32_t... I>
HazelTaskEntry SmallOf(int32_t row, std::integer_sequence<int32_t, I...>) {
  HazelTaskEntry e = nullptr;
  ((row == First + I ? (e = SmallSpawnRow<First + I>, 0) : 0), ...);
  return e;
}

}  // namespace

HazelTaskEntry hazel_play_row(int32_t row) {
  if (row >= 2 && row <= 20) return WaveOf<2>(row, std::make_integer_sequence<int32_t, 19>{});
  if (row >= 25 && row <= 32) return StageScript;
  if (row >= 116 && row <= 133) return SmallOf<116>(row, std::make_integer_sequence<int32_t, 18>{});
  switch (row) {
    case 21: return GroupLoop<hazel_spawn_opening_group, kOpeningWave>;
    case 22: return GroupLoop<hazel_spawn_formation, kFormationWave>;
    case 23: return ScrollLoop<24, 1>;
    case 24: return ScrollLoop<30, 12>;
    case 33: return RankLoop;
    case 34: return SceneryLoop;
    case 35:
    case 38: return TaskEnd;
    case 36:
    case 37: return BossStart;
    case 39:
    case 86: return BossWait;
    case 40: return ReleaseCount;
    default: return nullptr;
  }
}

// This wait has no time limit; BossWait's 120 frames start only once the first counter is 0.
void hazel_boss_wait_first_part() {
  while (W().Read8(kBossParts1) != 0) hazel_wait_30();
  hazel_task_change(BossWait, 0);
}

uint16_t hazel_wave_word(int32_t row) { return row >= 2 && row <= 20 ? kWaveWords[row - kFirstWaveRow] : 0; }

void hazel_wave_limits(uint16_t word, uint8_t limits[3]) {
  limits[0] = uint8_t(word >> 12 & 15);
  limits[1] = uint8_t(word >> 8 & 15);
  limits[2] = uint8_t(word >> 4 & 15);
  if (!TwoPlayers()) return;
  // A limit of 0 stays 0, or a second player would bring in a kind the wave leaves out: 0x0300
  // becomes 0, 4, 0.
  for (int32_t k = 0; k < 3; ++k) {
    if (limits[k] != 0) ++limits[k];
  }
}

void hazel_wave_script(uint16_t word) {
  if ((word & 15) != 0) {
    hazel_spawn_opening_group();
    hazel_wait_180();
  }
  uint8_t limits[3];
  // Worked out once, so a change in the number of players does not reach a wave already running.
  hazel_wave_limits(word, limits);
  static constexpr Spawner kKinds[3] = {hazel_spawn_entering, hazel_spawn_hunter, hazel_spawn_drop_a};
  for (;;) {
    for (int32_t k = 0; k < 3; ++k) {
      for (int32_t i = 0; i < 8; ++i) {
        // The counters lie two bytes apart and are read again before each of the eight tries; a
        // limit of 0 never spawns.
        if (W().Read8(uint16_t(kWaveCounters + 2 * k)) >= limits[k]) continue;
        kKinds[k]();
        W().Write8(kSpawnCycle, uint8_t((W().Read8(kSpawnCycle) + 1) & 15));
      }
      hazel_task_wait(k < 2 ? 3 : 60);
    }
  }
}

uint16_t hazel_small_spawn_next(int32_t row) {
  return row >= kFirstSmallRow && row < kFirstSmallRow + 18 ? kSmallNext[row - kFirstSmallRow] : 0;
}

void hazel_wait_1() { hazel_task_wait(1); }
void hazel_wait_2() { hazel_task_wait(2); }
void hazel_wait_3() { hazel_task_wait(3); }

int32_t hazel_spawn_position_ok() {
  if (W().Read8(kBombCooldown) != 0) return 0;
  const int32_t x = W().Read8(uint16_t(hazel_reg_ix + hazel_obj::kX)), y = W().Read8(uint16_t(hazel_reg_ix + hazel_obj::kY));
  for (uint16_t p : {kPlayer1, kPlayer2}) {
    if (W().Read8(uint16_t(p + kActive)) != kInPlay) continue;
    const int32_t dx = W().Read8(uint16_t(p + hazel_obj::kX)) - x, dy = W().Read8(uint16_t(p + hazel_obj::kY)) - y;
    // A square with open edges: 39 away on both axes is refused, 40 on either passes.
    if (dx > -40 && dx < 40 && dy > -40 && dy < 40) return 0;
  }
  return y >= 16 && y <= 223 ? 1 : 0;
}

int32_t hazel_spawn_allowed() {
  if (W().Read8(kBulletCount) >= W().Read8(kBulletLimitWord)) return 0;
  return hazel_spawn_position_ok();
}

void hazel_spawn_from_table() {
  // Rows are six bytes and the cycle picks one of 16, so the table needs 96 bytes; cycle 3 reads
  // from IY + 18.
  const uint16_t from = uint16_t(hazel_reg_iy + 6 * (W().Read8(kSpawnCycle) & 15));
  const uint16_t ix = hazel_reg_ix;
  W().Write8(uint16_t(ix + hazel_obj::kX), W().Read8(from));
  W().Write8(uint16_t(ix + hazel_obj::kY), W().Read8(uint16_t(from + 1)));
  W().Write8(uint16_t(ix + 24), W().Read8(uint16_t(from + 2)));
  W().Write8(uint16_t(ix + 25), W().Read8(uint16_t(from + 3)));
  W().Write16(uint16_t(ix + 30), W().Read16(uint16_t(from + 4)));
}
