// JUNIPER's ROM image, Z80 0x0000-0x9FFF: where the tables the translated
// program reads lie, and their forms. tools/juniper_data lays the image from
// this header; the program reads the tables at these addresses.
#pragma once

#include <cstdint>

namespace jrom {

inline constexpr uint32_t kRomBytes = 0xA000;

// Setting switches: 8 bonus pairs (BCD ten-thousands and thousands of the
// first and second bonus), 8 coinage pairs {coins, credits} (credits 0: free
// play), and the 4 start-lives values.
inline constexpr uint16_t kBonusPairs = 0x0142;
inline constexpr uint16_t kCoinagePairs = 0x0156;
inline constexpr uint16_t kStartLivesTable = 0x0166;
inline constexpr int kSwitchPairs = 8;
inline constexpr int kStartLivesEntries = 4;

// The ranking's labels "1ST" ... "5TH", three characters each.
inline constexpr uint16_t kRankLabels = 0x042E;
inline constexpr int kRankLabelCharacters = 3;
inline constexpr int kRanks = 5;

// The text table: a pointer (low byte first) per text number. A text record
// is its text-layer address (low byte first), a colour byte and its
// character codes up to the end mark; the records follow the table, text 0
// first.
inline constexpr uint16_t kTextTable = 0x046E;
inline constexpr int kTexts = 28;
inline constexpr uint16_t kTextRecords = 0x04AE;
inline constexpr uint8_t kTextEnd = 0x40;  // '@'
// The port's start-up cuts "1-UP" and "2-UP" (records 0 and 1) to "1P" and
// "2P": 'P' over the '-', the end mark over the 'U'.
inline constexpr uint16_t kLabelDash[2] = {0x04B2, 0x04BA};
inline constexpr uint16_t kLabelU[2] = {0x04B3, 0x04BB};

// Text numbers.
enum Text : uint8_t {
  kText1Up = 0,
  kText2Up = 1,
  kTextHiScore = 2,
  kTextCredit = 3,
  kTextRankingHeading = 4,
  kTextFirstBonus = 10,
  kTextSecondBonus = 11,
  kTextLivesLow = 21,   // the lives area (only erased)
  kTextLivesHigh = 22,
  kTextBombArea = 23,   // the bomb stock area (only erased)
  kTextRankingTimer = 20,
  kTextPlayer1 = 24,
  kTextPlayer2 = 25,
  kTextReady = 26,
  kTextGameOver = 27,
};

// The logo block: 22 x 6 cells, the character codes (each + 0x80 on screen)
// and then the colours, both row by row from the top.
inline constexpr uint16_t kLogoCodes = 0x07CF;
inline constexpr uint16_t kLogoColours = 0x0853;
inline constexpr int kLogoColumns = 22;
inline constexpr int kLogoRows = 6;
inline constexpr uint8_t kLogoCodeBase = 0x80;

// The background block of command 15: one attribute, then 3 rows of 11 tile
// codes (each + 0xE0 on screen).
inline constexpr uint16_t kBlockAttribute = 0x08D7;
inline constexpr uint16_t kBlockCodes = 0x08D8;
inline constexpr int kBlockRows = 3;
inline constexpr int kBlockColumns = 11;
inline constexpr uint8_t kBlockCodeBase = 0xE0;

// The character code of each digit 0-9.
inline constexpr uint16_t kDigitCodes = 0x4033;

// The score table: 20 values of two BCD bytes, low byte first (the shown
// score gains ten times the value).
inline constexpr uint16_t kScoreTable = 0x0752;
inline constexpr int kScoreValues = 20;

// The name entry: the text-layer address of each rank's name field (words)
// and the bytes that move down when a score is inserted at rank 1-4.
inline constexpr uint16_t kNameFields = 0x13E9;
inline constexpr uint16_t kInsertCounts = 0x14DE;

// The demo scripts by demo 1, 2, 3: the launch scripts (frame counts; a
// count of 0xFF launches a bomb and is followed by the next count) and the
// control scripts (control bits 0-3 in the high nibble, frames in the low
// one). The control scripts have their room up to the next one (the third
// up to the explosion table).
inline constexpr uint16_t kLaunchScripts[3] = {0x1618, 0x1630, 0x1648};
inline constexpr uint16_t kControlScripts[3] = {0x169E, 0x17AE, 0x1876};

// The ship's explosion: pairs {sprite code, frames}, ended by 0xFF.
inline constexpr uint16_t kExplosionSteps = 0x196B;
// The ship's sprite code by (bank + 0x40) / 8.
inline constexpr uint16_t kBankCodes = 0x1A63;
inline constexpr int kBankCodeCount = 16;

// The shot's text-layer cells: 64 entries of 6 character codes, by (Q AND
// 7) x 8 + (P AND 7).
inline constexpr uint16_t kShotCells = 0x1D8D;
inline constexpr int kShotCellEntries = 64;
inline constexpr int kShotCellCodes = 6;

// The aiming scripts: 8 pointers to step bytes (reference point in the high
// nibble, frames / 16 in the low one; 0xFF or 0xFE ends a script).
inline constexpr uint16_t kAimScripts = 0x24B4;
inline constexpr int kAimScriptCount = 8;

// The animation tables by kind: kind 0's turn codes (8 entries each, by
// the target's half-turn) and its 16 rows of 8 codes (pointers); kinds
// 1-4's 16 directions; kinds 5-8's 4 quarters and their attribute cycle.
inline constexpr uint16_t kTurnCodesNear = 0x25B1;
inline constexpr uint16_t kTurnCodesFar = 0x25B9;
inline constexpr uint16_t kTurnRowPointers = 0x25C1;
inline constexpr uint16_t kTurnRows = 0x26D0;
inline constexpr uint16_t kDirectionCodes[4] = {0x2616, 0x2638, 0x264D, 0x2662};
inline constexpr uint16_t kQuarterCodes[4] = {0x26A3, 0x26B4, 0x26BD, 0x26C6};
inline constexpr uint16_t kQuarterAttributes = 0x26A7;

// The random generator's 10 seed bytes.
inline constexpr uint16_t kRandomSeed = 0x28CD;
inline constexpr int kRandomBytes = 10;

// The speed tables: 14 pointers (one per speed index), each to 32 words of
// 8.8 fixed point, low byte first: S(s) x cos(k x 90 / 32 degrees).
inline constexpr uint16_t kSpeedTables = 0x9C20;
inline constexpr int kSpeeds = 14;
inline constexpr int kSpeedWords = 32;

// An object list of the attract scenes: a count, then as many records of 5
// bytes {aiming script (in path mode the path), kind - 5 (bit 7 path
// mode), appear delay, P, Q}; the nine enemy slots hold at most nine.
inline constexpr int kObjectRecordBytes = 5;
inline constexpr int kObjectListMost = 9;

// The attract's three demo records {lives, stage progress, stage, map
// section}, the title scene's animation codes (steps 0-8) and its two
// object lists.
inline constexpr uint16_t kDemoRecords = 0x0B61;
inline constexpr int kDemoRecordBytes = 4;
inline constexpr uint16_t kTitleAnimation = 0x0D2A;
inline constexpr uint16_t kTitleObjects1 = 0x2DD2;  // object lists
inline constexpr uint16_t kTitleObjects2 = 0x2E2F;

// The background map: the section start offsets (16 words, high byte
// first), the stage areas by stage modulo 3 (map base, code table,
// attribute table, palette bank, a pad byte), the area table of the area
// change (9 bytes an area: offset, map base, codes, attributes, each low
// byte first, and the palette bank) and the palettes after an odd area's
// flash.
inline constexpr uint16_t kSectionOffsets = 0x46B7;
inline constexpr uint16_t kStageAreas = 0x46D7;
inline constexpr int kStageAreaBytes = 8;
inline constexpr uint16_t kAreaTable = 0x4811;
inline constexpr int kAreaBytes = 9;
inline constexpr int kAreas = 6;
inline constexpr uint16_t kFlashPalettes = 0x48FB;

// Each area's map, code table and attribute table, with the room the
// addresses leave each (a map row is 8 block bytes; a block 16 codes and
// 16 attributes).
struct MapArea {
  uint16_t offset, map, codes, attributes, end;  // `end`: the attribute table's room ends there
  uint8_t palette;
};
inline constexpr MapArea kMapAreas[kAreas] = {
    {0x01F8, 0x8000, 0x8200, 0x8790, 0x8D20, 0}, {0x00B8, 0x56BF, 0x577F, 0x59BF, 0x5C00, 0},
    {0x01F8, 0x8D20, 0x8F20, 0x95A0, 0x9C20, 1}, {0x00B8, 0x55FF, 0x577F, 0x59BF, 0x5C00, 1},
    {0x01F8, 0x48FF, 0x4AFF, 0x501F, 0x553F, 2}, {0x00B8, 0x553F, 0x577F, 0x59BF, 0x5C00, 2},
};

// ---- The enemies' tables ----

// The orbit's speed index by (0xE000 / 16) AND 7, and the sprite codes of
// the orbiters and kinds 11/13 by (0xE000 / 4) AND 7.
inline constexpr uint16_t kOrbitSpeeds = 0x20C0;
inline constexpr uint16_t kEnemyAnimation = 0x20C8;
inline constexpr int kAnimationSteps = 8;
// The value pictures' sprite codes by picture index 0-15 (15: the bonus
// carrier's).
inline constexpr uint16_t kValuePictures = 0x2102;
inline constexpr int kValuePictureCount = 16;
// Pairs {score index, picture index}: the formation bonus by formations
// destroyed whole (0-9), the bomb chain's bonus by chain position (0-8).
inline constexpr uint16_t kFormationBonus = 0x2247;
inline constexpr int kFormationBonusPairs = 10;
inline constexpr uint16_t kChainBonus = 0x225B;
inline constexpr int kChainBonusPairs = 9;
// The enemy bullets the large enemy may use, by stage.
inline constexpr uint16_t kStageBullets = 0x2A27;
inline constexpr int kStages = 9;
// The single spawns' 32 places {P, Q, direction}.
inline constexpr uint16_t kSpawnPositions = 0x2C67;
inline constexpr int kSpawnPositionCount = 32;
// The start values of the single spawns' kinds 0-4: {turn rate +6, timer
// +8, speed +10, re-aim period +14}.
inline constexpr uint16_t kKindStarts = 0x2CD0;
inline constexpr int kKindStartCount = 5;
inline constexpr int kKindStartBytes = 4;
// The 16 formations: pointers to {count, members of 5 bytes {path, kind
// offset, appear delay, P, Q}}; the members' records from kFormationData.
inline constexpr uint16_t kFormations = 0x2D74;
inline constexpr int kFormationCount = 16;
inline constexpr int kMemberBytes = 5;
inline constexpr uint16_t kFormationData = 0x2E60;
inline constexpr uint16_t kFormationDataEnd = 0x3272;
// The 52 paths of the formation members: pointers to pairs {direction,
// frames}, {0xFF, frames} a pause, {0xFF, 0xFF} the end; the pairs from
// kPathData.
inline constexpr uint16_t kPaths = 0x3272;
inline constexpr int kPathCount = 52;
inline constexpr uint16_t kPathData = 0x4040;
inline constexpr uint16_t kPathDataEnd = 0x46B7;
// The item lists: 9 pointers (by stage) to 16 item types each; the type-4
// item's attribute cycle; the items' sprite codes by type 0-4.
inline constexpr uint16_t kItemLists = 0x33D1;
inline constexpr int kItemListLength = 16;
inline constexpr uint16_t kItemAttributes = 0x349C;
inline constexpr uint16_t kItemCodes = 0x34A0;
inline constexpr int kItemTypes = 5;
// The large enemies: start places {P, Q} by path 0-7, the 16 points {P, Q}
// of kinds 3 and 4, the path speeds, the 8 paths of kinds 0-2 (pointers,
// then their pairs: path 6 runs on into path 7's), the codes of kinds 2
// and 3/4 by (0xE000 / 4) AND 7, and the explosion's steps {code, frames}
// ended by 0xFF.
inline constexpr uint16_t kLargeStarts = 0x35F1;
inline constexpr int kLargePathCount = 8;
inline constexpr uint16_t kLargePoints = 0x36E0;
inline constexpr int kLargePointCount = 16;
inline constexpr uint16_t kLargePathSpeeds = 0x3762;
inline constexpr uint16_t kLargePaths = 0x3765;
inline constexpr uint16_t kLargeCodesKind2 = 0x38D3;
inline constexpr uint16_t kLargeCodesKind4 = 0x38EF;
inline constexpr uint16_t kLargeExplosion = 0x39DD;
// The four-slot group: the orbit start's selector when no boss is there,
// by (0xE000 / 4) AND 7; kind 0's 16 start places {P, Q}; the codes of the
// ground objects (kind 7, the formations' kind 9, the bonus carrier), of
// the orbit, of kind 1 and of kind 0's turn.
inline constexpr uint16_t kGroupStartKinds = 0x3ABA;
inline constexpr uint16_t kGroupStarts = 0x3BF9;
inline constexpr int kGroupStartCount = 16;
inline constexpr uint16_t kGroundCodes = 0x3CE1;
inline constexpr uint16_t kGroupOrbitCodes = 0x3D59;
inline constexpr uint16_t kGroupKind1Codes = 0x3DC6;
inline constexpr uint16_t kGroupKind0Codes = 0x3EDA;
inline constexpr int kGroupKind0Steps = 5;
// The stage table: 9 pointers (stages 0-8) to 22 section records of 16
// bytes each, the records from kStageRecords.
inline constexpr uint16_t kStageTable = 0x5BFF;
inline constexpr int kSections = 22;
inline constexpr int kSectionBytes = 16;
inline constexpr uint16_t kStageRecords = 0x5C11;

}  // namespace jrom
