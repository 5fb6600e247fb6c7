// Stand-in until LARCH II (the game flow, the stage, the ship, the title
// hooks): the boot task runs an attract of ours on LARCH I's routines (the
// title logo, score lines and ranking, the blinking start prompt, a tour of
// the ten stage pictures at their introduction positions with their music);
// START posts the start confirmation, whose new game runs a stand-in play
// (stage 1 scrolling under the rider, steered by the pad, for a fixed time)
// that ends the game and asks for a new cycle, so that the next cycle's
// OnGameRestart shows the end-of-game screens. The settings adapter keeps
// the defaults and copies the record into the settings image; the switch
// bytes are derived exactly; the checkpoint state keeps nothing; the score
// record reads player 1's score.
#include "titles/larch/standins/larch_two.h"

#include <cstring>
#include <new>

#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/title/port_title_forms.h"
#include "titles/larch/adapters/settings_block.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tasks/scheduler.h"
#include "titles/larch/text/text.h"

const uint8_t kLarchTourMusic[10] = {72, 73, 74, 75, 76, 77, 81, 86, 92, 95};

namespace {

LarchWork& W() { return larch_work; }

void GameStartTask();

// ---- The attract --------------------------------------------------------------------

void DrawRanking() {
  for (int32_t e = 0; e < kRankingEntries; ++e) {
    const LarchPlace& at = kLarchRankingPlaces[e];
    // The rank's number before the score.
    for (int32_t l = 0; l < 3; ++l) larch_text_put(at.x[l], at.y[l] - 3, 1 + e, 2, l);
    larch_draw_digits(W().ranking[e] + 1, at, 0);
    LarchPlace name = at;
    for (int16_t& y : name.y) y = int16_t(y + 10);
    larch_draw_name(W().ranking[e] + kScoreDigits, name);
  }
}

void EraseTitle() {
  for (const LarchText& t : kLarchTexts.title) larch_erase_text(t);
  larch_erase_text(kLarchTexts.notice);
  for (int32_t line = 6; line <= 26; ++line) {
    for (int32_t y = 0; y < 32; ++y) larch_text_put_all(line, y, kLarchBlankCode, 0);
  }
}

void StartWatchTask() {
  for (;;) {
    larch_port.tick_enabled = 1;
    larch_random_step();
    co_task_wait(1);
    if (W().in_play != 0) continue;
    if (StartModeRequest != -1) {
      co_task_start(0, GameStartTask);
      // At least one frame, so that the game's task is in play before the
      // request is looked at again.
      do {
        co_task_wait(1);
      } while ((W().start_buttons & 3) != 3);
      continue;
    }
    if ((larch_pad_records[0].buttons | larch_pad_records[1].buttons) & 0x1000) {
      if (larch_flags.restart_pending != 0) {
        larch_port.run_state = 4;
      } else {
        PostScreenRequestByMenuCode(0);
      }
    }
  }
}

void AttractLoop() {
  LarchWork& w = W();
  w.in_play = 0;
  larch_flags.game_running = 0;
  if (larch_port.restart_flag != 0) {
    larch_port.restart_flag = 0;
  } else {
    screen_fade(-8);
    OnGameRestart();
    SetMenuBlock(0, -1);
  }
  larch_load_stage_bank(1);
  larch_set_display_mode(larch_port.start_mode);
  larch_port.tick_enabled = 1;
  larch_clear_screen();
  larch_draw_score_lines();
  w.scroll_pos = 0x1A00;
  co_task_wait(1);
  screen_fade(8);
  for (;;) {
    w.attract_cycle = uint8_t(w.attract_cycle + 1);
    larch_flags.restart_pending = 0;
    w.in_play = 0;
    w.scroll_pos = 0x1A00;
    larch_flags.tour_showing = 0;
    larch_flags.ending_showing = 0;
    larch_draw_title_logo();
    for (const LarchText& t : kLarchTexts.title) larch_draw_text(t);
    DrawRanking();
    larch_draw_text(kLarchTexts.notice);
    larch_wait_seconds(5);
    EraseTitle();
    larch_clear_objects();
    larch_new_game_reset();
    larch_clear_live_counts();
    co_task_start(1, larch_blink_task);
    larch_flags.restart_pending = 1;
    // The tour of the stage pictures, each with its stage's title and music.
    larch_flags.tour_showing = 1;
    for (int32_t k = 1; k <= 10; ++k) {
      w.scroll_pos = uint16_t(0x0038 + 0x100 * k);
      larch_sound_play(16);
      larch_sound_play(kLarchTourMusic[k - 1]);
      larch_draw_text(kLarchTexts.stages[k - 1]);
      co_task_wait(kLarchTourFrames);
      larch_erase_text(kLarchTexts.stages[k - 1]);
    }
    larch_flags.tour_showing = 0;
    larch_sound_play(254);
    co_task_kill(1);
    larch_erase_text(kLarchTexts.prompts[0]);
    larch_erase_text(kLarchTexts.prompts[1]);
  }
}

// ---- The stand-in play ----------------------------------------------------------------

// The rider: records 16, 17 (upper) and 90, 91 (lower), the pattern of the
// pose and the step of the gallop.
void PlaceRider(uint8_t x, uint8_t y, int32_t step) {
  static constexpr int32_t kRecords[4] = {16, 17, 90, 91};
  for (int32_t k = 0; k < 4; ++k) {
    LarchObject& o = W().objects[kRecords[k]];
    o.pattern = uint8_t(2 + (k & 1) + 8 * (k >> 1) + 16 * (step & 1));
    o.attr = 0;
    o.x = uint8_t(x + 16 * (k & 1));
    o.y = uint8_t(y - 16 * (k >> 1));
    o.state = kStateActive;
  }
}

void GameStartTask() {
  LarchWork& w = W();
  larch_port.run_state = 2;
  larch_set_display_mode(larch_port.start_mode);
  co_task_wait(1);
  larch_sound_play(63);
  larch_port.tick_enabled = 1;
  for (int32_t slot = 1; slot <= 4; ++slot) co_task_kill(slot);
  larch_clear_screen();
  larch_draw_score_lines();
  larch_new_game_reset();
  larch_clear_live_counts();
  w.in_play = 128;
  larch_draw_top_score(0);
  StartModeRequest = -1;
  SetMenuBlock(0, 0);
  larch_port.play_mode = 1;
  w.play_count = uint8_t(w.play_count + 1);
  larch_flags.game_running = 1;
  w.player.lives = w.start_lives = 3;
  w.player.stage = 1;
  larch_draw_status_icons();
  larch_load_stage_bank(1);
  w.scroll_pos = 0x0F00;
  larch_sound_play(66);
  uint8_t x = 112, y = 40;
  PlaceRider(x, y, 0);
  screen_fade(8);
  static constexpr uint8_t kTen[8] = {0, 0, 0, 0, 0, 0, 1, 0};
  for (int32_t frame = 0; frame < kLarchStandInPlayFrames; ++frame) {
    larch_port.tick_enabled = 1;
    if (frame % 60 == 59) {
      // Ten points a second ridden.
      larch_bcd_add8(w.scores[0] + 7, kTen + 7);
      larch_draw_p1_score();
    }
    const uint8_t held = uint8_t(~w.controls_p1);
    if ((held & 1) && x < 196) ++x;
    if ((held & 2) && x > 12) --x;
    if ((held & 8) && y < 184) ++y;
    if ((held & 4) && y > 40) --y;
    if (frame & 1) w.scroll_pos = uint16_t(w.scroll_pos + 1);
    PlaceRider(x, y, frame / 8);
    co_task_wait(1);
  }
  larch_sound_silence();
  RecordPlayerScore(0);
  screen_fade(-8);
  SetGameEndedFlag();
  larch_port.run_state = 4;
  for (;;) co_task_wait(1);
}

}  // namespace

void larch_boot_task() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  larch_screen_reset();
  w.scroll_pos = 0x0F00;
  co_task_wait(3);
  OnGameRestart();
  SetMenuBlock(0, -1);
  larch_port_reset(-1);
  co_task_start(5, StartWatchTask);
  larch_port.run_state = 0;
  w.in_play = 0;
  w.attract_cycle = 1;
  w.text_quiet = 0;
  AttractLoop();
}

// ---- The switch bytes --------------------------------------------------------------------

void larch_switches_from_settings() {
  static constexpr uint8_t kA[4] = {16, 0, 32, 48}, kB[4] = {2, 1, 0, 3}, kC[4] = {64, 0, 67, 0};
  LarchWork& w = W();
  w.start_buttons = w.controls_p1 = w.controls_p2 = 255;
  const uint8_t difficulty = larch_settings[larchset::kDifficulty] & 3;
  const uint8_t extend = larch_settings[larchset::kExtend] & 3;
  const uint8_t continues = larch_settings[larchset::kContinue] & 3;
  w.switches_a = uint8_t(~kA[difficulty] ^ kB[extend]);
  w.switches_b = uint8_t(~kC[continues]);
}

// ---- The settings adapter -------------------------------------------------------------------

namespace {

constexpr uint8_t kDefaultOptions[6] = {1, 0, 1, 1, 1, 0};
constexpr int8_t kDefaultKeys[8] = {3, 2, 1, 5, 6, 0, 4, 0};
constexpr int32_t kDefaultWords[16] = {5, 4, 0, 0, 2, 1, 3, 6, 5, 4, 0, 0, 6, 2, 1, 3};
constexpr int32_t kLarchSwitches[3] = {42, 43, 44};

// The default ranking: 10000 ... 2000, three-letter names in places 3, 5, 7.
struct DefaultRanking {
  uint8_t bytes[80];
};
constexpr DefaultRanking MakeRanking() {
  constexpr uint8_t kScores[5] = {1, 0, 0, 0, 0};
  constexpr char kNames[5][4] = {"ACE", "KID", "DOC", "JIM", "SAM"};
  constexpr uint8_t kLeads[5] = {1, 8, 6, 4, 2};
  DefaultRanking r{};
  for (int32_t e = 0; e < 5; ++e) {
    uint8_t* row = r.bytes + 16 * e;
    // 00010000, 00008000, ...: the lead digit at place 3 for 10000, else 4.
    if (e == 0) {
      row[3] = kScores[0];
    } else {
      row[4] = kLeads[e];
    }
    for (int32_t k = 8; k < 16; ++k) row[k] = 36;
    for (int32_t k = 0; k < 3; ++k) row[8 + 3 + 2 * k] = uint8_t(10 + kNames[e][k] - 'A');
  }
  return r;
}
constexpr DefaultRanking kDefaultRanking = MakeRanking();

class CLarchSettings : public CPortTitleSettings {
 public:
  void ResetGameSettings() override {
    LarchSettingsBlock& b = larch_settings_block();
    std::memcpy(b.options, kDefaultOptions, sizeof b.options);
    for (auto& keys : b.keys) std::memcpy(keys, kDefaultKeys, sizeof keys);
    b.carried[0] = 1, b.carried[1] = 0;
    b.carried_end[0] = b.carried_end[1] = 8;
    b.reset_byte = 0;
  }
  void ResetRecordTable(int32_t table) override {
    if (table >= 0 && table <= 2) std::memcpy(larch_settings_block().rankings[table], kDefaultRanking.bytes, 80);
  }
  void RefreshGame() override { larch_port_reset(-1); }
  void StoreFromGame() override {
    LarchSettingsBlock& b = larch_settings_block();
    std::memcpy(b.options, larch_settings + larchset::kDifficulty, 6);
    std::memcpy(b.keys, larch_settings + larchset::kKeysP1, 16);
    std::memcpy(b.carried, larch_settings + larchset::kHighestStage, 2);
    std::memcpy(Ranking(), larch_settings + larchset::kRanking, 80);
    std::memcpy(b.carried_end, larch_settings + larchset::kCarried1045, 2);
  }
  void LoadIntoGame() override {
    const LarchSettingsBlock& b = larch_settings_block();
    std::memcpy(larch_settings + larchset::kDifficulty, b.options, 6);
    std::memcpy(larch_settings + larchset::kKeysP1, b.keys, 16);
    std::memcpy(larch_settings + larchset::kHighestStage, b.carried, 2);
    std::memcpy(larch_settings + larchset::kRanking, Ranking(), 80);
    std::memcpy(larch_settings + larchset::kCarried1045, b.carried_end, 2);
    larch_port_reset(-1);
  }
  TitleSettingsBlock* GetSettingsBlock() override { return &larch_settings_block().head; }
  void ResetPlayerButtons(int32_t player) override {
    if (player < 0 || player > 2) return;
    TitlePlayerRecord& r = GetSettingsBlock()->players[player];
    r.rapid_fire = 0;
    for (int32_t k = 0; k < 8; ++k) {
      r.buttons[k] = kDefaultWords[k];
      r.unused[k] = kDefaultWords[8 + k];
    }
  }
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t*) override {}
  int32_t GetProgressFlag() override { return larch_settings_block().options[5] & 1; }
  int32_t GetUnlockIndex(int32_t kind) override {
    switch (kind) {
      case 0: return 42;
      case 10: return 43;
      case 11: return 44;
      default: return -1;
    }
  }
  void ApplyUnlocks() override { ApplyPortUnlocks(kLarchSwitches, 3); }
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override {
    static constexpr uint8_t kIds[6] = {7, 9, 8, 12, 11, 10};
    int32_t n = 0;
    for (; n < 6 && n < capacity; ++n) ids[n] = kIds[n];
    if (flags != nullptr) *flags = kButtonRowRapidFire | kButtonRowControlType;
    return n;
  }

 private:
  static uint8_t* Ranking() {
    LarchSettingsBlock& b = larch_settings_block();
    return b.rankings[b.head.game_level <= 2 ? b.head.game_level : 0];
  }
};

CLarchSettings* g_settings = nullptr;

class CLarchScoreRecord : public CScoreRecord {
 public:
  uint32_t GetScore() override { return PortDigitsValue(larch_work.scores[0]); }
};

class CLarchCheckpointState : public CPortCheckpointState {
 public:
  int32_t Capture() override {
    if (state_buffer != nullptr) std::memset(state_buffer, 0, size_t(state_size));
    return state_size;
  }
};

}  // namespace

CTitleSettings* GetLarchSettings() {
  if (g_settings == nullptr) g_settings = new (std::nothrow) CLarchSettings();
  return g_settings;
}

void DeleteLarchSettings() {
  delete g_settings;
  g_settings = nullptr;
}

CCheckpointState* CreateLarchCheckpointState() { return CreateCheckpointWithBuffer<CLarchCheckpointState>(); }

CScoreRecord* CreateLarchScoreRecord() { return new (std::nothrow) CLarchScoreRecord(); }
