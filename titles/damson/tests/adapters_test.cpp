// DAMSON's adapters with the module's own configuration: the settings
// blocks by version, the button masks, rankings and unlocks; blocks from
// save data refused whole; the checkpoint record's round trip and its
// refusal; the title interface around a wireless game; the score records
// and the option set.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "titles/damson/flow/title_flow.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/player/hit_rules.h"
#include "shell/tests/support.h"
#include "shell/menus/confirm_screen.h"
#include "shell/save/save_flow.h"
#include "shell/save/save_controller.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/player/match_words.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// Every test starts as DAMSON in single play for local player 0, with default settings blocks,
// empty stores and no unlocks. A test that needs another version or play state sets it itself
// after this.
class DamsonAdapters : public ::testing::Test {
 protected:
  void SetUp() override {
    // The version blocks lie inside the title area, so it is zeroed before ResetAll writes their
    // defaults; the other way round would wipe them.
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    for (int32_t v = 0; v < 3; ++v) CVersionSettings(v).ResetAll();
    settings = SettingsStores{};
    damsontest::ResetGameRecords();
    match_words = MatchWords{};
    CreateTitleSettings();
    sd_ = CSystemData::Acquire();
    ps_ = CPlayStats::Acquire();
    // Switches and the unlock vector are separate arrays, and ApplyUnlocks checks one against the
    // other, so both start at 0.
    for (uint32_t i = 0; i < CCollectibles::kCheatCount; ++i) {
      sd_->collectibles.switches.data()[i] = 0;
      sd_->collectibles.cheats[i] = 0;
    }
    sd_->local_player = 0;
    ps_->startPlayState = CSystemData::kSinglePlayer;
    version_module_set(2);
  }
  void TearDown() override {
    CPlayStats::Release();
    CSystemData::Release();
    DestroyTitleSettings();
    version_module_set(-1);
  }
  CSystemData* sd_ = nullptr;
  CPlayStats* ps_ = nullptr;
};

TEST_F(DamsonAdapters, TheSettingsObjectAndTheWallpaperByVersion) {
  // The shell's settings always reach the DAMSON block.
  CTitleSettings* s = kTitleConfig.get_title_settings();
  ASSERT_NE(dynamic_cast<CDamsonVersionSettings*>(s), nullptr);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()), TitleArea() + 10104);
  for (int32_t v = 0; v < 3; ++v) {
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&VersionBlock(v)), TitleArea() + 8936 + 584 * size_t(v));
    VersionBlock(v).head.wallpaper_set = 10 + v;
  }
  // Version -1, no module chosen, reads DAMSON's 12; block number 7 below falls back the same way.
  for (const auto& [version, want] : {std::pair{0, 10}, {1, 11}, {2, 12}, {-1, 12}}) {
    version_module_set(version);
    EXPECT_EQ(GetWallpaperSetPort(), want) << version;
  }
  EXPECT_EQ(TitleBlock(7).head.wallpaper_set, 12);
}

// The double-damage unlockable (kind 4) doubles a throw's damage in local
// play only on the side-1 player, never in the demonstration or mode 3.
TEST_F(DamsonAdapters, DoubleDamageFallsOnlyOnSideOneInLocalPlay) {
  struct Case {
    bool unlocked, demo;
    uint8_t mode;
    int victim;
    int16_t loss;
  } cases[] = {{false, false, 0, 1, 7}, {true, false, 0, 1, 14}, {true, false, 0, 0, 7},
               {true, true, 0, 1, 7},   {true, false, 3, 1, 7}};
  for (const Case& c : cases) {
    sd_->collectibles.switches.data()[25] = c.unlocked ? 1 : 0;
    game_state.demo_fight = c.demo ? 1 : 0;
    game_settings.game_mode = c.mode;
    // Both players are rebuilt for each row, since the last throw lowered a vitality; each points
    // to the other as opponent, which lets either side attack.
    for (int side = 0; side < 2; ++side) {
      PlayerWork& p = player_works[side];
      p = PlayerWork{};
      p.side = uint8_t(side);
      p.work.version = 2;
      p.level = 16;  // strength code 0 at level 16: 7
      p.vitality = p.vitality_shown = 144;
      p.opponent = &player_works[side ^ 1];
    }
    PlayerWork& attacker = player_works[c.victim ^ 1];
    set_cur_work(&attacker.work);
    plr_hit_throw(0, 0, 0, 0, 0);
    EXPECT_EQ(144 - player_works[c.victim].vitality, c.loss)
        << c.unlocked << c.demo << int(c.mode) << " victim " << c.victim;
  }
  game_state = GameState{};
  game_settings = GameSettings{};
}

// For DAMSON, kind 0 answers from switches 22 and 24 and kind 4 from 21 and 25, the first number
// winning when both are on: {22, 24} gives 22, {24} alone 24. Switch 20 does not answer for kind
// 4, and kind 1 gives -1.
TEST_F(DamsonAdapters, UnlockIndexFromTheSwitchPairs) {
  struct Case {
    std::vector<uint32_t> on;
    int32_t kind, want;
  };
  const Case cases[] = {
      {{22, 24}, 0, 22}, {{}, 0, -1}, {{24}, 0, 24}, {{21, 25}, 4, 21}, {{20}, 4, -1}, {{20}, 1, -1},
  };
  CDamsonVersionSettings d;
  for (const Case& c : cases) {
    for (uint32_t i = 20; i < 26; ++i) sd_->collectibles.switches.data()[i] = 0;
    for (uint32_t i : c.on) sd_->collectibles.switches.data()[i] = 1;
    EXPECT_EQ(d.GetUnlockIndex(c.kind), c.want) << c.kind << " " << c.on.size();
  }
  EXPECT_EQ(CAspenVersionSettings().GetUnlockIndex(0), -1);
  // Each class clears its own pair where the unlock vector has none.
  for (uint32_t i = 20; i < 26; ++i) sd_->collectibles.switches.data()[i] = 1;
  // The unlock vector holds 25 alone, so of 22 to 25 only that switch survives the two classes'
  // calls. 20 and 21 stay on although their entries are 0.
  sd_->collectibles.cheats[25] = 1;
  CAspenVersionSettings().ApplyUnlocks();
  d.ApplyUnlocks();
  const uint8_t* sw = sd_->collectibles.switches.data();
  EXPECT_EQ((std::vector<uint8_t>{sw[20], sw[21], sw[22], sw[23], sw[24], sw[25]}),
            (std::vector<uint8_t>{1, 1, 0, 0, 0, 1}));
}

TEST_F(DamsonAdapters, AssignmentWordsMakeTheActionMasks) {
  CDamsonVersionSettings d;
  d.ApplyPlayerButtons(0);
  EXPECT_EQ(std::vector<uint16_t>(settings.live.options.masks[0], settings.live.options.masks[0] + 8),
            (std::vector<uint16_t>{128, 4, 16, 0, 64, 8, 32, 0}));
  // Two words on one function OR both bits; a word out of range assigns nothing.
  TitlePlayerRecord& p = d.Block().head.players[1];
  // Word 1 stands at places 0 and 4, whose bits 8 and 128 meet in action 0; word 7 at place 7
  // gives action 3 its 64. The zeros assign nothing and 9 is past the last valid word, 8.
  const int32_t words[8] = {1, 0, 0, 0, 1, 9, 0, 7};
  std::memcpy(p.buttons, words, sizeof words);
  d.ApplyPlayerButtons(1);
  EXPECT_EQ(DamsonStore().options.masks[1][0], 8 | 128);
  EXPECT_EQ(DamsonStore().options.masks[1][3], 64);
  EXPECT_EQ(settings.live.options.masks[1][0], 8 | 128);
  uint8_t ids[10];
  // Starts nonzero so that the expected 0 can only come from the call.
  uint32_t flags = 9;
  EXPECT_EQ(d.GetButtonFunctions(ids, 10, &flags), 8);
  EXPECT_EQ(std::vector<uint8_t>(ids, ids + 8), (std::vector<uint8_t>{16, 17, 18, 13, 14, 15, 19, 20}));
  EXPECT_EQ(flags, 0u);
}

TEST_F(DamsonAdapters, RankingRowsAndTheirShownDigits) {
  CDamsonVersionSettings d;
  // The table has five rows of 28 bytes for each ranking, so entry 0 of ranking 1 is row 5.
  d.Block().rankings[1].entries[0].score = 123456789;
  d.Block().rankings[0].entries[5].score = 77777;
  uint8_t table[kRankingTableBytes] = {};
  GetRankingTable(table);
  const uint8_t* row = table + 5 * 28;
  // The first byte takes everything above seven digits: 123456789 gives 12, then 3 to 9. A first
  // byte too large for one digit makes the shown score eight nines; 45000 in row 1 is shown as
  // 00045000.
  EXPECT_EQ(std::vector<uint8_t>(row, row + 8), (std::vector<uint8_t>{12, 3, 4, 5, 6, 7, 8, 9}));
  uint8_t shown[8];
  RankingRowShownDigits(row, shown);
  EXPECT_EQ(std::vector<uint8_t>(shown, shown + 8), std::vector<uint8_t>(8, 9));
  RankingRowShownDigits(table + 28, shown);
  EXPECT_EQ(std::vector<uint8_t>(shown, shown + 8), (std::vector<uint8_t>{0, 0, 0, 4, 5, 0, 0, 0}));
  // DAMSON's default names; the sixth entry is not shown.
  EXPECT_EQ(pf::Le16(table + 8), 'K');
  for (int t = 0; t < 3; ++t) {
    for (int k = 0; k < 5; ++k) EXPECT_NE(TitleScoreToInt(table + (t * 5 + k) * 28), 77777u);
  }
}

TEST_F(DamsonAdapters, StoreAndLoadMoveTheDamsonStore) {
  CDamsonVersionSettings d;
  d.Block().head.game_level = 1;
  DamsonStore().options.byte(40) = 5;
  DamsonStore().ranking.entries[0].score = 99000;
  DamsonStore().buttons.sides[1].ko_wins = 77;
  StoreTitleSettings();
  EXPECT_EQ(d.Block().options.byte(40), 5);
  // The store's ranking goes into the block's second table; the first keeps its default top score
  // of 50000.
  EXPECT_EQ(d.Block().rankings[1].entries[0].score, 99000u);
  EXPECT_EQ(d.Block().rankings[0].entries[0].score, 50000u);
  // With the stores empty, the values checked below can only come from the block. One restore
  // fills the live and linked tables and the displayed high score as well.
  settings = SettingsStores{};
  RestoreTitleSettings();
  EXPECT_EQ(settings.live.options.byte(40), 5);
  EXPECT_EQ(settings.linked_options.byte(40), 5);
  EXPECT_EQ(settings.linked_buttons.sides[1].ko_wins, 77);
  EXPECT_EQ(settings.live.ranking.entries[0].score, 99000u);
  EXPECT_EQ(game_state.high_score, 99000u);
}

// The screen position and the sound output mode the player saved are every
// version's: a restore puts them into the NORMAL and ASPEN stores too, and
// leaves those stores' own settings as they were.
TEST_F(DamsonAdapters, ARestoreGivesTheSharedSettingsToEveryVersion) {
  CDamsonVersionSettings d;
  d.Block().options.byte(kOptSoundOutput) = 1;
  // Stored as the byte 249; reading it back needs the signed cast below.
  d.Block().options.byte(kOptScreenX) = uint8_t(-7);
  d.Block().options.byte(kOptScreenY) = 12;
  d.Block().options.byte(32) = 6;
  settings.versions[0].options.byte(32) = 2;
  settings.versions[1].options.byte(32) = 4;
  RestoreTitleSettings();
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    const OptionTable& t = settings.versions[v].options;
    EXPECT_EQ(t.byte(kOptSoundOutput), 1);
    EXPECT_EQ(int8_t(t.byte(kOptScreenX)), -7);
    EXPECT_EQ(t.byte(kOptScreenY), 12);
    EXPECT_EQ(t.byte(32), v == 2 ? 6 : 2 * (v + 1));
  }
}

TEST_F(DamsonAdapters, ABlockOutOfRangeIsRefusedWhole) {
  struct Case {
    const char* what;
    void (*spoil)(DamsonSettingsBlock&);
  };
  const Case cases[] = {
      {"game level", [](DamsonSettingsBlock& b) { b.head.game_level = 3; }},
      {"button word", [](DamsonSettingsBlock& b) { b.head.players[2].buttons[7] = 9; }},
      {"negative word", [](DamsonSettingsBlock& b) { b.head.players[0].buttons[0] = -1; }},
      {"difficulty", [](DamsonSettingsBlock& b) { b.options.byte(32) = 8; }},
      {"screen x", [](DamsonSettingsBlock& b) { b.options.byte(40) = 23; }},
      {"sound remix", [](DamsonSettingsBlock& b) { b.options.byte(38) = 2; }},
      {"handicap", [](DamsonSettingsBlock& b) { b.buttons.sides[1].handicap = 8; }},
      {"versus character", [](DamsonSettingsBlock& b) { b.buttons.sides[0].vs_character = 12; }},
      // The link selection's nibbles name the sides' versions (0-2).
      {"side 0's version nibble", [](DamsonSettingsBlock& b) { b.options.byte(kOptLinkSelection) = 0x13; }},
      {"side 1's version nibble", [](DamsonSettingsBlock& b) { b.options.byte(kOptLinkSelection) = 0x32; }},
  };
  for (const Case& c : cases) {
    for (int32_t spoilt = 0; spoilt < 3; ++spoilt) {
      for (int32_t v = 0; v < 3; ++v) CVersionSettings(v).ResetAll();
      // A top score of 60000 marks a block that was left alone, 50000 one that was reset. Each bad
      // value is put in each version's block in turn, and one check by DAMSON's class has to reset
      // that block alone; a single bad field costs it all its other values.
      for (int32_t v = 0; v < 3; ++v) VersionBlock(v).rankings[0].entries[0].score = 60000;
      c.spoil(VersionBlock(spoilt));
      CDamsonVersionSettings().CheckOwnSettings();
      for (int32_t v = 0; v < 3; ++v) {
        EXPECT_TRUE(DamsonBlockValid(VersionBlock(v))) << c.what << " " << spoilt;
        EXPECT_EQ(VersionBlock(v).rankings[0].entries[0].score, v == spoilt ? 50000u : 60000u) << c.what;
      }
    }
  }
}

// A record with values of their own in every field the game keeps.
void FillGame() {
  player_works[0].character = 7;
  player_works[0].score = 123450;
  player_works[0].colour = 2;
  stage_state.stage = 5;
  stage_state.stage_pos = 4;
  match_words.next_opponent = 9;
  stage_state.cpu_level_now = 6;
  // Row 3 of the stage order with its first four opponents beaten.
  stage_state.stage_row = 3;
  for (int i = 0; i < 16; ++i) {
    // Both lists agree with the row and place set above: stage_list2 is the whole order, while
    // stage_list has -1 at places 0 to 3, so place 4 holds the first opponent left.
    stage_state.stage_list2[i] = kStageOrder[3][i];
    stage_state.stage_list[i] = int16_t(i < 4 ? -1 : kStageOrder[3][i]);
  }
  game_state.one_player_flag = 1;
  game_state.record_bytes[0] = 33;
  game_state.record_bytes[1] = 44;
  stage_state.bonus_stage = 1;
  game_state.continue_count = 3;
  game_state.record_word = -2;
  uint8_t round_bytes[sizeof round_state];
  // Byte i holds i x 3 cut to 8 bits, so a shifted or dropped byte shows. The round-trip test
  // looks for byte 2, the 6.
  for (size_t i = 0; i < sizeof round_bytes; ++i) round_bytes[i] = uint8_t(i * 3);
  std::memcpy(&round_state, round_bytes, sizeof round_bytes);
  game_state.round_flag_bytes[0] = 5;
  game_state.round_flag_bytes[1] = 6;
  game_state.record_byte = 7;
  match_words.round_mode = 8;
  stage_state.cpu_points = 50;
  match_words.cpu_level_word = 11;
  settings.live.options.byte(33) = 4;
  DamsonStore().options = DefaultOptionTable();
  DamsonStore().options.byte(32) = 6;
}

TEST_F(DamsonAdapters, TheCheckpointRecordComesBackWhole) {
  CCheckpointState* state = kTitleConfig.create_checkpoint_state();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->state_size, 304);
  FillGame();
  sd_->collectibles.switches.data()[24] = 1;
  ps_->bestScore = 4321;
  ASSERT_EQ(state->Capture(), 304);
  const std::vector<uint8_t> first(state->state_buffer, state->state_buffer + 304);
  // Sample places in the record: the character at 72, the score at 76, the stage at 82,
  // round_state from 110. The 52-byte option table starts at 248, with option 32 after its 32
  // bytes of masks, and ends at 300, where the state of switch 24 follows.
  EXPECT_EQ(first[72], 7);
  EXPECT_EQ(pf::Le32(&first[76]), 123450u);
  EXPECT_EQ(pf::Le16(&first[82]), 5);
  EXPECT_EQ(first[110 + 2], 6);
  EXPECT_EQ(first[248 + 32 + 0], 6);
  EXPECT_EQ(first[300], 1);

  // Everything changed, then restored: the same record, except the kept
  // action masks and sound remix, which stay those of before.
  player_works[0] = PlayerWork{};
  damsontest::ResetGameRecords();
  match_words = MatchWords{};
  sd_->collectibles.switches.data()[24] = 0;
  // Neither value is in the record, so finding them after the restore shows they were not taken
  // from it.
  DamsonStore().options.masks[0][2] = 999;
  DamsonStore().options.byte(38) = 1;
  ps_->bestScore = 0;
  ASSERT_EQ(state->Restore(), 0);
  EXPECT_EQ(DamsonStore().options.masks[0][2], 999);
  EXPECT_EQ(DamsonStore().options.byte(38), 1);
  EXPECT_EQ(sd_->collectibles.switches.data()[24], 1);
  EXPECT_EQ(ps_->bestScore, 4321u);
  // The kept values are set back to those of the first capture; otherwise the byte comparison
  // would fail on the two fields the restore leaves alone.
  DamsonStore().options.masks[0][2] = 16;
  DamsonStore().options.byte(38) = 0;
  ASSERT_EQ(state->Capture(), 304);
  EXPECT_EQ(std::vector<uint8_t>(state->state_buffer, state->state_buffer + 304), first);

  // The system state: the record's options into three tables, the kept
  // bytes put back, the computer level kept until the options apply.
  settings.live.options.byte(38) = 0;
  // RestoreSystemState remembers the 12, not the record's 6; ApplyOptions writes it back after it
  // is zeroed below, so the two have to run in this order.
  stage_state.cpu_level_now = 12;
  state->RestoreSystemState();
  EXPECT_EQ(settings.linked_options.byte(32), 6);
  EXPECT_EQ(settings.live.options.byte(32), 6);
  stage_state.cpu_level_now = 0;
  state->ApplyOptions();
  EXPECT_EQ(stage_state.cpu_level_now, 12);
  state->Release();
}

// A checkpoint saved from a running game and resumed at the next start
// through the start confirmation's Continue: the title flow and the game's
// start bring the saved game back (character, score, stage, place and
// order), the select is skipped with side 0 ready, and the next step is the
// round set-up before the opponent map.
TEST_F(DamsonAdapters, ASavedCheckpointIsResumedAtTheNextStart) {
  // BuildDirectory captures the game into the checkpoint image, which outlives the controller: a
  // new one loads it below. The stage state is copied aside because the records are reset in
  // between.
  CSaveController* sc = CSaveController::Acquire();
  FillGame();
  stage_state.bonus_stage = 0;
  sc->BuildDirectory();
  const StageState saved = stage_state;
  CSaveController::Release();

  // The next start: a fresh game, the image from the hand-over.
  player_works[0] = player_works[1] = PlayerWork{};
  match_words = MatchWords{};
  damsontest::ResetGameRecords();
  flow_state = FlowState{};
  sc = CSaveController::Acquire();
  sc->LoadImage(CheckpointImage());
  RequestCheckpointResume();
  StartModeRequest = 6;
  // The resume request and the start mode are in place before the flow's first frame. The tasks
  // run inside the kernel helper and are killed before the lambda returns, so none is left
  // scheduled.
  ASSERT_EQ(shelltest::RunInKernel([] {
              gtask_init();
              gtask_start(0, title_flow_task);
              // The title flow's set-up frames, then the one-player task's.
              for (int frame = 0; frame < 7; ++frame) gtask_schedule();
              gtask_kill_all();
            }),
            0);
  EXPECT_EQ(player_works[0].character, 7);
  EXPECT_EQ(player_works[0].score, 123450u);
  EXPECT_EQ(stage_state.stage, 5);
  EXPECT_EQ(stage_state.stage_pos, saved.stage_pos);
  // The struck order comes back, and its unstruck copy from its row.
  EXPECT_EQ(std::memcmp(stage_state.stage_list, saved.stage_list, sizeof saved.stage_list), 0);
  EXPECT_EQ(std::memcmp(stage_state.stage_list2, saved.stage_list2, sizeof saved.stage_list2), 0);
  EXPECT_EQ(stage_state.stage_row, 3);
  EXPECT_EQ(player_works[0].ready, 1);
  EXPECT_EQ(game_state.from_select, 0);
  EXPECT_EQ(stage_state.bonus_stage, 0);
  EXPECT_EQ(flow_state.step1, 2);
  EXPECT_EQ(flow_state.step2, 0);
  sc->ResetResume();
  CSaveController::Release();
}

// The fields at 82, 84, 88 and 244 are 16-bit, low byte first: 0x80 in byte 83 turns stage 5 into
// a negative number, and 1 in byte 245 adds 256. Place 15 is refused because its next entry would
// be number 16, past the last one, 15.
TEST_F(DamsonAdapters, ABrokenCheckpointRecordWritesNothing) {
  struct Case {
    size_t at;
    uint8_t value;
  };
  // The character, stage, order entries (12; 255 is a beaten one), the
  // order's place (its next entry is read: 14 at most), the computer's
  // level (0-31) and points (0-255), flags and option bytes.
  const Case cases[] = {{72, 12},     {82, 17},       {83, 0x80},     {90 + 11, 12},  {90, 254},
                        {84, 15},     {85, 0x80},     {88, 32},       {89, 0x80},     {244, 0},
                        {102, 2},     {103, 2},       {248 + 32, 8},  {248 + 40, 30}};
  CDamsonCheckpoint state;
  state.InitBuffer();
  for (const Case& c : cases) {
    // Refilled and captured again for each row, so one field is bad at a time.
    FillGame();
    ASSERT_EQ(state.Capture(), 304);
    state.state_buffer[c.at] = c.value;
    if (c.at == 244) state.state_buffer[245] = 1;  // points 256
    // The record holds 7, 50 and 6 for these three, so a 1 afterwards shows that neither restore
    // call wrote. The second call is made although the first failed, and has to refuse by itself.
    player_works[0].character = 1;
    stage_state.cpu_points = 1;
    DamsonStore().options.byte(32) = 1;
    EXPECT_NE(damson_checkpoint_fault(state.state_buffer), nullptr) << c.at;
    EXPECT_EQ(state.Restore(), -1) << c.at;
    state.RestoreSystemState();
    EXPECT_EQ(player_works[0].character, 1) << c.at;
    EXPECT_EQ(stage_state.cpu_points, 1) << c.at;
    EXPECT_EQ(DamsonStore().options.byte(32), 1) << c.at;
  }
}

TEST_F(DamsonAdapters, TheTitleInterfaceAroundAWirelessGame) {
  // Orientation 3 is kept for the wireless game while 1 becomes 0, and size mode 1 becomes 2; the
  // restore brings both back.
  for (const int32_t orientation : {3, 1}) {
    version_module_set(1);
    DamsonSettingsBlock& aspen = VersionBlock(1);
    DamsonSettingsBlock& damson = VersionBlock(2);
    // Buttons and game level are taken from the running version's block, here ASPEN's, while
    // orientation and size mode sit in DAMSON's. All three player records go out with the local
    // player's word 8.
    aspen.head.players[0].buttons[0] = 8;
    aspen.head.game_level = 2;
    damson.head.orientation = orientation;
    damson.head.size_mode = 1;
    CTitleInfo* info = kTitleConfig.create_title_info();
    ASSERT_NE(info, nullptr);
    info->SaveLocalState();
    for (int n = 0; n < 3; ++n) EXPECT_EQ(pf::Le32(info->GetPlayerRecord(n)), 8u);
    EXPECT_EQ(info->game_level, 2);
    EXPECT_EQ(damson.head.orientation, orientation == 3 ? 3 : 0);
    EXPECT_EQ(damson.head.size_mode, 2);
    info->RestoreLocalState();
    EXPECT_EQ(damson.head.orientation, orientation);
    EXPECT_EQ(damson.head.size_mode, 1);
    info->Destroy();
  }
}

// The program running as another version than its own (the NORMAL block
// never set up by NORMAL's class): the restore sets that block up, so the
// record the title interface gives the peers assigns buttons. A block that
// was set up keeps its player's choice, even no buttons at all.
TEST_F(DamsonAdapters, AVersionBlockNeverSetUpSendsThePeersDefaultButtons) {
  for (const bool set_up : {false, true}) {
    SCOPED_TRACE(set_up);
    std::memset(&VersionBlock(0), 0, sizeof(DamsonSettingsBlock));
    // One nonzero score is enough to make the block count as set up, so its all-zero buttons and
    // zero top score stay. Without it the restore writes the default words and 50000.
    if (set_up) VersionBlock(0).rankings[1].entries[5].score = 1;
    version_module_set(0);
    RestoreTitleSettings();
    CTitleInfo* info = kTitleConfig.create_title_info();
    ASSERT_NE(info, nullptr);
    info->SaveLocalState();
    TitlePlayerRecord sent;
    std::memcpy(&sent, info->GetPlayerRecord(1), sizeof sent);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(sent.buttons[k], set_up ? 0 : kDefaultButtonWords[k]) << k;
    EXPECT_EQ(VersionBlock(0).rankings[0].entries[0].score, set_up ? 0u : 50000u);
    info->RestoreLocalState();
    info->Destroy();
  }
}

TEST_F(DamsonAdapters, BlocksFromAPeerAreCheckedWhole) {
  CTitleInfo* info = kTitleConfig.create_title_info();
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->GetSettingsSize(), 12);
  DamsonSettingsBlock& damson = VersionBlock(2);
  struct Case {
    int32_t orientation, size_mode;
    uint8_t level, time_limit;
    bool taken;
  };
  const Case cases[] = {{2, 1, 1, 0, true}, {4, 1, 1, 0, false}, {-1, 1, 1, 0, false}, {0, 3, 1, 0, false},
                        {0, 1, 3, 0, false}, {0, 1, 1, 2, false}};
  for (const Case& c : cases) {
    damson.head.orientation = 0;
    damson.head.size_mode = 0;
    damson.head.game_level = 0;
    // ApplySettings takes no argument and works from this same buffer. It is called even after a
    // refused check, and then the block has to keep its zeros; one field out of range refuses the
    // others too.
    uint8_t* buffer = info->settings;
    pf::PutLe32(buffer, uint32_t(c.orientation));
    pf::PutLe32(buffer + 4, uint32_t(c.size_mode));
    buffer[8] = c.level;
    buffer[9] = c.time_limit;
    EXPECT_EQ(info->CheckSettings(buffer), c.taken) << c.orientation << c.size_mode << int(c.level);
    info->ApplySettings();
    EXPECT_EQ(damson.head.orientation, c.taken ? c.orientation : 0);
    EXPECT_EQ(damson.head.game_level, c.taken ? c.level : 0);
  }
  // The packed block is the DAMSON block's.
  damson.options.byte(35) = 1;
  damson.head.orientation = 2;
  const uint8_t* packed = info->PackSettings();
  EXPECT_EQ(pf::Le32(packed), 2u);
  EXPECT_EQ(packed[9], 1);

  // A peer's player record: words 0-8, peers 0-2.
  uint8_t* peer = info->GetPlayerRecord(1);
  pf::PutLe32(peer, 9);
  EXPECT_FALSE(info->CheckPlayerRecord(peer));
  info->ApplyPlayerRecord(1);
  // The refused 9 leaves the default word 5 in place; the valid 3 is written to all three version
  // blocks, not just the running one's.
  EXPECT_EQ(VersionBlock(0).head.players[1].buttons[0], 5);
  pf::PutLe32(peer, 3);
  EXPECT_TRUE(info->CheckPlayerRecord(peer));
  info->ApplyPlayerRecord(1);
  for (int32_t v = 0; v < 3; ++v) EXPECT_EQ(VersionBlock(v).head.players[1].buttons[0], 3);
  // Peer numbers outside 0-2 have no record: the getter answers null for 3, and applying 3 or -1
  // does nothing.
  EXPECT_EQ(info->GetPlayerRecord(3), nullptr);
  info->ApplyPlayerRecord(3);
  info->ApplyPlayerRecord(-1);
  info->Destroy();
}

TEST_F(DamsonAdapters, TheScoreRecordInAndOutOfWirelessPlay) {
  CScoreRecord* record = kTitleConfig.create_score_record();
  ASSERT_NE(record, nullptr);
  for (const auto& [score, want] : {std::pair{5000u, 5000u}, {123456789u, 99999990u}, {99999989u, 99999989u}}) {
    player_works[0].score = score;
    EXPECT_EQ(record->GetScore(), want);
  }
  // In wireless play the score is the number of linked matches won, so the player's 99999989
  // points no longer count.
  ps_->startPlayState = CSystemData::kNetRunning;
  settings.linked_buttons.sides[0].matches_won = 1234;
  EXPECT_EQ(record->GetScore(), 1234u);
  // 125 counts as no score while 120 and 3000 come back as they are; the bonus below is still 0 at
  // 9 and 5000 at 10.
  for (const auto& [best, want] : {std::pair{120u, 120u}, {125u, 0u}, {0u, 0u}, {3000u, 3000u}}) {
    record->bestScore[0] = best;
    EXPECT_EQ(record->GetRoundScore(), want) << best;
  }
  EXPECT_EQ(record->GetRoundScoreBonus(9), 0);
  EXPECT_EQ(record->GetRoundScoreBonus(10), 5000);
  // Slot 0 depends on the play state: a best score of 3 gives 1500 in wireless play, and 250 gives
  // 2 in single play. The state therefore has to be set before ComputeResult runs.
  ps_->bestScore = 3;
  ps_->playCountB = 2;
  int32_t bonus[CPlayStats::kBonuses] = {};
  record->ComputeResult(bonus);
  EXPECT_EQ(bonus[0], 1500);
  EXPECT_EQ(bonus[7], 2000);
  ps_->startPlayState = CSystemData::kSinglePlayer;
  ps_->bestScore = 250;
  record->ComputeResult(bonus);
  EXPECT_EQ(bonus[0], 2);
  delete record;
}

TEST_F(DamsonAdapters, TheOptionSetAndTheClientsOptionPage) {
  // Slot 0 carries the difficulty to option 32 of DAMSON's block and of all three stores. Slot 2
  // asks for the remix, but block and slot both end at 0 whether it asked for 1 or 0.
  for (const int32_t remix : {1, 0}) {
    VersionBlock(2).options.byte(38) = uint8_t(remix);
    for (int32_t i = 0; i < 7; ++i) sd_->title_options[kTitleDamson][i] = -1;
    sd_->title_options[kTitleDamson][0] = 5;
    sd_->title_options[kTitleDamson][2] = remix;
    // Read again at the end, where storing ASPEN's options must have left DAMSON's level at 2.
    VersionBlock(2).head.game_level = 2;
    OptionPageBuildPort();
    EXPECT_EQ(VersionBlock(2).options.byte(38), 0) << remix;
    EXPECT_EQ(VersionBlock(2).options.byte(32), 5);
    EXPECT_EQ(sd_->title_options[kTitleDamson][2], 0);
    for (const VersionStore& s : settings.versions) EXPECT_EQ(s.options.byte(32), 5);
  }
  DamsonOptionCategory options(kTitleDamsonAspen);
  EXPECT_EQ(*options.GetKindMask(), 49);
  for (const auto& [level, difficulty] : {std::pair{0, 3}, {1, 7}, {2, 3}}) {
    options.GetPreset(level);
    EXPECT_EQ(options.values[0], difficulty);
    EXPECT_EQ(options.values[1], 1);
    EXPECT_EQ(options.values[2], 0);
  }
  int32_t page = -1, count = 0;
  options.GetKindInfo(kOptionTimeLimit, page, count);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(count, 2);
  options.level = kLevelHard;
  options.values[0] = 7;
  // Only ASPEN's block, the one chosen at construction, takes the new level.
  options.Store(true);
  EXPECT_EQ(VersionBlock(1).head.game_level, 1);
  EXPECT_EQ(VersionBlock(1).options.byte(32), 7);
  EXPECT_EQ(VersionBlock(2).head.game_level, 2);
}

}  // namespace
