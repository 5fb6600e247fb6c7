// The game's global state: the game state record (placed just before the two
// fighters' records), the stage state, the round state, the round-end record
// and the game's settings. The fields named here are those the flows, the
// fighters, the effects and the screens share; a later part adds its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/work/player_work.h"

struct GameState {
  uint8_t sides_playing;   // bit 0: side 0 played by a human, bit 1: side 1
  uint8_t demo_fight;      // the fight shown does not count
  uint8_t paused_side;     // 0, or 1 / 2 for the side that opened the pause menu
  uint8_t front_side;      // which fighter is drawn in front
  uint16_t rand_state;     // the random generator's state
  uint16_t layer_mask;     // bit n: display layer n is linked
  uint8_t round_decided;   // the round's result is known: new challengers wait
  uint8_t final_stage;     // the stage now fought is the last of the list
  uint8_t slow_frames;     // the slow motion after a knock-out: frames left
  uint8_t slow_count;      // frames to the next slowed step
  uint8_t slow_rate;       // its reload
  uint8_t spare_slowmo;
  uint8_t clear_rgb[3];    // the draw environments' background colour
  uint8_t fade_busy;       // a fade runs (set by every fade start, cleared by the fade task)
  uint8_t cpu_round_count;
  // The rest of the game record the screens, loaders and flows read.
  uint8_t bank_mode;       // 1: every file to the destination given
  uint8_t match_state;
  uint8_t ending_flag;
  uint8_t mode_set_up;
  uint8_t round_flow_byte;
  uint8_t attract_running;
  int16_t reload_word;     // fighter graphics: -1 no shadow load, 1 force side 0
  uint8_t title_scroll_phase;
  uint8_t title_effect_state;
  uint8_t game_options;    // bit 1: the versions mix
  uint8_t link_end;        // the linked match's end byte
  uint8_t link_byte;       // cleared with it
  // The side entry's settings and state: credits (unused with free_play),
  // the continue offer, no joining now, the name entry hidden, the joins
  // counted, START's calls this frame.
  uint8_t credits, credits_per_play, free_play, continue_allowed;
  uint8_t entry_closed, names_closed, joins, start_calls;
  // The round sequences' screen not drawn this frame; the main loop's
  // pacing value they set (nothing on this port reads it).
  uint8_t skip_draw, pacing;
  int16_t link_phase;      // the link flow's phase word
  int16_t extra_frame;     // a second game frame in this displayed frame
  uint8_t flow_bytes[8];   // the flow bytes the screens reset
  uint32_t high_score;     // the displayed high score
  uint8_t entry_hold;      // the versus sequence's hold of the flow entry
  uint8_t link_state;      // the wireless link's state (10: linked select)
  uint8_t time_limit_on;   // the settings' time limit
  uint8_t practice_option; // game mode 3's record and replay options
  uint8_t hud_off;
  uint8_t select_done;
  int16_t extra_step;      // a second step in this frame
  int16_t speed_level;
  uint8_t join_count;
  uint8_t from_select;
  uint8_t practice_side;
  uint8_t fight_started;   // the stage is running: its start-up is over
  int16_t spare_rounds;
  uint8_t chr_chosen;      // the game's first confirmation was made
  uint8_t chosen_chr;
  uint8_t loser_colour;
  uint8_t cleared_chr;
  uint16_t chr_played_mask;
  uint8_t waiting_side, both_out, link_game;
  uint8_t ending_started, round_started, challenger_music_pending;
  uint8_t quote_shown, round_opening, post_bonus, end_flag;
  int16_t screen_fx_word, pal_set;
  uint8_t continue_quote_history[3];  // character + 1, last slot + 1, the slot before + 1
  uint8_t demo_index;
  uint16_t clear_masks[3];
  uint8_t ending_side;
  uint8_t versus_word;     // the versus screen record's first word
  // The fight's bytes: the pads a vibration goes to (1 pad 0, 2 pad 16,
  // 3 both) and the link's choice of them (0: the round's), the bonus
  // stage's unbreakable word and no-break byte, the score lock, the counters
  // of counter hits and of hits on the computer, the version guard of the
  // striking objects and the push force of the ending.
  uint8_t vib_target;
  uint8_t link_vib_target;
  int16_t unbreakable;
  uint8_t no_break;
  uint8_t score_lock;
  uint16_t counter_hits;
  uint16_t spare_hits;
  uint8_t version_guard;
  uint8_t push_force;
  uint8_t vibration;       // the settings' vibration option (1: on)
  uint8_t sub_mode;        // the game mode's sub-mode
  uint8_t dummy_action;    // the practice dummy's stance: 0 stand, 1 crouch, 2 jump
  uint8_t spare_handicap[2];
  uint8_t shot_parity;     // the frame parity on which shots test shots
  // The round and screen flags.
  uint8_t fast_forward;
  uint8_t freeze;
  uint8_t continue_flag;
  uint8_t human_only;
  uint8_t title_started;
  uint8_t push;
  uint8_t bg_pieces;
  uint8_t quick_text;      // the typewriter types on every call
  uint8_t extra_byte;      // cleared with the round's variables
  uint32_t first_word;
  // Bytes a checkpoint of the one-player game keeps (the adapter's table
  // names them): the one-player flag, two game bytes, the continue count,
  // the game word, the round flags and one more game byte.
  uint8_t one_player_flag;
  uint8_t record_bytes[2];
  uint8_t continue_count;
  int16_t record_word;
  uint8_t round_flag_bytes[2];
  uint8_t record_byte;
  // The stage frame's: a one-frame scroll step (the main layer follows
  // then only while its hold flag is clear) and the second scroll freeze
  // (layers 1 and 2 keep their y).
  uint8_t scroll_step;
  uint8_t scroll_freeze;
  uint8_t reserved;
  uint8_t sound_off;       // every sound command is dropped
  // The fight's rules: the knock-out-free mode, the round start's hold
  // (players only animate), an ending scene staging the fighters, the
  // computer's throw lock, the one-in-512 draw of the frame, the shown
  // high score's holder beaten, and the tallies' total, flags and count.
  uint8_t no_knockout;
  uint8_t flow_hold;
  uint8_t ending_scene;
  uint8_t cpu_no_throw;
  uint8_t one_in_512;
  uint8_t tally_flags;     // bit 0 the time line, bit 1 the vitality line
  uint8_t tally_busy;      // the total line counts
  int32_t tally_total;     // the round-end bonus total
  // Set: DAMSON's fighters take the second row of their attribute stun pairs.
  int16_t stun_shift;
  // Set: the computer's approach turns both sides to each other before it
  // aims (nothing of the game sets it yet).
  uint8_t facing_update;
  // The title flow's: the two master volume bytes and the title's scroll
  // word, set when it starts.
  uint8_t master_volume[2];
  int16_t title_scroll_word;
  uint8_t msg_busy;     // the ending's message window shows a message
  uint8_t ending_hold;  // set when the ending begins, cleared at each scene's end
};

// The stage state (cleared by round_players_reset).
struct StageState {
  int16_t stage;           // current stage; 16 ends a list; 8 and 12-14 are special
  int16_t stage_pos;       // position in stage_list
  uint8_t bonus_stage;     // 1 during a bonus stage
  int8_t effects_signal;   // a cue between a flow step and the works it spawns
  uint8_t stage_row;       // the row of the stage order table chosen
  uint8_t stage_rects_front;  // the stage rectangles are drawn with the works
  int16_t speed_step;      // an extra logic step that is not drawn runs
  uint8_t opponents_beaten;
  uint8_t bonus_count;     // bonus stages played
  uint8_t last_stage;      // the stage before a bonus stage or stage 8
  uint8_t stage8_reached;
  uint8_t computer_won;    // a round was won by a computer side
  uint8_t ending_due;
  uint8_t joined_sides;
  uint8_t match_count;
  uint8_t kept_colour;
  int8_t stage13_left;
  uint8_t ending_char;
  uint8_t human_side;
  uint8_t picture_index;   // the portrait row 179 shows
  uint8_t beaten[12];
  uint8_t last_winner_char, last_loser_char, last_winner_human, last_loser_human, last_winner_side, last_loser_side;
  // The arcade's opponent order (a stage is the character whose stage it
  // is; 16 ends the list; a negative entry an opponent already beaten) and
  // its copy, which nothing strikes.
  int16_t stage_list[16];
  int16_t stage_list2[16];
  // The computer level's account.
  int16_t cpu_points;
  int16_t cpu_points_min, cpu_points_max;
  int16_t cpu_level_now;   // 0-31
  int16_t cpu_tick_count;
  int16_t cpu_drop_step;
  int16_t cpu_drop_count;
  int16_t beat_count;
  // The stage frame's limits of the main layer's scroll and the ground
  // height; bg_wrap lays layers 0 and 2 out two screens high (their maps'
  // second halves one screen above the first), cleared with the stage's
  // records.
  int16_t scroll_x_min, scroll_x_max;
  int16_t scroll_y_low, scroll_y_high;
  int16_t ground_height;
  uint8_t bg_wrap;
  // Bonus stage 13's rolling objects while they are live: each one's
  // distance from either side's fighter.
  uint8_t beaten8_once;    // character 8 was counted beaten in a two-human game
  uint8_t continue_sides;  // bit per side in a continue countdown
  uint8_t prompt_off;      // the join prompt is not taken away while set
  uint8_t rolling_live;
  // 0 while a countdown runs; 1 once the game is over (the flow's game end
  // waits); 2 once the game over's red flash has ended.
  uint8_t game_over_phase;
  int16_t rolling_distance[8][2];
  // The graphics set of the scene: 16 the opening, 18 the ending
  // demonstration, 19 the staff roll.
  int16_t scene_set;
  // The linked match's game speed: the speed table's row (11 takes row 10).
  int16_t game_speed;
  uint8_t finale_fight;  // the ending's finale is the closing fight, not the cast roll
  uint8_t scene_state;   // the ending's intro and the cast roll's cue from their works
};

// The round state (cleared when a round begins).
struct RoundState {
  uint8_t clock_sub;       // frames until the clock counts one down
  uint8_t clock;           // counted down from 99
  uint8_t clock_stop;
  uint8_t round_over;      // the round is decided and the poses are done
  uint8_t round_result;    // 0 undecided, 1 side 0 won, 2 side 1 won, 255 draw
  uint8_t draw_reason;
  uint8_t time_over;
  uint8_t stage_cleared;
  int8_t warn_phase;
  uint8_t warn_count;
  uint8_t draw_count;
  uint8_t win_pose;        // the winner's round-over pose has begun (the stage's crowds cheer)
  uint8_t hold_order;      // the fighters' run order is held (the camera keeps its height)
  int16_t attack_press_count;
  int16_t hit_step_count;
  int16_t attack_tries;
  int16_t attack_hits;
  // The frame run's: frames whose common bookkeeping is skipped and the
  // front side chosen last. The hit rules': the throwing side's bit, the
  // frames after a throw, the hit's score indexes. The round's effects:
  // the low-vitality effect spawned, the shake running, the banners hidden,
  // the knock-out effect shown, the winner's notice done and the time-over
  // banner up.
  uint8_t post_skip;
  uint8_t front_memory;
  uint8_t throw_side;
  uint8_t throw_release;
  int16_t hit_score, hit_score_ko;
  uint8_t pinch_spawned;
  uint8_t shake_on;
  uint8_t banner_hidden;
  uint8_t ko_effect_shown;
  uint8_t notice_done;
  uint8_t time_banner;
  int16_t stun_add;        // the stun amount of the hit being taken (ASPEN, DAMSON)
};

// The round-end record (cleared when a match begins).
struct RoundEndRecord {
  int16_t round_count;     // rounds finished in this match
  uint8_t winner_char, loser_char;
  uint8_t draw_game;
  uint8_t winner_human, loser_human;
  uint8_t winner_side, loser_side;
  uint8_t survivor_side;
  uint8_t bonus_done;
  uint8_t final_round;
  uint8_t sound_off;       // every sound command is dropped
  uint8_t front_force;     // side 1 is drawn in front (unless side 0 is character 3)
};

// The game's settings the fight reads (the option tables are the settings
// of system/settings_tables.h).
struct GameSettings {
  uint8_t game_mode;       // 0 arcade, 1 versus, 2 and 3 the two-side modes
  uint8_t rounds_setting;  // round wins a match needs in mode 1
  uint8_t effect_version;  // the FighterVersion stamped into every effect
  uint8_t sound_level;     // 0-8; more is stored back as 8
  uint8_t mode3_timer;     // game mode 3's round timer; 0 also drops sound codes 67 and 69
  // The remix and output-mode settings are the option bytes of
  // sound/sound_banks.h (sound_remix, sound_mono).
};

// The game state just before the two fighters' records.
struct GameWorld {
  GameState state;
  PlayerWork players[2];
};
extern GameWorld game_world;
inline GameState& game_state = game_world.state;
inline PlayerWork (&player_works)[2] = game_world.players;

extern StageState stage_state;
extern RoundState round_state;
extern RoundEndRecord round_end;
extern GameSettings game_settings;

// The sides' fighter-set selection words (side 0 first), written by the
// select screens and the wireless set-up.
extern uint32_t version_selection[2];
// The versions mix: each side's fighters of its own version (bit 1 of the
// game options byte), set with the selection words.
inline bool version_mix() { return (game_state.game_options & 2) != 0; }
