// The builder of the program's stage lists (placeholder lists of ours, in
// the lists' 6-byte form): events by their role's id, a stage's list from
// its carrier part, its pass and the enemies it brings, and a stage's
// entry of the stage data. SEQUOIA's lists (stage_lists.cpp) and GINKGO's
// are made with it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/sequoia/data/stage_data.h"

namespace sequoia_stage {

struct Event {
  uint16_t pos, id;
};

template <size_t N>
struct List {
  uint8_t bytes[6 * N];
};

template <size_t N>
constexpr List<N> Make(const Event (&events)[N]) {
  List<N> l{};
  for (size_t i = 0; i < N; ++i) {
    l.bytes[6 * i] = uint8_t(events[i].pos & 0xFF);
    l.bytes[6 * i + 1] = uint8_t(events[i].pos >> 8);
    l.bytes[6 * i + 2] = uint8_t(events[i].id & 0xFF);
    l.bytes[6 * i + 3] = uint8_t(events[i].id >> 8);
  }
  return l;
}

// Event ids by role.
enum : uint16_t {
  kMusic1 = 0, kStart = 1, kSpeedUp = 2, kWeaponCode = 3, kStartTexts = 4, kShotSet = 6, kDrop1 = 26,
  kTargetA = 54, kTargetA2 = 101, kTargetB = 35, kTargetB2 = 176, kTargetB3 = 263, kShotOnly = 91,
  kShotOnly2 = 255, kShotOnly3 = 336, kShotOnly4 = 266, kSpecial = 126, kSpecial2 = 82, kSpecial3 = 14,
  kSmall = 128, kSmall2 = 129, kDrop8 = 68, kCreditsBonus = 36, kSideOn = 60, kReset = 44,
  kStageEnd = 42, kPool7 = 93, kPool9 = 118, kShots4 = 33, kShots6 = 136, kShots8 = 105, kTimed = 186,
  kBoss1 = 130, kPhaseLock = 41, kShipArmed = 62, kStop = 63, kRearm = 64, kShip0 = 61,
};

// Where the stage change lies in each pass; the stop after it.
constexpr uint16_t kChange = 0x140, kStopAt = 0x1C0;

// A stage's list: its carrier part at clock high byte `high` with its music
// event and the jump to its own part at `base`; the pass of `pass` with the
// enemies of `foes` among them (offsets from the base, the stage change
// among them) and the stop; then the second pass: the rearm and the same
// pass again with its stop. A foe at a clock of 0xE000 or more (a boss
// section's bonus target) follows the foe before it.
template <size_t P, size_t F>
struct Merged {
  Event e[P + F];
};
template <size_t P, size_t F>
constexpr Merged<P, F> Merge(const Event (&pass)[P], const Event (&foes)[F]) {
  Merged<P, F> m{};
  uint16_t key[P + F] = {};
  size_t n = 0;
  for (const Event& p : pass) key[n] = p.pos, m.e[n++] = p;
  uint16_t last = 0;
  for (const Event& f : foes) {
    if (f.pos < 0xE000) last = f.pos;
    key[n] = last, m.e[n++] = f;
  }
  // Stable: the pass's events before the foes at the same place.
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i; j > 0 && key[j - 1] > key[j]; --j) {
      const Event t = m.e[j];
      m.e[j] = m.e[j - 1], m.e[j - 1] = t;
      const uint16_t k = key[j];
      key[j] = key[j - 1], key[j - 1] = k;
    }
  return m;
}
constexpr uint16_t At(uint16_t base, uint16_t pos) { return pos >= 0xE000 ? pos : uint16_t(base + pos); }

template <size_t P, size_t F>
constexpr List<10 + 2 * (P + F) + 3> Stage(uint8_t high, uint16_t music, uint16_t jump, uint16_t base,
                                           const Event (&pass)[P], const Event (&foes)[F], uint16_t stop) {
  const Merged<P, F> all = Merge(pass, foes);
  Event e[10 + 2 * (P + F) + 3] = {
      {uint16_t(high << 8), kReset},  {uint16_t(high << 8), music}, {uint16_t((high << 8) + 1), kStart},
      {0xD500, kPool7},               {0xD500, kShots4},           {0xD500, kShotSet},
      {0xD501, kStartTexts},          {0xD502, kWeaponCode},       {0xD508, kSpeedUp},
      {0xD540, jump},
  };
  size_t at = 10;
  for (const Event& p : all.e) e[at++] = {At(base, p.pos), p.id};
  e[at++] = {uint16_t(base + stop), kStop};
  e[at++] = {uint16_t(base + 1), kRearm};
  for (const Event& p : all.e) e[at++] = {At(base, p.pos), p.id};
  e[at++] = {uint16_t(base + stop), kStop};
  return Make(e);
}

// A stage's side scroll: drift right, hold the clock a moment, drift
// back; or none.
inline constexpr uint8_t kSide[] = {96, 1, 0, 32, 0, 1, 96, 255, 0, 255, 0, 0};
inline constexpr uint8_t kNoSide[] = {255, 0, 0};

// A stage's entry of the stage data: its list, its side scroll, its end
// at the stage change of the part at `base`, the weapon codes (right or
// left with the crash button held at the stage's start give weapon 16) and
// the shadows of layer B.
template <size_t N>
constexpr SequoiaStageLists Lists(const List<N>& list, const uint8_t* side, uint16_t base) {
  return {list.bytes, int32_t(sizeof list.bytes), side, uint16_t(base + kChange), {{0x21, 16}, {0x22, 16}},
          sequoia_shadow_rows};
}

}  // namespace sequoia_stage
