// ILEX's kills: the points of a killed enemy, the guardian count that ends
// a stage, the death explosions every type's dying runs, the division of
// type 9's arc; and the step routines of types 16 and 17 (a watcher that
// fires) and 18 (a turret that opens, fires high, low or both, and closes).
#include <climits>
#include <initializer_list>

#include "shell/title/title_settings.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;
void NextSub(uint32_t handle) { Set(handle, kSub, Get(handle, kSub) + 1u); }

// The record bytes of types 16-18.
constexpr uint32_t kCount = 22, kList = 24, kDelay = 29, kHighStep = 30, kLowStep = 31, kShown = 32;

// An explosion's start: `kind`, the script, its first frame, the countdown.
void Burst(uint32_t handle, uint8_t kind, uint32_t script, uint8_t countdown) {
  Set(handle, kKind, kind);
  ilex_wr16(R(handle) + kAnimPtr, script);
  Set(handle, kAnimTimer, 0);
  ilex_anim_step(handle);
  Set(handle, kCountdown, countdown);
}

// A count of the record - 1: while it still runs, an animation step and
// true.
bool RunsDown(uint32_t handle, uint32_t field) {
  const uint8_t n = uint8_t(Get(handle, field) - 1u);
  Set(handle, field, n);
  if (n == 0) return false;
  ilex_anim_step(handle);
  return true;
}

bool RightOfPlayer(uint32_t handle) {
  return int16_t(ilex_rd16(R(handle) + kX)) >= int16_t(ilex_rd16(ilexmap::kPlayerX));
}

// The current frame kept in the record (its first tile, the facing's
// attribute, its tiles 2 and 3), shown from there.
void KeepFrame(uint32_t handle) {
  const uint32_t frame = ilex_rd16(R(handle) + kAnimFrame);
  ilex_wr8(R(handle) + kShown, ilex_rd8(frame));
  ilex_wr8(R(handle) + kShown + 1, ilex_rd8(ilexrom::kTurretAttributes + Get(handle, kFacing)));
  ilex_wr8(R(handle) + kShown + 2, ilex_rd8(frame + 2));
  ilex_wr8(R(handle) + kShown + 3, ilex_rd8(frame + 3));
  ilex_wr16(R(handle) + kAnimFrame, handle + 16);
}

// Type 18's pattern: open, fire, step the kept frame's tiles, close. `fire`
// shoots (false: wait for missile records); `tiles` sets the kept tiles of
// step k.
template <typename Fire, typename Tiles>
void Pattern(uint32_t handle, uint32_t step_byte, Fire fire, Tiles tiles) {
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kDelay, 30);
      NextSub(handle);
      break;
    case 1: Type18Open(handle); break;
    case 2:
      if (!fire()) break;
      Set(handle, kDelay, 32);
      Set(handle, step_byte, 0);
      NextSub(handle);
      break;
    case 3: {
      const uint8_t d = uint8_t(Get(handle, kDelay) - 1u);
      Set(handle, kDelay, d);
      if (d == 0) {
        Set(handle, kDelay, 10);
        NextSub(handle);
        break;
      }
      const uint32_t k = Get(handle, step_byte);
      tiles(ilexrom::kTurretTiles + 3 * k);
      if ((ilex_rd8(ilexmap::kFrameCount + 1) & 3) == 0) Set(handle, step_byte, k + 1);
      break;
    }
    case 4: Type18Close(handle); break;
    default: break;
  }
}

}  // namespace

uint32_t ilex_enemy_missile(uint32_t handle, int32_t dx, int32_t dy, uint8_t type) {
  uint32_t m = 0;
  if (ilex_pool_pop_missile(&m) != 0) return 0;
  const uint32_t r = R(m);
  ilex_wr16(r + kX, uint32_t(ilex_rd16(R(handle) + kX) + dx));
  ilex_wr16(r + kY, uint32_t(ilex_rd16(R(handle) + kY) + dy));
  for (uint32_t field : {kState, kStep, kSub, kVisible}) ilex_wr8(r + field, 0);
  ilex_wr8(r + kActive, 1);
  ilex_wr8(r + kType, type);
  return m;
}

// ---- Kills and guardians ---------------------------------------------------------------------

void EnemyKilled(uint32_t handle) {
  const uint8_t type = Get(handle, kType);
  uint8_t id = ilex_rd8(ilexrom::kTypePointIds + type);
  if (type == 13 && ilex_rd8(kEndingStep) != 0) id = 19;
  if (IsUnlockableOn(0)) id = uint8_t(id + 24);
  PushServiceRequest(uint16_t(0x0C00 + id));
  Set(handle, kActive, Get(handle, kActive) * 2u);
  ilex_enter_state(handle, 2);
}

void CountGuardianBeaten() {
  const uint8_t left = uint8_t(ilex_rd8(kBossesLeft) - 1u);
  ilex_wr8(kBossesLeft, left);
  if (left != 0) return;
  if (ilex_rd8(ilexmap::kStage) != 6) ilex_sound_code(63);
  ilex_wr8(ilexmap::kSubStep, 2);
  ilex_wr8(ilexmap::kSub2Step, 0);
  ilex_wr8(ilexmap::kSub3Step, 0);
}

// ---- The explosions ------------------------------------------------------------------------

void ExplodeCountdown(uint32_t handle) {
  if (RunsDown(handle, kCountdown)) return;
  Set(handle, kStep, Get(handle, kStep) + 1u);
  Set(handle, kSub, 0);
}

void ExplodeBySide(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    // The player is left of an enemy at or right of his x.
    Burst(handle, 3, RightOfPlayer(handle) ? ilexrom::kExplodeLeft : ilexrom::kExplodeRight, 18);
    Set(handle, kSub, 1);
  }
  ExplodeCountdown(handle);
}

void ExplodeCentred(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Burst(handle, 3, ilexrom::kExplodeCentre, 36);
    Set(handle, kSub, 1);
  }
  ExplodeCountdown(handle);
}

void ExplodeSmallStart(uint32_t handle) {
  Burst(handle, 3, ilexrom::kExplodeSmall, 3);
  NextSub(handle);
}

void ExplodeGrow(uint32_t handle) {
  if (RunsDown(handle, kCountdown)) return;
  Burst(handle, 6, ilexrom::kExplodeLarge, 18);
  NextSub(handle);
  ExplodeCountdown(handle);
}

void ExplodeTwoStage(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0: ExplodeSmallStart(handle); break;
    case 1:
      if (RunsDown(handle, kCountdown)) break;
      Burst(handle, 4, ilexrom::kExplodeTwoStage, 18);
      Set(handle, kSub, 2);
      break;
    default: ExplodeCountdown(handle); break;
  }
}

void ExplodeLarge(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0: ExplodeSmallStart(handle); break;
    case 1: ExplodeGrow(handle); break;
    default: ExplodeCountdown(handle); break;
  }
}

// INT_MIN / -1 has no 32-bit quotient: it gives INT_MIN, remainder 0.
void DivideInt(int32_t* dividend, int32_t* divisor) {
  const int32_t d = *divisor;
  if (d == 0) return;
  if (*dividend == INT_MIN && d == -1) {
    *divisor = 0;
    return;
  }
  const int32_t q = *dividend / d;
  *divisor = *dividend % d;
  *dividend = q;
}

int8_t ilex_sine(uint8_t angle) { return int8_t(ilex_rd8(ilexrom::kSine + angle)); }

// ---- Types 16 and 17 ----------------------------------------------------------------------

uint8_t ilex_byte_list_next(uint32_t position) {
  // Bit 7 set: the value's low bits, the list going on at the address
  // after it.
  uint32_t at = ilex_rd16(position);
  uint8_t b = ilex_rd8(at);
  if ((b & 0x80) != 0) {
    at = ilex_rd16(at + 1);
    b &= 0x7F;
  } else {
    ++at;
  }
  ilex_wr16(position, at);
  return b;
}

void Type16Watch(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0);
    ilex_anim_start_facing(handle, ilexrom::kWatchScripts);
    Set(handle, kSub, 1);
  } else {
    ilex_anim_step(handle);
    const uint8_t n = uint8_t(Get(handle, kCount) - 1u);
    Set(handle, kCount, n);
    if (n == 0) {
      Set(handle, kCount, ilex_byte_list_next(R(handle) + kList));
      Set(handle, kStep, 2);
      Set(handle, kSub, 0);
    }
  }
  if (Get(handle, kVisible) == 0) {
    Set(handle, kStep, 0);
    Set(handle, kSub, 0);
  }
}

void Type16Fire(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Set(handle, kDelay, 24);
    ilex_anim_start_facing(handle, ilexrom::kFireScripts);
    Set(handle, kSub, 1);
  }
  if (RunsDown(handle, kDelay) || ilex_rd8(kMissileFree) == 0) return;
  ilex_enemy_missile(handle, -1, 5, 6);
  Set(handle, kStep, 1);
  Set(handle, kSub, 0);
}

// ---- Type 18 ------------------------------------------------------------------------------

void Type18Open(uint32_t handle) {
  if (RunsDown(handle, kDelay)) return;
  KeepFrame(handle);
  ilex_sound_code(23);
  NextSub(handle);
}

void Type18Close(uint32_t handle) {
  if (RunsDown(handle, kDelay)) return;
  KeepFrame(handle);
  Set(handle, kStep, 1);
  Set(handle, kSub, 0);
}

void Type18ShotHigh(uint32_t handle) {
  const uint32_t m = ilex_enemy_missile(handle, 0, -16, 5);
  if (m != 0) ilex_wr8(R(m) + kFacing, RightOfPlayer(handle) ? 1 : 0);
}

void Type18ShotLow(uint32_t handle) {
  const uint32_t m = ilex_enemy_missile(handle, 0, 7, 5);
  if (m != 0) ilex_wr8(R(m) + kFacing, RightOfPlayer(handle) ? 1 : 0);
}

void Type18FireHigh(uint32_t handle) {
  Pattern(
      handle, kHighStep,
      [handle] {
        if (ilex_rd8(kMissileFree) == 0) return false;
        Type18ShotHigh(handle);
        return true;
      },
      [handle](uint32_t at) { ilex_wr8(R(handle) + kShown, ilex_rd8(at)); });
}

void Type18FireLow(uint32_t handle) {
  Pattern(
      handle, kLowStep,
      [handle] {
        if (ilex_rd8(kMissileFree) == 0) return false;
        Type18ShotLow(handle);
        return true;
      },
      [handle](uint32_t at) {
        ilex_wr8(R(handle) + kShown + 2, ilex_rd8(at + 1));
        ilex_wr8(R(handle) + kShown + 3, ilex_rd8(at + 2));
      });
}

void Type18FireBoth(uint32_t handle) {
  Pattern(
      handle, kLowStep,
      [handle] {
        if (ilex_rd8(kMissileFree) < 2) return false;
        Type18ShotHigh(handle);
        Type18ShotLow(handle);
        return true;
      },
      [handle](uint32_t at) {
        ilex_wr8(R(handle) + kShown, ilex_rd8(at));
        ilex_wr8(R(handle) + kShown + 2, ilex_rd8(at + 1));
        ilex_wr8(R(handle) + kShown + 3, ilex_rd8(at + 2));
      });
}
