// DAMSON's option set (DIFFICULTY with 8 choices, TIME LIMIT and SOUND
// REMIX with 2) stored in the system data's option table and in the block
// of its title number; the client's option page after the host's options;
// and the score records the result screens read.
#include <cstring>
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"

namespace {

// Byte offsets into the option table, where Store puts the first two values; the third goes to
// kOptSoundRemix.
constexpr int kOptDifficulty = 32;
constexpr int kOptTimeLimit = 35;
constexpr uint32_t kScoreCap = 99999990;
// The highest score reported as it is: 99999989 passes unchanged, while 99999990 and anything
// above it come out as kScoreCap.
constexpr uint32_t kScoreLast = 99999989;

// DIFFICULTY, TIME LIMIT, SOUND REMIX of each game level.
constexpr int32_t kPresets[3][3] = {{3, 1, 0}, {7, 1, 0}, {3, 1, 0}};

struct KindPage {
  int32_t kind, page, choices;
};
// The page is the index into values, so this order has to match the columns of kPresets and the
// fixed indexes Store writes from.
constexpr KindPage kKinds[] = {{kOptionDifficulty, 0, 8}, {kOptionTimeLimit, 1, 2}, {kOptionSoundRemix, 2, 2}};

bool IsVersionTitle(int32_t title) { return IsDamsonVersion(title); }

// With no play statistics present the game counts as not wireless, and the callers take their
// one-player path.
bool WirelessGame() {
  SingletonUse<CPlayStats> ps;
  return ps && ps->startPlayState == CSystemData::kNetRunning;
}

}  // namespace

// ---- The option set ------------------------------------------------------------------------

DamsonOptionCategory::DamsonOptionCategory(int32_t title_number) : title(title_number) {}

void DamsonOptionCategory::Load() {
  // A title that is not one of the versions has no level read from a block and loads with level 0;
  // a saved level outside 0 to 2 falls back to kLevelNormal.
  const int32_t saved = IsVersionTitle(title) ? TitleBlock(title).head.game_level : 0;
  LoadTitleRecord(title, saved >= 0 && saved <= 2 ? saved : kLevelNormal);
}

void DamsonOptionCategory::Store(bool write) {
  if (!write) return;
  StoreTitleRecord(title, 2);
  // The title record is stored for any title, but only a version's title also has its level and
  // three values mirrored into its settings block, each cut to a byte.
  if (!IsVersionTitle(title)) return;
  DamsonSettingsBlock& b = TitleBlock(title);
  b.head.game_level = uint8_t(level);
  b.options.byte(kOptDifficulty) = uint8_t(values[0]);
  b.options.byte(kOptTimeLimit) = uint8_t(values[1]);
  b.options.byte(kOptSoundRemix) = uint8_t(values[2]);
}

void DamsonOptionCategory::GetPreset(int32_t preset) {
  if (preset < 0 || preset > 2) preset = kLevelNormal;
  std::memcpy(values, kPresets[preset], sizeof kPresets[preset]);
}

void DamsonOptionCategory::GetDifficulty(int32_t& value, int32_t& choices) {
  int32_t page = 0;
  GetKindInfo(kOptionDifficulty, page, choices);
  value = values[page];
}

void DamsonOptionCategory::GetKindInfo(int32_t kind, int32_t& page, int32_t& choices) {
  for (const KindPage& k : kKinds) {
    if (k.kind != kind) continue;
    page = k.page;
    choices = k.choices;
    return;
  }
  // An unknown kind leaves page and choices as the caller set them, which is why callers give page
  // a usable value first.
  OptionCategoryReport("OptionCategory error!!\n", kind & kind_mask);
}

OptionCategory* OptionEntryInitPort(int32_t title) { return new (std::nothrow) DamsonOptionCategory(title); }
OptionCategory* CreateDamsonOptionCategory() { return OptionEntryInitPort(TitleNumber()); }

void OptionPageBuildPort() {
  const DamsonModuleRecord& record = ModuleRecord();
  OptionCategory* options = OptionEntryInitPort(record.option_entry_kind);
  if (options == nullptr) return;
  options->Load();
  if (options->IsSoundRemix()) {
    int32_t page = 2, count = 2;
    options->GetKindInfo(kOptionSoundRemix, page, count);
    // Steps the choice back by one with wrap-around; adding count first keeps the remainder from
    // going negative. With 2 choices, 0 gives (2 + 0 - 1) % 2 = 1 and 1 gives 0.
    options->values[page] = (count + options->values[page] - 1) % count;
  }
  options->Store(true);
  delete options;
  if (record.option_page_copies_pairs) {
    const DamsonSettingsBlock& d = VersionBlock(2);
    // Only the first 48 bytes are copied, so whatever follows them in each store's table keeps its
    // own contents.
    for (VersionStore& store : settings.versions) std::memcpy(&store.options, &d.options, 48);
  }
  RestoreTitleSettings();
}

// ---- The score records ------------------------------------------------------------------------

uint32_t damson_parse_score(int32_t source) {
  int32_t player;
  {
    SingletonUse<CSystemData> sd;
    // Missing system data gives -1, which the range check below turns into a logged error and a
    // score of 0.
    player = sd ? sd->local_player : -1;
  }
  if (player < 0 || player > 1) {
    DebugLog(0, "parse_score() Error!!");
    return 0;
  }
  uint32_t value;
  if (WirelessGame()) {
    // A wireless game reports matches won instead of points; a source outside 0 to 2 reads the
    // linked tables.
    const ButtonTables& t = source >= 0 && source <= 2 ? settings.versions[source].buttons : settings.linked_buttons;
    value = t.sides[player].matches_won;
  } else {
    value = player_works[player].score;
  }
  return value > kScoreLast ? kScoreCap : value;
}

uint32_t CDamsonScoreRecord::GetScore() { return damson_parse_score(source_); }

void CDamsonScoreRecord::ComputeResult(int32_t* bonus) {
  // The base fills the bonuses first, since the lines below replace only some entries and the rest
  // keep its results.
  CScoreRecord::ComputeResult(bonus);
  SingletonUse<CPlayStats> ps;
  if (!ps) return;
  if (WirelessGame()) {
    bonus[0] = int32_t(ps->bestScore * 500);
    bonus[1] = GetRoundScoreBonus(ps->roundScore);
    bonus[3] = 0;
    bonus[7] = ps->playCountB * 1000;
    bonus[8] = ps->playCountC * 3000;
  } else {
    // Whole-number division drops the remainder: a best score of 12345 gives 123.
    bonus[0] = int32_t(ps->bestScore / 100);
  }
}

uint32_t CDamsonScoreRecord::GetRoundScore() {
  if (!WirelessGame()) return CScoreRecord::GetRoundScore();
  int32_t own = 0;
  {
    SingletonUse<CPlayStats> ps;
    if (ps && ps->ownPlayer >= 0 && ps->ownPlayer <= 2) own = ps->ownPlayer;
  }
  const uint32_t b = bestScore[own];
  if (b == 0) return 0;
  // A wireless best score that is a multiple of 10 is returned directly, such as 120; one like 123
  // goes through the base's calculation.
  if (b % 10 == 0) return b;
  return CScoreRecord::GetRoundScore();
}

int32_t CDamsonScoreRecord::GetRoundScoreBonus(uint32_t value) {
  if (!WirelessGame()) return CScoreRecord::GetRoundScoreBonus(value);
  // Values below 10 earn nothing: 9 gives 0, 12 gives 6000.
  return value < 10 ? 0 : int32_t(value * 500);
}

CScoreRecord* CreateDamsonScoreRecord() { return new (std::nothrow) CDamsonScoreRecord(); }

CScoreRecord* CreateOwnVersionScoreRecord() {
  switch (ModuleRecord().own_version) {
    case 0: return new (std::nothrow) CDamsonScoreRecordAlt1();
    case 1: return new (std::nothrow) CDamsonScoreRecordAlt2();
    default: return CreateDamsonScoreRecord();
  }
}
