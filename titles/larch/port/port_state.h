// LARCH's port state: the globals the port part and the game program share
// (the cycle's display mode, the restart flag, the tick flag, the quit
// latch, the frame timers, the run state), the settings image the game
// keeps its options, keys and ranking in, and the reset of both.
#pragma once

#include <cstdint>

struct LarchPort {
  int32_t start_mode;    // display mode at each cycle's start: settings byte 944
  int16_t restart_flag;  // set after the scheduler returned; the game flow clears it
  int32_t tick_enabled;  // the scheduler's tick flag
  int32_t quit_latch;    // -1 after a served end-of-game request until start and select are let go
  int16_t port_timers[5];  // counted down each frame while above 0; 2 and 3 the players' input timers
  int16_t run_state;     // 4: a new cycle; 2: an end-of-game request restarts the cycle
  int16_t text_squeeze;  // squeezes character layer 2 across
  int16_t play_mode;     // 1 once a game has started
  // Two bytes of the game flow that the reset starts at 255 and 1.
  uint8_t flow_mark, flow_count;
};
extern LarchPort larch_port;

// The settings image, laid out like the earlier console's card record of
// the title (bytes 941-1046 in use).
inline constexpr int32_t kSettingsImageBytes = 1048;
extern uint8_t larch_settings_image[kSettingsImageBytes];
extern uint8_t* larch_settings;

// Settings image bytes.
namespace larchset {
inline constexpr int32_t kDifficulty = 941, kExtend = 942, kCarried943 = 943, kStartMode = 944;
inline constexpr int32_t kContinue = 945, kMusicVariant = 946;
inline constexpr int32_t kKeysP1 = 947, kKeysP2 = 955;
inline constexpr int32_t kHighestStage = 963, kCarried964 = 964;
inline constexpr int32_t kRanking = 965;  // 5 entries of 16 bytes
inline constexpr int32_t kCarried1045 = 1045, kCarried1046 = 1046;
}  // namespace larchset

// Phase 0 power-on, 1 a new cycle (any phase below -2 too): the port state
// to its start values, name_entry and game_running 0, the delayed effects
// cleared. -1 the ranking of the settings image into the game (the top
// score entry 0's, both scores 0); -2 the game's ranking into the image.
void larch_port_reset(int32_t phase);

// Everything back to module start (tests).
void ResetLarchPortForTests();
