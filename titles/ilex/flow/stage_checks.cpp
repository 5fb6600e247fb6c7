/*
 * Runs the stage's timed and positional checks on values in work RAM, with the hurry and
 * clock-stop flags kept in ilex_port. StageClockFrame tests the midpoint before it ticks, so a
 * clock reloaded there is the one counted down, while the clear's walk calls the tick alone. The
 * clock's end and a fall both count damage and lead to the player's death. CheckExtend moves
 * through its steps with two helpers, one that awards and one that sets the next target.
 * StageCollisionFrame shares the hit tests between odd and even frames.
 */
#include "titles/ilex/flow/stage_checks.h"

#include "portlayer/sound_bank.h"
#include "shell/menus/play_stats.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/objects/blocks.h"
#include "titles/ilex/objects/missiles.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/port_values.h"

using namespace ilexmap;
using namespace ilexcheck;

namespace {

// The count is stored high byte first, so its low byte is at + 1.
uint8_t FrameLow() { return ilex_rd8(kFrameCount + 1); }

// The death sounds: the game-over tune at the last life.
void DeathSounds() {
  if (ilex_rd8(kLives) == 1) ilex_sound_game_over();
  else ilex_sound_all_over();
}

// 4-digit packed decimal a + b.
uint16_t AddBcd4(uint16_t a, uint16_t b) {
  uint32_t out = 0, carry = 0;
  // Digits are added from the lowest up: 0x0950 + 0x0075 gives 5, then 12 (2, carry 1), then 10
  // (0, carry 1), then 1, so 0x1025. A carry out of the fourth digit is dropped.
  for (int shift = 0; shift < 16; shift += 4) {
    uint32_t d = ((a >> shift) & 15) + ((b >> shift) & 15) + carry;
    carry = d >= 10 ? 1 : 0;
    if (carry != 0) d -= 10;
    out |= d << shift;
  }
  return uint16_t(out);
}

}  // namespace

void StageClockFrame() {
  CheckClockMidpoint();
  StageClockTick();
}

void CheckClockMidpoint() {
  // A restart point already set ends the test, so the clock is reloaded once at most until the
  // point is cleared.
  if (ilex_rd8(kRestartPoint) != 0) return;
  const uint8_t stage = ilex_rd8(kStage);
  // The comparison is signed and strict: standing exactly on the midpoint does not count.
  if (int16_t(ilex_rd16(ilexrom::kMidpoints + 2u * stage)) >= int16_t(ilex_rd16(kScrollX))) return;
  ilex_wr8(kRestartPoint, 1);
  if (stage <= 3) {
    // Below 15 the hurry tune has already been queued by the tick, so the stage's music is queued
    // again.
    if (ilex_rd16(kStageClock) < 15) {
      QueueSoundCode(63);
      QueueSoundCode(ilex_rd8(kStageMusic));
    }
    ilex_wr16(kStageClock, ilex_rd16(ilexflow::kRestartClocks + 2u * stage));
  }
  PushServiceRequest(0x0D00);
}

void StageClockTick() {
  IlexPort& p = ilex_port;
  if (p.clock_stop == 1 || (FrameLow() & 63) != 0) return;
  const uint16_t clock = uint16_t(ilex_rd16(kStageClock) - 1u);
  ilex_wr16(kStageClock, clock);
  if (clock == 0) {
    using namespace ilexplayer;
    CountPlayerDamage();
    p.hurry = 0;
    ilex_sound_all_over();
    ilex_wr8(kArmourLost, 1);
    ilex_wr8(kRecord + kActive, 2);
    ilex_wr8(kRecord + kState, 3);
    ilex_wr8(kRecord + kStep, 3);
  }
  if (clock == 15) {
    p.hurry = 1;
    QueueSoundCode(24);
  }
  // After a reload at the midpoint the clock can be above 15 with the hurry flag still set; the
  // next tick then silences the voice.
  if (clock >= 16 && p.hurry != 0) {
    p.hurry = 0;
    snd_key_off(kHurryVoice);
  }
  PushServiceRequest(0x0D00);
}

void CheckExtend() {
  // The score's high byte must be 0, so AwardExtendIfReached compares at most 0x00FF here.
  if ((FrameLow() & 7) != 0 || ilex_rd8(kInGame) == 0 || ilex_rd8(kPlayerDead) != 0 || ilex_rd8(kScore1) != 0) return;
  const uint32_t table = ilex_rd16(kExtendPointer);
  switch (ilex_rd8(kExtendStep)) {
    case 0:
      if (AwardExtendIfReached() == 0) break;
      ilex_wr16(kNextExtend, ilex_rd16(table + 4));
      ilex_wr8(kExtendStep, 1);
      break;
    case 1:
      if (AwardExtendIfReached() == 0) break;
      AdvanceExtendScore();
      ilex_wr8(kExtendStep, 2);
      break;
    // This step repeats for as long as the flag's bit 0 is set, adding the table's interval to the
    // target after each award.
    case 2:
      if ((ilex_rd8(kExtendFlag) & 1) != 0 && AwardExtendIfReached() != 0) AdvanceExtendScore();
      break;
    default: break;
  }
}

int32_t AwardExtendIfReached() {
  // Packed decimal words keep their numeric order, so a plain comparison is enough.
  if (ilex_rd16(kScore1) < ilex_rd16(kNextExtend)) return 0;
  ilex_wr8(kLives, ilex_rd8(kLives) + 1u);
  PushServiceRequest(0x0700);
  QueueSoundCode(55);
  return 1;
}

void AdvanceExtendScore() {
  const uint32_t table = ilex_rd16(kExtendPointer);
  ilex_wr16(kNextExtend, AddBcd4(ilex_rd16(kNextExtend), ilex_rd16(table + 8)));
}

// Held at 63; the fraction goes on.
void RaiseRank() {
  // Both tests together pass once in 512 frames.
  if (ilex_rd8(kFrameCount + 1) != 0 || (ilex_rd8(kFrameCount) & 1) != 0) return;
  // The rank and its fraction form one 8.8 number. From 0x0200 it goes to 0x026B, 0x02D6 and
  // 0x0341, so the whole rank rises on the third step.
  const uint32_t v = (uint32_t(ilex_rd8(kRank)) << 8 | ilex_rd8(kRankFraction)) + 0x6B;
  ilex_wr8(kRank, (v >> 8) >= 64 ? 63 : v >> 8);
  ilex_wr8(kRankFraction, v);
}

void FollowScrollFloor() {
  const uint8_t stage = ilex_rd8(kStage);
  if (stage == 0 || stage == 1 || stage == 3) {
    const uint32_t x = ilex_rd16(kScrollX);
    // The floor trails the scroll by 256 and is only raised: at scroll 0x0500 a floor of 0x0380
    // becomes 0x0400.
    if (x >= uint32_t(ilex_rd16(kCameraMinX)) + 256) ilex_wr16(kCameraMinX, x - 256);
  } else if (stage == 4 || stage == 5) {
    const uint32_t high = ilex_rd8(kScrollY);
    if (high >= uint32_t(ilex_rd8(kCameraMinY)) + 2) ilex_wr8(kCameraMinY, high - 2);
  }
}

void EndPlayerBlink() {
  using namespace ilexplayer;
  const uint8_t t = ilex_rd8(kBlinkTimer);
  if (t == 0) return;
  ilex_wr8(kBlinkTimer, t - 1u);
  // The timer's last count puts the animation frame back from the script pointer.
  if (t == 1) ilex_wr16(kRecord + kAnimFrame, ilex_rd16(kRecord + kAnimPtr));
}

void StageCollisionFrame() {
  EndPlayerBlink();
  if ((FrameLow() & 1) != 0) {
    ilex_missile_shot_test();
    ilex_missile_contact_test();
    CheckPlayerFall();
    return;
  }
  if ((ilex_rd8(kDipB) & 0x20) == 0) ilex_enemy_contact_test();
  ilex_block_shot_test();
}

void CheckPlayerFall() {
  // The unsigned difference makes a window of 0 to 16 above the scroll position; below it the
  // value wraps to a large one and returns.
  if (uint16_t(ilex_rd16(kPlayerY) - ilex_rd16(kScrollY)) > 16) return;
  ilex_wr8(kPlayerDead, 1);
  using namespace ilexplayer;
  // A player already in state 3, as the clock's end leaves him, has had his damage counted, so it
  // is not counted twice.
  if (ilex_rd8(kBlinkTimer) == 0 && ilex_rd8(kRecord + kState) == 3) return;
  CountPlayerDamage();
  ilex_wr8(kBlinkTimer, 0);
  DeathSounds();
}
