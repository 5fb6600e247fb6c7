// The system data record: play state, options and records of all titles,
// collectibles, cheat switches, play statistics and the last play date.
// One instance per module, held as a reference-counted singleton; its byte
// form travels in the system save data and in the hand-over block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/rtc.h"
#include "shell/system/serializer.h"
#include "shell/system/singleton.h"
#include "shell/title/title_config.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "raw areas are stored in memory order");

// The seven statistics-header words (a word, 19 per-title bytes and a pad
// byte, a word), carried raw through the hand-over block.
struct SystemStatsHeader {
  uint32_t first;
  uint8_t title_bytes[19];
  uint8_t pad;
  uint32_t last;
};
static_assert(sizeof(SystemStatsHeader) == 28);

// Bytes 0-239 of the byte form, stored raw in memory order.
struct SystemDataRawArea {
  uint64_t total;                // the coin balance, at most kCoinBalanceCap
  uint64_t best_time[19];        // per-title best times in microseconds
  uint64_t stat_pairs[2];        // statistics pairs 19 and 20
  uint8_t title_bytes_a[19];     // per-title statistics bytes
  uint8_t title_bytes_b[19];
  uint8_t stat_tail[2];          // last two bytes of the statistics pairs
  ScePspDateTime last_play;      // the last play date
  uint32_t play_days;            // consecutive play days, at most 365
  uint32_t reserved;
};
static_assert(sizeof(SystemDataRawArea) == 240);
static_assert(offsetof(SystemDataRawArea, title_bytes_a) == 176);
static_assert(offsetof(SystemDataRawArea, last_play) == 216);
static_assert(offsetof(SystemDataRawArea, play_days) == 232);

// The collectible part: unlocked art, music and cheats, and the cheat switches.
class CCollectibles {
 public:
  static constexpr uint32_t kArtCount = 414;
  static constexpr uint32_t kMusicCount = 428;
  static constexpr uint32_t kCheatCount = 53;

  CCollectibles();
  CCollectibles(const CCollectibles&) = default;
  CCollectibles& operator=(const CCollectibles&) = default;

  CByteVector art;            // 1 = unlocked; entry 0 is unlocked from the start
  CByteVector music;
  CByteVector cheats;
  CSerialByteArray switches;  // 1 = the cheat is switched on
  uint32_t words[3];
};

class CSystemData : public CSingleton<CSystemData>, public CSerializable {
 public:
  static constexpr uint32_t kFormLength = 1744;  // with the construction sizes
  static constexpr uint32_t kRawLength = 240;
  static constexpr uint32_t kOptionRecordBytes = kTitleCount * 7 * 4;  // 532
  static constexpr uint64_t kNoBestTime = 35999000000ull;  // 9:59:59 in microseconds
  static constexpr uint64_t kCoinBalanceCap = 9999999999ull;

  // Play states.
  enum : int32_t { kSinglePlayer = 0, kNetRunning = 1, kNetEnded = 2, kNoGame = 3 };

  CSystemData();
  ~CSystemData() override;

  // Appends the byte form.
  void Save(CByteStream& stream) override;
  // Reads a byte form. A form that runs past the stream's bytes or whose
  // vectors differ from their construction lengths is refused whole: the
  // stream is marked failed and the record keeps every value it had.
  void Load(CByteStream& stream) override;

  int32_t ResetPlayState();
  void UpdatePlayDate();

  void SetScreenMode(int32_t m);
  int32_t GetScreenMode();
  void SetScreenSubMode(int32_t m);
  int32_t GetScreenSubMode();
  int32_t GetTitleNumber();
  void SetSessionValue(int32_t v);

  int32_t CountArtUnlocked() const;
  int32_t CountMusicUnlocked() const;
  int32_t CountCheatsUnlocked() const;
  int32_t GetArtCount() const { return int32_t(collectibles.art.size()); }
  int32_t GetMusicCount() const { return int32_t(collectibles.music.size()); }
  int32_t GetCheatCount() const { return int32_t(collectibles.cheats.size()); }

  // Fields.
  uint8_t return_flag = 0;   // set when the pause menu returns to the menu program
  uint8_t exit_request = 0;  // when set, the next screen request ends the program
  int32_t local_player = 0;  // the console's own player: 0, 1 or 2
  int32_t play_words[3] = {0, 0, 0};
  int32_t play_state = kNoGame;
  int32_t play_word4 = 0;    // 1: the start-up load of the system save data is skipped
  int32_t game_level = 0;    // 0 Normal, 1 Hard, 2 Custom
  int32_t launched_by_menu = 0;
  SystemStatsHeader stats_header;
  SystemDataRawArea raw;
  CCollectibles collectibles;
  int32_t title_options[kTitleCount][7];  // -1 = not set
  int32_t title_words[6] = {0, 0, 0, 0, 0, 0};
};

// Flat functions over the singleton.
int32_t GetPlayStateWord();
// Word i of the words from play word 0 on (0-2 play words, 3 play state,
// 4 play word 4, 5 game level, 6 launched-by-menu flag, 7-13 the statistics
// header); 0 for any other i.
int32_t GetSystemDataWord(int32_t i);
void SetSystemDataWord(int32_t i, int32_t v);
