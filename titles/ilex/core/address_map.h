// The fixed addresses of ILEX's work-RAM image that the port and the game
// frame name: the control block, the rings, the input and setting-switch
// bytes, the layers. The game program's pieces add theirs beside their code.
#pragma once

#include <cstdint>

namespace ilexmap {

// The control block.
inline constexpr uint32_t kGameMode = 0x0002;   // 0 boot, 1 attract, 2 game, 3 service screens
inline constexpr uint32_t kModeTimer = 0x0003;  // 16-bit
inline constexpr uint32_t kModeStep = 0x0005;
inline constexpr uint32_t kStepTimer = 0x0006;  // 16-bit
inline constexpr uint32_t kSubStep = 0x0008;
inline constexpr uint32_t kSubTimer = 0x0009;  // 16-bit
inline constexpr uint32_t kSub2Step = 0x000B;
inline constexpr uint32_t kSub2Timer = 0x000C;  // 16-bit
inline constexpr uint32_t kSub3Step = 0x000E;
inline constexpr uint32_t kTestSwitch = 0x000F;
inline constexpr uint32_t kFrameCount = 0x0020;  // 16-bit
inline constexpr uint32_t kCredits = 0x0022;     // 16-bit
inline constexpr uint32_t kTwoPlayers = 0x0026;
inline constexpr uint32_t kPlayerNo = 0x0027;
inline constexpr uint32_t kInGame = 0x0028;
inline constexpr uint32_t kTypeQuota = 0x0030;  // 16 bytes
inline constexpr uint32_t kLives = 0x0060;
inline constexpr uint32_t kRankBase = 0x0061;
inline constexpr uint32_t kScore1 = 0x0068;  // 4 packed-decimal bytes
inline constexpr uint32_t kStageEntry = 0x0071;
inline constexpr uint32_t kStage = 0x0072;
inline constexpr uint32_t kBoxBits = 0x0074;  // 4 bytes: a bit a block slot
inline constexpr uint32_t kWeaponNow = 0x0073;
inline constexpr uint32_t kEndingStep = 0x007F;
inline constexpr uint32_t kRestartPoint = 0x0081;
inline constexpr uint32_t kPlayerDead = 0x0090;
inline constexpr uint32_t kRank = 0x009A;
inline constexpr uint32_t kScrollX = 0x009C;  // 16-bit
inline constexpr uint32_t kScrollY = 0x009E;
inline constexpr uint32_t kPlayerX = 0x00A0;
inline constexpr uint32_t kPlayerY = 0x00A2;
inline constexpr uint32_t kHighScore = 0x00D0;  // 4 bytes
inline constexpr uint32_t kScrollRegs = 0x00D4;  // 4 bytes
inline constexpr uint32_t kScreenSide = 0x00D8;
inline constexpr uint32_t kFrameBank = 0x00D9;
inline constexpr uint32_t kSwitchA7 = 0x00DA;
inline constexpr uint32_t kPaletteRequest = 0x00DE;
inline constexpr uint32_t kLoopSlot = 0x00E0;
inline constexpr uint32_t kServiceBusy = 0x00F0;
inline constexpr uint32_t kScore2 = 0x0448;  // the other player's score

// The rings: service requests (16-bit entries, 0xFFFF empty) and sound codes.
inline constexpr uint32_t kSvcWp = 0x0010;
inline constexpr uint32_t kSvcRp = 0x0012;
inline constexpr uint32_t kSndWp = 0x0014;
inline constexpr uint32_t kSndRp = 0x0016;
inline constexpr uint32_t kServiceRing = 0x0100;
inline constexpr uint32_t kServiceRingEnd = 0x0140;
inline constexpr uint32_t kSoundRing = 0x0140;
inline constexpr uint32_t kSoundRingEnd = 0x0180;

// Inputs and setting switches.
inline constexpr uint32_t kDipA = 0x0040;
inline constexpr uint32_t kDipB = 0x0041;
inline constexpr uint32_t kStartBits = 0x0042;  // 0x0042-0x0049 move up each frame
inline constexpr uint32_t kInput1 = 0x0046;
inline constexpr uint32_t kInput2 = 0x0048;
inline constexpr uint32_t kSwitchLives = 0x0050;
inline constexpr uint32_t kFreePlay = 0x0051;
inline constexpr uint32_t kDemoSound = 0x0052;
inline constexpr uint32_t kSwitchB2 = 0x0053;
inline constexpr uint32_t kExtendFlag = 0x0054;
inline constexpr uint32_t kExtendPointer = 0x0055;  // 16-bit
inline constexpr uint32_t kRankFloor = 0x0057;
inline constexpr uint32_t kCoinA1 = 0x1585, kCoinA2 = 0x1586, kCoinB1 = 0x158D, kCoinB2 = 0x158E;
inline constexpr uint32_t kInputRegister = 0x3000;

// The ranking block (90 bytes: ten big-endian links, ten 7-byte entries).
inline constexpr uint32_t kRanking = 0x1518;
inline constexpr uint32_t kRankingBytes = 90;

// The layers.
inline constexpr uint32_t kSpriteList = 0x1E00;  // 128 entries {code, attribute, y, x}
inline constexpr uint32_t kTextLayer = 0x2000;
inline constexpr uint32_t kTextAttributes = 0x2400;
inline constexpr uint32_t kBackground = 0x2800;
inline constexpr uint32_t kBackgroundAttributes = 0x2C00;
inline constexpr uint32_t kBgScrollX = 0x3B08;  // 16-bit, little-endian
inline constexpr uint32_t kBgScrollY = 0x3B0A;
inline constexpr uint32_t kScreenFlip = 0x3D00;
inline constexpr uint8_t kHiddenSprite = 0xF8;

}  // namespace ilexmap
