// JUNIPER's Z80 address map: the ports, video areas and work RAM the
// translated program names, at the arcade program's own addresses. Words
// are little-endian; scores are 3 BCD bytes, the most significant first.
#pragma once

#include <cstdint>

namespace jram {

// The port's title texts: a pointer table (commands 0 and 1 with bit 7 of
// the argument set) and the records it points at.
inline constexpr uint16_t kTitleTextTable = 0xA000;

// Ports and board registers.
inline constexpr uint16_t kPortSystem = 0xC000;  // coins and starts, active low
inline constexpr uint16_t kPortPlayer1 = 0xC001;
inline constexpr uint16_t kPortPlayer2 = 0xC002;
inline constexpr uint16_t kSwitchesA = 0xC003;  // setting switches, active low
inline constexpr uint16_t kSwitchesB = 0xC004;
inline constexpr uint16_t kOutput0 = 0xC800;  // copies of the four shadows 0xEF80-0xEF83
inline constexpr uint16_t kOutput1 = 0xC801;
inline constexpr uint16_t kScrollXLow = 0xC802;
inline constexpr uint16_t kScrollYLow = 0xC803;
inline constexpr uint16_t kControlRegister = 0xC804;  // bit 7 flip, bits 0-1 coin counters
inline constexpr uint16_t kPaletteBank = 0xC805;
inline constexpr uint16_t kScrollXHigh = 0xC902;
inline constexpr uint16_t kScrollYHigh = 0xC903;
inline constexpr uint16_t kSpriteRam = 0xCC00;  // 24 x {code, attribute, P, Q}

// Video memory: the text layer's 32 columns of 32 rows (address = column x
// 32 + row; a text runs 32 apart), attributes 0x400 above each code.
inline constexpr uint16_t kTextCodes = 0xD000;
inline constexpr uint16_t kTextAttributes = 0xD400;
inline constexpr uint16_t kAttributeOffset = 0x400;
inline constexpr uint16_t kBackgroundCodes = 0xD800;
inline constexpr uint16_t kBackgroundAttributes = 0xDC00;

// Work RAM.
inline constexpr uint16_t kWorkRam = 0xE000;
inline constexpr uint16_t kWorkRamBytes = 0x1000;
inline constexpr uint16_t kFrameCounter = 0xE000;
inline constexpr uint16_t kInputSystem = 0xE001;  // the ports complemented: 1 = pressed
inline constexpr uint16_t kInputPlayer1 = 0xE002;
inline constexpr uint16_t kInputPlayer2 = 0xE003;
inline constexpr uint16_t kMainState = 0xE005;
inline constexpr uint16_t kSubState = 0xE006;
inline constexpr uint16_t kCocktailFlip = 0xE007;   // bit 0: the second player's turn uses the flip
inline constexpr uint16_t kInputHistory = 0xE008;   // 6 bytes, bit k of the control byte each frame
inline constexpr uint16_t kFreePlay = 0xE010;       // 0xFF free play
inline constexpr uint16_t kCoinsPerUnitB = 0xE011;  // coinage B: coins, then credits (0xE013)
inline constexpr uint16_t kCoinsPerUnitA = 0xE012;  // coinage A: coins, then credits (0xE014)
inline constexpr uint16_t kCreditsPerUnitB = 0xE013;
inline constexpr uint16_t kCreditsPerUnitA = 0xE014;
inline constexpr uint16_t kCoinsCounted = 0xE015;
inline constexpr uint16_t kFirstBonus = 0xE01A;   // BCD ten-thousands and thousands
inline constexpr uint16_t kSecondBonus = 0xE01B;
inline constexpr uint16_t kStartLives = 0xE01C;
inline constexpr uint16_t kCocktailCabinet = 0xE01D;  // switch B bit 7 as it stands
inline constexpr uint16_t kWipePasses = 0xE020;
inline constexpr uint16_t kCredits = 0xE022;         // BCD
inline constexpr uint16_t kLineStart = 0xE023;       // word; also the ranking rows' count
inline constexpr uint16_t kStateTimer = 0xE025;
inline constexpr uint16_t kWipeColumn = 0xE026;      // word
inline constexpr uint16_t kWipeCount = 0xE028;
inline constexpr uint16_t kDigitSeen = 0xE02B;       // a non-zero digit of the score was drawn
inline constexpr uint16_t kDigitCount = 0xE02C;
inline constexpr uint16_t kCoin1Timer = 0xE02F;
inline constexpr uint16_t kCoin1Pending = 0xE030;
inline constexpr uint16_t kPowerUpBytes = 0xE042;   // two bytes the power-up sets to 0x40
inline constexpr uint16_t kScrollX = 0xE044;         // word, 9 bits used
inline constexpr uint16_t kScrollY = 0xE046;         // word, 9 bits used
inline constexpr uint16_t kPendingRows = 0xE048;
inline constexpr uint16_t kPendingRowAddress = 0xE049;  // word
inline constexpr uint16_t kPendingRowCodes = 0xE050;    // 32 bytes
inline constexpr uint16_t kPendingRowAttributes = 0xE070;
inline constexpr uint16_t kRowBytes = 32;
inline constexpr uint16_t kCoin2Timer = 0xE09E;
inline constexpr uint16_t kCoin2Pending = 0xE09F;
inline constexpr uint16_t kNameRank = 0xE032;         // 1-5; 6 not ranked
inline constexpr uint16_t kNameScore = 0xE033;        // word: the score compared
inline constexpr uint16_t kNameEntryCompared = 0xE035;  // word: the entry compared
inline constexpr uint16_t kNameLetter = 0xE037;       // 63-90; 63 ends the entry
inline constexpr uint16_t kNameCell = 0xE038;         // word: the next letter's cell
inline constexpr uint16_t kNameLetters = 0xE03A;
inline constexpr uint16_t kNameByte = 0xE03B;         // word: the next name byte
inline constexpr uint16_t kNameRepeatUp = 0xE03D;
inline constexpr uint16_t kNameRepeatDown = 0xE03E;
inline constexpr uint16_t kNameRepeatReset = 0xE03F;
inline constexpr uint16_t kNameFrames = 0xE040;       // the timer's frames (60 a second)
inline constexpr uint16_t kNameSeconds = 0xE041;      // BCD
inline constexpr uint16_t kCarrierPending = 0xE09D;   // the bonus carrier's threshold when one is due
inline constexpr uint16_t kTitleStopped = 0xE09C;     // the title scene stopped its enemies

// The wave and stage variables (the section record's bytes and the
// spawner's counts).
inline constexpr uint16_t kBulletLimit = 0xE0A4;      // most enemy bullets at a time
inline constexpr uint16_t kSpawnInterval = 0xE0A5;    // and its countdown 0xE0A6
inline constexpr uint16_t kSpawnCountdown = 0xE0A6;
inline constexpr uint16_t kFireCooldown = 0xE0A7;     // and its countdown 0xE0A8
inline constexpr uint16_t kFireCountdown = 0xE0A8;
inline constexpr uint16_t kFormationWait = 0xE0AA;    // 1: wait for fewer than 5 enemies
inline constexpr uint16_t kLiveEnemies = 0xE0AB;      // occupied enemy slots, counted each frame
inline constexpr uint16_t kLiveBullets = 0xE0AD;
inline constexpr uint16_t kWaveByte = 0xE0B1;
inline constexpr uint16_t kSingleSpawns = 0xE0B2;     // 1 singles, 0 the next spawn is a formation
inline constexpr uint16_t kGroupSelector = 0xE0B5;    // 0: no group; 0xE0C9 = this - 1
inline constexpr uint16_t kFireWindow = 0xE0B6;
inline constexpr uint16_t kBulletSpeed = 0xE0B7;
inline constexpr uint16_t kEnemyLimit = 0xE0B8;       // most enemies at a time
inline constexpr uint16_t kSingleKind = 0xE0B9;       // 0-7, 10 the orbiters
inline constexpr uint16_t kGroupPause = 0xE0BA;       // and its countdown 0xE0BB
inline constexpr uint16_t kGroupPauseCountdown = 0xE0BB;
inline constexpr uint16_t kGroupSize = 0xE0BC;        // and what is left of it 0xE0BD
inline constexpr uint16_t kGroupLeft = 0xE0BD;
inline constexpr uint16_t kFormationNumber = 0xE0BE;
inline constexpr uint16_t kFormationCountdown = 0xE0BF;
inline constexpr uint16_t kLargePause = 0xE0C0;       // and its countdown 0xE0C4
inline constexpr uint16_t kLargeToCome = 0xE0C1;
inline constexpr uint16_t kLargeKind = 0xE0C2;
inline constexpr uint16_t kLargePath = 0xE0C3;
inline constexpr uint16_t kLargePauseCountdown = 0xE0C4;
inline constexpr uint16_t kSectionClock = 0xE0C5;     // every other frame; at 0 the next section
inline constexpr uint16_t kObjectListCount = 0xE0C7;  // the formation's members still alive
inline constexpr uint16_t kFormationsBeaten = 0xE0C8;  // word with 0xE0C9, kept by the checkpoint
inline constexpr uint16_t kGroupStart = 0xE0C9;
inline constexpr uint16_t kKindBase = 0xE0CB;         // the formations' kind base; 0 none
inline constexpr uint16_t kOrbitTimer = 0xE0CC;
inline constexpr uint16_t kOrbitCentreP = 0xE0CD;     // and Q at 0xE0CE
inline constexpr uint16_t kOrbitCentreQ = 0xE0CE;
inline constexpr uint16_t kLargeBullets = 0xE01E;     // the large enemy's bullets, by stage
inline constexpr uint16_t kPlayerObject = 0xE100;
inline constexpr uint16_t kScrollVelocityX = 0xE109;  // 8.8: every other object's P follows it
inline constexpr uint16_t kScrollVelocityY = 0xE10B;  // 8.8: the background's sideways scroll
inline constexpr uint16_t kShots = 0xE110;            // 4 x 16 bytes
inline constexpr uint16_t kBombObject = 0xE150;
inline constexpr uint16_t kLargeEnemies = 0xE160;     // 3 x 16 bytes
inline constexpr uint16_t kItemObject = 0xE190;
inline constexpr uint16_t kEnemies = 0xE200;          // 9 x 16 bytes
inline constexpr uint16_t kBullets = 0xE2A0;          // 6 x 16 bytes
inline constexpr uint16_t kGroup = 0xE300;            // 4 x 16 bytes
inline constexpr uint16_t kAimPoints = 0xE380;        // 13 x {P, Q}
inline constexpr uint16_t kDemoControl = 0xE400;      // word: the next control-script byte
inline constexpr uint16_t kDemoControlByte = 0xE402;
inline constexpr uint16_t kDemoControlBits = 0xE405;
inline constexpr uint16_t kDemoLaunch = 0xE600;       // word: the launch script's place
inline constexpr uint16_t kDemoLaunchFrames = 0xE603;
inline constexpr uint16_t kObjectBytes = 16;
inline constexpr uint16_t kStageProgress = 0xE501;
inline constexpr uint16_t kStage = 0xE502;
inline constexpr uint16_t kSection = 0xE503;
inline constexpr uint16_t kFirstThreshold = 0xE504;
inline constexpr uint16_t kSecondThreshold = 0xE505;
inline constexpr uint16_t kCarrierThreshold = 0xE507;
inline constexpr uint16_t kLaunches = 0xE508;
inline constexpr uint16_t kBlockBytes = 16;
inline constexpr uint16_t kGameBlock = 0xE500;  // the active player's 16 bytes
inline constexpr uint16_t kLives = 0xE500;
inline constexpr uint16_t kBombStock = 0xE506;
inline constexpr uint16_t kPlayer1Block = 0xE520;
inline constexpr uint16_t kPlayer2Block = 0xE540;
inline constexpr uint16_t kTwoPlayerGame = 0xEC00;
inline constexpr uint16_t kPlayerInTurn = 0xEC01;  // bit 0

// The command ring: 32 entries {command, argument}, 0xFF empty. The
// pointers hold full addresses; only their low bytes move (mod 0x40).
inline constexpr uint16_t kCommandRing = 0xED00;
inline constexpr uint8_t kCommandRingEnd = 0x40;
inline constexpr uint16_t kSoundRing = 0xED80;  // kept, read by nobody
inline constexpr uint16_t kSoundRingBytes = 0x20;
inline constexpr uint16_t kCommandWrite = 0xEDA0;
inline constexpr uint16_t kCommandRead = 0xEDA2;
inline constexpr uint16_t kCommandArgument = 0xEDA4;
inline constexpr uint16_t kSoundWrite = 0xEDA6;
inline constexpr uint16_t kSoundRead = 0xEDA8;

inline constexpr uint16_t kRanking = 0xEE00;  // 5 x {score, 10 name characters}
inline constexpr uint16_t kRankingEntryBytes = 13;
inline constexpr uint16_t kScorePlayer1 = 0xEE41;
inline constexpr uint16_t kScorePlayer2 = 0xEE44;
inline constexpr uint16_t kTopScore = 0xEE47;
inline constexpr uint16_t kRandomState = 0xEE4A;  // 10 bytes
inline constexpr uint16_t kSprites = 0xEF00;  // 24 x {code, attribute, P, Q}
inline constexpr uint16_t kSpriteBytes = 96;
inline constexpr uint16_t kShipSprite = 0xEF00;
inline constexpr uint16_t kSecondSprite = 0xEF04;  // the explosion's second half, the bomb
inline constexpr uint16_t kShotSprites = 0xEF10;   // 4 x 4 bytes
inline constexpr uint16_t kLargeSprites = 0xEF08;  // two a large enemy, 8 bytes apart
inline constexpr uint16_t kGroupSprites = 0xEF10;  // 4 x 4 bytes (the large slots 1 and 2's too)
inline constexpr uint16_t kEnemySprites = 0xEF20;  // 9 x 4 bytes
inline constexpr uint16_t kBulletSprites = 0xEF44; // 6 x 4 bytes
inline constexpr uint16_t kItemSprite = 0xEF5C;
inline constexpr uint16_t kDemoNumber = 0xEF70;
inline constexpr uint16_t kOutputShadows = 0xEF80;  // 0xC800, 0xC801, 0xC804, 0xC805
inline constexpr uint16_t kControlShadow = 0xEF82;
inline constexpr uint16_t kPaletteShadow = 0xEF83;

// The stack: SP starts at the top and grows down.
inline constexpr uint16_t kStackTop = 0xF800;

// Main states.
inline constexpr uint8_t kStateBoot = 0, kStateAttract = 1, kStateGameStart = 2, kStatePlay = 3;

}  // namespace jram
