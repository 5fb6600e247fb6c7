/*
 * Implements the small test title, whose kTitleConfig table hands the shell its module list and
 * the functions that make and delete its objects. Most adapter methods only log their name in
 * g_calls, while the rest work on the settings block and own byte inside the title area. The other
 * state sits in globals that tests reach through the accessor functions, so a value set by one
 * test stays until something resets it.
 */
#include "shell/tests/test_title.h"

#include <cstring>

#include "shell/save/save_buffers.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/title/title_config.h"

namespace {

bool g_without = false;
TestTitleSettings* g_object = nullptr;
std::vector<std::string> g_calls;

void Note(const char* s) { g_calls.push_back(s); }

SystemModuleRecord g_modules[] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
};

// The object is made on the first call and handed out again until DeleteSettings, so fields a test
// changes on it last that long. The g_without flag only hides an existing object; it does not
// delete it.
CTitleSettings* GetSettings() {
  if (g_without) return nullptr;
  if (g_object == nullptr) g_object = new TestTitleSettings();
  return g_object;
}

void DeleteSettings() {
  delete g_object;
  // Cleared so that the next GetSettings makes a fresh object with default fields, and a second
  // delete does nothing.
  g_object = nullptr;
}

uint8_t g_game_state[kTestStateBytes];
int32_t g_restore_system_calls = 0;

class TestCheckpointState : public CCheckpointState {
 public:
  void InitBuffer() override {
    state_size = kTestStateBytes;
    // The empty parentheses zero the buffer, so a Restore before any Capture writes zeros over the
    // game state.
    state_buffer = new uint8_t[kTestStateBytes]();
  }
  int32_t Capture() override {
    std::memcpy(state_buffer, g_game_state, kTestStateBytes);
    return 1;
  }
  // 0: the state is taken back (a refusal counts as damaged data).
  int32_t Restore() override {
    std::memcpy(g_game_state, state_buffer, kTestStateBytes);
    return 0;
  }
  void RestoreSystemState() override { ++g_restore_system_calls; }
};

CCheckpointState* CreateState() {
  CCheckpointState* s = new TestCheckpointState();
  // Must come before the state is handed out, since Capture and Restore copy through state_buffer
  // without checking it.
  s->InitBuffer();
  return s;
}

std::vector<uint8_t> g_ranking;
uint32_t g_score = 0;
int32_t g_score_records_deleted = 0;

// The score is the test's; the progress is the score.
class TestScoreRecord : public CScoreRecord {
 public:
  ~TestScoreRecord() override { ++g_score_records_deleted; }
  uint32_t GetScore() override { return g_score; }
};

CScoreRecord* CreateTestScoreRecord() { return new TestScoreRecord(); }

}  // namespace

// The 3 is the length of g_modules and has to change with that array.
const TitleConfig kTitleConfig = {kTestTitleNumber, g_modules,           3,      GetSettings, DeleteSettings,
                                  CreateState,      nullptr, CreateTestScoreRecord};

std::vector<uint8_t>& TestRankingTable() { return g_ranking; }
uint32_t& TestScore() { return g_score; }
int32_t& TestScoreRecordsDeleted() { return g_score_records_deleted; }

uint8_t& TestOwnByte() { return TitleArea()[kTestBlockOffset + sizeof(TitleSettingsBlock)]; }
std::vector<std::string>& TestTitleCalls() { return g_calls; }
void SetTestTitleWithoutSettings(bool without) { g_without = without; }
TestTitleSettings* TestSettingsObject() { return g_object; }
uint8_t* TestGameState() { return g_game_state; }
int32_t& TestRestoreSystemStateCalls() { return g_restore_system_calls; }

void TestTitleSettings::ResetGameSettings() {
  Note("ResetGameSettings");
  TestOwnByte() = 7;
}
void TestTitleSettings::ResetRecordTable(int32_t) { Note("ResetRecordTable"); }
void TestTitleSettings::RefreshGame() { Note("RefreshGame"); }
void TestTitleSettings::StoreFromGame() { Note("StoreFromGame"); }
void TestTitleSettings::LoadIntoGame() { Note("LoadIntoGame"); }
TitleSettingsBlock* TestTitleSettings::GetSettingsBlock() {
  return reinterpret_cast<TitleSettingsBlock*>(TitleArea() + kTestBlockOffset);
}
void TestTitleSettings::ResetPlayerButtons(int32_t player) {
  TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  const int32_t defaults[8] = {2, 3, 0, 0, 0, 0, 0, 1};
  std::memcpy(r.buttons, defaults, sizeof defaults);
  r.rapid_fire = 0;
}
void TestTitleSettings::ApplyPlayerButtons(int32_t) { Note("ApplyPlayerButtons"); }
// Only a table of exactly kRankingTableBytes is copied. With any other size just byte 0 is
// written, so the remaining bytes keep what the caller put there.
void TestTitleSettings::GetRankings(uint8_t* table) {
  if (g_ranking.size() == kRankingTableBytes) {
    std::memcpy(table, g_ranking.data(), kRankingTableBytes);
  } else {
    table[0] = 9;
  }
}
int32_t TestTitleSettings::GetUnlockIndex(int32_t kind) {
  switch (kind) {
    case 0: return 34;
    case 13: return 35;
    case 5: return 36;
    default: return -1;
  }
}
void TestTitleSettings::ApplyUnlocks() { Note("ApplyUnlocks"); }
int32_t TestTitleSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  int32_t n = 0;
  for (uint8_t id : button_functions) {
    // Functions past the capacity are dropped: with room for 2, the default {1, 22, 23} gives 1
    // and 22 and returns 2.
    if (n < capacity) ids[n++] = id;
  }
  *flags = button_flags;
  return n;
}
void TestTitleSettings::CheckOwnSettings() {
  // The byte is unsigned, so only the upper bound needs a check: 250 becomes 7.
  if (TestOwnByte() > 7) TestOwnByte() = 7;
}
