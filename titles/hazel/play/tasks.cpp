#include "titles/hazel/play/tasks.h"

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_session.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/wireless.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/front/front_end.h"
#include "titles/hazel/front/menus.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/play/scoring.h"
#include "titles/hazel/play/stage_flow.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

using namespace hazel_play;
using namespace hazel_program;

namespace {

HazelWorkImage& W() { return hazel_work; }
HazelFrontState& F() { return hazel_front; }

constexpr uint16_t kStartButton = 0x0800, kSquareButton = 0x0080;
constexpr uint8_t kGameRunning = 128;
constexpr uint8_t kCoinBit = 0x20;
constexpr uint8_t kMostCredits = 9, kMostBombs = 10;
constexpr uint16_t kLargeSlots = 0xF400, kLargeSlotsEnd = 0xF800;
constexpr int32_t kStepFrames = 60;  // the countdown's step: ten waits of six frames
constexpr uint8_t kLossFrames = 85;
constexpr uint8_t kDebrisDx = 7, kDebrisY = 248, kDebrisHits = 6;
// The debris are live objects of a kind of their own that nothing else
// counts: bomb-proof, untouched by shots and ships.
constexpr uint8_t kDebrisKind = 250, kDebrisFlags = 0x07;

void Put(uint8_t code) {
  hazel_reg_a = code;
  hazel_sound_queue_put();
}

uint8_t Field(uint16_t record, uint16_t field) { return W().Read8(uint16_t(record + field)); }
void SetField(uint16_t record, uint16_t field, uint8_t v) { W().Write8(uint16_t(record + field), v); }

bool InGame() { return W().Read8(hazel_addr::kGameRunning) != 0; }

int32_t PlayerOf(uint16_t record) { return record == kPlayer2 ? 1 : 0; }
uint16_t RecordOf(int32_t player) { return player == 1 ? kPlayer2 : kPlayer1; }

// The player's ship is gone and no countdown runs for it.
bool Gone(uint16_t record) { return Field(record, kActive) == 0 && Field(record, kLossCountdown) == 0; }
// A player can still play: in play, re-entering, or with a continue to come.
bool CanContinue(uint16_t record) {
  return !(Gone(record) && (Field(record, kContinueFlag) == kOut || Field(record, kLives) == 0));
}

void DrawPanel(int32_t player) {
  if (player == 0) hazel_draw_p1_panel();
  else hazel_draw_p2_panel();
}

void ClearPanel(int32_t player) { hazel_text_box_clear(player == 0 ? kPanelBox1 : kPanelBox2); }

// The bomb stock with `more` bombs: past 9 it is 10, and 10 with unlockable
// 7 in a game.
void AddBombs(uint8_t more) {
  uint8_t stock = uint8_t(W().Read8(kBombStock) + more);
  if (stock > 9) stock = kMostBombs;
  if (InGame() && IsUnlockableOn(7)) stock = kMostBombs;
  W().Write8(kBombStock, stock);
}

uint32_t Credits() {
  return uint32_t(W().Read8(kCredits)) * 100 + W().Read8(uint16_t(kCredits + 1)) * 10 + W().Read8(uint16_t(kCredits + 2));
}

void DrawCredits() { W().Write8(kCreditCell, uint8_t(Credits() > 9 ? 9 : Credits())); }

// The ranking panel: each row's place, its score as the panel shows scores
// and its name.
void DrawRanking() {
  hazel_text_box_draw(kRankingBox);
  for (int32_t i = 0; i < 5; ++i) {
    const uint16_t row = uint16_t(hazel_addr::kRanking + 16 * i);
    const uint16_t line = uint16_t(hazel_addr::kTextLayer + kRankingLine - i);
    W().Write8(uint16_t(line + 32 * kRankingPlaceRow), uint8_t(i + 1));
    W().Write8(uint16_t(line + 32 * kRankingPlaceRow + 0x400), hazel_art::kTextYellow);
    hazel_reg_hl = uint16_t(line + 32 * kRankingScoreRow);
    hazel_reg_iy = uint16_t(row + 2);
    hazel_draw_digits();
    hazel_reg_hl = uint16_t(line + 32 * kRankingNameRow);
    hazel_reg_de = uint16_t(row + 8);
    hazel_draw_column8();
  }
}

// Two decimal cells counting down, the tens blank at 0: false when they
// stood at 0.
bool CountDown(uint16_t cell) {
  const uint8_t tens = W().Read8(cell), units = W().Read8(uint16_t(cell + 1));
  int32_t value = (tens <= 9 ? tens * 10 : 0) + (units <= 9 ? units : 0);
  if (value == 0) return false;
  --value;
  W().Write8(cell, value >= 10 ? uint8_t(value / 10) : hazel_art::kBlank);
  W().Write8(uint16_t(cell + 1), uint8_t(value % 10));
  return true;
}

bool StartEdge(int32_t player) { return (hazel_input.players[player].plain_pressed & kStartButton) != 0; }

// Waits until the eight large slots of the object area are free.
void WaitForLargeSlots() {
  for (;;) {
    bool free = true;
    for (uint16_t r = kLargeSlots; r < kLargeSlotsEnd; r = uint16_t(r + 32)) free = free && Field(r, kActive) == 0;
    if (free) return;
    hazel_task_wait(1);
  }
}

// The debris of a lost ship, from the player's explosion table. They run
// their motion scripts from the first frame (the first of them counts the
// player's re-entry down, the motion routine of rows 134 and 135).
void ThrowDebris(int32_t player) {
  const uint16_t table = player == 0 ? kExplosionTable1 : kExplosionTable2;
  const uint16_t ship = RecordOf(player);
  for (int32_t i = 0; i < kDebrisRecords; ++i) {
    const uint16_t r = uint16_t(kLargeSlots + 32 * i), from = uint16_t(table + kDebrisBytes * i);
    W().Fill(r, 32, 0);
    W().CopyIn(uint16_t(r + 24), W().bytes + from, 4);
    W().Write16(uint16_t(r + 30), W().Read16(uint16_t(from + 4)));
    SetField(r, hazel_obj::kX, Field(ship, hazel_obj::kX));
    SetField(r, 12, kDebrisHits);
    SetField(r, hazel_obj::kY, kDebrisY);
    SetField(r, hazel_obj::kCode, 1);
    SetField(r, hazel_obj::kDx, kDebrisDx);
    SetField(r, hazel_obj::kCountdown, 1);
    SetField(r, hazel_obj::kKind, kDebrisKind);
    SetField(r, hazel_obj::kFlags, kDebrisFlags);
    SetField(r, hazel_obj::kState, kInPlay);
    W().Write8(uint16_t(0xE400 + kDebrisKind), uint8_t(W().Read8(uint16_t(0xE400 + kDebrisKind)) + 1));
  }
}

void ReEnter(int32_t player) {
  if (player == 0) hazel_player_reenter_p1();
  else hazel_player_reenter_p2();
}

// The game ends for both players: the game-over routine in slot 3.
void EndGame() {
  SetField(kPlayer1, kContinueFlag, 0);
  SetField(kPlayer2, kContinueFlag, 0);
  if (IsNetGame()) {
    hazel_music_clear_state();
    hazel_music_stop();
  }
  if (hazel_tasks.current_slot == kLossSlot1) hazel_task_change(hazel_game_over_task, 0);
  hazel_task_create(kLossSlot1, hazel_game_over_task, 0);
}

// The last ship of the player of IX (continue box at IY, countdown at HL)
// is lost: the score kept, then the continue countdown.
void LastShipLost(int32_t player) {
  const uint16_t record = hazel_reg_ix, text = hazel_reg_iy, cell = hazel_reg_hl;
  RecordPlayerScore(player);
  // Outside a game the flow ends the demo (started again with the ship
  // still gone, the loss would come back in the same pass for ever).
  if (!InGame()) {
    hazel_front.demo_end = 1;
    hazel_task_end();
  }
  SetMenuBlock(player, -1);
  const uint16_t countdown_box = uint16_t(cell - 5);
  W().Write8(cell, 1);
  W().Write8(uint16_t(cell + 1), 0);
  hazel_text_box_draw(text);
  hazel_text_box_draw(countdown_box);
  bool accepted = false;
  for (bool counting = true; counting && !accepted;) {
    if (IsNetGame()) {
      CheckNetJoinAccepted(player);
      RequestNetJoinPort(player);
    }
    for (int32_t f = 0; f < kStepFrames && !accepted; ++f) {
      hazel_task_wait(1);
      accepted = StartEdge(player);
    }
    if (!accepted) {
      counting = CountDown(cell);
      hazel_text_box_draw(countdown_box);
    }
  }
  hazel_reg_ix = record;
  SetMenuBlock(player, 0);
  hazel_text_box_clear(text);
  hazel_text_box_clear(countdown_box);
  if (accepted) {
    CountPlayerDown(player);
    hazel_continue_accept();
    ReEnter(player);
    return;
  }
  if (IsNetGame()) MarkNetPlayerActive(player);
  if (Field(record, kLives) == 1) hazel_text_box_draw(player == 0 ? kGameOverBox1 : kGameOverBox2);
  Put(44);
  // The texts show a while before the player is out (and the game can end).
  hazel_wait_120();
  hazel_reg_ix = record;
  SetField(record, kContinueFlag, kOut);
  ClearPanel(player);
}

// A ship lost with more to come: the debris, a life taken.
void ShipLost(int32_t player) {
  const uint16_t record = hazel_reg_ix;
  CountPlayerDamage();
  hazel_task_create(player == 0 ? 10 : 9, hazel_vibration_task, uint16_t(8 | player << 8));
  SetField(record, kLossCountdown, kLossFrames);
  WaitForLargeSlots();
  ThrowDebris(player);
  Put(3);
  SetField(record, kLives, uint8_t(Field(record, kLives) - 1));
  hazel_draw_lives();
}

void Setup(uint16_t record, uint16_t text) {
  hazel_reg_ix = record;
  hazel_reg_iy = text;
  hazel_player_setup();
}

}  // namespace

// ---- Reset, title and attract -----------------------------------------------------------

void hazel_work_reset_task() {
  W().Fill(0xE001, 0x10000 - 0xE001, 0);
  W().Write8(hazel_addr::kResetCount, uint8_t(W().Read8(hazel_addr::kResetCount) + 1));
  hazel_read_port_3();
  F().sound_flag = 1;
  hazel_task_create(kStageSlot, hazel_logo_task, 0);
  hazel_task_end();
}

void hazel_title_draw(int32_t orientation) {
  (void)orientation;
  hazel_logo_draw();
  hazel_text_box_draw(kTitleBox);
  hazel_text_box_draw(kCreditBox);
  DrawCredits();
  DrawRanking();
  hazel_text_box_draw(kScoreBox);
  hazel_draw_high_score();
}

void hazel_logo_draw() {
  const uint16_t top = uint16_t(hazel_addr::kTextLayer + 27 - (hazel_live_options.display_mode == 1 ? 1 : 0));
  for (int32_t x = 0; x < kLogoColumns; ++x) {
    for (int32_t y = 0; y < kLogoCells; ++y) {
      const uint16_t cell = uint16_t(top + 32 * (4 + x) - y);
      W().Write8(cell, W().Read8(uint16_t(kLogoMap + kLogoCells * x + y)));
      W().Write8(uint16_t(cell + 0x400), hazel_art::kTextYellow);
    }
  }
}

void hazel_title_task() {
  DebugPrint("hazel: the title\n");
  hazel_vibration_stop();
  W().Write8(kBossCounter1, 0);
  W().Write8(kBossCounter2, 0);
  F().blink_counter = 0;
  hazel_task_create(kBlinkSlot, hazel_text_blink_task, 0);
  W().Write8(hazel_addr::kGameRunning, 0);
  F().at_title = 1;
  F().control_input = 0;
  hazel_net_entry_mode(0);
  wireless_start_mode = -1;
  hazel_play_screen_reset();
  hazel_overlay_clear();
  // The reset task's clear took the records from the work image.
  hazel_records_to_game(hazel_live_options);
  hazel_title_draw(GetScreenOrientation());
  for (;;) {
    hazel_net_entry_step();
    if (F().net_entry_mode == 9) {
      // The shell agreed on a start.
      F().start_count = 1;
      hazel_task_change(hazel_game_start_task, 0);
    }
    if (hazel_text_blink_short() == 0) {
      hazel_task_kill(kBlinkSlot);
      hazel_task_create(kStageSlot, hazel_attract_reset_task, 0);
      hazel_task_end();
    }
    const HazelPlayerInput& p1 = hazel_input.players[0];
    // SQUARE opens HAZEL's own options screen.
    if (wireless_start_mode == -1 && (p1.plain_pressed & kSquareButton) != 0) {
      hazel_task_kill(kBlinkSlot);
      hazel_task_create(kStageSlot, hazel_options_task, 0);
      hazel_task_end();
    }
    // TRIANGLE asks the program's own reset: at the title, the quit.
    if ((p1.plain_pressed & 0x0010) != 0) F().program_reset_request = 1;
    hazel_task_wait(1);
  }
}

void hazel_coin_task() {
  for (uint32_t frame = 0;; ++frame) {
    const bool before = (hazel_read_port(3) & kCoinBit) != 0;
    hazel_task_wait(1);
    const bool now = (hazel_read_port(3) & kCoinBit) != 0;
    if (before && now && Credits() < kMostCredits) {
      Put(1);
      hazel_digit_increment(uint16_t(kCredits + 2));
      if (F().at_title != 0) DrawCredits();
      hazel_task_wait(30);
    }
    if (frame % 16 == 0) {
      const bool waves = W().Read8(kWaveCounters) != 0 || W().Read8(kWaveCounters + 2) != 0 || W().Read8(kWaveCounters + 4) != 0;
      const bool boss = W().Read8(0xE4AB) != 0 || W().Read8(0xE4A7) != 0 || W().Read8(0xE4BD) != 0;
      if (!waves && !boss) W().Write8(kIdleTimer, uint8_t(W().Read8(kIdleTimer) + 1));
    }
  }
}

void hazel_attract_reset_task() {
  hazel_overlay_clear();
  W().Write8(hazel_addr::kGameRunning, 102);
  hazel_play_screen_reset();
  W().Fill(kPlayer1, 256, 0);
  W().Write8(hazel_addr::kGameRunning, 0);
  F().at_title = 1;
  hazel_records_to_game(hazel_live_options);
  hazel_task_change(hazel_stage_start_task, 0);
}

void hazel_game_over_task() {
  for (int32_t slot = 0; slot <= 2; ++slot) hazel_task_kill(slot);
  F().control_input = 0;
  hazel_task_create(kStageSlot, hazel_ranking_task, 0);
  hazel_task_end();
}

// ---- Game and stage start -----------------------------------------------------------------

void hazel_game_start_task() {
  // After the options screen no start is agreed yet: START on the title
  // asks the shell for one.
  if (F().start_count == 0) hazel_task_change(hazel_title_task, 0);
  DebugPrint("hazel: a game starts\n");
  hazel_vibration_stop();
  W().Write8(kBossCounter1, 0);
  W().Write8(kBossCounter2, 0);
  hazel_task_kill(kBlinkSlot);
  hazel_text_clear_layer();
  hazel_overlay_clear();
  hazel_play_screen_reset();
  W().Fill(hazel_addr::kScore1, 16, 0);
  W().Fill(kScoreDigits, 8, 0);
  W().Fill(0xE400, 0x100, 0);
  const uint8_t extend = uint8_t(hazel_read_port(3) & 3);
  const uint16_t pointer = W().Read16(uint16_t(kExtendPointers + 2 * extend));
  for (int32_t k = 0; k < 3; ++k) W().Write16(uint16_t(kExtendPointer + 2 * k), pointer);
  W().Write8(hazel_addr::kGameRunning, kGameRunning);
  F().at_title = 0;
  hazel_draw_high_score();
  hazel_text_box_draw(kScoreBox);
  hazel_draw_p1_panel();
  hazel_draw_p2_panel();
  hazel_net_entry_mode(0);
  const int32_t start = hazel_start_select(0);
  F().start_count = 0;
  switch (start & 15) {
    case 2:
      // The selection of the second player: the menu lit while a fade runs.
      hazel_fade_start(hazel_fade_in_task, 32);
      while (hazel_tasks.slots[13].state != kHazelTaskFree) {
        hazel_text_menu_highlight(2);
        hazel_task_wait(1);
      }
      hazel_task_change(hazel_stage_flow_task, 0);
      break;
    case 3: hazel_task_change(hazel_stage_flow_task, 0); break;
    default:
      W().Write8(kPlayers, (start & ~15) != 0 ? 2 : 1);
      // The exchange was held while the linked game started; from here the
      // players' pads go over the link (held, every input stays neutral).
      if (IsNetGame()) ClearNetHold();
      break;
  }
  hazel_text_box_draw(kStartBox);
  SetField(kPlayer1, hazel_obj::kY, 255);
  SetField(kPlayer2, hazel_obj::kY, 255);
  W().Write8(kStartingLives, uint8_t(hazel_live_options.ship_stock + 1));
  SetField(kPlayer1, kLives, W().Read8(kStartingLives));
  hazel_player_setup_p1();
  if (W().Read8(kPlayers) != 1) {
    SetField(kPlayer2, kLives, W().Read8(kStartingLives));
    hazel_player_setup_p2();
    W().Fill(0xE080, 0x20, 0);
  }
  if (IsCheckpointResumePending() != 0) {
    RestoreCheckpointState();
    hazel_reg_hl = hazel_addr::kHighScore;
    hazel_reg_de = hazel_addr::kScore1;
    hazel_digits_compare8();
    if (hazel_reg_a == 2) W().CopyIn(hazel_addr::kHighScore, W().bytes + hazel_addr::kScore1, 8);
    hazel_draw_p1_panel();
    hazel_draw_high_score();
  }
  hazel_task_change(hazel_stage_start_task, 0);
}

void hazel_stage_start_task() {
  W().Write8(kBombCycle, 255);
  W().Write8(kSpawnCycle, uint8_t(W().Read8(kSwitchByte) & 15));
  if (IsCheckpointResumePending() == 0) W().Write8(kBombStock, W().Read8(kPlayers) == 1 ? 3 : 6);
  if (InGame() && IsUnlockableOn(7)) W().Write8(kBombStock, kMostBombs);
  hazel_draw_bombs();
  W().Write8(0xE088, 0);
  W().Write8(0xE08C, 0);
  W().Write8(kBossDefeated, 0);
  if (!InGame()) {
    SetField(kPlayer1, kLives, 1);
    SetField(kPlayer2, kLives, 1);
    hazel_player_setup_p1();
    hazel_player_setup_p2();
  }
  hazel_overlay_clear();
  // Slot 0 starts again at the stage flow (the attract's stage start runs
  // there itself).
  if (hazel_tasks.current_slot == kStageSlot) hazel_task_change(hazel_stage_flow_task, 0);
  hazel_task_create(kStageSlot, hazel_stage_flow_task, 0);
  hazel_task_end();
}

void hazel_player_setup() {
  const uint16_t r = hazel_reg_ix, text = hazel_reg_iy;
  SetField(r, kLossCountdown, 0);
  SetField(r, kWeaponTimer, 0);
  SetField(r, kShotLevel, InGame() && IsUnlockableOn(1) ? 8 : 6);
  SetField(r, kPose, 2);
  SetField(r, 6, uint8_t(PlayerOf(r)));
  SetField(r, hazel_obj::kX, W().Read8(text));
  SetField(r, hazel_obj::kY, W().Read8(uint16_t(text + 1)));
  SetField(r, hazel_obj::kAttributes, W().Read8(uint16_t(text + 2)));
  SetField(r, kActive, kInPlay);
  DrawPanel(PlayerOf(r));
  hazel_draw_lives();
}

void hazel_player_setup_p1() {
  const uint16_t ix = hazel_reg_ix, iy = hazel_reg_iy;
  Setup(kPlayer1, kEntryRecord1);
  hazel_reg_ix = ix, hazel_reg_iy = iy;
}

void hazel_player_setup_p2() {
  const uint16_t ix = hazel_reg_ix, iy = hazel_reg_iy;
  Setup(kPlayer2, kEntryRecord2);
  hazel_reg_ix = ix, hazel_reg_iy = iy;
}

void hazel_player_reenter_p1() {
  SetField(kPlayer1, kTimer, 200);
  hazel_player_setup_p1();
}

void hazel_player_reenter_p2() {
  SetField(kPlayer2, kTimer, 200);
  hazel_player_setup_p2();
}

// ---- Player loss ----------------------------------------------------------------------------

void hazel_player_loss_p1() {
  hazel_reg_ix = kPlayer1;
  hazel_reg_iy = kContinueBox1;
  hazel_reg_hl = kCountdownCell1;
  hazel_player_loss_task();
}

void hazel_player_loss_p2() {
  hazel_reg_ix = kPlayer2;
  hazel_reg_iy = kContinueBox2;
  hazel_reg_hl = kCountdownCell2;
  hazel_player_loss_task();
}

void hazel_player_loss_task() {
  for (;;) {
    const bool first = W().Read8(hazel_addr::kTaskSlot) == kLossSlot1;
    const int32_t player = first ? 0 : 1;
    hazel_reg_ix = RecordOf(player);
    hazel_reg_iy = first ? kContinueBox1 : kContinueBox2;
    hazel_reg_hl = first ? kCountdownCell1 : kCountdownCell2;
    const uint16_t r = hazel_reg_ix;
    if (Gone(r) && Field(r, kContinueFlag) != kOut && Field(r, kLives) == 1) {
      LastShipLost(player);
    } else if (Gone(r) && Field(r, kLives) > 1) {
      ShipLost(player);
    } else if (!CanContinue(kPlayer1) && !CanContinue(kPlayer2)) {
      EndGame();
    }
    hazel_task_wait(1);
  }
}

void hazel_continue_accept() {
  const uint16_t r = hazel_reg_ix;
  const int32_t player = PlayerOf(r);
  hazel_text_box_clear(player == 0 ? kContinueBox1 : kContinueBox2);
  hazel_text_box_clear(player == 0 ? kCountdownBox1 : kCountdownBox2);
  const uint16_t cells = player == 0 ? 0xD07E : 0xD2BE;
  for (int32_t k = 0; k < 8; ++k) W().Write8(uint16_t(cells + 32 * k), hazel_art::kBlank);
  W().Fill(player == 0 ? hazel_addr::kScore1 : hazel_addr::kScore2, 8, 0);
  W().Write8(kBombCooldown, 0);
  SetField(r, kLives, uint8_t(Field(r, kLives) + W().Read8(kStartingLives)));
  AddBombs(3);
  hazel_draw_bombs();
}
