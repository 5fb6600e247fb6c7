/*
 * Steps a selection and watches for a button sequence around one flag: the selection step rewrites
 * it from unlockable 5 at each call, and the sequence check rests while it is set.
 */
#include "titles/cedar/adapters/hooks.h"

#include "shell/title/title_settings.h"
#include "titles/cedar/machine/frame.h"

int32_t cedar_cheat_selection = 0;
int32_t cedar_cheat_flag = 0;
int32_t cedar_sequence_step = 0;
int32_t cedar_sequence_frames = 0;

// Ours: up, up, right, right, down, down, left, left, triangle, circle,
// cross, square, R1.
const uint32_t kCedarHiddenSequence[kCedarSequenceLength] = {0x1000, 0x1000, 0x2000, 0x2000, 0x4000, 0x4000, 0x8000,
                                                             0x8000, 0x0010, 0x0020, 0x0040, 0x0080, 0x0008};

void cedar_cheat_cycle7(int32_t direction) {
  cedar_cheat_flag = IsUnlockableOn(5) ? 1 : 0;
  if (cedar_cheat_flag == 0) return;
  // Adding 6 steps down without a negative remainder: 0 gives 6, and 3 gives 9 % 7 = 2.
  cedar_cheat_selection = direction > 0 ? (cedar_cheat_selection + 8) % 7 : (cedar_cheat_selection + 6) % 7;
}

void cedar_button_sequence_check() {
  if (cedar_cheat_flag != 0) return;
  const uint32_t pressed = cedar_pad_word & ~cedar_pad_word_prev;
  if (pressed != 0) {
    if (pressed == kCedarHiddenSequence[cedar_sequence_step]) {
      ++cedar_sequence_step;
      cedar_sequence_frames = 0;
      if (cedar_sequence_step == kCedarSequenceLength) {
        cedar_cheat_flag = 1;
        cedar_sequence_step = 0;
      }
    } else {
      // The breaking press is not tried as a new first entry: a third up leaves step 0.
      cedar_sequence_step = cedar_sequence_frames = 0;
    }
  }
  // A right press's own frame already counts as 1.
  if (++cedar_sequence_frames == 60) cedar_sequence_step = cedar_sequence_frames = 0;
}

void TitleEventHook(int32_t, int32_t) {}
