// The per-player drop records and the carried-item spawner: every fourth
// request of an enemy's set-up attaches a pool-D item to it, its kind
// following countdowns kept per player, so that the items' order does
// not hang on which enemies were met.
#pragma once

#include <cstdint>

// The two 32-byte records (player 1's, then player 2's) and the byte set
// while a spawned item is out.
inline constexpr uint32_t kWrDropRecord1 = 0xc010, kWrDropRecord2 = 0xc030, kDropRecordBytes = 32;
inline constexpr uint32_t kWrDropOut = 0xc050;
// A record's bytes: the request countdown; the mode items' restart value
// and countdown; the 500-point items' restart value and countdown; the
// counter items' value (32 more with each, given to the item) and
// countdown.
enum : uint32_t {
  kDropRequests = 16,
  kDropModeRestart = 17,
  kDropModeLeft = 18,
  kDrop500Restart = 19,
  kDrop500Left = 20,
  kDropCounterValue = 21,
  kDropCounterLeft = 22,
};
inline constexpr uint8_t kDropResetValues[7] = {4, 3, 3, 10, 10, 32, 32};
inline constexpr uint8_t kDropCounterStep = 32;
// The item's kinds the spawner gives, its back pointer to the carrier
// (32-bit, low byte first) and the carrier's carrying flag.
enum : uint8_t { kItemKindMode = 0, kItemKind200 = 7, kItemKind500 = 8, kItemKind10000 = 9, kItemKindCounter = 10 };
inline constexpr uint32_t kItemCarrier = 96, kCarrierHolds = 37, kItemCounterByte = 22;

// a5 = a record: its bytes +16..+22 back to the reset values.
void cedar_drop_record_reset();
// Player 1's record reset and copied into player 2's (a5 player 1's).
void cedar_player_records_update();
// a5 := the playing player's record, reset.
void cedar_player_record_select();
// a1 = the enemy being set up; a0 the new item when one was made, a5 the
// active record.
void cedar_player_spawn_timed();
