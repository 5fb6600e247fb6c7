// A title's game options (difficulty, player ships, extend scores...): which
// of seven option kinds the title has, their choices, the values of the
// Normal and Hard presets, and how the values reach the title's settings.
// The shell describes them with this class; each title derives one.
//
// A user makes the object, loads it from the system data, reads or changes
// the values, stores it back and deletes it.
#pragma once

#include <cstdint>

// Option kinds, one bit each.
enum : int32_t {
  kOptionDifficulty = 1,
  kOptionPlayer = 2,
  kOptionPlLevel = 4,
  kOptionExtend = 8,
  kOptionTimeLimit = 16,
  kOptionSoundRemix = 32,
  kOptionStageSelect = 64,
};
// The lobby's label of a kind ("DIFFICULTY"...), null for no kind.
const char* OptionKindText(int32_t kind);

// Game levels.
enum : int32_t { kLevelNormal = 0, kLevelHard = 1, kLevelCustom = 2 };

class OptionCategory {
 public:
  static constexpr int kValues = 7;

  virtual ~OptionCategory() = default;
  virtual void Load() = 0;
  virtual void Store(bool write) = 0;
  // Puts the level's preset into `values`.
  virtual void GetPreset(int32_t level) = 0;
  virtual int32_t* GetKindMask() = 0;
  virtual void GetDifficulty(int32_t& value, int32_t& choices) {
    (void)value;
    (void)choices;
  }
  virtual void GetPlayerStock(int32_t& stock, int32_t& choices) {
    (void)stock;
    (void)choices;
  }
  virtual void GetPlayerLevel(int32_t& value, int32_t& choices) {
    (void)value;
    (void)choices;
  }
  virtual void GetExtend(const char* const*& lines, int32_t& count) {
    (void)lines;
    (void)count;
  }
  virtual int32_t GetTimeLimit() { return 0; }
  virtual bool IsSoundRemix() { return false; }
  virtual int32_t GetStageSelect() { return 0; }
  // The index in `values` and the choice count of a kind the title has;
  // any other kind leaves both as they are (and is reported).
  virtual void GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) = 0;

  // Fills the object from a title's stored record, then applies a level.
  void LoadTitleRecord(int32_t title, int32_t new_level);
  // Keeps the Custom choices (all of them at Custom, else only the sound
  // remix's, at `remix_index`) and writes them and the level into the
  // title's record of the system data.
  void StoreTitleRecord(int32_t title, int32_t remix_index);

  int32_t level = kLevelNormal;
  int32_t values[kValues] = {};
  int32_t working[kValues] = {};  // the Custom choices

 protected:
  // The index of a kind, -1 for a kind the title lacks.
  int32_t IndexOf(int32_t kind);
};

// The title's option set (null when it has none).
OptionCategory* CreateOptionCategory();
// The diagnostic of the option sets; prints nothing in the release build.
void OptionCategoryReport(const char* format, ...);
