// The later console-port titles' forms of a few title-class slots (SEQUOIA,
// GINKGO, HAZEL, JUNIPER, KAURI, LARCH), each taking the title's values:
// the settings adapter's default display (orientation 1, size mode 0), the
// checkpoint state's 104-byte buffer made on first use (96 in the
// single-player build), the option set of
// DIFFICULTY (8 choices) and SOUND REMIX (2) kept in the title's record of
// the system data, the comparison of two ranking rows' names; the 3-byte BCD
// scores in the shell's digit form, the pad buttons' assignment taken from
// a player record and its defaults, the unlock form of the cheat switches
// and the switches kept with a checkpoint.
#pragma once

#include <cstdint>

#include "shell/menus/option_category.h"
#include "shell/save/save_controller.h"
#include "shell/title/title_settings.h"

class CPortTitleSettings : public CTitleSettings {
 public:
  void SetDefaultDisplayModes() override;
};

class CPortCheckpointState : public CCheckpointState {
 public:
  static constexpr int32_t kStateBytes = 104;
  void InitBuffer() override;
};

// The single-player build's checkpoint state: 96 bytes, made on first use.
class CSingleCheckpointState : public CCheckpointState {
 public:
  static constexpr int32_t kStateBytes = 96;
  void InitBuffer() override;
};

class PortOptionCategory : public OptionCategory {
 public:
  // The first and second option's values of game levels 0-3.
  using Presets = int32_t[4][2];
  // A kind the set has: its index among the values and its choices.
  struct Kind {
    int32_t kind, index, choices;
  };
  // DIFFICULTY (8 choices) and SOUND REMIX (2), the kinds most port titles
  // have.
  static constexpr Kind kDifficultyAndRemix[2] = {{kOptionDifficulty, 0, 8}, {kOptionSoundRemix, 1, 2}};
  PortOptionCategory(int32_t title, const Presets& presets, const Kind (&kinds)[2] = kDifficultyAndRemix)
      : kind_mask(kinds[0].kind | kinds[1].kind), title_(title), presets_(presets), kinds_(kinds) {}

  // From the title's record at the settings block's game level.
  void Load() override;
  // With `write`: the values kept as the working ones for level Custom
  // (else SOUND REMIX's alone), then the working values into the title's
  // record and the level into the system data.
  void Store(bool write) override;
  void GetPreset(int32_t level) override;
  int32_t* GetKindMask() override { return &kind_mask; }
  void GetDifficulty(int32_t& value, int32_t& choices) override;
  bool IsSoundRemix() override { return values[1] == 1; }
  // A kind the set lacks is reported, and its index and choices are 0 (its
  // callers read them).
  void GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) override;

  int32_t kind_mask;

 protected:
  int32_t title_;
  const Presets& presets_;
  const Kind (&kinds_)[2];
};

// The name bytes (from byte 8, three unless the title's names are longer)
// of row i of one table of 16-byte rows and row j of another: 0 when equal,
// else 1.
int32_t CompareRecordName(const uint8_t* a, int32_t i, const uint8_t* b, int32_t j, int32_t name_bytes = 3);

// The ranking of the consoles of a wireless game, five 16-byte rows {score
// digits, name} best first, merged row by row: the own row when its score
// is greater, both lists' rows passed over when the scores and the names
// (`name_bytes` of them) are equal, else the peer's row. `score` reads a
// row's score as a number.
void MergePortRanking(uint8_t own[80], const uint8_t peer[80], uint32_t (*score)(const uint8_t* row),
                      int32_t name_bytes);

// Three BCD bytes, most significant first, as the shell's eight digits: 0,
// the six digits, 0 (ten times the 6-digit value).
void score_bcd_to_digits(uint8_t out[8], const uint8_t bcd[3]);
// The number eight digits (most significant first) make, at most 99999990,
// the highest score the result screens take.
inline constexpr uint32_t kPortScoreCap = 99999990;
uint32_t PortDigitsValue(const uint8_t digits[8]);

// A port title's eight pad buttons (circle, cross, square, triangle, R1,
// R2, L1, L2) take the player record's button words in this order.
inline constexpr int32_t kPortButtonWords[8] = {6, 7, 4, 5, 0, 2, 1, 3};
// The title's own functions for the shell's values 1 and 2; any other
// value gives `none`.
struct PortButtonFunctions {
  uint16_t first, second, none;
};
// The eight pad buttons' and the four extra words' (16-19) functions.
void ApplyPortPlayerButtons(const TitlePlayerRecord& record, const PortButtonFunctions& functions, uint16_t buttons[8],
                            uint16_t extra[4]);
// Button words 0-7 = 0, 0, 0, 0, 2, 0, 2, 1 and rapid fire off.
void ResetPortPlayerButtons(TitlePlayerRecord& record);

// Each of the title's cheat switches `indexes` (outside the collectibles'
// switches: passed over) is cleared unless its cheat is unlocked; the
// collectibles are written back.
void ApplyPortUnlocks(const int32_t* indexes, int32_t count);
// The cheat switches `indexes` as bytes (0 for one outside the
// collectibles' switches), and such bytes written back.
void GetPortSwitches(const int32_t* indexes, int32_t count, uint8_t* to);
void PutPortSwitches(const int32_t* indexes, int32_t count, const uint8_t* from);
