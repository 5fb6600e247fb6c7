// The map of ArcadeRam: the arcade program's addresses that the game core,
// its frame input, sound, texts and attract use, by name.
#pragma once

#include <cstdint>

namespace kram {

// Input ports (active-low) and setting switches.
inline constexpr uint32_t kPortSystem = 0xC000;  // bit 0 player 1 START, bit 1 player 2 START
inline constexpr uint32_t kPortPlayer1 = 0xC001;  // bits 0-3 right, left, down, up; 4 fire; 5 grenade
inline constexpr uint32_t kPortPlayer2 = 0xC002;
inline constexpr uint32_t kSwitchesA = 0xC003;  // bit 6 at 0 stops the frame routine
inline constexpr uint32_t kSwitchesB = 0xC004;
// Output registers (nothing reads the first three).
inline constexpr uint32_t kSoundLatch = 0xC800;
inline constexpr uint32_t kControl = 0xC804;
inline constexpr uint32_t kControlCopy = 0xC806;
inline constexpr uint32_t kScroll1Low = 0xC808, kScroll1High = 0xC809;
inline constexpr uint32_t kScroll2Low = 0xC80A, kScroll2High = 0xC80B;
// Tile RAM.
inline constexpr uint32_t kTileCodes = 0xD800, kTileAttributes = 0xDC00;
inline constexpr uint32_t kTileBytes = 0x400;
// Work RAM.
inline constexpr uint32_t kWorkRam = 0xE000;
inline constexpr uint32_t kMainMode = 0xE000, kSubMode = 0xE001;
inline constexpr uint32_t kFrameCounter = 0xE002;
inline constexpr uint32_t kSystemIn = 0xE003, kPlayer1In = 0xE004, kPlayer2In = 0xE005;
inline constexpr uint32_t kSwitchesAIn = 0xE006, kSwitchesBIn = 0xE007;
inline constexpr uint32_t kHistory1 = 0xE008, kHistory2 = 0xE010;
inline constexpr uint32_t kNameEntryDone = 0xE017;
inline constexpr uint32_t kLabelsOff = 0xE018;
inline constexpr uint32_t kCurrentPlayer = 0xE019, kTwoPlayers = 0xE01A;
inline constexpr uint32_t kCoinsA1 = 0xE020, kCoinsB1 = 0xE021, kCoinsA2 = 0xE022, kCoinsB2 = 0xE023;
inline constexpr uint32_t kStartLives = 0xE024, kUpright = 0xE025;
inline constexpr uint32_t kFirstBonus = 0xE026, kSwitchesA67 = 0xE027, kBonusInterval = 0xE028;
inline constexpr uint32_t kSwitchesB1 = 0xE029, kSwitchesB4 = 0xE02A;
inline constexpr uint32_t kAttractText = 0xE02C;
inline constexpr uint32_t kCredits = 0xE030;
inline constexpr uint32_t kTurnForPlayer2 = 0xE038;
inline constexpr uint32_t kLastSound = 0xE03A;
inline constexpr uint32_t kOutputControl = 0xE03B;
inline constexpr uint32_t kLeadingZero = 0xE045;
inline constexpr uint32_t kSubModeTimer = 0xE047;
inline constexpr uint32_t kScrollHigh = 0xE05B, kScrollLow = 0xE05C;
inline constexpr uint32_t kStartHistory = 0xE078;
inline constexpr uint32_t kRank = 0xE0A6;  // also the score address of the points' addition
inline constexpr uint32_t kMarkerOnes = 0xE0AE, kMarkerFives = 0xE0AF, kMarkerTens = 0xE0B0;
inline constexpr uint32_t kShotTests = 0xE0BD;
inline constexpr uint32_t kPlayerRecord = 0xE100;
inline constexpr uint32_t kCommandParameter = 0xED84, kCommandCode = 0xED85;
inline constexpr uint32_t kCurrent = 0xEDA0;  // the current player's record
inline constexpr uint32_t kSavedMapPosition = 0xEDA2;
inline constexpr uint32_t kNextBonus = 0xEDA5;
inline constexpr uint32_t kGrenades = 0xEDA8, kArea = 0xEDA9;
inline constexpr uint32_t kSaved1 = 0xEDC0, kSaved2 = 0xEDE0;
inline constexpr uint32_t kRanking = 0xEE00, kRankingBytes = 130;
inline constexpr uint32_t kScore1 = 0xEE91, kScore2 = 0xEE94, kTopScore = 0xEE97;
inline constexpr uint32_t kNameEntered = 0xEE9A;
inline constexpr uint32_t kSprites = 0xFE00;

}  // namespace kram
