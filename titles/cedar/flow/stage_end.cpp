// The stage-end decision (stage_flow.h): the next stage of the order, the
// laps, the final stage, the saved progress rules and the lap-end
// sequence.
#include <cstdint>

#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

constexpr uint8_t kFinalStage = 9, kFinalMode = 6, kLapEnd = 0x80;
constexpr uint32_t kPlLaps = kPlSecondRank, kPlRefusals = kPlStateByte;

// The saved progress byte and lap-cleared flag; a dummy pair when no
// block is loaded.
uint8_t* Progress() {
  static uint8_t none[2];
  uint8_t* p = cedar_saved_progress();
  return p != nullptr ? p : none;
}

}  // namespace

void cedar_stream_wait_idle() {
  for (int state = cedar_stream_state(); state != kStreamIdle; state = cedar_stream_state()) {
    if (state == kStreamPlaying) cedar_stream_stop();
    cedar_frame_wait_stub(0);
  }
}

int32_t cedar_stage_end() {
  CedarCpuState& c = cedar_cpu;
  // No time limit: the hold-off count is counted down once a blank.
  while (cedar_hold_off_count > 0) cedar_task_sleep_frame();
  cedar_hold_state = 255;
  const uint32_t p = cedar_player();
  c.a0 = p;
  wr16(p + kObjX + 2, 0);
  wr16(p + kObjY + 2, 0);
  wr8(p + kPlArea, 0);
  if (rd8(p + kPlStage) == kFinalStage) {
    RecordPlayerScore(rd8(cedar_wram(kWrPlayer2Active)));
    MarkGameCleared();
    TitleEventHook(5, 1);
    return 2;
  }
  TitleEventHook(6, 1);
  set_w(c.d0, rd8(p + kPlStage));
  cedar_next_stage_lookup();
  uint8_t* progress = Progress();
  uint8_t next = uint8_t(c.d0) & 0x7f;
  if ((c.d0 & kLapEnd) == 0) {
    if (progress[0] < 4) {
      // The set of the stage just finished (-1 for none).
      cedar_gfx_set_select_alt();
      const int32_t set = cedar_gfx_set_alt_word;
      if (progress[0] < set + 1 && (progress[1] == 0 || rd8(p + kPlLaps) == 1)) progress[0] = uint8_t(set + 1);
    }
    wr8(p + kPlStage, next);
    cedar_player_reset();
    return 1;
  }
  wr8(p + kPlLaps, rd8(p + kPlLaps) + 1u);
  if (rd8(p + kPlLaps) < 2) {
    TitleEventHook(4, 1);
  } else if (rd8(p + kPlMode) == kFinalMode) {
    progress[0] = 5;
    wr8(p + kPlStage, kFinalStage);
    cedar_player_reset();
    return 0;
  } else {
    // The last stage once more, the refusals counted up to 2.
    if (rd8(p + kPlRefusals) < 2) wr8(p + kPlRefusals, rd8(p + kPlRefusals) + 1u);
    next = rd8(p + kPlStage);
  }
  if (progress[1] == 0) {
    progress[1] = 1;
    progress[0] = 0;
  } else if (progress[0] < 5) {
    progress[0] = 4;
  }
  if (IsCheckpointResumePending() == 0) {
    const CedarCpuState kept = c;
    cedar_stream_wait_idle();
    cedar_snd_push_244();
    wr8(cedar_wram(kWrStatusForm), 2);
    cedar_lap_end_images_load();
    c = kept;
    cedar_snd_push_23();
    set_w(c.d0, kTaskStory);
    c.a0 = cedar_routine_addr(cedar_messenger_task);
    cedar_task_create();
    // Asleep until the lap-end sequence wakes this task.
    set_w(c.d0, 0);
    cedar_task_sleep();
    c.d0 = kept.d0;
  }
  wr8(p + kPlStage, next);
  cedar_player_reset();
  return 0;
}
