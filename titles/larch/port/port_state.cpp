#include "titles/larch/port/port_state.h"

#include <cstring>

#include "titles/larch/core/work.h"
#include "titles/larch/port/sound.h"

LarchPort larch_port;
uint8_t larch_settings_image[kSettingsImageBytes];
uint8_t* larch_settings = larch_settings_image;

namespace {

void RankingFromImage() {
  LarchWork& w = larch_work;
  std::memcpy(w.ranking, larch_settings + larchset::kRanking, sizeof w.ranking);
  std::memcpy(w.top_score, w.ranking[0], kScoreDigits);
  std::memset(w.scores, 0, sizeof w.scores);
}

void RankingToImage() { std::memcpy(larch_settings + larchset::kRanking, larch_work.ranking, sizeof larch_work.ranking); }

}  // namespace

void larch_port_reset(int32_t phase) {
  if (phase == -1) {
    RankingFromImage();
    return;
  }
  if (phase == -2) {
    RankingToImage();
    return;
  }
  LarchPort& p = larch_port;
  // The restart flag and the quit latch outlive a new cycle: the flag tells
  // the cycle's game flow that it follows a return, and a latch set by the
  // request that ended the last cycle holds until start and select are let go.
  const int16_t restart = phase == 0 ? int16_t(0) : p.restart_flag;
  const int32_t latch = phase == 0 ? 0 : p.quit_latch;
  p = LarchPort{};
  p.restart_flag = restart;
  p.quit_latch = latch;
  p.start_mode = larch_settings[larchset::kStartMode];
  p.tick_enabled = 0;
  p.flow_mark = 255;
  p.flow_count = 1;
  larch_work.name_entry = 0;
  larch_flags.game_running = 0;
  larch_effects_delayed_clear();
}

void ResetLarchPortForTests() {
  larch_port = LarchPort{};
  std::memset(larch_settings_image, 0, sizeof larch_settings_image);
  larch_settings = larch_settings_image;
}
