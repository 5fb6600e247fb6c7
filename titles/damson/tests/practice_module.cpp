// damson_practice: DAMSON's module with a practice round in place of its
// flow, as the round flow's practice menu would set one up: side 0 plays
// against the dummy on the first stage, 300 fight frames are recorded from
// side 0's pad (the input script), then the round starts again and plays
// them back. It prints "practice record F" and "practice replay F" at the
// first fight frame of each (F the vertical blank it is presented at) and
// "practice done" after the replay.
#include <cstdio>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/flow/practice.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/stage_prep.h"

namespace {

constexpr int32_t kRecordedFrames = 300;

// The round from its set-up, the characters chosen: side 0 plays, side 1
// is the dummy.
void RoundFromTheStart(uint8_t option) {
  damsontest::RoundSetUp(3, 0);
  // What the select screens leave loaded: the common graphics with the
  // font, and the stage's files with its colours.
  files_common_load();
  stage_vram_upload();
  stage_load(stage_state.stage);
  bg_layers_setup_stage();
  bg_images_upload(stage_data_buffer());
  game_state.practice_side = 1;
  game_state.practice_option = option;
}

// Steps the round until its fight begins; then `begin` starts the
// recorder and the fight runs `frames` frames.
void Fight(uint8_t option, void (*begin)(), const char* name, int32_t frames) {
  // Both fights set out on a multiple of 10 vertical blanks, so that a run
  // that keeps every 10th frame (or 5th) has the same fight frames of each.
  while (sceDisplayGetVcount() % 10 != 0) gtask_wait(1);
  RoundFromTheStart(option);
  damsontest::StepToTheFight();
  begin();
  // The frame the fight's first step is presented in.
  std::printf("practice %s %u\n", name, sceDisplayGetVcount() + 1);
  std::fflush(stdout);
  for (int32_t f = 0; f < frames; ++f) {
    one_player_step();
    gtask_wait(1);
  }
}

[[noreturn]] void PracticeTask() {
  snd_bank0_apply();  // the combat banks before both fights, whose round finds them loaded
  Fight(1, practice_record_begin, "record", kRecordedFrames);
  Fight(2, practice_replay_begin, "replay", kRecordedFrames);
  std::printf("practice done\n");
  std::fflush(stdout);
  for (;;) gtask_wait(1);
}

int damson_practice_main(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, PracticeTask); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_practice", damson_practice_main};
