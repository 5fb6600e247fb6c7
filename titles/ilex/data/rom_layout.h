// The ROM part of ILEX's work-RAM image: every fixed address the game
// program reads, by role and bank (a window table under bank 2, 3 or 4 at
// 0x4000-0x5FFF, or the fixed data at 0x6000-0xFFFF). The module's code reads
// these addresses; tools/ilex_data places our tables at them, refuses
// overlaps and tables that run into the next fixed address, and puts what
// does not fit (the records the tables point at) into free room of the
// fixed data. Each piece of the game program adds the tables it reads.
#pragma once

#include <cstdint>

namespace ilexrom {

// Where a table lies: a bank of the window, or the fixed data.
inline constexpr uint8_t kFixed = 0xFF;

struct RomTable {
  uint16_t address;
  uint8_t bank;    // 2, 3, 4 or kFixed
  uint16_t bytes;  // what the code reads there
  const char* role;
};

// ---- Fixed data ---------------------------------------------------------------------

// Lives by setting switch: four bytes, by dip_b bits 0-1.
inline constexpr uint16_t kLivesBySwitch = 0x61C8;
// The extend tables: four big-endian pointers, by dip_b bits 3-4, each to a
// record {flag byte, three 4-byte packed-decimal scores}.
inline constexpr uint16_t kExtendPointers = 0x61CC;
inline constexpr uint16_t kExtendRecordBytes = 13;
// Rank floors: four bytes, by dip_b bits 5-6.
inline constexpr uint16_t kRankFloors = 0x6228;
// The byte the start-up sets to 5; no table of ours lies there.
inline constexpr uint16_t kStartupMark = 0xF046;

// ---- The texts and the status display (bank 3) -------------------------------------------

// A big-endian pointer a message id (0-50) to its record: cell (big-endian),
// colour, characters; a slash starts the next line, a 0 ends the record.
inline constexpr uint16_t kMessageTable = 0x48DD;
inline constexpr uint16_t kMessageIds = 51;
// A big-endian pointer a point id (0-23); the 4-byte packed-decimal value
// lies in the 4 bytes before it.
inline constexpr uint16_t kPointTable = 0x5492;
inline constexpr uint16_t kPointIds = 24;
// The weapon panel: its frame (4 rows of 4 tiles) and 4 tiles a weapon.
inline constexpr uint16_t kPanelTiles = 0x52D0;
inline constexpr uint16_t kWeaponTiles = 0x52E0;
inline constexpr uint16_t kWeaponCount = 5;
// The service page's cells of the three extend values.
inline constexpr uint16_t kExtendCells = 0x5841;
// The name entry: the prompt (count, cell, characters), the cell the cursor
// wraps to from the end cell, the default name (length, characters).
inline constexpr uint16_t kPromptCount = 0x5C0D, kPromptCell = 0x5C0E, kPromptText = 0x5C10;
inline constexpr uint16_t kWrapCell = 0x5CBA;
inline constexpr uint16_t kDefaultName = 0x5E39;

// ---- The object helpers ----------------------------------------------------------------------

inline constexpr uint16_t kSpriteKinds = 11;
inline constexpr uint16_t kSecondFloorProbe = 0x8BDD;  // fixed: 4 a kind, 16-bit v
inline constexpr uint16_t kFloorProbe = 0x8C09;        // fixed: 4 a kind, dx and dy
inline constexpr uint16_t kVisibilityBox = 0x8CCA;     // fixed: 8 a kind, dx, width, dy, height
inline constexpr uint16_t kKindRows = 0x8D38;          // fixed: 2 a kind, a row's address
inline constexpr uint16_t kEntrySizes = 0x8EC3;        // fixed: 1 a kind
// Bank 4: 256 signed bytes each, by tile code around the middle.
inline constexpr uint16_t kFloorHeights = 0x440E, kRightWalls = 0x450E, kLeftWalls = 0x460E;

// ---- The stages, the map and the flow -------------------------------------------------------------

// Bank 2: the world map (16 rows of 32 screen numbers), the block-set bases
// by screen number, the map events (4 bytes a map position), the stage
// lists {start list, block list} a stage; the lists and the demonstration
// streams in bank 2's free room after them.
inline constexpr uint16_t kWorldMap = 0x4000, kBlockSetBases = 0x4200, kMapEvents = 0x4300, kStageLists = 0x4B00;
inline constexpr uint16_t kBank2Room = 0x4B1C;
inline constexpr uint16_t kStages = 7, kScreenNumbers = 128;
// The blocks (8 bytes each) lie at 0xE000 + a set's base + 8 x block,
// wrapping: the sets are records in free room.
inline constexpr uint16_t kBlocks = 0xE000;
// Fixed: the demonstration streams' pointers, the title backgrounds, the
// camera limits, the restart tables' pointers (by restart point), the
// generators' reset byte and table, the clocks, the guardian counts.
inline constexpr uint16_t kDemoStreams = 0x6AF2, kTitleBackgrounds = 0x6B88, kCameraLimits = 0x6CAC;
inline constexpr uint16_t kRestartTables = 0x6CEA, kRestartPoints = 4;
inline constexpr uint16_t kGeneratorByte = 0x6DFB, kGeneratorTable = 0x6DFC;
inline constexpr uint16_t kClocks = 0x6EB5, kRestartClocks = 0x6EC3, kGuardians = 0x6ED1;
// The camera's vertical speeds, the copies' destinations, the aiming
// tables, the sprite offsets by kind.
inline constexpr uint16_t kVerticalSpeeds = 0x7FAD;
inline constexpr uint16_t kColumnDestinations = 0x84D6, kRowDestinations = 0x8951;
inline constexpr uint16_t kAimTables = 0x8EAF;
inline constexpr uint16_t kSpriteOffsets = 0xF7C0;
// ---- The player ----------------------------------------------------------------------------
//
// Pose tables: two addresses (armoured, unarmoured), each of two scripts
// (facing right, left); the direct tables give a script by armour (the
// ladder's) or by side (the altered form's, the death's).
inline constexpr uint16_t kLadderTop1 = 0x91F7, kLadderTop2 = 0x91FB, kLadderPose = 0x922F;
inline constexpr uint16_t kWalkPose = 0x958E, kPlayerStartScript = 0x9596, kThrowPoses = 0x964A;
inline constexpr uint16_t kJumpMovingPose = 0x96D6, kJumpPose = 0x9702, kAlteredWalk = 0x9775, kAlteredJump = 0x97AD;
inline constexpr uint16_t kStandPose = 0x989F, kCrouchPose = 0x9907, kKnockPose = 0x990B;
inline constexpr uint16_t kDeathFall = 0x9943, kDeathLying = 0x9ABA;
// Speeds (8.8, y upwards): the ladder's up and down, the walk's right and
// left; the arc constants {_, 24-bit vx step, _, 24-bit vy step} of the
// jump and the knock-back; the speed block loaded into vx and vy (16.16).
inline constexpr uint16_t kLadderUp = 0x93B2, kLadderDown = 0x93B4, kWalkSpeeds = 0x93B6;
inline constexpr uint16_t kJumpArc = 0x93BA, kSpeedBlock = 0x93C2, kKnockArc = 0x9A59;
// The armour pieces: 4 entries {facing, 16-bit dx, 16-bit dy}.
inline constexpr uint16_t kArmourPieces = 0x99BA;
// The empty picture: a frame of blank tiles for every shape.
inline constexpr uint16_t kEmptyFrame = 0xA4AB, kEmptyFrameBytes = 18;

// ---- The shots (by weapon 0-4; the armour pieces are weapon 5) ------------------------------
inline constexpr uint16_t kWeapons = 5, kShotWeapons = 6;
inline constexpr uint16_t kImpactKindFlags = 0x9C20;  // a byte by weapon: nonzero, the impact drawn as kind 0
inline constexpr uint16_t kImpactBySide = 0x9C33;     // scripts by facing (0-4)
inline constexpr uint16_t kImpactScript = 0x9C4B;     // the hit spark, one entry read by kinds 0, 2 and 3
inline constexpr uint16_t kShotRanges = 0x9C51, kShotFallSpeeds = 0x9C57, kShotFallArc = 0x9C5F;
inline constexpr uint16_t kShotMoves = 0x9C67, kShotAnimations = 0x9C8B;  // an address by weapon
inline constexpr uint16_t kFlareScript = 0x9D30, kBurnScript = 0x9D61, kEmberScript = 0x9D6F;
inline constexpr uint16_t kShotHeights = 0x9DF7, kShotAllowances = 0x9E0F;
// The blocks: a carry flag by block type at 0x9EB2 + type (types 2-5's
// are the bytes of type 0's box), a box {x offset, width, top offset,
// height} at 0x9EB4 + 4 x type.
inline constexpr uint16_t kBlockCarry = 0x9EB2, kBlockBoxes = 0x9EB4, kBlockTypes = 6;
// Bank 4, by block type: the sprite kind, and the tables by `variant` of
// scripts, move tables ({x, y} 8.8 a direction) and paths ({direction,
// frames} pairs; frames with bit 7 set: the path goes on at the address
// after them). Fixed: a box's points by content {frame, service request},
// the opened box's frame.
inline constexpr uint16_t kBlockKinds = 0x5821, kBlockScripts = 0x5827, kBlockMoves = 0x589A, kBlockPaths = 0x5970;
inline constexpr uint16_t kBoxPoints = 0xE3BA, kBoxContents = 4, kOpenedBox = 0xA4A8;
// The blocks against shots: a flag by type (nonzero: shots hit it; type
// 5's is the first byte of type 0's box), a box by type.
inline constexpr uint16_t kBlockShotFlags = 0xF679, kBlockShotBoxes = 0xF67E;

// ---- The enemies ------------------------------------------------------------------------------
inline constexpr uint16_t kEnemyTypes = 19;
inline constexpr uint16_t kBitMasks = 0xEE89;       // 8 single bits, 0x80 first
inline constexpr uint16_t kWeaponMasks = 0xEE91;    // by type: the weapons' bits that harm it
inline constexpr uint16_t kHitPointOffsets = 0xEF7A;
inline constexpr uint16_t kShotBoxes = 0xEF92;      // by weapon: 8 bytes a type
inline constexpr uint16_t kStopFlags = 0xF047;      // by weapon: the shot stops at the first enemy
inline constexpr uint16_t kBodyBoxes = 0xF0B4;      // by kind: 8 bytes a type, crouching 152 further
inline constexpr uint16_t kCrouchBoxes = 152;
// Point ids by type: types 0-17 here, type 18's is the start-up's mark.
inline constexpr uint16_t kTypePointIds = 0xF034;
// Bank 4: the explosions' scripts.
inline constexpr uint16_t kExplodeRight = 0x5C54, kExplodeLeft = 0x5C7A, kExplodeCentre = 0x5CA0;
inline constexpr uint16_t kExplodeTwoStage = 0x5CDE, kExplodeSmall = 0x5D43, kExplodeLarge = 0x5D49;
// The end frames shown while a dying enemy's hold runs (kind 2, 4 bytes
// each, 13 of them).
inline constexpr uint16_t kEndFrames = 0xE864, kEndFrameCount = 13;
// Types 16-18: the watch and fire scripts by facing (bank 4), the turret's
// attribute by facing and its tile steps {tile, tile, tile} by count.
inline constexpr uint16_t kWatchScripts = 0x56D3, kFireScripts = 0x56F3;
inline constexpr uint16_t kTurretAttributes = 0xE05C, kTurretTiles = 0xE0BC, kTurretSteps = 9;
// Bank 4: types 16 and 17's watch lists by rank quarter; type 18's script
// and its counters' lists by rank quarter. Fixed: type 18's {step, sub}
// by its direction bits.
inline constexpr uint16_t kTurretLists = 0x571B, kWallTurretScript = 0x578B, kWallTurretLists = 0x57AD;
inline constexpr uint16_t kWallTurretSteps = 0xE012;
// Bank 4, the lamp (type 14): its script and kind list, its flaring
// script and kind list (kinds of equal entries: each entry is drawn in the
// kind the list gives it), its count lists by rank quarter.
inline constexpr uint16_t kLampScript = 0x55EC, kLampFlareScript = 0x55F6, kLampCounts = 0x567E;
inline constexpr uint16_t kLampKinds = 0x56B1, kLampFlareKinds = 0x56B5;
// Bank 4: the sine table, 256 signed bytes over half a turn (the arches of
// the waves, leaps and arcs). Fixed: the wave flier's (type 3) scripts by
// facing (rising, falling) and its move tables by rank quarter.
inline constexpr uint16_t kSine = 0x4140;
inline constexpr uint16_t kWaveFlierScripts = 0xAEB1, kWaveFlierMoves = 0xAEC9;
// The carrier (type 0). Bank 4: its flight scripts by direction (1 and 9
// read), its move tables by rank (two a quarter), its attack scripts
// (player right, left; then the drop's, right, left), its cruise scripts by
// direction (1-16) and its two turn scripts (8 delays each). Fixed: its
// emerge lists by direction (kind, hold pairs; bit 7 ends), its closeness
// gains by distance / 32, its attack holds by rank / 8, its carry limits
// by rank / 16.
inline constexpr uint16_t kCarrierFlight = 0x476E, kCarrierMoves = 0x4796;
inline constexpr uint16_t kCarrierAttackRight = 0x4782, kCarrierAttackLeft = 0x478C;
inline constexpr uint16_t kCarrierDropRight = 0x4992, kCarrierDropLeft = 0x49A0;
inline constexpr uint16_t kCarrierCruise = 0x4952, kCarrierTurnsOdd = 0x4982, kCarrierTurnsEven = 0x498A;
inline constexpr uint16_t kCarrierEmerge = 0xA025, kCarrierGains = 0xA0B0, kCarrierHolds = 0xA19E;
inline constexpr uint16_t kCarrierLimits = 0xA22A;
// The bobber (type 1). Bank 4: its scripts by facing (the flight's, whose
// second frame the leap shows; the low fliers'; variant 4's), its move
// tables by facing (the flight, the return, the wave), by 16 directions
// (the aimed flight), its amplitudes (16) and phase speeds (8, 16-bit) by
// half wave, its launch waits' lists (8 bytes) by rank / 16. Fixed: its
// cruise times (8), leap heights (16), the wanderers' script tables by
// facing (two, then variant 3's two; four scripts each, the fourth the
// flight's), their wander times (8) and script picks (8, each 0-3).
inline constexpr uint16_t kBobberScripts = 0x49AE, kBobberLowScripts = 0x49EE, kBobberFastScripts = 0x49F2;
inline constexpr uint16_t kBobberFlight = 0x4B0C, kBobberReturn = 0x4B14, kBobberWave = 0x4B1C, kBobberAimed = 0x4B24;
inline constexpr uint16_t kBobberAmplitudes = 0x4B64, kBobberSpeeds = 0x4B74, kBobberWaits = 0x4B84;
inline constexpr uint16_t kBobberCruise = 0xA433, kBobberHeights = 0xA517, kBobberWander = 0xA5DD;
inline constexpr uint16_t kBobberWanderTimes = 0xA648, kBobberWanderScripts = 0xA650;
// The diver (type 2), fixed: its scripts by turn mode (4 + mode once it
// has fired), its scripts of variant 2 (facing right, left), of the
// strike, of variant 0's appearing (right, then its rise; left, then its
// rise), the straight one (variant 1 and the steep rise); its move tables:
// the entry and the dive (facing 0 right, 1 left, 2 down), by 16 directions
// (0 right, clockwise: 4 down, 12 up) the turns, the fall, the strike and
// the speed move; the leaving directions by turn mode; the rise times (the
// dive-fire blocks lie within, from 0xABBD); the aim entries {turn mode,
// facing, target} by the direction to the player (0 right, anticlockwise)
// and the level ones (player right, left); the cyclers' path (nine legs,
// each {count, then x and y words a point}).
inline constexpr uint16_t kDiverScripts = 0xA829, kDiverRight = 0xA839, kDiverLeft = 0xA84D, kDiverStrikes = 0xA861;
inline constexpr uint16_t kDiverAppearRight = 0xA893, kDiverRiseRight = 0xA899, kDiverAppearLeft = 0xA8A7;
inline constexpr uint16_t kDiverRiseLeft = 0xA8AD, kDiverDown = 0xA8BB;
inline constexpr uint16_t kDiverEntry = 0xA8ED, kDiverDive = 0xA8F9, kDiverTurns = 0xA905, kDiverFall = 0xA945;
inline constexpr uint16_t kDiverStrike = 0xA985, kDiverSpeeds = 0xAA41, kDiverLeave = 0xAB6A;
inline constexpr uint16_t kDiverRiseTimes = 0xABB9, kDiverRiseBytes = 51, kDiverFireBlocks = 0xABBD;
inline constexpr uint16_t kDiverAims = 0xAC26, kDiverAimRight = 0xAC52, kDiverAimLeft = 0xAC55, kDiverPath = 0xADF3;
inline constexpr uint16_t kDiverLegs = 9;
// The hopper (type 4), fixed: its countdowns to the change into type 5 by
// rank quarter (16-bit), its walk's move table by facing (0 right, 1
// left), its walk scripts by facing, its hidden script (variants 1 and 2
// before they emerge), its emerging script, its walk times (4), its hop,
// run and leap scripts by facing, its run times (4), its hop amplitudes
// (2); the tile blocks of its breaking out and of the hole closing (5
// bytes an entry: four tile codes, frames, bit 7 the last); its falls'
// move tables by facing 0-5 (two a side by its distance to the player,
// 16-bit each), its straight drop; its shot watch's range entries by rank
// quarter {offset, limit}, 16-bit each.
inline constexpr uint16_t kHopperChanges = 0xB037, kHopperWalk = 0xB0AA, kHopperWalkScripts = 0xB107;
inline constexpr uint16_t kHopperHidden = 0xB127, kHopperEmerge = 0xB12F, kHopperWalkTimes = 0xB139;
inline constexpr uint16_t kHopperLeapScripts = 0xB19A, kHopperRunTimes = 0xB1C2, kHopperAmplitudes = 0xB1F5;
inline constexpr uint16_t kHopperBreakOut = 0xB30F, kHopperBreakOutEnd = 0xB323;
inline constexpr uint16_t kHopperFallsRight = 0xB405, kHopperFallsLeft = 0xB409, kHopperDrop = 0xB46D;
inline constexpr uint16_t kHopperRanges = 0xB4B8;
// The brute (type 5). Bank 4: its emerging script; its throw, pounce and
// chase lists by rank / 8 AND 6 (the throw list's values end in 0 and the
// address it goes on at; the others are byte lists); its movement scripts
// ({velocity index, bit 7 standing; frames} pairs, 0, 0 and the address it
// goes on at); its hit frames by level index (tables by facing), in the
// lunge; its script tables by level index (each a table by facing): the
// walk, the blink's end, the lunge, the throw, the throw in the lunge.
// Fixed: its blink countdowns by rank / 8; its walk's x velocities by
// velocity index (8.8: right, left, fast right, fast left); its shot
// watch's and its face check's range entries {offset, limit} by level
// index and rank quarter; its chase's move tables by level index; its
// swing amplitudes (8); the {step, sub} resumed after a throw by the step
// it came from; its return times (8) and move tables by level index; its
// patrol's shot watch range; its patrol's and pounce's move tables by
// level index.
inline constexpr uint16_t kBruteEmerge = 0x4BAC, kBruteThrowLists = 0x4BBA, kBrutePounceLists = 0x4BEE;
inline constexpr uint16_t kBruteChaseLists = 0x4C01, kBruteMoveScripts = 0x4C1B;
inline constexpr uint16_t kBruteHitFrames = 0x4C47, kBruteLungeHitFrames = 0x4C4B;
inline constexpr uint16_t kBruteWalkScripts = 0x4C8F, kBruteBlinkScripts = 0x4C97, kBruteLungeScripts = 0x4D03;
inline constexpr uint16_t kBruteThrowScripts = 0x4D97, kBruteLungeThrowScripts = 0x4D9B;
inline constexpr uint16_t kBruteBlinks = 0xB61C, kBruteWalk = 0xB64C, kBruteShotRanges = 0xB742;
inline constexpr uint16_t kBruteFaceRanges = 0xB810, kBruteChaseMoves = 0xB89B, kBruteSwings = 0xB8A7;
inline constexpr uint16_t kBruteResumes = 0xBA0D, kBruteReturnTimes = 0xBA66, kBruteReturnMoves = 0xBA7C;
inline constexpr uint16_t kBrutePatrolRange = 0xBB07, kBrutePatrolMoves = 0xBBBB, kBrutePounceMoves = 0xBD04;
// The thrower (type 7), bank 4: its scripts by facing, standing (kind 3)
// and throwing (kind 9).
inline constexpr uint16_t kThrowerScripts = 0x4EF3, kThrowerThrows = 0x4EF7;
// The dropper (type 11). Bank 4: its drop's first kind and its list of
// seven; its drop's script; its walk's move tables by rank quarter (two a
// quarter, the second for every fourth of a wave), each by facing; its walk
// scripts by facing; its swelling's scripts by facing, first kind and list
// of six. Fixed: its waits after the fall (16), its walk times (8).
inline constexpr uint16_t kDropperDropKind = 0x5230, kDropperDropKinds = 0x5231, kDropperDrop = 0x5238;
inline constexpr uint16_t kDropperMoves = 0x52A8, kDropperWalkScripts = 0x52F8, kDropperGrowScripts = 0x5330;
inline constexpr uint16_t kDropperGrowKind = 0x5334, kDropperGrowKinds = 0x5335;
inline constexpr uint16_t kDropperWaits = 0xD28B, kDropperWalkTimes = 0xD372;
// The climber (type 10). Bank 4: its move table by facing (walking right,
// left; climbing right, left); its scripts: walking, the two pauses (70 and
// 100 frames), shooting from the climb, aiming down, hit; its climb and
// walk count lists by rank quarter (counts, a 0 followed by the address
// the list goes on at). Fixed: its first waits (4, counted every 64th
// frame).
inline constexpr uint16_t kClimberMoves = 0x50D0, kClimberWalk = 0x50E0, kClimberRest = 0x5118;
inline constexpr uint16_t kClimberRestLong = 0x5144, kClimberShoot = 0x5170, kClimberAim = 0x5184;
inline constexpr uint16_t kClimberHit = 0x51B0, kClimberClimbLists = 0x51C4, kClimberWalkLists = 0x51FC;
inline constexpr uint16_t kClimberWaits = 0xCF25;
// The flying guardian (type 6). Bank 4: its hovering scripts by facing; its
// swooping scripts by facing (0 left, 1 right), each also read alone; its
// script back in from the left (from the right: the abductor's swoop); its
// untouchable scripts by facing; its swoop's speed tables {left, right} by
// rank row (the right word also the arc's divisor) and the arc's return
// speeds. Fixed: its hover times by rank row, its drift's eight
// directions {dx, dy}, its mode and fire times (their first bytes), the
// swoop's heights over the player standing and crouched (4 words each),
// its dive's eight directions, its re-entry speeds by direction (right,
// left, up, down) and times, its approach speeds {right, left} and time.
inline constexpr uint16_t kFlierHover = 0x4E27, kFlierSwoop = 0x4E87, kFlierInFromLeft = 0x4E8B;
inline constexpr uint16_t kFlierUntouchable = 0x4EA5, kFlierSwoopSpeeds = 0x4EC3, kFlierReturnSpeeds = 0x4ECB;
inline constexpr uint16_t kFlierHoverTimes = 0xBE31, kFlierDrift = 0xBE97, kFlierModeTimes = 0xBF21;
inline constexpr uint16_t kFlierFireTimes = 0xBF25, kFlierHeights = 0xC03E, kFlierCrouchHeights = 0xC046;
inline constexpr uint16_t kFlierDive = 0xC04E, kFlierReentry = 0xC1B7, kFlierReentryTimes = 0xC1BF;
inline constexpr uint16_t kFlierApproach = 0xC207, kFlierApproachTimes = 0xC20B;
// The last guardian (type 13). Bank 4: its frame tables by side, each of
// three scripts (walking, standing, its firing pose); its first move
// table; its fire times' tables by rank row (words at the even rows) and
// its firing pose's fire times (8 each). Fixed: its stand times by rank
// row / 2, the offsets of its walks (16, into the next table), its walks'
// move tables by facing (0 right, 1 left).
inline constexpr uint16_t kGuardianFrames = 0x54B8, kGuardianMoves = 0x55AC, kGuardianFires = 0x55BC;
inline constexpr uint16_t kGuardianPatternFires = 0x55DC, kGuardianStands = 0xDB0F, kGuardianWalkPicks = 0xDB3A;
inline constexpr uint16_t kGuardianWalks = 0xDB4A;
// The segmented creature (type 12). Bank 4: the head's scripts by heading
// (0 right, 1 left), its roar's frames, its move table (16 directions), its
// open mouth's scripts, the address of its hunting script, its turns' script
// addresses by heading (low, high). Fixed: its missile pauses by rank / 16,
// the body's and the tail's script addresses, its first hold and direction,
// its entry list ({hold, direction} pairs to 0, 0), its attack waits (4,
// stage 5 another 4), its sinking and rising moves by heading.
inline constexpr uint16_t kSerpentHeadFrames = 0x533C, kSerpentRoarFrames = 0x5340, kSerpentMoves = 0x5370;
inline constexpr uint16_t kSerpentMouthFrames = 0x53B0, kSerpentHunt = 0x53D0, kSerpentTurnsRight = 0x547C;
inline constexpr uint16_t kSerpentTurnsLeft = 0x549A, kSerpentMissilePauses = 0xD4E9, kSerpentBodyScript = 0xD5CC;
inline constexpr uint16_t kSerpentTailScript = 0xD613, kSerpentFirstMove = 0xD6D1, kSerpentEntry = 0xD6D3;
inline constexpr uint16_t kSerpentWaits = 0xD6F9, kSerpentWaitsStage5 = 0xD6FD, kSerpentSink = 0xD88B;
inline constexpr uint16_t kSerpentRise = 0xD88F;
inline constexpr uint16_t kSerpentEntryBytes = kSerpentWaits - kSerpentEntry;
// The leaper (type 9). Bank 4: its arc speed's fraction by remainder (21),
// its arc script. Fixed: its hidden, rising and hop scripts, its moves by
// index (4 bytes).
inline constexpr uint16_t kLeaperArcFractions = 0x509B, kLeaperArc = 0x50B0, kLeaperHidden = 0xCB80;
inline constexpr uint16_t kLeaperEmerge = 0xCC10, kLeaperMoves = 0xCC2E, kLeaperHop = 0xCD04;
// The jumping guardian (type 8). Bank 4: its first waits (4), its pose
// byte lists' addresses by rank quarter, its scripts by move byte (0
// standing, 1 right, 2 left): resting and walking, leaping, its pose,
// leaping in its pose, the pose's end. Fixed: its walks' pose scripts'
// addresses (4), its walk's moves by facing, its step counts (8), its
// gravity rows' addresses ({gravity, maximum}: the rise and fall, the
// apex), its leaps' random moves (4 leftwards, 4 rightwards), its leaps'
// x speeds by move (0 straight up, odd rightwards, even leftwards), its
// chase's moves by facing.
inline constexpr uint16_t kJumperWaits = 0x4F1F, kJumperPoseLists = 0x4F23, kJumperRest = 0x4F77;
inline constexpr uint16_t kJumperLeap = 0x4FD9, kJumperPose = 0x4FF9, kJumperPoseLeap = 0x505B;
inline constexpr uint16_t kJumperPoseEnd = 0x507B, kJumperWalks = 0xC530, kJumperWalkMoves = 0xC56C;
inline constexpr uint16_t kJumperStepCounts = 0xC578, kJumperGravity = 0xC6A3, kJumperLeapMoves = 0xC788;
inline constexpr uint16_t kJumperLeapSpeeds = 0xC7B4, kJumperChaseMoves = 0xC910;
inline constexpr uint16_t kJumperMoves = 17;

// ---- The missiles (kinds 0-11) ------------------------------------------------------------
inline constexpr uint16_t kMissileKinds = 12;
// Bank 4: a velocity table by kind ({x, y} 8.8 a facing; kinds 8 and 10 a
// table of them by speed row). Fixed: a script by kind (a table of scripts
// by facing for the kinds started by facing); the shot counts, 12 a
// weapon; the boxes against the weapons' shots (an address by weapon, 8
// bytes a kind) and against the player standing and crouched.
inline constexpr uint16_t kMissileVelocities = 0x5F11, kMissileScripts = 0xFCA9;
inline constexpr uint16_t kMissileShotCounts = 0xF3AE, kMissileShotBoxes = 0xF3EA;
inline constexpr uint16_t kMissileStandBoxes = 0xF4FE, kMissileCrouchBoxes = 0xF57E;

// ---- The items (kinds 0-19: the armour, the weapons 0-4, bonus, score) ------------------------
// Bank 4: the offset {dx, dy} from a carrier by its type, the rides-unseen
// flag by kind, the show entry {script, sprite kind} by kind, the bonus
// entries {frame, service request} (stage 0, later stages, kind 12).
// Fixed: the score items' entries by kind (13-19 used), the blank script.
inline constexpr uint16_t kItemKinds = 20, kCarrierTypes = 16;
inline constexpr uint16_t kItemOffsets = 0x5A9C, kItemUnseen = 0x5ABC, kItemShows = 0x5AD0, kBonusEntries = 0x5C48;
inline constexpr uint16_t kScoreEntries = 0xE71A, kItemBlank = 0xE5B3;

// ---- The map events and generators -------------------------------------------------------------
// Bank 2: a list address by event id ({count, then two bytes an entry:
// generator and list index's high nibble, flags and its low nibble}); a
// table of spawn lists by type ({count, then 6 bytes an enemy: x, y,
// variant, frames to the next}); the rest scripts by type and rank
// quarter. Fixed: the large types, each stage's first event id, the
// item stir's tables by stage (5 bytes before the address).
inline constexpr uint16_t kEventTable = 0x4FE0, kEventIds = 212, kSpawnLists = 0x5188, kRestScripts = 0x5DED;
inline constexpr uint16_t kLargeTypes = 0xE9B3, kFirstEvents = 0xEA84, kStirTables = 0xEB9A, kGeneratorTypes = 16;

// ---- The stage checks -------------------------------------------------------------------------
inline constexpr uint16_t kMidpoints = 0xECE4;  // x of each stage's midpoint
// Bank 4: the enemy quotas' pointers (a stage), 16 bytes a rank step in
// bank 4's free room.
inline constexpr uint16_t kQuotas = 0x4240, kBank4Room = 0x4800;
// ---- The game's flow and its scenes -----------------------------------------------------------
// Fixed: the stage entry words (one of three forms a stage), the four
// character codes the weapon check shows, the map screen's marker tables
// (an address by restart point, {x, y} a stage) and picture stream
// ({code, attribute} pairs, a 0 ending a row, a second the picture); the
// clear walk's script; the exit key's y by stage, its scripts and fall
// speed; the gate's layer address by stage and its frames (an address by
// frame, from frame 1: {attribute, 12 codes}) with stage 0's attributes;
// the clear texts (5 + 5 characters a stage) and the bonus requests.
inline constexpr uint16_t kStageEntries = 0x6F78, kWeaponCheckCodes = 0x71AC;
inline constexpr uint16_t kMapMarkers = 0x6481, kMapPicture = 0x64A1, kMapPictureEnd = 0x6800;
inline constexpr uint16_t kClearWalkScript = 0x7374;
inline constexpr uint16_t kExitKeyY = 0x7416, kExitKeyScript = 0x7422, kExitKeyFall = 0x7430, kExitKeyVelocity = 0x7479;
inline constexpr uint16_t kGateCells = 0x7492, kGateFrames = 0x75A2, kGateAttributes = 0x75A8;
inline constexpr uint16_t kClearTexts = 0x755A, kBonusRequests = 0x7596, kClearStages = 6;
// The scenes' actors. Fixed: the opening hero's walk and its flashes
// ({palette request, hold} pairs); the second actor's pictures (the
// first two only shown, never stepped; the third runs on into the walk)
// and the ending's; the armour lying; the abductor's holds by state and
// its speeds {x, y} (8.8) of the approach and of the flight away; the
// ending hero's happy pose. Bank 4: the abductor's hovering, swooping and
// flying scripts, and the second opening's abductor.
inline constexpr uint16_t kOpeningWalk = 0x798E, kOpeningFlashes = 0x79A1;
inline constexpr uint16_t kLadyStand = 0x7AD5, kLadyAfraid = 0x7AD8, kLadyCarried = 0x7ADB, kLadyWalk = 0x7ADF;
inline constexpr uint16_t kLadyEnding = 0x7AE9, kArmourLying = 0x7B26, kAbductorHolds = 0x7B47;
inline constexpr uint16_t kAbductorApproach = 0x7BAD, kAbductorFlight = 0x7BB1, kHeroHappy = 0x7DF0;
inline constexpr uint16_t kAbductorHover = 0x4E59, kAbductorSwoop = 0x4E98, kAbductorFly = 0x4EB6;
inline constexpr uint16_t kSceneAbductor = 0x54C8;
inline constexpr uint16_t kOpeningFlashPairs = 2;

// Free room of the fixed data for ILEX's records (scripts, frames, boxes,
// the world's blocks, restart tables), apart from the texts' room: what no
// fixed table holds from 0xA000 to 0xFE00.
inline constexpr uint16_t kStageRoom = 0xA000, kStageRoomEnd = 0xFE00;

inline constexpr RomTable kTables[] = {
    {kLivesBySwitch, kFixed, 4, "lives by switch"},
    {kExtendPointers, kFixed, 8, "extend pointers"},
    {kRankFloors, kFixed, 4, "rank floors"},
    {kStartupMark, kFixed, 1, "the start-up's mark (left free)"},
    {kMessageTable, 3, 2 * kMessageIds, "message table"},
    {kPanelTiles, 3, 16, "weapon panel frame"},
    {kWeaponTiles, 3, 4 * kWeaponCount, "weapon panel tiles"},
    {kPointTable, 3, 2 * kPointIds, "point values"},
    {kExtendCells, 3, 6, "extend cells"},
    {kPromptCount, 3, 3 + 24, "name prompt"},
    {kWrapCell, 3, 2, "cursor wrap cell"},
    {kDefaultName, 3, 4, "default name"},
    {kFloorHeights, 4, 256, "floor heights"},
    {kRightWalls, 4, 256, "right-wall depths"},
    {kLeftWalls, 4, 256, "left-wall depths"},
    {kSecondFloorProbe, kFixed, 4 * kSpriteKinds, "second floor probes"},
    {kFloorProbe, kFixed, 4 * kSpriteKinds, "floor probes"},
    {kVisibilityBox, kFixed, 8 * kSpriteKinds, "visibility boxes"},
    {kKindRows, kFixed, 2 * kSpriteKinds, "kind change rows"},
    {kEntrySizes, kFixed, kSpriteKinds, "animation entry sizes"},
    {kWorldMap, 2, 0x200, "world map"},
    {kBlockSetBases, 2, 2 * kScreenNumbers, "block-set bases"},
    {kMapEvents, 2, 0x800, "map events"},
    {kStageLists, 2, 4 * kStages, "stage lists"},
    {kDemoStreams, kFixed, 8, "demonstration streams"},
    {kTitleBackgrounds, kFixed, 8, "title backgrounds"},
    {kCameraLimits, kFixed, 4 * kStages, "camera limits"},
    {kRestartTables, kFixed, 2 * kRestartPoints, "restart tables"},
    {kGeneratorByte, kFixed, 3, "generators' reset"},
    {kClocks, kFixed, 2 * kStages, "stage clocks"},
    {kRestartClocks, kFixed, 2 * kStages, "restart clocks"},
    {kGuardians, kFixed, kStages, "guardian counts"},
    {kVerticalSpeeds, kFixed, 12, "vertical speeds"},
    {kColumnDestinations, kFixed, 4, "column copy destinations"},
    {kRowDestinations, kFixed, 4, "row copy destinations"},
    {kAimTables, kFixed, 20, "aiming tables"},
    {kLadderTop1, kFixed, 4, "ladder top, first frame"},
    {kLadderTop2, kFixed, 4, "ladder top, second frame"},
    {kLadderPose, kFixed, 4, "ladder pose"},
    {kLadderUp, kFixed, 4, "ladder speeds"},
    {kWalkSpeeds, kFixed, 4, "walk speeds"},
    {kJumpArc, kFixed, 8, "jump arc"},
    {kSpeedBlock, kFixed, 8, "speed block"},
    {kWalkPose, kFixed, 4, "walking pose"},
    {kPlayerStartScript, kFixed, 8, "player start script"},
    {kThrowPoses, kFixed, 4, "throw poses"},
    {kJumpMovingPose, kFixed, 4, "jumping pose while moving"},
    {kJumpPose, kFixed, 4, "jumping pose"},
    {kAlteredWalk, kFixed, 4, "altered form walking"},
    {kAlteredJump, kFixed, 4, "altered form jumping"},
    {kStandPose, kFixed, 4, "standing pose"},
    {kCrouchPose, kFixed, 4, "crouched pose"},
    {kKnockPose, kFixed, 4, "knock-back pose"},
    {kDeathFall, kFixed, 4, "the death's fall"},
    {kArmourPieces, kFixed, 20, "armour pieces"},
    {kKnockArc, kFixed, 8, "knock-back arc"},
    {kDeathLying, kFixed, 4, "the death's lying"},
    {kEmptyFrame, kFixed, kEmptyFrameBytes, "the empty picture"},
    {kImpactKindFlags, kFixed, kWeapons, "impact kind flags"},
    {kImpactBySide, kFixed, 10, "impact scripts by facing"},
    {kImpactScript, kFixed, 6, "the hit spark"},
    {kShotRanges, kFixed, kShotWeapons, "shot ranges"},
    {kShotFallSpeeds, kFixed, 8, "shot fall speeds"},
    {kShotFallArc, kFixed, 8, "shot fall arc"},
    {kShotMoves, kFixed, 2 * kShotWeapons, "shot move tables"},
    {kShotAnimations, kFixed, 2 * kShotWeapons, "shot animation tables"},
    {kFlareScript, kFixed, 0x31, "flare script"},
    {kBurnScript, kFixed, 14, "burn script"},
    {kEmberScript, kFixed, 8, "ember script"},
    {kShotHeights, kFixed, 2, "shot heights"},
    {kShotAllowances, kFixed, kWeapons, "shot allowances"},
    {kBlockCarry, kFixed, 2, "block carry flags of types 0 and 1"},
    {kBlockBoxes, kFixed, 4 * kBlockTypes, "block boxes (type 0's: the carry flags of types 2-5)"},
    {kTurretAttributes, kFixed, 4, "turret attributes"},
    {kSine, 4, 256, "sine table"},
    {kWaveFlierScripts, kFixed, 4, "wave flier scripts by facing"},
    {kWaveFlierMoves, kFixed, 8, "wave flier move tables by rank"},
    {kCarrierFlight, 4, 20, "carrier flight scripts"},
    {kCarrierAttackRight, 4, 10, "carrier attack script, right"},
    {kCarrierAttackLeft, 4, 10, "carrier attack script, left"},
    {kCarrierMoves, 4, 16, "carrier move tables"},
    {kCarrierCruise, 4, 34, "carrier cruise scripts"},
    {kCarrierTurnsOdd, 4, 8, "carrier turn delays, odd slots"},
    {kCarrierTurnsEven, 4, 8, "carrier turn delays, even slots"},
    {kCarrierDropRight, 4, 14, "carrier drop script, right"},
    {kCarrierDropLeft, 4, 14, "carrier drop script, left"},
    {kCarrierEmerge, kFixed, 20, "carrier emerge lists"},
    {kCarrierGains, kFixed, 8, "carrier closeness gains"},
    {kCarrierHolds, kFixed, 8, "carrier attack holds"},
    {kCarrierLimits, kFixed, 4, "carrier carry limits"},
    {kBobberScripts, 4, 4, "bobber flight scripts"},
    {kBobberLowScripts, 4, 4, "bobber low scripts"},
    {kBobberFastScripts, 4, 4, "bobber fast scripts"},
    {kBobberFlight, 4, 8, "bobber flight moves"},
    {kBobberReturn, 4, 8, "bobber return moves"},
    {kBobberWave, 4, 8, "bobber wave moves"},
    {kBobberAimed, 4, 64, "bobber aimed moves"},
    {kBobberAmplitudes, 4, 16, "bobber amplitudes"},
    {kBobberSpeeds, 4, 16, "bobber phase speeds"},
    {kBobberWaits, 4, 8, "bobber launch waits"},
    {kBobberCruise, kFixed, 8, "bobber cruise times"},
    {kBobberHeights, kFixed, 16, "bobber leap heights"},
    {kBobberWander, kFixed, 8, "bobber wander scripts"},
    {kBobberWanderTimes, kFixed, 8, "bobber wander times"},
    {kBobberWanderScripts, kFixed, 8, "bobber wander picks"},
    {kDiverScripts, kFixed, 16, "diver scripts by turn mode"},
    {kDiverRight, kFixed, 8, "diver script, right"},
    {kDiverLeft, kFixed, 8, "diver script, left"},
    {kDiverStrikes, kFixed, 8, "diver strike script"},
    {kDiverAppearRight, kFixed, 5, "diver appearing, right"},
    {kDiverRiseRight, kFixed, 8, "diver rising, right"},
    {kDiverAppearLeft, kFixed, 5, "diver appearing, left"},
    {kDiverRiseLeft, kFixed, 8, "diver rising, left"},
    {kDiverDown, kFixed, 8, "diver straight script"},
    {kDiverEntry, kFixed, 12, "diver entry moves"},
    {kDiverDive, kFixed, 12, "diver dive moves"},
    {kDiverTurns, kFixed, 64, "diver turn moves"},
    {kDiverFall, kFixed, 64, "diver fall moves"},
    {kDiverStrike, kFixed, 64, "diver strike moves"},
    {kDiverSpeeds, kFixed, 64, "diver speed moves"},
    {kDiverLeave, kFixed, 4, "diver leaving directions"},
    {kDiverRiseTimes, kFixed, kDiverRiseBytes, "diver rise times and dive-fire blocks"},
    {kDiverAims, kFixed, 32, "diver aim entries"},
    {kDiverAimRight, kFixed, 3, "diver level aim, right"},
    {kDiverAimLeft, kFixed, 3, "diver level aim, left"},
    {kDiverPath, kFixed, 2 * kDiverLegs, "diver path legs"},
    {kHopperChanges, kFixed, 8, "hopper change countdowns"},
    {kHopperWalk, kFixed, 8, "hopper walk moves"},
    {kHopperWalkScripts, kFixed, 4, "hopper walk scripts"},
    {kHopperHidden, kFixed, 8, "hopper hidden script"},
    {kHopperEmerge, kFixed, 10, "hopper emerging script"},
    {kHopperWalkTimes, kFixed, 4, "hopper walk times"},
    {kHopperLeapScripts, kFixed, 4, "hopper leap scripts"},
    {kHopperRunTimes, kFixed, 4, "hopper run times"},
    {kHopperAmplitudes, kFixed, 2, "hopper hop amplitudes"},
    {kHopperBreakOut, kFixed, 20, "hopper break-out tiles"},
    {kHopperBreakOutEnd, kFixed, 20, "hopper hole-closing tiles"},
    {kHopperFallsRight, kFixed, 4, "hopper falls to the right"},
    {kHopperFallsLeft, kFixed, 4, "hopper falls to the left"},
    {kHopperDrop, kFixed, 4, "hopper drop"},
    {kHopperRanges, kFixed, 16, "hopper shot watch ranges"},
    {kBruteEmerge, 4, 14, "brute emerging script"},
    {kBruteThrowLists, 4, 8, "brute throw lists"},
    {kBrutePounceLists, 4, 8, "brute pounce lists"},
    {kBruteChaseLists, 4, 8, "brute chase lists"},
    {kBruteMoveScripts, 4, 8, "brute movement scripts"},
    {kBruteHitFrames, 4, 4, "brute hit frames"},
    {kBruteLungeHitFrames, 4, 4, "brute lunge hit frames"},
    {kBruteWalkScripts, 4, 8, "brute walk scripts"},
    {kBruteBlinkScripts, 4, 8, "brute blink scripts"},
    {kBruteLungeScripts, 4, 8, "brute lunge scripts"},
    {kBruteThrowScripts, 4, 4, "brute throw scripts"},
    {kBruteLungeThrowScripts, 4, 4, "brute lunge throw scripts"},
    {kBruteBlinks, kFixed, 8, "brute blink countdowns"},
    {kBruteWalk, kFixed, 8, "brute walk velocities"},
    {kBruteShotRanges, kFixed, 32, "brute shot watch ranges"},
    {kBruteFaceRanges, kFixed, 32, "brute face check ranges"},
    {kBruteChaseMoves, kFixed, 4, "brute chase moves"},
    {kBruteSwings, kFixed, 8, "brute swing amplitudes"},
    {kBruteResumes, kFixed, 14, "brute resumed steps"},
    {kBruteReturnTimes, kFixed, 8, "brute return times"},
    {kBruteReturnMoves, kFixed, 4, "brute return moves"},
    {kBrutePatrolRange, kFixed, 4, "brute patrol shot range"},
    {kBrutePatrolMoves, kFixed, 4, "brute patrol moves"},
    {kBrutePounceMoves, kFixed, 4, "brute pounce moves"},
    {kThrowerScripts, 4, 4, "thrower scripts"},
    {kThrowerThrows, 4, 4, "thrower throwing scripts"},
    {kDropperDropKind, 4, 1, "dropper drop kind"},
    {kDropperDropKinds, 4, 7, "dropper drop kinds"},
    {kDropperDrop, 4, 8, "dropper drop script"},
    {kDropperMoves, 4, 16, "dropper move tables"},
    {kDropperWalkScripts, 4, 4, "dropper walk scripts"},
    {kDropperGrowScripts, 4, 4, "dropper swelling scripts"},
    {kDropperGrowKind, 4, 1, "dropper swelling kind"},
    {kDropperGrowKinds, 4, 6, "dropper swelling kinds"},
    {kDropperWaits, kFixed, 16, "dropper waits"},
    {kDropperWalkTimes, kFixed, 8, "dropper walk times"},
    {kClimberMoves, 4, 16, "climber moves"},
    {kClimberWalk, 4, 14, "climber walk script"},
    {kClimberRest, 4, 14, "climber pause script"},
    {kClimberRestLong, 4, 14, "climber long pause script"},
    {kClimberShoot, 4, 14, "climber climbing shot script"},
    {kClimberAim, 4, 14, "climber aiming script"},
    {kClimberHit, 4, 14, "climber hit script"},
    {kClimberClimbLists, 4, 8, "climber climb lists"},
    {kClimberWalkLists, 4, 8, "climber walk lists"},
    {kClimberWaits, kFixed, 4, "climber waits"},
    {kFlierHover, 4, 4, "flier hovering scripts"},
    {kFlierSwoop, 4, 4, "flier swooping scripts"},
    {kFlierInFromLeft, 4, 13, "flier back in from the left"},
    {kFlierUntouchable, 4, 4, "flier untouchable scripts"},
    {kFlierSwoopSpeeds, 4, 8, "flier swoop speeds"},
    {kFlierReturnSpeeds, 4, 8, "flier arc return speeds"},
    {kFlierHoverTimes, kFixed, 4, "flier hover times"},
    {kFlierDrift, kFixed, 32, "flier drift directions"},
    {kFlierModeTimes, kFixed, 4, "flier mode times"},
    {kFlierFireTimes, kFixed, 4, "flier fire times"},
    {kFlierHeights, kFixed, 8, "flier swoop heights"},
    {kFlierCrouchHeights, kFixed, 8, "flier swoop heights, crouched"},
    {kFlierDive, kFixed, 32, "flier dive directions"},
    {kFlierReentry, kFixed, 8, "flier re-entry speeds"},
    {kFlierReentryTimes, kFixed, 4, "flier re-entry times"},
    {kFlierApproach, kFixed, 4, "flier approach speeds"},
    {kFlierApproachTimes, kFixed, 4, "flier approach times"},
    {kGuardianFrames, 4, 4, "last guardian frame tables"},
    {kGuardianMoves, 4, 8, "last guardian first move table"},
    {kGuardianFires, 4, 8, "last guardian fire time tables"},
    {kGuardianPatternFires, 4, 8, "last guardian pose fire times"},
    {kGuardianStands, kFixed, 4, "last guardian stand times"},
    {kGuardianWalkPicks, kFixed, 16, "last guardian walk offsets"},
    {kGuardianWalks, kFixed, 6, "last guardian walks"},
    {kSerpentHeadFrames, 4, 4, "serpent head scripts"},
    {kSerpentRoarFrames, 4, 4, "serpent roar frames"},
    {kSerpentMoves, 4, 64, "serpent move table"},
    {kSerpentMouthFrames, 4, 4, "serpent open mouth scripts"},
    {kSerpentHunt, 4, 2, "serpent hunting script"},
    {kSerpentTurnsRight, 4, 4, "serpent turns heading right"},
    {kSerpentTurnsLeft, 4, 4, "serpent turns heading left"},
    {kSerpentMissilePauses, kFixed, 4, "serpent missile pauses"},
    {kSerpentBodyScript, kFixed, 2, "serpent body script"},
    {kSerpentTailScript, kFixed, 2, "serpent tail script"},
    {kSerpentFirstMove, kFixed, 2, "serpent first move"},
    {kSerpentEntry, kFixed, kSerpentEntryBytes, "serpent entry list"},
    {kSerpentWaits, kFixed, 4, "serpent attack waits"},
    {kSerpentWaitsStage5, kFixed, 4, "serpent attack waits, stage 5"},
    {kSerpentSink, kFixed, 4, "serpent sinking moves"},
    {kSerpentRise, kFixed, 4, "serpent rising moves"},
    {kLeaperArcFractions, 4, 21, "leaper arc fractions"},
    {kLeaperArc, 4, 8, "leaper arc script"},
    {kLeaperHidden, kFixed, 5, "leaper hidden script"},
    {kLeaperEmerge, kFixed, 12, "leaper rising script"},
    {kLeaperMoves, kFixed, 20, "leaper moves"},
    {kLeaperHop, kFixed, 14, "leaper hop script"},
    {kJumperWaits, 4, 4, "jumper first waits"},
    {kJumperPoseLists, 4, 8, "jumper pose lists"},
    {kJumperRest, 4, 6, "jumper resting scripts"},
    {kJumperLeap, 4, 6, "jumper leaping scripts"},
    {kJumperPose, 4, 6, "jumper pose scripts"},
    {kJumperPoseLeap, 4, 6, "jumper leaping pose scripts"},
    {kJumperPoseEnd, 4, 6, "jumper pose end scripts"},
    {kJumperWalks, kFixed, 8, "jumper walks"},
    {kJumperWalkMoves, kFixed, 12, "jumper walk moves"},
    {kJumperStepCounts, kFixed, 8, "jumper step counts"},
    {kJumperGravity, kFixed, 4, "jumper gravity rows"},
    {kJumperLeapMoves, kFixed, 8, "jumper leap moves"},
    {kJumperLeapSpeeds, kFixed, 2 * kJumperMoves, "jumper leap speeds"},
    {kJumperChaseMoves, kFixed, 12, "jumper chase moves"},
    {kLampScript, 4, 10, "lamp script"},
    {kLampFlareScript, 4, 10, "lamp flaring script"},
    {kLampCounts, 4, 8, "lamp count lists"},
    {kLampKinds, 4, 4, "lamp kind list"},
    {kLampFlareKinds, 4, 4, "lamp flaring kind list"},
    {kTurretLists, 4, 8, "turret watch lists"},
    {kWallTurretScript, 4, 7, "wall turret script"},
    {kWallTurretLists, 4, 8, "wall turret counter lists"},
    {kWallTurretSteps, kFixed, 8, "wall turret steps by direction"},
    {kTurretTiles, kFixed, 3 * kTurretSteps, "turret tile steps"},
    {kEndFrames, kFixed, 4 * kEndFrameCount, "end frames"},
    {kMidpoints, kFixed, 2 * kStages, "stage midpoints"},
    {kBitMasks, kFixed, 8, "bit masks"},
    {kWeaponMasks, kFixed, kEnemyTypes, "weapon masks"},
    {kHitPointOffsets, kFixed, kEnemyTypes, "hit-point offsets"},
    {kShotBoxes, kFixed, 2 * kWeapons, "shot boxes"},
    {kTypePointIds, kFixed, kEnemyTypes - 1, "point ids by type"},
    {kStopFlags, kFixed, kWeapons, "stop flags"},
    {kBodyBoxes, kFixed, 2 * kSpriteKinds, "body boxes"},
    {kWatchScripts, 4, 4, "watch scripts"},
    {kFireScripts, 4, 4, "fire scripts"},
    {kExplodeRight, 4, 0x26, "explosion, player right"},
    {kExplodeLeft, 4, 0x26, "explosion, player left"},
    {kExplodeCentre, 4, 0x3E, "centred explosion"},
    {kExplodeTwoStage, 4, 0x65, "two-stage explosion"},
    {kExplodeSmall, 4, 6, "small burst"},
    {kExplodeLarge, 4, 56, "large explosion"},
    {kSpriteOffsets, kFixed, 2 * kSpriteKinds, "sprite offsets"},
    {kQuotas, 4, 2 * kStages, "enemy quotas"},
    {kBank4Room, 4, 64, "the quotas' block (every stage's)"},
    {kMissileVelocities, 4, 2 * kMissileKinds, "missile velocity tables"},
    {kEventTable, 2, 2 * kEventIds, "map event lists"},
    {kBlockKinds, 4, kBlockTypes, "block kinds"},
    {kBlockScripts, 4, 2 * kBlockTypes, "block scripts by type"},
    {kBlockMoves, 4, 2 * kBlockTypes, "block move tables by type"},
    {kBlockPaths, 4, 2 * kBlockTypes, "block paths by type"},
    {kBoxPoints, kFixed, 4 * kBoxContents, "box points"},
    {kOpenedBox, kFixed, 3, "the opened box"},
    {kBlockShotFlags, kFixed, kBlockTypes - 1, "blocks hit by shots (type 5's: type 0's box)"},
    {kBlockShotBoxes, kFixed, 8 * kBlockTypes, "block boxes against shots"},
    {kItemOffsets, 4, 2 * kCarrierTypes, "item offsets by carrier"},
    {kItemUnseen, 4, kItemKinds, "items riding unseen"},
    {kItemShows, 4, 3 * kItemKinds, "item show entries"},
    {kBonusEntries, 4, 12, "bonus item entries"},
    {kScoreEntries, kFixed, 4 * kItemKinds, "score item entries"},
    {kItemBlank, kFixed, 5, "the items' blank script"},
    {kSpawnLists, 2, 2 * kEnemyTypes, "spawn lists"},
    {kRestScripts, 2, 8 * kEnemyTypes, "rest scripts"},
    {kLargeTypes, kFixed, kEnemyTypes, "large types"},
    {kFirstEvents, kFixed, kStages, "first event ids"},
    {kStirTables, kFixed, 2 * kStages, "item stir tables"},
    {kMissileScripts, kFixed, 2 * kMissileKinds, "missile scripts"},
    {kMissileShotCounts, kFixed, kMissileKinds * kWeapons, "missile shot counts"},
    {kMissileShotBoxes, kFixed, 2 * kWeapons, "missile boxes against shots"},
    {kMissileStandBoxes, kFixed, 8 * kMissileKinds, "missile boxes against the player"},
    {kMissileCrouchBoxes, kFixed, 8 * kMissileKinds, "missile boxes against the crouched player"},
    {kMapMarkers, kFixed, 2 * kRestartPoints, "map marker tables"},
    {kMapPicture, kFixed, kMapPictureEnd - kMapPicture, "map picture stream"},
    {kStageEntries, kFixed, 2 * kStages, "stage entry words"},
    {kWeaponCheckCodes, kFixed, 4, "weapon check codes"},
    {kClearWalkScript, kFixed, 14, "clear walk script"},
    {kExitKeyY, kFixed, 2 * kClearStages, "exit key y"},
    {kExitKeyScript, kFixed, kExitKeyFall - kExitKeyScript, "exit key script"},
    {kExitKeyFall, kFixed, 5, "exit key fall script"},
    {kExitKeyVelocity, kFixed, 2, "exit key fall speed"},
    {kGateCells, kFixed, 2 * kStages, "gate cells"},
    {kClearTexts, kFixed, 10 * kClearStages, "clear texts"},
    {kBonusRequests, kFixed, 2 * kClearStages, "bonus requests"},
    {kGateFrames + 2, kFixed, 4, "gate frames 1 and 2"},
    {kGateAttributes + 1, kFixed, 2, "stage 0's gate attributes"},
    {kOpeningWalk, kFixed, 14, "the opening hero's walk"},
    {kOpeningFlashes, kFixed, 2 * kOpeningFlashPairs, "the opening's flashes"},
    {kLadyStand, kFixed, 3, "the second actor standing (shown only)"},
    {kLadyAfraid, kFixed, 3, "the second actor afraid (shown only)"},
    {kLadyCarried, kFixed, 4, "the second actor carried (then its walk)"},
    {kLadyWalk, kFixed, 10, "the second actor's walk"},
    {kLadyEnding, kFixed, 8, "the second actor in the ending"},
    {kArmourLying, kFixed, 6, "the armour lying"},
    {kAbductorHolds, kFixed, 7, "the abductor's holds"},
    {kAbductorApproach, kFixed, 8, "the abductor's speeds"},
    {kHeroHappy, kFixed, 8, "the ending hero's pose"},
    {kAbductorHover, 4, 13, "the abductor hovering"},
    {kAbductorSwoop, 4, 13, "the abductor swooping"},
    {kAbductorFly, 4, 13, "the abductor flying"},
    {kSceneAbductor, 4, 20, "the second opening's abductor"},
};

// Free room of the fixed data that the builder fills with what the texts'
// tables point at, from here on, stepping over the fixed tables in it.
inline constexpr uint16_t kFreeRoom = 0x7600;

}  // namespace ilexrom
