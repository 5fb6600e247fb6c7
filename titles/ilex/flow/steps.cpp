// ILEX's steps of the attract and the game: the input, the ranking screen,
// the demonstration's start, the new game and the player's reset, the rank
// raise, the stage set-up, the ready steps, the stage frame, the ending
// texts, the deaths, turns and continues, and the weapon sync.
#include <initializer_list>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/stage_checks.h"
#include "titles/ilex/flow/stage_start.h"
#include "titles/ilex/map/generators.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/blocks.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/objects/items.h"
#include "titles/ilex/objects/missiles.h"
#include "titles/ilex/objects/sprite_list.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/hidden_sequence.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/text/text_layer.h"

using namespace ilexmap;
using namespace ilexflow;

namespace {

constexpr uint32_t kCameraHandle = 0x0640;
constexpr uint8_t kFormAltered = 0x81, kFormEnded = 0x80;
constexpr uint32_t kStartOf[2] = {0x0800, 0x08000000};  // each pad's START in the input word
// The pad buttons in the order of a key configuration (circle, cross,
// square, triangle, R1, R2, L1, L2).
constexpr uint32_t kButtons[8] = {0x20, 0x40, 0x80, 0x10, 0x08, 0x02, 0x04, 0x01};
constexpr uint32_t kWeaponFunction = 3;

// The count is taken before the test, so a timer loaded with N gives 0 on the Nth call. A timer
// already at 0 wraps to 65535, so it must be loaded first.
uint16_t CountDown(uint32_t timer) {
  const uint16_t left = uint16_t(ilex_rd16(timer) - 1u);
  ilex_wr16(timer, left);
  return left;
}
void Next(uint32_t step) { ilex_wr8(step, ilex_rd8(step) + 1u); }
void ClearSteps() {
  ilex_wr8(kSubStep, 0);
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
}

// The stage set-up's parts.
void FillPools() {
  // The lists placed later pop their records from these stacks, so this comes before
  // ilex_enemy_start_list and StageBlocks.
  ilex_pool_stack_fill(kIlexEnemyPool);
  ilex_pool_stack_fill(kIlexBlockPool);
  ilex_pool_stack_fill(kIlexMissilePool);
}

void StageClock() {
  const uint8_t stage = ilex_rd8(kStage);
  ilex_wr8(kBossesLeft, ilex_rd8(kGuardians + stage));
  // Past the midpoint the stage begins with the shorter table of restart clocks' own value, the
  // same one CheckClockMidpoint loads for stages 0 to 3.
  const uint32_t clocks = ilex_rd8(kRestartPoint) != 0 ? kRestartClocks : kClocks;
  ilex_wr16(kStageClock, ilex_rd16(clocks + 2u * stage));
  PushServiceRequest(0x0D00);
  ilex_wr8(kPlayerDead, 0);
  ilex_fill(kFaceTarget, 3, 0);
}

void CameraLimits() {
  const uint32_t at = kCameraLimits + 4u * ilex_rd8(kStage);
  // The table holds only the high bytes of the four limits: 0x0B becomes 0x0B00.
  for (uint32_t k = 0; k < 4; ++k) ilex_wr16(ilexcam::kXMin + 2 * k, uint32_t(ilex_rd8(at + k)) << 8);
  ilex_fill(ilexcam::kRecord + ilexcam::kState, 3, 0);
}

// The stage's blocks, and the items' first two bytes cleared.
void StageBlocks() {
  SelectRomBank(2);
  ilex_place_list(kIlexBlockPool, ilex_rd16(kBlockLists + 4u * ilex_rd8(kStage)));
  for (uint32_t item : {kIlexItemPool.record(0), kIlexItemPool.record(1)}) ilex_fill(item, 2, 0);
}

void Quotas() {
  SelectRomBank(4);
  // Bits 4 and 5 of the rank choose one of four rows of 16 quotas: rank 37 (0x25) gives offset
  // 0x20, the third row.
  const uint32_t at = ilex_rd16(kQuotas + 2u * ilex_rd8(kStage)) + (ilex_rd8(kRank) & 0x30);
  for (uint32_t k = 0; k < 16; ++k) ilex_wr8(kTypeQuota + k, ilex_rd8(at + k));
}

// Both ready steps share this. They differ in whether the actors are reset while waiting, and in
// whether the end moves on one small step or to the next sub-step with the pools' records cleared.
void Blink(bool end_step) {
  const uint8_t player = ilex_rd8(kPlayerNo);
  const uint8_t frame = ilex_rd8(kFrameCount + 1);
  // One request every 32 frames, the two kinds in turn: at 0 it is 0x02A3, at 32 it is 0x0223,
  // each plus the player's number.
  if ((frame & 31) == 0) PushServiceRequest(uint16_t(((frame & 0x20) != 0 ? 0x0223 : 0x02A3) + player));
  // The map screen is driven from here, one step a frame, until its last step sets kMapDone.
  if (ilex_rd8(kMapDone) == 0) {
    ilex_map_screen(kMapMarker);
  } else if (end_step) {
    ilex_fill(kIlexPlayerPool.first + ilexobj::kState, 3, 0);
    // These are the step bytes, at + 3, of the scene record and of the first enemy record;
    // ilex_ready_reset clears the same ones.
    ilex_fill(0x15B5, 2, 0);
    ilex_fill(0x0883, 2, 0);
  }
  // The timer runs on while the map is shown, so kReadyFrames covers the map's time as well.
  if (CountDown(kSubTimer) != 0) return;
  PushServiceRequest(uint16_t(0x0323 + player));
  if (end_step) {
    Next(kSub2Step);
    return;
  }
  Next(kSubStep);
  ilex_wr8(kSub2Step, 0);
  ilex_port.blank_frames = kReadyBlank;
  // The whole records are cleared here, 30 blocks, 40 enemies and 2 items, not only their active
  // bytes.
  ilex_fill(kIlexBlockPool.first, 30 * 32, 0);
  ilex_fill(kIlexEnemyPool.first, 40 * 48, 0);
  ilex_fill(kIlexItemPool.first, 2 * 48, 0);
}

// Whether a key configured to `function` was newly pressed on the pad of
// the player whose turn it is.
bool FunctionPressed(uint32_t function) {
  const uint8_t player = ilex_rd8(kPlayerNo);
  const uint8_t* keys = ilex_key_configuration(player);
  if (keys == nullptr) return false;
  const IlexPort& p = ilex_port;
  // The second pad is the upper half of the input word, and is used only when the second player
  // has controls of his own.
  const uint32_t shift = player == 1 && ilex_rd8(kTwoControls) != 0 ? 16 : 0;
  // Down now and not down in the last word: a held button counts once.
  const uint32_t pressed = (p.pad_word & ~p.pad_word_last) >> shift;
  for (uint32_t b = 0; b < 8; ++b) {
    if (keys[b] == function && (pressed & kButtons[b]) != 0) return true;
  }
  return false;
}

}  // namespace

// ---- Input ------------------------------------------------------------------------------

void ilex_read_input() {
  // Copied before any return, so on frames that read nothing new the two bytes are equal and no
  // press seems to begin.
  ilex_wr8(kPadPrev, ilex_rd8(kPadNow));
  if (ilex_port.blank_frames != 0) return;
  if (ilex_rd8(kInGame) != 0) {
    const bool second = ilex_rd8(kPlayerNo) == 1 && ilex_rd8(kTwoControls) != 0;
    ilex_wr8(kPadNow, ilex_rd8(second ? kInput2 : kInput1));
    return;
  }
  // The demonstration's recorded input: pairs of input byte and hold.
  const uint8_t hold = ilex_rd8(kDemoHold);
  // The byte stays for its hold plus one: a pair with hold 3 is read on one frame and kept for
  // three more, and the next pair comes on the fifth.
  if (hold != 0) {
    ilex_wr8(kDemoHold, hold - 1u);
    return;
  }
  // The stream is in bank 2, and the objects' frame leaves bank 4 chosen, so the bank is set for
  // each pair.
  SelectRomBank(2);
  const uint32_t at = ilex_rd16(kDemoStream);
  ilex_wr8(kPadNow, ilex_rd8(at));
  ilex_wr8(kDemoHold, ilex_rd8(at + 1));
  ilex_wr16(kDemoStream, at + 2);
}

// ---- The attract's steps -------------------------------------------------------------------

void ilex_attract_ranking() {
  switch (ilex_rd8(kSubStep)) {
    case 0:
      PushServiceRequest(0x0115);
      ilex_wr8(kServiceBusy, 1);
      ilex_wr8(kSubStep, 1);
      break;
    case 1:
      // Nothing is pushed or timed until the service request of step 0 is done and the busy byte
      // is 0.
      if (ilex_rd8(kServiceBusy) != 0) break;
      PushServiceRequest(0x0500);
      PushServiceRequest(0x0B00);
      ilex_wr16(kStepTimer, kRankingFrames);
      ilex_wr8(kSubStep, 2);
      break;
    default:
      if (CountDown(kStepTimer) != 0) break;
      ilex_wr8(kSubStep, 0);
      Next(kModeStep);
      break;
  }
}

void ilex_demo_start() {
  PushServiceRequest(0x011B);
  ilex_new_game_reset();
  // Bits 2 and 3 of the count's high byte change every 1024 frames: a count of 0x0A00 picks stream
  // 2.
  const uint32_t n = (ilex_rd8(kFrameCount) >> 2) & 3;
  ilex_wr16(kDemoStream, ilex_rd16(kDemoStreams + 2 * n));
  ilex_wr16(ilexcam::kMapPos, 0x4000);
  if (n == 0) {
    ilex_stage_setup();
  } else {
    ilex_wr16(ilexcam::kMapPos, 0x400B);
    ilex_stage_setup();
    // The set-up places the player from the restart table and writes the map position with him, so
    // this start's own position and coordinates have to be put in after it.
    ilex_wr16(ilexcam::kMapPos, 0x400B);
    ilex_wr16(kIlexPlayerPool.first + ilexobj::kX, 0x0B80);
    ilex_wr16(kIlexPlayerPool.first + ilexobj::kY, 0x0040);
  }
  ilex_screen_black();
  Next(kSub2Step);
}

// ---- A new game --------------------------------------------------------------------------

void ilex_new_game_reset() {
  ilex_wr16(ilexcam::kMapPos, 0x4000);
  ilex_wr8(kWeaponNow, 1);
  ilex_wr8(kRankBase, ilex_rd8(kRankFloor));
  for (uint32_t a : {0x0062u, kStageEntry, kMapDone, kStage, kEndingStep}) ilex_wr8(a, 0);
  ilex_player_reset();
  ilex_wr8(kRestartPoint, 0);
  ilex_wr8(0x0082, 0);
  // Copied last, once ilex_player_reset has filled the current block, so the other player begins
  // from the same values.
  for (uint32_t i = 0; i < kPlayerBlockBytes; ++i) ilex_wr8(kOtherPlayer + i, ilex_rd8(kPlayerBlock + i));
}

// A player's lives are the option bytes 2 and 3, one a player.
void ilex_player_reset() {
  const uint8_t player = ilex_rd8(kPlayerNo) & 1;
  ilex_wr8(kLives, ilex_options.options[2 + player]);
  // This is the extend step, so CheckExtend begins again with the first target copied below.
  ilex_wr8(0x0063, 0);
  const uint32_t top = ilex_rd16(kTopScorePointer);
  for (uint32_t i = 0; i < 4; ++i) ilex_wr8(kNextExtend + i, ilex_rd8(top + i));
  ilex_fill(kScore1, 4, 0);
  ilex_fill(0x002C, 4, 0);
  PushServiceRequest(0x0C00);
}

void ilex_raise_rank_base() {
  // Added in 32 bits, so the limit is applied before the value is cut to a byte.
  const uint32_t raised = ilex_rd8(kRankBase) + 4u;
  ilex_wr8(kRankBase, raised > kRankTop ? kRankTop : raised);
  ilex_wr8(kRestartPoint, 0);
  ilex_wr8(0x0082, 0);
}

// ---- The stage set-up -------------------------------------------------------------------

void ilex_stage_setup() {
  // The demonstration plays at rank 0, whatever the base is.
  ilex_wr8(kRank, ilex_rd8(kInGame) != 0 ? ilex_rd8(kRankBase) : 0);
  for (uint32_t a : {0x009Bu, 0x00BCu, ilexcam::kLastMusic, 0x00B5u}) ilex_wr8(a, 0);
  // The order matters: the pools are filled before the lists take records, and the player's start
  // sets the map position before ilex_map_event runs.
  FillPools();
  StageClock();
  ilex_player_start_position();
  CameraLimits();
  ilex_enemy_start_list();
  StageBlocks();
  Quotas();
  ilex_map_event(kCameraHandle, 0);
  ilex_screen_black();
  PushServiceRequest(0x0700);
  ilex_hide_all_sprites();
}

// Unlike the full set-up, this leaves the rank, the player, the camera limits and the quotas as
// they are.
void ilex_stage_restart_setup() {
  FillPools();
  StageClock();
  ilex_enemy_start_list();
  StageBlocks();
  ilex_hide_all_sprites();
}

// ---- The ready steps ----------------------------------------------------------------------

void ilex_ready_reset() {
  Next(kSubStep);
  ilex_fill(0x15B5, 2, 0);
  ilex_fill(0x0883, 2, 0);
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
}

void ilex_ready_music() {
  QueueSoundCode(63);
  QueueSoundCode(48);
  ilex_wr16(kSubTimer, kReadyFrames);
  PushServiceRequest(0x011A);
  // ilex_ready_clear waits for this byte to become 0 before it goes on.
  ilex_wr8(kServiceBusy, 1);
  Next(kSub2Step);
}

void ilex_ready_clear() {
  if (ilex_rd8(kServiceBusy) != 0) return;
  // Set again for the new request, which makes the map screen's step 0 wait in its turn.
  ilex_wr8(kServiceBusy, 1);
  PushServiceRequest(0x0E00);
  ilex_hide_all_sprites();
  ilex_wr8(kMapDone, 0);
  // The byte at 0x1595 is the map screen's step; with kMapDone at 0 as well, the next Blink starts
  // the map from its beginning.
  ilex_fill(0x1595, 2, 0);
  Next(kSub2Step);
}

void ilex_ready_blink_map() { Blink(false); }
void ilex_ready_blink_end() { Blink(true); }

void ilex_screen_black() {
  // Black lasts until something raises the levels again; the map screen sets them to 128 itself.
  for (int32_t& level : ilex_port.fade_level) level = 0;
  ilex_wr8(kPaletteRequest, 0);
}

// ---- The stage frame -----------------------------------------------------------------------

void ilex_stage_frame() {
  // The order within a frame is input, movement, hit tests, scripts and then the sprite list, so
  // what is drawn already shows the results of the hits.
  ilex_weapon_sync();
  ilex_read_input();
  ilex_objects_frame();
  StageCollisionFrame();
  StageScriptsFrame();
  BuildSpriteList();
  if (ilex_rd8(kPlayerDead) == 0) return;
  // A death lowers the rank base by one, but not below the floor.
  if (ilex_rd8(kRankBase) > ilex_rd8(kRankFloor)) ilex_wr8(kRankBase, ilex_rd8(kRankBase) - 1u);
  ilex_wr8(kFormFlag, kFormEnded);
  ilex_wr8(kSubStep, 3);
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
}

void ilex_objects_frame() {
  // The demonstration's input may have left bank 2 chosen, so the bank is set before the actors
  // run.
  SelectRomBank(4);
  ilex_player_frame();
  ilex_shot_dispatch();
  EnemyDispatch();
  MissilePoolFrame();
  BlockPoolFrame();
  ItemPoolFrame();
  ilex_camera_step();
}

// ---- The ending texts ------------------------------------------------------------------------

void ilex_ending_text1() {
  RecordPlayerScore(ilex_rd8(kPlayerNo));
  MarkGameCleared();
  PushServiceRequest(0x022D);
  PushServiceRequest(0x0C15);
  ilex_wr16(kSubTimer, kEndingFrames[0]);
  Next(kSub2Step);
  // The next text is called in the same frame, so its countdown takes its first count now. The
  // steps after it hand over in the same way, each loading its timer before the call.
  ilex_ending_text2();
}

void ilex_ending_text2() {
  if (CountDown(kSubTimer) != 0) return;
  PushServiceRequest(0x011A);
  PushServiceRequest(0x022F);
  ilex_wr16(kSubTimer, kEndingFrames[1]);
  Next(kSub2Step);
  ilex_ending_text3();
}

void ilex_ending_text3() {
  if (CountDown(kSubTimer) != 0) return;
  PushServiceRequest(0x0E00);
  PushServiceRequest(0x011A);
  ilex_hide_all_sprites();
  PushServiceRequest(0x0230);
  ilex_wr16(kSubTimer, kEndingFrames[2]);
  Next(kSub2Step);
  ilex_ending_text4();
}

void ilex_ending_text4() {
  if (CountDown(kSubTimer) != 0) return;
  PostScreenRequest11();
  ilex_wr8(kPaletteRequest, 1);
  ilex_wr8(kStageEntry, 0);
  ilex_wr8(kEndingStep, 0);
  // The game's stage and steps go back to 0 only after the last text's time is out.
  ilex_ending_reset();
}

void ilex_ending_reset() {
  ilex_wr8(kStage, 0);
  ClearSteps();
}

// ---- Deaths, turns and continues -----------------------------------------------------------------

void ilex_death_count() {
  if (CountDown(kSub2Timer) != 0) return;
  ilex_wr8(kSub3Step, 0);
  const uint8_t lives = uint8_t(ilex_rd8(kLives) - 1u);
  ilex_wr8(kLives, lives);
  // The last life gone shows a text for 240 frames; otherwise the step is set straight to 2.
  if (lives == 0) {
    PushServiceRequest(uint16_t(0x020B + ilex_rd8(kPlayerNo)));
    ilex_wr16(kSubTimer, 240);
    Next(kSub2Step);
  } else {
    ilex_wr8(kSub2Step, 2);
  }
}

void ilex_next_turn() {
  ClearSteps();
  // Without lives the turn does not pass to the other player here; mode step 2 comes first.
  if (ilex_rd8(kLives) == 0) {
    ilex_wr8(kModeStep, 2);
    return;
  }
  if (ilex_rd8(kTwoPlayers) != 0 && ilex_rd8(kOtherPlayer) != 0) ilex_swap_players();
  ilex_wr8(kModeStep, 1);
}

void ilex_swap_players() {
  ilex_wr8(kPlayerNo, ilex_rd8(kPlayerNo) ^ 1u);
  if (ilex_rd8(kTwoControls) != 0) ilex_wr8(kScreenSide, ilex_rd8(kScreenSide) ^ 1u);
  // The blocks are exchanged byte by byte in place, so the rest of the code reads the current
  // player at kPlayerBlock whoever he is.
  for (uint32_t i = 0; i < kPlayerBlockBytes; ++i) {
    const uint8_t mine = ilex_rd8(kPlayerBlock + i);
    ilex_wr8(kPlayerBlock + i, ilex_rd8(kOtherPlayer + i));
    ilex_wr8(kOtherPlayer + i, mine);
  }
}

// The continue takes a credit without a test: the port keeps 10.
void ilex_continue_check() {
  const IlexPort& p = ilex_port;
  const uint32_t start = kStartOf[ilex_rd8(kPlayerNo) & 1];
  // Only a START that goes down on this frame counts, and only on the pad of the player whose game
  // ended.
  if ((p.pad_word & ~p.pad_word_last & start) == 0) return;
  CountPlayerDown(ilex_rd8(kPlayerNo));
  ilex_wr16(kCredits, ilex_rd16(kCredits) - 1u);
  // The reset gives the lives back but also clears the score and starts the extends over.
  ilex_player_reset();
  // The countdown's end goes to this same sub-step, but with the lives left as they were.
  ilex_wr8(kSubStep, 2);
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
  ilex_port.blank_frames = 6;
}

void ilex_continue_countdown() {
  // One count every 64 frames, kept in the timer's low byte.
  if ((ilex_rd8(kFrameCount + 1) & 63) != 0) return;
  const uint8_t n = ilex_rd8(kSubTimer + 1);
  ilex_wr8(kSubTimer + 1, n - 1u);
  // The number shown is the one after the count: n = 10 draws 09, and n = 1 draws 00 and ends the
  // wait.
  const uint8_t shown = uint8_t(n - 1u);
  ilex_put_cell(0x21EF, uint8_t(shown / 10), 3);
  ilex_put_cell(0x21F0, uint8_t(shown % 10), 3);
  if (n != 1) return;
  ilex_wr8(kSubStep, 2);
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
}

void ilex_turn_end() {
  ilex_wr8(kServiceBusy, 1);
  PushServiceRequest(0x0E00);
  ClearSteps();
  // The other player's turn comes first, even when the current one has no lives left; the game
  // ends only when neither can go on.
  if (ilex_rd8(kTwoPlayers) != 0 && ilex_rd8(kOtherPlayer) != 0) {
    ilex_swap_players();
    ilex_wr8(kModeStep, 1);
  } else if (ilex_rd8(kLives) == 0) {
    SetGameEndedFlag();
    ilex_wr8(kPaletteRequest, 1);
    ilex_wr8(kGameMode, 1);
    ilex_wr8(kModeStep, 0);
    // Swapped back so that the first player's block is the current one when the game mode changes.
    if (ilex_rd8(kPlayerNo) == 1) ilex_swap_players();
  } else {
    ilex_wr8(kModeStep, 1);
  }
}

// ---- The weapon sync --------------------------------------------------------------------------

// The port keeps the weapon twice: wanted (the weapon-select step's) and
// shown. The select button may move the wanted one; a change redraws the
// panel.
void ilex_weapon_sync() {
  IlexPort& p = ilex_port;
  const uint8_t now = ilex_rd8(kWeaponNow);
  // A weapon changed by the game itself, as by a new game, sets both copies, so the test below
  // sees no difference.
  if (now != p.selected_weapon) p.selected_weapon = p.shown_weapon = now;
  // The select button is ignored in the altered form, in mode step 3 and when the screen side is
  // not 1.
  if (ilex_rd8(kFormFlag) != kFormAltered && ilex_rd8(kModeStep) != 3 && ilex_rd8(kScreenSide) == 1 &&
      FunctionPressed(kWeaponFunction)) {
    ilex_weapon_select_step(1);
  }
  if (p.selected_weapon == p.shown_weapon) return;
  // Written back to work RAM, or the next frame's first test would take the old weapon for a
  // change and undo the choice.
  ilex_wr8(kWeaponNow, p.selected_weapon);
  p.shown_weapon = p.selected_weapon;
  DrawWeaponPanelAll();
}
