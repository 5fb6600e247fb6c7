// JUNIPER's part of the system data and its checkpoint, as bytes: the store
// that lies behind the shell's 280-byte settings block, its reset values
// and default ranking, and the 104-byte checkpoint state's layout. The
// title hooks keep them; the data builder makes the fuzz seeds from them.
#pragma once

#include <cstddef>
#include <cstdint>

struct JuniperTitleStore {
  int16_t lives;              // the lives option, 0-4
  int16_t music_form;         // 0 sequence, else the stream
  int16_t cleared;
  int16_t buttons[16];        // the port's functions (0 SHOT ... 4 none)
  uint8_t rankings[3][65];    // one ranking table per game level
  uint8_t padding;
  int16_t screen_mode;        // 0-2
  int16_t vibration;
  uint8_t music_level;        // 0-8
  uint8_t effect_level;       // 0-8
  int16_t check;              // the sum of the 520 bytes from the block's start
  uint8_t extra;              // carried as it stands between the port and the store
};
static_assert(offsetof(JuniperTitleStore, buttons) == 6 && offsetof(JuniperTitleStore, rankings) == 38 &&
              offsetof(JuniperTitleStore, screen_mode) == 234 && offsetof(JuniperTitleStore, check) == 240 &&
              offsetof(JuniperTitleStore, extra) == 242);
// The store's place behind the shell's block, and the block with it.
inline constexpr size_t kJuniperStoreAt = 280;
inline constexpr size_t kJuniperBlockBytes = kJuniperStoreAt + sizeof(JuniperTitleStore);
inline constexpr size_t kJuniperCheckedBytes = 520;

// The reset values.
inline constexpr int16_t kJuniperLivesDefault = 2, kJuniperScreenModeDefault = 1;
inline constexpr uint8_t kJuniperLevelDefault = 8;
// Circle R.SHOT.L, cross CANNON, square R.SHOT.L, the rest SHOT.
inline constexpr int16_t kJuniperButtonDefaults[8] = {2, 1, 2, 0, 0, 0, 0, 0};
// The default ranking: five scores (the shown score is ten times the six
// digits) with names of ours, ten characters padded with full stops.
inline constexpr uint8_t kJuniperDefaultRanking[65] = {
    0x00, 0x50, 0x00, 'J', 'U', 'N', 'I', 'P', 'E', 'R', '.', '.', '.',  //
    0x00, 0x48, 0x90, 'P', 'I', 'L', 'O', 'T', '.', '.', '.', '.', '.',  //
    0x00, 0x43, 0x70, 'W', 'I', 'N', 'G', '.', '.', '.', '.', '.', '.',  //
    0x00, 0x38, 0x00, 'S', 'K', 'Y', '.', '.', '.', '.', '.', '.', '.',  //
    0x00, 0x32, 0x50, 'A', 'C', 'E', '.', '.', '.', '.', '.', '.', '.',  //
};

// The checkpoint state after the play statistics' 72 bytes: the active
// player's block (0xE500-0xE50F), player 1's score, 0xE0C8-0xE0C9, the
// lives option (16 bits), cheat switches 37 and 38.
inline constexpr size_t kJuniperCheckpointBytes = 104;
namespace junipercheck {
inline constexpr uint32_t kBlock = 72, kScore = 88, kFormations = 91, kLivesOption = 94, kSwitches = 96;
}  // namespace junipercheck
