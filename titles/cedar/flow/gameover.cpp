// The game over (task 3): the game-over picture and music, the final
// score against the five-entry ranking, the name entry for a new entry,
// the ranking with the new row blinking, the ranking kept in the module's
// ranking image, and the closing. Five states, stepped once a frame.
#include <cstring>

#include "portlayer/ot_draw.h"
#include "shell/menus/ingame_menu.h"
#include "titles/cedar/cedar.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/flow/front_words.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_front;

// The sub-state moves in steps of 2, so the switches on kWrFrontSub test 0 and 2 and give what
// follows to their default.
void NextSub() { Set(kWrFrontSub, Get(kWrFrontSub) + 2); }

// The ranking block's lists: the name list (+49020) and the score list
// (+49068), six addresses each.
constexpr uint32_t kNameList = 49020, kScoreList = 49068;
// Each list slot holds a 32-bit address, not the name or score itself. Slot 0 is the best entry
// and slot 4 the last of the ranking.
uint32_t Entry(uint32_t list, uint32_t i) { return rd32(W(list + 4 * i)); }
void SetEntry(uint32_t list, uint32_t i, uint32_t a) { wr32(W(list + 4 * i), a); }

constexpr uint16_t kTimeOverMessage = 151;
constexpr uint32_t kGameOverWait = 272, kTimeOverDelay = 60;

void Clear(uint32_t what) {
  set_w(C().d0, what);
  cedar_clear_layers();
}

// A block of the second pool, active with its type and byte +30.
void SecondBlock(uint8_t type, uint8_t variant) {
  cedar_block2_alloc();
  wr8(C().a5, 1);
  wr8(C().a5 + 31, type);
  wr8(C().a5 + 30, variant);
}

// The state is sampled before the sleep and tested after it, so at least one frame passes even
// when the stream is already idle. A stop is requested again on each pass that still finds it
// playing.
void Start() {
  for (;;) {
    const int32_t state = cedar_stream_state();
    if (state == kStreamPlaying) cedar_stream_stop();
    cedar_front_sleep(1);
    if (state == kStreamIdle) break;
  }
  cedar_snd_req_1_after_stop();
  cedar_blocks2_init();
  Set(kWrFrontTimer, kGameOverWait);
  // Without a time-out the delay is 0, and Delay() goes on at its first call. With one, 60 calls
  // only count down and the next prints the message.
  Set(kWrTimeOutDelay, rd8(W(kWrTimeOut)) != 0 ? kTimeOverDelay : 0);
  NextSub();
}

void Delay() {
  if (Get(kWrTimeOutDelay) != 0) {
    Set(kWrTimeOutDelay, Get(kWrTimeOutDelay) - 1);
    return;
  }
  if (rd8(W(kWrTimeOut)) != 0) {
    set_w(C().d0, kTimeOverMessage);
    cedar_text_print_sprites();
  }
  NextSub();
  SecondBlock(1, 0);
}

void Wait() {
  // Loaded with 272, the timer lets 271 calls draw a frame; the call that brings it to 0 skips the
  // drawing and sets up the ranking screen.
  if (!Tick(kWrFrontTimer)) {
    wr8(W(kWrGameOverWait), 1);
    cedar_fx2_run_all();
    cedar_sprites_draw_queued();
    wr8(W(kWrVblankFlag), 0);
    return;
  }
  wr8(W(kWrGameOverWait), 0);
  Clear(0);
  Clear(1);
  cedar_front_sleep(4);
  clut_set_gamma_for_scene(14, 0);
  Set(kWrLayerControl, 2880);
  wr8(W(kWrStage), 10);
  wr8(W(kWrArea), 0);
  for (uint32_t at : {1674u, 1680u, 1696u, 1702u, 1722u, 1728u, 1732u, 1738u}) Set(at, 0);
  for (uint32_t at : {1684u, 1690u, 1706u, 1712u}) Set(at, 256);
  cedar_stage_begin();
  wr8(W(kWrRankScreen), 0);
  Set(kWrLayerControl, 2882);
  // State 0 becomes 2, which the task's table maps to cedar_rank_check. Both sub-state words go
  // back to 0 because the later states use them again from their own start.
  Set(kWrFrontState, Get(kWrFrontState) + 2);
  Set(kWrFrontSub, 0);
  Set(kWrFrontSub2, 0);
}

void Intro() {
  switch (Get(kWrFrontSub)) {
    case 0: Start(); return;
    case 2: Delay(); return;
    default: Wait(); return;
  }
}

void RowHide() {
  // Half of the blink: when the timer runs out, the new row's 25 cells are overwritten in plane 1,
  // and sub-state 2 hands over to RowShow() for 16 calls. RowShow() then redraws the rows and
  // leaves them for 32.
  if (!Tick(kWrFrontTimer2)) return;
  // The index is the one cedar_rank_check stored, 4 for the best place down to 0 for the fifth;
  // the remainder keeps it inside the five offsets.
  const uint32_t row = cedar_image_addr(kCedarPlane1) + cedar_rank_row_offsets[rd8(W(kWrRankIndex)) % 5];
  for (uint32_t k = 0; k < 25; ++k) wr16(row + 0x80 * k, 0x4820);
  Set(kWrFrontTimer2, 16);
  Set(kWrFrontSub2, Get(kWrFrontSub2) + 2);
}

void RowShow() {
  if (!Tick(kWrFrontTimer2)) return;
  Set(kWrFrontTimer2, 32);
  Set(kWrFrontSub2, 0);
  cedar_status_rows_draw();
}

void CloseSetup() {
  SetMenuBlock(Player(), -1);
  wr8(W(kWrClosingRun), 0);
  // With this switch bit clear the closing scene is skipped. cedar_gameover_finish ends in the
  // task's exit, so control does not come back here.
  if (!(cedar_setting_switch(2) & 0x40)) {
    cedar_gameover_finish();
    return;
  }
  cedar_snd_req_11();
  NextSub();
  Set(kWrScroll2Pos, 0);
  Set(kWrScroll2PosY, 0);
  cedar_blocks2_init();
  SecondBlock(0, 1);
  cedar_blocks_init();
  // Byte 29 is written for the two blocks of type 9, to tell them apart; the block of type 8 keeps
  // what the allocator left there.
  const struct {
    uint8_t type, f29;
  } kBlocks[3] = {{8, 0}, {9, 0}, {9, 1}};
  for (const auto& b : kBlocks) {
    cedar_block_alloc();
    wr8(C().a4, 1);
    wr8(C().a4 + 31, b.type);
    if (b.type == 9) wr8(C().a4 + 29, b.f29);
  }
}

void CloseStep() {
  // This step leaves the sub-state alone, so it repeats each frame until kWrStageEnd becomes
  // non-zero or kWrFrontSub is changed from elsewhere.
  cedar_fx2_run_all();
  cedar_fx_run_all();
  cedar_sprites_draw_queued();
  cedar_sprites_build();
}

}  // namespace

// The task clears its ten state and timer words, then loops with no exit of its own: it ends
// inside a state routine, through cedar_gameover_exit. Sleeping before the step gives up a frame
// each time round, whichever state runs.
void cedar_gameover_task() {
  cedar_game_state = kPauseNone;
  C().a7 = W(kStackGameOver);
  for (uint32_t at = kWrFrontState; at <= kWrFrontState + 18; at += 2) Set(at, 0);
  cedar_snd_push_240();
  using Step = void (*)();
  // The state word counts in twos: 0 is the introduction, 2 the check, 4 the name entry, 6 the
  // ranking and 8 the closing. Reordering this table would break the 8 that cedar_rank_done
  // writes.
  static constexpr Step kStates[5] = {cedar_gameover_intro, cedar_rank_check, cedar_name_entry, cedar_rank_show,
                                      cedar_gameover_close};
  for (;;) {
    cedar_front_sleep(1);
    kStates[(Get(kWrFrontState) / 2) % 5]();
  }
}

void cedar_gameover_intro() { Intro(); }

// Walks the ranking from the best entry down and stops at the first one the active player's score
// equals or beats. Without a place it goes straight to cedar_rank_done; otherwise it opens a slot
// and passes on to the name entry.
void cedar_rank_check() {
  cedar_assets_load_a();
  const uint32_t score = (rd8(W(kWrPlayer2Active)) != 0 ? W(kWrPlayer2) : W(kWrPlayer1)) + kPlScore;
  uint32_t taken = 5;
  for (uint32_t p = 0; p < 5 && taken == 5; ++p) {
    // Stored reversed, so the best place gives 4, the value cedar_rank_show tests for, and the
    // fifth place gives 0.
    wr8(W(kWrRankIndex), 4 - p);
    const uint32_t stored = Entry(kScoreList, p);
    int order = 0;
    // The first differing byte decides, highest digits first. Score bytes 00 12 34 00 against 00
    // 12 50 00 give 0x34 - 0x50 = -28, so the search goes on to the next entry.
    for (uint32_t i = 0; i < 4 && order == 0; ++i) order = int(rd8(score + i)) - int(rd8(stored + i));
    // A score equal to a stored one ranks above it.
    if (order >= 0) taken = p;
  }
  if (taken == 5) {
    cedar_rank_done();
    return;
  }
  // The last entry's two buffers are reused for the new one, so their addresses must be saved
  // before the shift overwrites slot 4. With taken = 2, slot 3 moves to 4 and 2 to 3, then slot 2
  // receives the saved addresses. The name entry finds its buffer through kWrRankNameBuffer.
  const uint32_t name = Entry(kNameList, 4), points = Entry(kScoreList, 4);
  wr32(W(kWrRankNameBuffer), name);
  for (uint32_t i = 4; i > taken; --i) {
    SetEntry(kNameList, i, Entry(kNameList, i - 1));
    SetEntry(kScoreList, i, Entry(kScoreList, i - 1));
  }
  SetEntry(kNameList, taken, name);
  SetEntry(kScoreList, taken, points);
  // This overwrites the score that dropped out; no remaining slot points at that buffer any more.
  for (uint32_t i = 0; i < 4; ++i) wr8(points + i, rd8(score + i));
  Set(kWrFrontState, Get(kWrFrontState) + 2);
}

// The first call picks the sound, by whether the new entry is the best, and loads both timers;
// later calls blink the row. The long timer is tested first, so the screen ends after 320 calls
// even in the middle of a blink.
void cedar_rank_show() {
  if (Get(kWrFrontSub) == 0) {
    if (rd8(W(kWrRankIndex)) == 4) cedar_snd_req_5();
    else cedar_snd_req_6();
    Set(kWrFrontTimer, 320);
    Set(kWrFrontTimer2, 40);
    NextSub();
    cedar_status_rows_draw();
    return;
  }
  if (Tick(kWrFrontTimer)) {
    cedar_rank_done();
    return;
  }
  if (Get(kWrFrontSub2) == 0) RowHide();
  else RowShow();
}

// Reached from the check when the score has no place and from the ranking screen when its time is
// up, so the state is set to 8 outright rather than stepped by 2.
void cedar_rank_done() {
  Clear(0);
  cedar_front_sleep(4);
  Set(kWrFrontState, 8);
  Set(kWrFrontSub, 0);
  Set(kWrFrontSub2, 0);
  // The start task copies this image back to the same block. The list addresses are saved with it:
  // the score list at 49068 is the block's start 0xbf4c plus 0x60, where that task looks for the
  // best score's pointer.
  for (uint32_t i = 0; i < kRecordBlockBytes; ++i) cedar_ranking_image[i] = uint8_t(rd8(W(kWrRecordBlock) + i));
}

void cedar_gameover_close() {
  // A stage end request cuts the closing short in any sub-state. cedar_gameover_exit does not
  // return, so the switch below is not reached.
  if (rd8(W(kWrStageEnd)) != 0) {
    wr8(W(kWrClosingRun), 0);
    cedar_gameover_exit();
  }
  switch (Get(kWrFrontSub)) {
    case 0: CloseSetup(); return;
    case 2: CloseStep(); return;
    default: cedar_gameover_finish(); return;
  }
}

void cedar_gameover_finish() {
  cedar_snd_push_241();
  cedar_blocks_init();
  SetMenuBlock(Player(), 0);
  cedar_front_sleep(8);
  Clear(1);
  Clear(0);
  cedar_front_sleep(4);
  cedar_gameover_exit();
}

void cedar_gameover_exit() {
  // The flag must be cleared first, since nothing after cedar_task_exit runs.
  wr8(W(kWrGameOverRun), 0);
  cedar_task_exit();
}
