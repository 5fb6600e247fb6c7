// The player's record (the 96 bytes at kWrPlayer1, player 2's copy at
// kWrPlayer2) and the library routines every player routine shares: the
// start places, the attract demo's stage, the frame load, the motion step
// with the screen bounds and the stage's push, the newly-pressed buttons
// and turning to the held direction. All take a1 = the player.
#pragma once

#include <cstdint>

namespace cedar_players {

// The record's fields.
inline constexpr uint32_t kPlrX = 0, kPlrY = 4;  // 16.16; y grows upward
inline constexpr uint32_t kPlrState = 8;         // 0 air, 1 attack, 2 hit, 3 dying, 4 riding, 7 layer
inline constexpr uint32_t kPlrMotion = 9;        // bit 7 facing +x, bit 6 facing -x
inline constexpr uint32_t kPlrSpriteBase = 10, kPlrAttr = 12;
inline constexpr uint32_t kPlrFrameNo = 14, kPlrFrameTag = 15, kPlrTimer = 16;
inline constexpr uint32_t kPlrForm = 17, kPlrPhase = 18, kPlrSetting = 19;
inline constexpr uint32_t kPlrSpeedX = 20, kPlrSpeedY = 22, kPlrAccelY = 24, kPlrAccelX = 26;
inline constexpr uint32_t kPlrBoxDy = 28, kPlrBoxDx = 29, kPlrBoxH = 30, kPlrBoxW = 31;
inline constexpr uint32_t kPlrBodyDy = 32, kPlrBodyDx = 33;
inline constexpr uint32_t kPlrContact = 36, kPlrFrames = 40;
inline constexpr uint32_t kPlrMode = 44, kPlrPrevMode = 45, kPlrStage = 46, kPlrArea = 47;

// Work RAM the motion step reads and writes.
enum : uint32_t {
  kWrCarryFlags = 0x077a,  // bit 1: carried by a moving part of the stage
  kWrCarryDx = 0x077c,  // added x 256 to the 16.16 position, as the speeds are
  kWrCarryDy = 0x077e,
  kWrInputSeen = 0x0877,
  kWrPlayerBodyY = 0x0934,
  kWrPlayerBodyX = 0x0936,
  kWrPlayerBounds = 0x0942,  // top, bottom, right, left from the scroll position
  kWrPushX = 0x094a,
  kWrPushY = 0x094c,
  kWrMoveX = 0x094e,
  kWrMoveY = 0x0950,
  kWrPlayerHook = 0x0952,
  kWrPushActive = 0xbfd8,
};

// The start places, {x, y} by stage and area; stages 8 and 9 are ours
// (the game plays stage 9 and resets the player there).
inline constexpr int kStartStages = 10;
extern const int16_t cedar_player_start_pos[kStartStages][4][2];
// The attract demo's four places, the stage and area word: area in the
// high byte, stage in the low.
extern const uint16_t cedar_player_demo_places[4];

// The whole-pixel start place of (stage, area); a stage past the table
// reads stage 0.
void cedar_player_start_place(uint8_t stage, uint8_t area, int16_t* x, int16_t* y);
void cedar_player_demo_stage();
void cedar_player_load_frame();
void cedar_player_apply_motion();
void cedar_player_push_step();
bool cedar_player_new_attack();
bool cedar_player_new_jump();
void cedar_player_face_input();

}  // namespace cedar_players
