/*
 * Queues service requests and sound codes into rings inside the work-RAM image, takes sound codes
 * out again for the port, and steps the random register. Ring pointers are 16-bit image words
 * holding the address of the next entry, not an index. Above the sound ring sits a table of fixed
 * sounds: the named routines find their row by its codes, and one function runs the row, setting
 * port flags, queueing the codes and starting the vibration, in that order.
 */
#include "titles/ilex/core/services.h"

#include <iterator>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/sound.h"

namespace {

using namespace ilexmap;

// Both ends of the sound ring step through here, so they wrap alike: after 0x017F comes 0x0140.
uint32_t NextSoundSlot(uint32_t at) { return at + 1 >= kSoundRingEnd ? kSoundRing : at + 1; }

void Rumble(int32_t frames, int32_t level) { pad_set_vibration_ilex(ilex_rd8(kPlayerNo), 1, frames, level); }

using G = IlexSoundPush;
using X = IlexSoundExtra;

}  // namespace

// ---- The rings ---------------------------------------------------------------------

void PushServiceRequest(uint16_t request) {
  const uint32_t at = ilex_rd16(kSvcWp);
  ilex_wr16(at, request);
  const uint32_t next = at + 2;
  // An entry at 0x013E gives next = 0x0140, which wraps to 0x0100. Without the wrap, requests
  // would run on into the sound ring, which starts at that very address.
  ilex_wr16(kSvcWp, next >= kServiceRingEnd ? kServiceRing : next);
}

void PushSoundCode(uint8_t code) {
  const uint32_t at = ilex_rd16(kSndWp);
  ilex_wr8(at, code);
  ilex_wr16(kSndWp, NextSoundSlot(at));
}

void QueueSoundCode(uint8_t code) {
  // The gate is tested when the code is queued, not when it is played: a code already in the ring
  // still comes out after both bytes turn zero.
  if (ilex_rd8(kDemoSound) != 0 || ilex_rd8(kInGame) != 0) PushSoundCode(code);
}

// Since one entry leaves the ring a frame, the filler keeps the next code back by a frame. Neither
// push is gated.
void PushSoundCodeSpaced(uint8_t code) {
  PushSoundCode(code);
  PushSoundCode(0xFF);
}

void PopSoundCode() {
  const uint32_t at = ilex_rd16(kSndRp);
  // Equal pointers mean an empty ring. The read pointer moves on before the code is handed over,
  // and fillers are handed over like any other entry.
  if (at == ilex_rd16(kSndWp)) return;
  const uint8_t code = ilex_rd8(at);
  ilex_wr16(kSndRp, NextSoundSlot(at));
  MapSoundCode(code);
}

// ---- The random register ---------------------------------------------------------------

uint8_t ArcadeRandom() {
  const uint8_t hi = ilex_rd8(kRndHi), lo = ilex_rd8(kRndLo);
  // The two bytes shift left as one 16-bit register, and the bit coming in is 1 when bit 6 of both
  // bytes agree. From the seed 0x87, 0xCD those bits differ, so 0 comes in and the register
  // becomes 0x0F, 0x9A; 0x9A is returned. All zeros still moves on, but 0xFFFF would repeat itself
  // for ever.
  const uint8_t bit = ((hi ^ lo) & 0x40) != 0 ? 0 : 1;
  const uint8_t new_lo = uint8_t(lo << 1 | bit);
  const uint8_t new_hi = uint8_t(hi << 1 | lo >> 7);
  ilex_wr8(kRndHi, new_hi);
  ilex_wr8(kRndLo, new_lo);
  ilex_wr8(kRndLast, new_lo);
  return new_lo;
}

void ilex_seed_random() {
  ilex_wr8(kRndHi, kIlexSeedHi);
  ilex_wr8(kRndLo, kIlexSeedLo);
  ilex_wr8(kRndLast, 0);
}

// ---- Sprites and the coin sound -----------------------------------------------------------

void ilex_hide_all_sprites() { ilex_fill(kSpriteList, kSpriteListBytes, kHiddenSprite); }

void ilex_coin_sound() {
  // Past this test in_game is zero, so code 63 depends on demo_sound alone, while 53 and its
  // filler are queued either way.
  if (ilex_rd8(kInGame) != 0) return;
  QueueSoundCode(63);
  PushSoundCode(53);
  PushSoundCode(0xFF);
}

// ---- The fixed codes ---------------------------------------------------------------------

const IlexFixedSound kIlexFixedSounds[] = {
    {{0}, 1, G::kGated, X::kNone},          {{58}, 1, G::kGated, X::kNone},
    {{1}, 1, G::kGated, X::kPattern0},      {{2}, 1, G::kGated, X::kNone},
    {{3}, 1, G::kGated, X::kNone},          {{4}, 1, G::kGated, X::kNone},
    {{5}, 1, G::kGated, X::kNone},          {{6}, 1, G::kSpaced, X::kNone},
    {{7, 8}, 2, G::kGated, X::kNone},       {{29}, 1, G::kGated, X::kNone},
    {{11}, 1, G::kSpaced, X::kNone},        {{12}, 1, G::kSpaced, X::kShortRumble},
    {{13}, 1, G::kGated, X::kNone},         {{14}, 1, G::kGated, X::kNone},
    {{16}, 1, G::kGated, X::kNone},         {{24}, 1, G::kGated, X::kNone},
    {{25}, 1, G::kGated, X::kNone},         {{28}, 1, G::kGated, X::kNone},
    {{32}, 1, G::kGated, X::kNone},         {{36}, 1, G::kGated, X::kNone},
    {{37}, 1, G::kGated, X::kNone},         {{38}, 1, G::kGated, X::kNone},
    {{39}, 1, G::kGated, X::kNone},         {{44}, 1, G::kGated, X::kNone},
    {{40}, 1, G::kGated, X::kNone},         {{48}, 1, G::kGated, X::kNone},
    {{50}, 1, G::kGated, X::kNone},         {{55}, 1, G::kGated, X::kNone},
    {{56}, 1, G::kGated, X::kNone},         {{62}, 1, G::kGated, X::kNone},
    {{63}, 1, G::kGated, X::kNone},         {{15}, 1, G::kSpaced, X::kNone},
    {{18}, 1, G::kSpaced, X::kNone},        {{20}, 1, G::kSpaced, X::kNone},
    {{23}, 1, G::kSpaced, X::kNone},        {{26}, 1, G::kSpaced, X::kNone},
    {{27}, 1, G::kSpaced, X::kNone},        {{30}, 1, G::kSpaced, X::kNone},
    {{31}, 1, G::kSpaced, X::kNone},        {{33}, 1, G::kSpaced, X::kNone},
    {{34}, 1, G::kSpaced, X::kNone},        {{35}, 1, G::kSpaced, X::kNone},
    {{54}, 1, G::kSpaced, X::kNone},        {{60}, 1, G::kSpaced, X::kNone},
    {{61}, 1, G::kSpaced, X::kNone},        {{63, 0, 47}, 3, G::kGated, X::kLockPattern1},
    {{63, 0, 49}, 3, G::kGated, X::kStopPattern1}, {{59}, 1, G::kGated, X::kLoopOffRumble},
};
const int32_t kIlexFixedSoundRows = int32_t(std::size(kIlexFixedSounds));

void ilex_fixed_sound(int32_t row) {
  if (row < 0 || row >= kIlexFixedSoundRows) return;
  const IlexFixedSound& r = kIlexFixedSounds[row];
  // The flags are set before any code enters the ring, so they are in place when PopSoundCode
  // brings the codes out. The stop case falls through because it needs the music lock as well.
  switch (r.extra) {
    case X::kStopPattern1:
      ilex_port.play_flag = 0;
      [[fallthrough]];
    case X::kLockPattern1:
      ilex_port.music_lock = 1;
      break;
    case X::kLoopOffRumble:
      ilex_port.loop_sound = 0;
      break;
    default:
      break;
  }
  // The gate covers the codes only: when QueueSoundCode drops them, the flags above and the
  // vibration below still take effect.
  for (uint8_t i = 0; i < r.count; ++i) {
    if (r.push == G::kGated)
      QueueSoundCode(r.codes[i]);
    else
      PushSoundCodeSpaced(r.codes[i]);
  }
  switch (r.extra) {
    case X::kPattern0:
      ilex_vibration_pattern(0, 0);
      break;
    case X::kShortRumble:
      Rumble(8, 80);
      break;
    case X::kLockPattern1:
    case X::kStopPattern1:
      ilex_vibration_pattern(0, 1);
      break;
    case X::kLoopOffRumble:
      Rumble(60, 140);
      break;
    default:
      break;
  }
}

namespace {
// The row whose codes start with `first` and that queues `count` of them.
int32_t RowOf(uint8_t first, uint8_t count, uint8_t last) {
  for (int32_t i = 0; i < kIlexFixedSoundRows; ++i) {
    const IlexFixedSound& r = kIlexFixedSounds[i];
    if (r.count == count && r.codes[0] == first && r.codes[count - 1] == last) return i;
  }
  return -1;
}
void Run(uint8_t first, uint8_t count = 1, uint8_t last = 0xFF) {
  // For a single code the last is also the first. If no row matches, the -1 makes ilex_fixed_sound
  // do nothing.
  ilex_fixed_sound(RowOf(first, count, count == 1 ? first : last));
}
}  // namespace

void ilex_sound_0() { Run(0); }
void ilex_sound_58() { Run(58); }
void ilex_sound_1() { Run(1); }
void ilex_sound_6() { Run(6); }
void ilex_sound_7_8() { Run(7, 2, 8); }
void ilex_sound_12() { Run(12); }
void ilex_sound_game_over() { Run(63, 3, 47); }
void ilex_sound_all_over() { Run(63, 3, 49); }
void ilex_sound_59() { Run(59); }

// True means a row was run, not that its code entered the ring, as a gated one may be dropped.
// Code 8 gives false because it is queued only behind 7.
bool ilex_sound_code(uint8_t code) {
  const int32_t row = RowOf(code, 1, code);
  if (row < 0) return false;
  ilex_fixed_sound(row);
  return true;
}
