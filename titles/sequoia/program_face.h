// What the faces of the modules of SEQUOIA's program share: the title
// configuration (the port's graphics reset of the x320 build, the turnable
// lobby, the title classes, which read the module's record) under the
// module's number, and the sound configuration over its data folder's
// BGM.DAT and SE.DAT with its compiled-in tables.
#pragma once

#include "portlayer/display.h"
#include "portlayer/net_modules.h"
#include "portlayer/x320_build.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/system/main_loop.h"

inline constexpr uint32_t kSequoiaEffectBankBytes = 256 * 1024;

constexpr TitleConfig SequoiaProgramTitleConfig(int32_t title_number) {
  return TitleConfig{
      .title_number = title_number,
      .system_modules = NetModules,
      .system_module_count = kNetModuleCount,
      .get_title_settings = GetSequoiaSettings,
      .delete_title_settings = DeleteSequoiaSettings,
      .create_checkpoint_state = CreateSequoiaCheckpoint,
      .create_title_info = CreateSequoiaTitleInfo,
      .create_score_record = CreateSequoiaScoreRecord,
      .create_option_category = CreateSequoiaOptionCategory,
      .lobby_form = LobbyForm::kTurnable,
      .set_port_wallpaper = gpu_set_wallpaper_enabled,
      .reset_port_graphics = gpu_reset_graph_x320,
      .relaunch_clear = ReleaseForRelaunchPort,
      .net_play = kHeldFrameNetPlay,
      .display_changed = gpu_title_display_changed,
  };
}

// `bgm` and `se` are the two files' full disc paths.
constexpr TitleSoundConfig SequoiaProgramSoundConfig(const char* bgm, const TrackRecord* tracks, int32_t track_count,
                                                     const char* se, const EffectRecord* effects,
                                                     int32_t effect_count) {
  return TitleSoundConfig{bgm, tracks, track_count, nullptr, 0, nullptr, se, effects, effect_count,
                          kSequoiaEffectBankBytes};
}
