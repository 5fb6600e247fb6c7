// The game program's own work-RAM places, by the decimal offsets of its
// memory layout, beside the native layer's (machine.h, whose names a
// place both use keeps: kWrRingDrained +1586, kWrRingRead +1608,
// kWrLayerControl +1658 (the display control word), kWrInGame +1742 (the
// play flag), kWrPlayer2Active +1744 (the active player), the layer scroll
// words kWrScroll1X-kWrScroll3X +1782-+1798, kWrPlayerRecord +2152,
// kWrPlayerX/Y +2156/+2158, kWrPlayerInput +2166 (this frame's input byte,
// +2167 the last), kCedarTopScore +2170, kWrPlayerMotion +2361 (the air
// state), kWrRandom +4864 (the random channels), kWrSpriteBase +46658 (the
// frame word), kCedarTypeCounts +46068 (the family counters) and
// kWrSetupAnywhere +53312 (the title-sequence word).
// Also the fields of the game record (+2234) and of a player record.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

enum : uint32_t {
  // The scroll positions: 16.16 values stored low half (fraction) first, the
  // integer part in the second word; each with a previous-value copy six
  // bytes on (layer A = scroll position 1, the camera = 2, layer C = 3).
  kWrLayerAX = 1672,  // integer part +1674
  kWrLayerAY = 1682,  // +1684
  kWrCameraX = 1694,  // +1696
  kWrCameraY = 1704,  // +1706
  kWrLayerCX = 1720,  // +1722
  kWrLayerCY = 1730,  // +1732
  kWrBgShapes = 1716,       // 32-bit: the background probes' shape table
  kWrStageTimer = 1746,     // 16-bit
  kWrThirdPlaneY = 1792,    // 16.16, integer part +1794 (kWrScroll3Y)
  kWrThirdPlaneX = 1796,    // 16.16, integer part +1798 (kWrScroll3X)
  kWrStage = 1800,          // byte; the area at +1801 (one 16-bit word)
  kWrArea = 1801,
  kWrCameraBlock = 1870,    // bits 0 +x, 1 -x, 2 -y, 3 +y stopped
  kWrStatusForm = 1896,     // 0 the text layer, else sprites
  kWrCtrlA = 1902,          // the layer controllers, 12 bytes each
  kWrCtrlB = 1914,
  kWrCtrlC = 1926,
  kWrAppliedSpeedX = 1942,  // 16-bit
  kWrAppliedSpeedY = 1944,  // 16-bit
  kWrPlayer1 = 1946,        // the two 96-byte player records
  kWrPlayer2 = 2042,
  kWrGameRecord = 2234,     // 172+ bytes, fields kGr* below
  kWrPlayerFacing = 2360,   // game record +126
  kWrSavedPlayerRoutine = 2162,  // 32-bit: where cedar_player_resume_saved goes on
  kWrPoolH = 45484,         // 16 records of 32 bytes
  kWrFrameCounter = 46630,  // byte
  kWrVblankFlag = 46664,    // byte
  kWrSectionCounter = 49116,
  kWrSectionWord = 49118,   // compared by trigger leave checks 8-11
  kWrTimeOut = 49233,       // byte
  kWrStageEnd = 53258,      // byte: the stage end request
  kWrOpeningDone = 53259,   // byte
  kWrRankFirstDelay = 53298,  // the rank setting: four 16-bit words
  kWrRankInterval = 53300,
  kWrRankStart = 53302,
  kWrRankStart2 = 53304,
  kWrRankState = 53306,     // 0 first delay, 2 steps, 4 stopped
  kWrRankDelayCount = 53308,
  kWrRankIntervalCount = 53310,
  kWrTitleScreen = 53313,   // byte: the title sequence's screen
  kWrTitleState = 53318,    // 16-bit: the title sequence's state
  kWrLastScreen = 53322,    // 16-bit
  kWrStageWork = 53420,     // 1940 bytes, cleared by the stage reset
  kWrScriptProgress = 53492,  // 16-bit: the placement's triggers passed (its record's +16)
  kWrTriggerSelect = 53498,  // 16-bit: the placement's list index x 4 (its record's +22)
  kWrTriggerState = 53500,  // 16-bit: 0 start, 2 loading, 4 done
  kWrTriggerBlocks = 53502,  // 16-bit
  kWrTriggerNext = 53504,   // 32-bit
  kWrHold = 53536,          // byte: the stage's hold flag, the mode-0 action's flag
  kWrRandState = 54696,     // 16-bit: the shift-register generator
  kWrRandFeedback = 54698,  // byte
  kWrRandReady = 54700,     // byte: 2 once set up
  kWrStripOff = 54724,      // byte: strips are not drawn while set
  // Ours, at a place the program's pieces we have do not name (in the
  // stage's work, so the stage reset clears it): set once the player has
  // passed the end of the stretch the type-100 blocks guard.
  kWrAreaPassed = 54774,    // byte
  // Ours too: set by the area tracking when the stage goes on into its next
  // area; the stage flow then loads the stage for that area at once.
  kWrAreaOnward = 55208,    // byte
  kWrStageKeep = 55028,     // byte: kept by the stage reset
  kWrPreparing = 55426,     // byte: 255 from the preparation to the opening's end
};
inline constexpr uint32_t kStageWorkBytes = 1940;

// The front end's places: the title and attract loop, the game over and
// ranking with the name entry, the story tasks, the title sequence and the
// palette task.
enum : uint32_t {
  kWrSecondDisplay = 1660,   // 16-bit: the second display word
  kWrTwoPlayers = 1743,      // byte
  kWrInput1 = 1654,          // byte: player 1's input byte (the vertical blank's)
  kWrInput2 = 1656,          // byte: player 2's
  kWrScroll1Pos = 1674,      // 16-bit scroll position words (integer parts), each with its
  kWrScroll1PosY = 1684,     // copy six bytes on
  kWrScroll2Pos = 1696,
  kWrScroll2PosY = 1706,
  kWrScroll3Pos = 1722,
  kWrScroll3PosY = 1732,
  kWrGameOverRun = 2351,     // byte: 255 while the game-over task runs (game record +117)
  kWrClosingRun = 2350,      // byte (game record +116)
  kWrScreenStarted = 2353,   // byte (game record +119)
  kWrPrestageRun = 2362,     // byte: 255 while the pre-stage screen runs (game record +128)
  kWrPlayTimeOver = 2397,    // byte (game record +163)
  kWrDemoPlayerByte = 2398,  // byte (game record +164)
  kWrMessengerRun = 2402,    // byte (game record +168)
  kWrFrontState = 46632,     // 16-bit: the attract's or the game over's state word (x 2)
  kWrFrontWord2 = 46634,     // 16-bit: the pre-stage countdown
  kWrFrontSub = 46636,       // 16-bit: the sub-state word
  kWrFrontTimer = 46638,     // 16-bit
  kWrFrontSub2 = 46640,      // 16-bit: the second sub-state; the story's scene step
  kWrFrontTimer2 = 46642,    // 16-bit: the story's timer A
  kWrStorySub = 46644,       // 16-bit: the story's scene sub-step
  kWrStoryTimerB = 46646,    // 16-bit
  kWrPromptMessage = 46652,  // 16-bit: the blinking prompt's message
  kWrGameOverWait = 46665,   // byte: 1 while the game-over wait runs
  kWrDemoInput = 47654,      // 32-bit: the demo input pointer (low half first)
  kWrDemoHold = 47658,       // 16-bit: frames left of the demo input's entry
  kWrRankNameBuffer = 49092,  // 32-bit: the new entry's name buffer
  kWrNameEntry = 49096,      // 14 bytes: the name entry's record
  kWrRankIndex = 49111,      // byte: 4 rank 1 ... 0 rank 5
  kWrRankScreen = 53260,     // byte
  kWrSavedFrames = 53274,    // 16-bit
  kWrSavedRandom = 53276,    // 8 bytes
  kWrDemoBlock = 53284,      // byte
  kWrDemoRandom = 53285,     // 3 bytes: channels 0, 1 and 7
  kWrDemoSave = 53288,       // byte
  kWrDemoNumber = 53289,     // byte: 0-3
  kWrSceneSignal = 53292,    // byte
  kWrTextDelay = 53294,      // 16-bit: frames after each character
  kWrTextScript = 53296,     // 16-bit: the script number
  kWrTitleTimer = 53314,     // 16-bit: the title sequence's screen timer
  kWrTitleWord = 53316,      // 16-bit
  kWrTitleSub = 53320,       // 16-bit: the screen's sub-state
  kWrSavedPlayer = 53324,    // 96 bytes: the player record kept over the title sequence
  kWrEndingStart = 55368,    // byte: the ending waits for it
  kWrSceneDone = 55370,      // byte: 1 once the ending or the cut-scene is over
  kWrSeqParams = 55386,      // 16-bit words P1, P2, P3, P4, then the mode at +55394
  kWrSeqMode = 55394,
  kWrSeqP1Plus = 55396,
  kWrSeqEnd = 55408,
  kWrSeqSameP12 = 55410,
  kWrSeqSameP34 = 55412,
  kWrSeqStage3 = 55418,      // byte
  kWrTimeOutDelay = 55446,   // 16-bit
  kWrFadeSum = 55704,        // 32-bit, low half first
  kWrFadeMasks = 55708,      // group g's 32-bit mask at +55708 + 2 g
  kWrPalEffect = 55718,      // 16-bit: 4 or 6
  kWrCycleWork = 55724,      // 128 bytes: animator records A-D, 16 bytes each
};
// The tasks' stack tops.
inline constexpr uint32_t kStackAttract = 0x322, kStackStory = 0x3a2, kStackGameOver = 0x422, kStackBlink = 0x5a2,
                          kStackBlocks = 0x622, kStackScene = 55576, kStackPalette = 55704;

// A layer controller (12 bytes).
inline constexpr uint32_t kCtrlMode = 0, kCtrlSpeedX = 2, kCtrlSpeedY = 4, kCtrlCount = 6, kCtrlRoutine = 8;
enum : uint8_t { kCtrlDirect = 1, kCtrlSpeed = 2, kCtrlFollow = 4, kCtrlTimed = 8 };

// The game record's fields (from kWrGameRecord).
inline constexpr uint32_t kGrExtraLifeEntry = 104;  // 32-bit: the extra-life setting entry
inline constexpr uint32_t kGrRank = 112;            // signed 16-bit, 0-120
inline constexpr uint32_t kGrCleared114 = 114;
inline constexpr uint32_t kGrLifeLost = 115;
inline constexpr uint32_t kGrSpeedWords = 144;      // the drift words +144, +146 (and +148, +150)
inline constexpr uint32_t kGrPlayerRoutine = 152;   // 32-bit: the player routine
inline constexpr uint32_t kGrActionCode = 156;      // 16-bit
inline constexpr uint32_t kGrObjectHold = 162;
inline constexpr uint32_t kGrActionRoutine = 172;   // 32-bit: the player's action routine
inline uint32_t cedar_game_record(uint32_t field) { return cedar_wram(kWrGameRecord + field); }

// A player record's fields (96 bytes, laid out like an object's in their
// common part).
inline constexpr uint32_t kPlFlags = 8;        // bit 0 airborne (the entry running), bit 3 struck
inline constexpr uint32_t kPlFlags2 = 9;
inline constexpr uint32_t kPlState = 18;       // selects the player routine's entry
inline constexpr uint32_t kPlLives = 19;
inline constexpr uint32_t kPlMode = 44;
inline constexpr uint32_t kPlStage = 46;       // with the area at +47 one 16-bit word
inline constexpr uint32_t kPlArea = 47;
inline constexpr uint32_t kPlRankGiven = 48;
inline constexpr uint32_t kPlRankDown = 49;
inline constexpr uint32_t kPlRank = 50;        // signed 16-bit
inline constexpr uint32_t kPlStartObject = 56;
inline constexpr uint32_t kPlSecondRank = 59;
inline constexpr uint32_t kPlExtraLife = 60;   // 16-bit: 4 BCD digits of the score's top digits
inline constexpr uint32_t kPlExtraState = 62;  // 16-bit: 0, 2, 4
inline constexpr uint32_t kPlScore = 88;       // 8 BCD digits, highest first
inline constexpr uint32_t kPlStateByte = 92;
inline constexpr uint32_t kPlayerRecordBytes = 96;
// The current player record.
inline uint32_t cedar_player() { return rd32(cedar_wram(kWrPlayerRecord)); }
