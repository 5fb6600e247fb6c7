// The game flow in play: the play task and its gameplay frame, all players
// down, the continue countdown, game over and the ending. Steps run on the
// play flow record (work RAM +0x0000).
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/netplay/wireless.h"
#include "titles/alder/flow/flow.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/board/alder_task.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"

namespace {

// The state is the first byte of a player record. Here 14 is a player who has just started, while
// 4 and 8 are treated as still waiting to continue.
uint8_t PlayerState(uint32_t record) { return rd8(cpu.a5 + record); }
bool InWirelessPlay() { return IsNetGame() != 0; }
// The answer comes back in d0, so this must be called before d0 is loaded with an argument for
// another routine.
uint32_t PlayerRequest() {
  alder_query_player_flags();
  return cpu.d0;
}
// Read as signed, so that the step below 0 shows as -1 and can end the countdown.
int8_t ContinueCount() { return int8_t(rd8(cpu.a5 + 0x8007)); }
void SetContinueCount() { wr8(cpu.a5 + 0x8007, InWirelessPlay() ? 1 : 10); }
void StartRepeat(int32_t frames) { wr16(cpu.a6 + kRepeat, uint32_t(-frames)); }

// The player numbers, and each record's word +0x7a naming the other record.
void SetPartners() {
  wr8(cpu.a5 + 0x0722, 0);
  wr8(cpu.a5 + 0x0cf2, 1);
  wr16(cpu.a5 + kPlayer1 + 0x7a, alder_short_address(kPlayer2));
  wr16(cpu.a5 + kPlayer2 + 0x7a, alder_short_address(kPlayer1));
}

void BlankContinueDisplay() {
  // Bit 0x80 selects the erasing form of message 13, and a digit of -1 clears the big number.
  cpu.d0 = 13 | 0x80;
  alder_print_message_c();
  cpu.d0 = 0xffffffff;
  alder_draw_big_digit();
}

// Keeps the expired screen running for 60 frames before the game over check. The first of them
// runs at once.
void EndCountdown() {
  if (!InWirelessPlay()) BlankContinueDisplay();
  alder_on_play_record();
  StartRepeat(60);
  alder_continue_expired_frame();
}

}  // namespace

// ---- Play task --------------------------------------------------------------------

void alder_play_task() {
  wr8(cpu.a5 + kAttractFlag, 0);
  alder_object_lists_reset();
  // An empty timer makes the first alder_play_step set up a new game.
  wr16(cpu.a5 + kPlayFlow + kTimer, 0);
  wr16(cpu.a5 + kPlayFlow + kRoutineLo, 0);
  wr16(cpu.a5 + kPlayFlow + kRoutineHi, 0);
  for (;;) {
    alder_play_step();
    wr8(cpu.a5 + 0x83f0, rd8(cpu.a5 + 0x83f0) + 1);
    alder_status_display();
    if (rd8(cpu.a5 + kAttractFlag) == 0) alder_build_sprite_table();
    alder_debug_grid();
    alder_game_natives.frame_done = 255;
    // A debug aid: with this switch set, holding the button stretches each frame to five.
    const bool slow = (rd8(cpu.a5 + kDipC) & 0x40) != 0 && (rd8(cpu.a5 + kSystemInput) & 0x10) != 0;
    alder_wait_frames(slow ? 5 : 1);
  }
}

// While a step is armed this only waits. With the timer at 0 it sets up stage 1 from the
// beginning, which is how both alder_play_task and alder_play_restart start a game.
void alder_play_step() {
  alder_on_play_record();
  alder_timer_wait();
  if (int16_t(rd16(cpu.a6 + kTimer)) > 0) return;
  // A new game or a restart.
  wr16(cpu.a5 + kGameState, 3);
  alder_palette_fade_out();
  alder_game_natives.stage_words[0] = 0;
  alder_item_chain_reset();
  wr8(cpu.a5 + 0xa217, 0);
  wr8(cpu.a5 + 0x0772, 1);
  wr8(cpu.a5 + 0x0d42, 1);
  wr16(cpu.a5 + kScene, 1);
  // The checkpoint is restored again after the two loads, so that its values win over whatever the
  // loads write.
  if (IsCheckpointResumePending()) {
    RestoreCheckpointState();
    alder_difficulty_load();
    alder_lives_load();
    RestoreCheckpointState();
  }
  // Routines here work on the record in a6. It has to return to the play record before arming, or
  // the next step would be stored in the scene record.
  cpu.a6 = cpu.a5 + kSceneRecord;
  alder_scene_update();
  alder_on_play_record();
  alder_arm_1(alder_play_fade_in);
}

void alder_play_fade_in() {
  alder_game_natives.first_frame = 255;
  wr8(cpu.a5 + 0x82ee, 1);
  alder_palette_fade_in();
  alder_flow_play_frame();
}

// ---- The gameplay frame -----------------------------------------------------------

void alder_flow_play_frame() {
  wr8(cpu.a5 + 0x82ee, 1);
  alder_play_frame_driver();
  alder_flow_state_dispatch();
}

// Shared by play and the attract demonstrations. Any DIP C bit skips the scene and the spawn
// schedule, and the stop flag cuts the frame down to the object lists, leaving the players out.
// The DIP switch is tested first and wins if both apply. On return a6 is no longer the caller's
// record.
void alder_play_frame_driver() {
  alder_watch2_clear();
  alder_game_natives.frame_byte++;
  alder_draw_buckets_clear();
  if (rd8(cpu.a5 + kDipC) != 0) return alder_play_frame();
  if (alder_lists_stop_flag) return alder_play_frame_lists();
  cpu.a6 = cpu.a5 + kSceneRecord;
  alder_scene_update();
  cpu.a6 = cpu.a5 + kScheduleRecord;
  alder_spawn_schedule_update();
  alder_play_frame();
}

void alder_play_frame() {
  alder_game_natives.frame_counter++;
  // The hit list is built before the players and objects are updated, so they all work from one
  // list for this frame.
  alder_build_hit_list();
  cpu.a6 = cpu.a5 + kPlayer1;
  alder_player_control();
  cpu.a6 = cpu.a5 + kPlayer2;
  alder_player_control();
  cpu.a6 = cpu.a5 + 0x09e8;
  alder_player_aux_update();
  cpu.a6 = cpu.a5 + 0x0fb8;
  alder_player_aux_update();
  alder_list_b_update();
  alder_play_frame_lists();
}

void alder_play_frame_lists() {
  alder_list_c_update();
  EmptyStub();
  alder_list_d_update();
  EmptyStub();
  alder_list_a_update();
  EmptyStub();
  alder_list_f_update();
  EmptyStub();
  alder_list_e_update();
  // a6 still points where the last list update left it, so it must be read before anything else
  // changes it.
  alder_game_natives.last_object = uint16_t(cpu.a6);
}

// State 3 keeps play going, 6 goes to the ending, and all other states lead to the players-down
// path.
void alder_flow_state_dispatch() {
  const int16_t state = int16_t(rd16(cpu.a5 + kGameState));
  if (state == 6) return alder_flow_effects_frame();
  if (state != 3) return alder_all_down();
  alder_on_play_record();
  alder_arm_1(alder_play_watch);
}

void alder_play_watch() {
  // Play goes on while at least one player is at 14 or above: 4 and 14 continue, 4 and 8 do not.
  if (PlayerState(kPlayer1) < 14 && PlayerState(kPlayer2) < 14) return alder_all_down();
  if (rd8(cpu.a5 + kDipA) & 0x10) {
    // The switch forces state 18 on the players who have started, which triggers the stage clear
    // step below.
    const uint8_t started = rd8(cpu.a5 + kPlayersStarted);
    if (started & 1) wr8(cpu.a5 + kPlayer1, 18);
    if (started & 2) wr8(cpu.a5 + kPlayer2, 18);
  }
  if (PlayerState(kPlayer1) == 18 || PlayerState(kPlayer2) == 18) alder_stage_clear_step();
  alder_flow_play_frame();
}

// ---- All players down and the continue countdown ------------------------------------

void alder_all_down() {
  if (!InWirelessPlay()) alder_flow_sound(0xff00);
  // With this byte at 0 there is no countdown, and the flow goes straight to waiting for a
  // restart.
  if (rd8(cpu.a5 + 0x82cc) == 0) {
    alder_palette_fade_half();
    if (!InWirelessPlay()) alder_flow_sound(19);
    return alder_restart_wait_enter();
  }
  if (!InWirelessPlay()) {
    // The continue panels start from the flow's own record.
    alder_on_play_record();
    alder_spawn_a62();
    alder_flow_sound(19);
  }
  if (int16_t(rd16(cpu.a5 + kScene)) == 3) alder_set_palette_colour();
  // The countdown lasts while the state stays 4. A change away from it is how alder_continue_next
  // learns that a player has continued.
  wr16(cpu.a5 + kGameState, 4);
  SetContinueCount();
  alder_palette_fade_half();
  if (!InWirelessPlay() && PlayerRequest() == 0) {
    cpu.d0 = 13;
    alder_print_message_wide();
  }
  alder_on_play_record();
  // One frame only, so the first tick follows at once and the first number shown is 9, not 10.
  StartRepeat(1);
  alder_continue_frame();
}

void alder_continue_frame() {
  if (alder_count_reset) {
    alder_count_reset = 0;
    SetContinueCount();
  }
  alder_game_frozen = 0;
  alder_draw_buckets_clear();
  // Calls the frame without its driver, so players and objects still move while the scene and the
  // spawn schedule stand still.
  alder_play_frame();
  if (alder_join_pending) return alder_continue_next();
  alder_on_play_record();
  alder_arm_1(alder_continue_next);
}

void alder_continue_next() {
  // An elapsed count is handled before the state is looked at. If a player continued on that very
  // frame, alder_continue_tick sees state 3 and runs one more frame, after which play resumes.
  if (cpu.result == 0) return alder_continue_tick();
  if (int16_t(rd16(cpu.a5 + kGameState)) == 4) return alder_continue_frame();
  // A player continued.
  if (!InWirelessPlay()) BlankContinueDisplay();
  alder_palette_fade_in();
  alder_flow_play_frame();
}

// Lowers the count, shows it, and decides between another 90 frames and the end. The sound and the
// digit are left out in wireless play and while a player request is present.
void alder_continue_tick() {
  alder_watch2_clear();
  const bool quiet = InWirelessPlay() || PlayerRequest() != 0;
  if (!quiet) {
    cpu.d1 = 34;
    cpu.d0 = 0;
    cpu.d2 = 0x1000;
    alder_sound_request();
  }
  wr8(cpu.a5 + 0x8007, rd8(cpu.a5 + 0x8007) - 1);
  if (!InWirelessPlay() && PlayerRequest() == 0) {
    // The count is widened with its sign: 0xff becomes -1, the same value that blanks the digit.
    cpu.d0 = uint32_t(int32_t(ContinueCount()));
    cpu.d1 = 4;
    alder_draw_big_digit();
  }
  if (alder_join_pending >= 2) {
    alder_lists_stop_flag = 1;
    return EndCountdown();
  }
  const uint32_t request = PlayerRequest();
  alder_query_link_flags();
  const uint32_t link = cpu.d0;
  const int16_t state = int16_t(rd16(cpu.a5 + kGameState));
  bool at_requester = false;
  // In the plain local case only the count decides: 0 still gets its full 90 frames, and -1 ends
  // the countdown.
  if (!InWirelessPlay() && request == 0 && link == 0 && state != 3) {
    if (ContinueCount() >= 0) return alder_continue_step();
    if (request == 0) return EndCountdown();
    at_requester = true;
  } else if (request == 0) {
    return alder_continue_step();
  } else {
    // Player 2 is looked at first. A player in state 4 whose byte +0x20 is above 0 keeps the
    // countdown going whatever the count is.
    const uint32_t player = PlayerState(kPlayer2) == 4 ? kPlayer2 : kPlayer1;
    if (PlayerState(player) == 4 && int8_t(rd8(cpu.a5 + player + 0x20)) > 0) return alder_continue_step();
    at_requester = true;
  }
  if (at_requester) {
    // Request 2 means player 2, and other values player 1. The countdown goes on while the
    // requester is waiting and either the partner's state is nonzero or the play state is 2.
    const uint32_t requester = request == 2 ? kPlayer2 : kPlayer1;
    const uint32_t other = request == 2 ? kPlayer1 : kPlayer2;
    const uint8_t mine = PlayerState(requester);
    const bool waiting = mine == 4 || mine == 8;
    if (PlayerState(other) != 0 && waiting) return alder_continue_step();
    if (GetPlayState() == 2 && waiting) return alder_continue_step();
    // The flag stays up until alder_play_restart or alder_game_over_begin lowers it.
    alder_lists_stop_flag = 1;
    EndCountdown();
  }
}

void alder_continue_step() {
  // Compared as unsigned: 8 down to 0 arm the watch, while 9 and a count that has passed below 0,
  // read as 255, do not.
  if (rd8(cpu.a5 + 0x8007) <= 8) alder_watch2_arm();
  alder_on_play_record();
  StartRepeat(90);
  alder_continue_frame();
}

void alder_continue_expired_frame() {
  alder_game_frozen = 1;
  alder_draw_buckets_clear();
  alder_play_frame();
  alder_on_play_record();
  alder_arm_1(alder_continue_expired_next);
}

void alder_continue_expired_next() {
  if (cpu.result != 0) return alder_continue_expired_frame();
  alder_game_over_check();
}

// ---- Game over and restart ------------------------------------------------------------

void alder_game_over_check() {
  alder_watch2_clear();
  alder_game_natives.game_over_bytes[0] = alder_game_natives.game_over_bytes[1] = 0;
  alder_draw_stock_empty();
  // One player at 14 is enough to go on, and the restart path then sets up a new game.
  if (PlayerState(kPlayer1) != 14 && PlayerState(kPlayer2) != 14) return alder_game_over_begin();
  alder_restart_wait_enter();
}

void alder_restart_wait_enter() {
  wr16(cpu.a5 + kGameState, 1);
  alder_restart_or_wait();
}

// Checks once a frame for a player at 14 and restarts as soon as one appears.
void alder_restart_or_wait() {
  if (PlayerState(kPlayer1) == 14 || PlayerState(kPlayer2) == 14) return alder_play_restart();
  alder_on_play_record();
  alder_arm_1(alder_restart_wait_next);
}

void alder_restart_wait_next() {
  const bool waiting = PlayerState(kPlayer1) == 8 || PlayerState(kPlayer1) == 4 || PlayerState(kPlayer2) == 8 ||
                       PlayerState(kPlayer2) == 4;
  // Entering the wait sets state 1, so it can end in a game over only after the state has been
  // changed to 5 elsewhere. Even then a player in state 4 or 8 holds it back.
  if (int16_t(rd16(cpu.a5 + kGameState)) == 5 && !waiting) return alder_game_over_begin();
  alder_restart_or_wait();
}

void alder_play_restart() {
  alder_lists_stop_flag = 0;
  // The players' state words and the started bits are carried across the clear, which would
  // otherwise lose who is joining. The partner words are rebuilt afterwards by SetPartners.
  const uint16_t p1 = rd16(cpu.a5 + kPlayer1), p2 = rd16(cpu.a5 + kPlayer2);
  const uint8_t started = rd8(cpu.a5 + kPlayersStarted);
  alder_clear_play_ram();
  alder_object_lists_reset();
  wr16(cpu.a5 + kPlayer1, p1);
  wr16(cpu.a5 + kPlayer2, p2);
  wr8(cpu.a5 + kPlayersStarted, started);
  // Lets the alder_play_step call below fall through to its new-game setup.
  wr16(cpu.a5 + kPlayFlow + kTimer, 0);
  alder_game_natives.stage_byte = 0;
  SetPartners();
  alder_game_frozen = 0;
  alder_clear_scroll1();
  alder_play_step();
}

void alder_game_over_begin() {
  SetGameEndedFlag();
  alder_lists_stop_flag = 0;
  alder_flow_sound(20);
  alder_game_frozen = 0;
  wr16(cpu.a5 + kGameState, 5);
  // Blanks rows 2 and 3 with cell value 32 before the game over tiles are drawn.
  for (uint32_t column = 0; column < 47; ++column)
    for (uint32_t row = 2; row < 4; ++row) wr32(WorkRamAddr(kWorkRamScroll1) + column * 128 + row * 4, 32);
  alder_put_tile_list_a();
  // The ranking after the game lowers this to 3, so the introduction that follows leads directly
  // to a stage demonstration.
  wr16(cpu.a5 + 0x800c, 4);
  alder_on_play_record();
  StartRepeat(210);
  alder_game_over_frame();
}

void alder_game_over_frame() {
  // Tests the level and not a new press, so a start button already held ends the screen on its
  // first frame.
  if (rd8(cpu.a5 + kSystemInput) & 0x30) return alder_game_over_end();
  alder_draw_buckets_clear();
  alder_build_sprite_table();
  alder_on_play_record();
  alder_arm_1(alder_game_over_next);
}

void alder_game_over_next() {
  if (cpu.result != 0) return alder_game_over_frame();
  alder_game_over_end();
}

void alder_game_over_end() {
  // The player task and the dynamic tasks are ended before the play RAM is cleared, so none of
  // them goes on working on cleared records.
  cpu.d0 = 0x60;
  alder_task_kill();
  alder_task_kill_dynamic();
  alder_attract_restart();
}

// ---- The ending ------------------------------------------------------------------------

void alder_flow_effects_frame() {
  alder_draw_buckets_clear();
  // Building the table from freshly cleared buckets removes the sprites of the last play frame.
  // The tail then repeats by itself while the state is 6.
  alder_build_sprite_table();
  alder_flow_effects_tail();
}

void alder_flow_effects_tail() {
  alder_draw_buckets_clear();
  alder_list_a_update();
  cpu.a6 = cpu.a5 + kSceneRecord;
  alder_scene_update();
  alder_on_play_record();
  alder_arm_1(alder_ending_next);
}

void alder_ending_next() {
  if (int16_t(rd16(cpu.a5 + kGameState)) == 6) return alder_flow_effects_tail();
  alder_clear_text_layer();
  // Players who reach the lowest ranking score go to the name entry.
  const uint32_t lowest = rd32be(cpu.a5 + 0x83ce);
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    // A score equal to the lowest entry still qualifies: with 50000 as the lowest, 50000 gives
    // state 8 and 49999 gives 6. A player whose state is below 4 is passed over whatever the
    // score.
    if (PlayerState(record) < 4 || rd32(cpu.a5 + record + 0x1e8) < lowest) {
      wr8(cpu.a5 + record, 6);
    } else {
      wr8(cpu.a5 + record, 8);
    }
    wr16(cpu.a5 + record + 0x7c, 0);
  }
  alder_flow_ending_frame();
}

void alder_flow_ending_frame() {
  alder_list_a_update();
  cpu.a6 = cpu.a5 + kSceneRecord;
  alder_scene_update();
  alder_on_play_record();
  alder_arm_1(alder_flow_ending_next);
}

// State 7 keeps the ending running. Any other state leads to the game over screen, which sets
// state 5 itself.
void alder_flow_ending_next() {
  const int16_t state = int16_t(rd16(cpu.a5 + kGameState));
  if (state == 7) return alder_flow_ending_frame();
  if (state == 5) {
    wr16(cpu.a5 + kGameState, 7);
    SetGameEndedFlag();
    SetMenuBlock(-1, -1);
  }
  alder_put_tile_list_msg();
  alder_game_over_begin();
}

// The routines this file arms as timed continuations.
ALDER_ROUTINE(alder_play_fade_in);
// As in the attract flow, steps that are armed are listed, and steps that are called directly are
// not.
ALDER_ROUTINE(alder_play_watch);
ALDER_ROUTINE(alder_continue_next);
ALDER_ROUTINE(alder_continue_expired_next);
ALDER_ROUTINE(alder_restart_wait_next);
ALDER_ROUTINE(alder_game_over_next);
ALDER_ROUTINE(alder_ending_next);
ALDER_ROUTINE(alder_flow_ending_next);
