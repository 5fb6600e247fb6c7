// The player's mode actions' tables (players/mode_actions.h): the game's
// numbers, and the scripts and frame tables of ours (player_tables.cpp),
// drawn with the families' pictures (family_art.h) so that each action
// shows its own.
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/objects/frame_lists.h"

namespace cedar_players {

// ---- Mode 2 ------------------------------------------------------------------------------

// The step of each of 32 directions (0 up, 8 +x), 9 pixels a frame.
extern const std::array<CedarDirVector, 32> cedar_m2_steps;
// Pairs {direction, frames}, ended by 255; b is a's mirror.
extern const uint8_t cedar_m2_path_a[53], cedar_m2_path_b[53];
// The split flyers' script by direction, and their eight scripts.
extern const uint8_t cedar_m2_dir_scripts[32];
extern const uint8_t* const cedar_m2_dir_script_table[8];
// The split flyers' launch delays: [0] the second taken, [1] the first.
inline constexpr uint8_t cedar_m2_split_delays[2] = {2, 3};
inline constexpr uint8_t kM2EmitterFrames = 20, kM2LongDelay = 20, kM2ShortDelay = 1, kM2Reach = 8, kM2Rise = 24;
extern const uint8_t cedar_m2_emitter_script[], cedar_m2_hold_script[], cedar_m2_flyer_script[];
extern const uint8_t* const cedar_m2_sprites;

// ---- Mode 0 ------------------------------------------------------------------------------

inline constexpr int16_t kM0Height = 288, kM0Gap = 48;
inline constexpr uint8_t kM0Column = 6, kM0Pairs = 8, kM0Every = 3, kM0Pause = 20;
// By variant (0 left pair, 1 right pair, 2 column, 3 centre): the kind,
// the hit attribute (the centre's none: 0), the hit-box kind, the life
// and the script of each phase (the centre's one).
struct M0Variant {
  char kind;
  uint8_t attribute, hit_box, life;
  const uint8_t* script[3];
};
extern const M0Variant cedar_m0_variants[4];
extern const uint8_t cedar_m0_hold_script[];
extern const uint8_t* const cedar_m0_sprites;
extern const uint8_t* const cedar_m0_piece_sprites;

// ---- Mode 5 ------------------------------------------------------------------------------

inline constexpr uint8_t kM5ThrowFrames = 17, kM5StopFrames = 180, kM5CloseFrames = 32, kM5MarkFrames = 9;
inline constexpr int16_t kM5ThrowX = 1280, kM5ThrowY = 384, kM5Gravity = -64, kM5MaxFall = -1024;
inline constexpr uint8_t kM5ProbeBox = 107, kM5Durability = 2;
inline constexpr int16_t kM5TouchX = 8, kM5TouchY = 20, kM5MarkOffset = 3, kM5OverlapH = 16, kM5OverlapW = 22;
extern const uint8_t cedar_m5_throw_script[], cedar_m5_fall_script[], cedar_m5_timeout_script[],
    cedar_m5_spent_script[], cedar_m5_mark_script[];
extern const uint8_t* const cedar_m5_sprites;

// ---- Mode 3 ------------------------------------------------------------------------------

inline constexpr int kM3Objects = 10, kM3HistoryEntries = 25, kM3Legs = 4;
inline constexpr uint8_t cedar_m3_roles[kM3Objects] = {0, 2, 4, 4, 4, 4, 6, 6, 6, 6};
inline constexpr uint8_t cedar_m3_delays[kM3Objects] = {0, 0, 18, 36, 54, 72, 18, 36, 54, 72};
// Eight speeds (0 +y, 2 +x), 6 pixels a frame.
extern const std::array<CedarDirVector, 8> cedar_m3_speeds;
// By direction: {the flags for +9, the script index}.
inline constexpr uint8_t cedar_m3_looks[8][2] = {{16, 2}, {0, 1}, {0, 0}, {80, 1}, {0, 2}, {208, 1}, {128, 0}, {128, 1}};
// Head 0's legs {direction, frames} (head 1's mirrored: 8 - d).
inline constexpr uint8_t cedar_m3_legs[kM3Legs][2] = {{1, 26}, {2, 4}, {3, 8}, {5, 4}};
inline constexpr int16_t kM3Near = 24;
inline constexpr uint8_t kM3ReturnFrames = 5, kM3HitBox = 125;
extern const uint8_t* const cedar_m3_head_scripts[3];
extern const uint8_t* const cedar_m3_follower_scripts[3];
extern const uint8_t cedar_m3_return_script[];
extern const uint8_t* const cedar_m3_sprites;

// ---- Mode 4 ------------------------------------------------------------------------------

inline constexpr uint8_t kM4Shown = 32, kM4Frozen = 5;
inline constexpr int16_t kM4Below = 8;
extern const uint8_t cedar_m4_first_script[], cedar_m4_second_script[];
extern const uint8_t* const cedar_m4_sprites;

}  // namespace cedar_players

// ---- The player's overlay (type 6) ----------------------------------------------------------

namespace cedar_players {

// The overlay script entries: a frame {hold (255 for ever), y offset, x
// offset, pattern}; a call of script call n (0 and 1); a jump by a signed
// offset from the jump entry.
#define CEDAR_OV_FRAME(hold, dy, dx, pattern) uint8_t(hold), uint8_t(dy), uint8_t(dx), uint8_t(pattern)
#define CEDAR_OV_CALL(n) 253, 0, CEDAR_LE32(uint32_t(n))
#define CEDAR_OV_JUMP(back) 254, 0, CEDAR_LE32(uint32_t(back))
inline constexpr int kOverlayScripts = 38, kOverlayPatterns = 42;
// Scripts 1-38 by number (entry 0 unused).
extern const uint8_t* const cedar_overlay_scripts[kOverlayScripts + 1];
// The overlay's frame list and the double's companion's.
extern const uint8_t* const cedar_overlay_frames;
extern const uint8_t* const cedar_double_companion_sprites;

}  // namespace cedar_players

// ---- The double of modes 1 and 6 ----------------------------------------------------------

namespace cedar_players {

// A sequence: its frame list ({duration, pattern, probe-box kind, size
// class}, an end mark's first byte with bit 7), its last frame index and
// its mode letter ('A' forward to its end, 'B' forward looping, 'C'
// backward looping, 'D' backward to frame 0).
struct DoubleSeq {
  const uint8_t* frames;
  uint8_t last;
  char mode;
};
inline constexpr int kDoubleSeqs = 15;
extern const DoubleSeq cedar_double_seqs[kDoubleSeqs];
inline constexpr int kTrailEntries = 42, kTrailReplayed = 40, kTrailEntryBytes = 6;
inline constexpr uint8_t kDoubleSwayFrames = 27, kDoubleSwayLeg = 6, kDoubleBlink = 3;
inline constexpr int16_t kDoubleSwaySpeed = 2048, kDoubleBeside = 8;
inline constexpr uint16_t kDoubleReplayFrames = 361;
// The double's 30 patterns (the hero's figure in the flyers' colours).
extern const uint8_t* const cedar_double_sprites;

}  // namespace cedar_players
