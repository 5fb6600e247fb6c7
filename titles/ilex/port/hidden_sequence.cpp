/*
 * Matches new pad presses against a fixed sequence and steps the weapon choice; both work on
 * ilex_port, where a full match sets hidden_sequence_done and a weapon step overwrites it from the
 * unlockable's setting.
 */
#include "titles/ilex/port/hidden_sequence.h"

#include "shell/sound/sound.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/port/port_values.h"

namespace {
constexpr int32_t kWeaponUnlock = 5;
constexpr int32_t kSelectEffect = 5;
}  // namespace

void ilex_hidden_sequence_check() {
  IlexPort& p = ilex_port;
  if (p.hidden_sequence_done == 1) return;
  // Up, up, down, down, left, right, left, right, cross.
  const uint32_t sequence[kIlexHiddenSequenceLength] = {0x1000, 0x1000, 0x4000, 0x4000, 0x8000,
                                                        0x2000, 0x8000, 0x2000, 0x0040};
  const uint32_t pressed = p.pad_word & ~p.pad_word_last;
  if (pressed != 0) {
    const int32_t at = p.hidden_sequence_index >= 0 && p.hidden_sequence_index < kIlexHiddenSequenceLength
                           ? p.hidden_sequence_index
                           : 0;
    // The whole word is compared, so two buttons newly pressed in one call do not match.
    if (pressed == sequence[at]) {
      p.hidden_sequence_index = at + 1;
      p.hidden_sequence_frames = 0;
      if (p.hidden_sequence_index == kIlexHiddenSequenceLength) {
        p.hidden_sequence_done = 1;
        p.hidden_sequence_index = 0;
      }
    } else {
      // The wrong press is not tried as a first one: a third up resets the sequence to 0.
      p.hidden_sequence_index = 0;
      p.hidden_sequence_frames = 0;
    }
  }
  if (++p.hidden_sequence_frames >= kIlexHiddenSequenceGap) {
    p.hidden_sequence_index = 0;
    p.hidden_sequence_frames = 0;
  }
}

void ilex_weapon_select_step(int32_t direction) {
  IlexPort& p = ilex_port;
  const bool on = IsUnlockableOn(kWeaponUnlock);
  p.hidden_sequence_done = on ? 1 : 0;
  if (!on) return;
  SePlayAuto(kSelectEffect);
  const int32_t now = p.selected_weapon >= 0 && p.selected_weapon < kIlexWeapons ? p.selected_weapon : 0;
  // Adding kIlexWeapons - 1 steps back without going negative, so 0 goes to the last weapon.
  p.selected_weapon = (now + (direction <= 0 ? kIlexWeapons - 1 : 1)) % kIlexWeapons;
}
