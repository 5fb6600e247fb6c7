// The two fighters' records (976 bytes each, side 0 first): a work head, then
// the fighter's fields. The fight region (every byte before `in_play`) is
// cleared whenever the pools are made ready for a new screen; the side region
// (`in_play` onwards, the colour choices among it) survives and is reset by
// the flow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/work/work_record.h"

struct PlayerWork {
  WorkRecord work;  // the head
  // ---- The fight region.
  int16_t vitality;        // 144 full; below 0 knocked out
  int16_t vitality_shown;  // what the status display shows
  int16_t level;           // strength level 0-31
  uint8_t spare_level[2];
  int32_t bonus_points;    // points scored in a bonus stage
  int16_t vitality_bar;    // the status display's third copy
  // The hit and push checks' bytes.
  // The attacker leaves the reaction's level in hit_level_in, its kind in
  // hit_kind_in and its direction in hit_from (below).
  uint8_t hit_stop;  // the frames a hit holds the side still
  uint8_t last_hit_id, hit_level_in, spare_reaction, knock_down, guard, spare_facing, recovery, shot_reaction;
  // The hit checks' mark on the attacker of a reaction-18 attack: 0xff,
  // or 1 when it connected.
  uint8_t contact_mark;
  uint8_t push_state, hold;
  int16_t throw_guard_timer, object_hit_timer;
  uint32_t tally;          // the round-end tally's count
  uint8_t debug;           // the per-side debug byte
  uint8_t walk;            // the figure's step phase
  uint8_t object_hit_flag;
  uint8_t no_object_hit;   // the fighter's attack passes class-0 objects by
  uint8_t catch_byte;
  uint8_t shot_hit_flag;
  uint8_t direction1, direction2;  // the push's directions (the first wins)
  uint8_t left_of;         // 1: left of the opponent after a push
  uint8_t stance;
  uint8_t state;           // the fighter's state (7 and 10 never self-guard)
  uint8_t lock;
  uint8_t no_hit;          // nonzero in either no-hit state
  uint8_t damage_column;
  uint8_t throw_facing;
  uint8_t guard_shown;
  uint8_t down_state;      // 2: the dummy is down
  uint8_t hit_status;      // bit 7 while being hit
  uint8_t stun, busy;
  uint8_t attack_timer;    // spare: no routine uses it
  uint8_t ground_tiles_off;
  int16_t gauge;
  uint8_t spare_gauge[2];
  int32_t speed;           // 8.8 pixels a frame, signed
  pf::Ptr32<const uint8_t> defence;  // defence bytes by damage column
  pf::Ptr32<WorkRecord> shot;        // the side's shot work
  uint8_t ground_flag;     // the drawing's ground-offset flag of the fighter
  uint8_t camera_ground;   // the camera takes the ground height for the fighter
  uint16_t half_width;     // half the fighter's width against the screen edges
  // The frame run's fields: the positions at the frame's start and end and
  // the frame's moves, the distances to the opponent, the countdowns, the
  // run order's hold and the computer's caution and dice.
  int32_t prev_y, frame_x, frame_y, moved_x, moved_y;
  int16_t opp_distance, opp_height;
  int16_t cpu_caution;     // 0-7: the computer's state by vitality and clock
  int8_t cpu_dice[8];      // the computer's random values of the frame, each at least 1
  int8_t hold_flag;        // 1 the thrower, -1 the held side, while a hold or throw runs
  int8_t opp_rise;         // the opponent's vertical move: 1 rising, -1 falling
  uint8_t idle_flag;       // 1 on the frame an idle action is due
  int8_t idle_timer;
  int8_t cool_timer;
  int8_t throw_lock;       // frames in which the fighter may not throw, counted down every frame
  int8_t timer_b;          // frames in which the fighter cannot be thrown
  int8_t bonus_timer;
  int16_t stun_timer, stun_points;
  int16_t timer_c;         // frames after a dizzy state without new stun
  uint8_t react_started;
  uint8_t push_side;       // a bonus-stage object's push: 1 to the right, 2 to the left
  uint8_t pose_done;       // the round-over pose (or the knock-out fall) has ended
  uint8_t wall_contact;    // 0 free, 1 against the left screen edge, 2 the right one
  int16_t vitality_at_time;  // the vitality when time ran out
  int32_t bonus_shown;     // the bonus points last drawn
  // The hit rules' fields: the throw box, the body for throws, a knock-down's
  // damage taken on landing, the struggle of a hold, the stun marks, the
  // locks of a throw and the round's start place.
  int16_t throw_x, throw_y, throw_w, throw_h;
  int16_t body_w, body_h;
  int16_t damage_extra, damage_score;
  int16_t struggle, struggle_reload;
  int16_t throw_count;
  int8_t throw_code;       // the next throw's damage code; negative: none
  uint8_t stun_due, dizzy_saved, reaction_mark, spare_lock, hold_lock, unthrowable;
  uint8_t spark_value;     // what an effect on a target marks it with
  int32_t start_x, start_y;
  pf::Ptr32<const void> char_table;  // the side's character record
  pf::Ptr32<const uint8_t> char_data;  // the 32-byte per-character record of the version
  uint32_t armour_word;    // character 11's armour
  uint8_t round_bytes_spawn[3];
  // What the fighters' states keep that these rules read: the reaction
  // locks, the attack and its cancel window, the dizziness, the air state and
  // landing, the facing that points at the opponent, the knock-down's kind
  // and direction, the reaction kinds, the round-over step and the falls.
  uint8_t no_reaction, attacking, cancel_window, dizzy, air_state, air_attack, land_hold, landed_flag;
  uint8_t facing_to_opp, down_kind, hit_from, hit_kind_in, hit_kind, round_over_step, fall_pose, posture;
  int16_t dizzy_time, push_total;
  uint8_t attack_is_kick, attack_strength;  // the decoded attack button
  // The bonus stages' objects against the fighter: jump input ignored, drawn
  // behind an object, put on top of one, bumped from below (the last two
  // latched for the next frame).
  uint8_t jump_locked, behind_object, on_object, head_bumped;
  // The player control's: the neutral sub-state last chosen (0-6), the
  // direction the walk was last set for, a buffered special, the computer's
  // jump direction and the wall jump's delay and crouch.
  uint8_t move_choice;
  uint8_t walk_dir, special_buffered, cpu_dir, wall_jump_delay, wall_jump_timer;
  // The hit reactions': the level taken, the stun attributes and marks the
  // character code sets, the shake and push-back positions, the flight
  // (its push direction, wall stick, launch, bounce and slide sets, its
  // animation), the armour's count, the alternative animation, the push
  // locks, the kept level, the reversal marks, the dizzy mash count.
  uint8_t hit_level;
  int8_t hit_attr, air_hit_attr;
  uint8_t air_hit, extra_stun, no_stun_floor;
  pf::Ptr32<const int8_t> shake_ptr, push_ptr;
  int16_t push_dir;
  uint8_t flying, wall_hit, wall_stick, bounce_banner;
  int16_t launch[12];      // launch, bounce, slide: vx, ax, vy, ay each
  int16_t fall_anim;
  uint8_t armour_count, reaction_alt, push_lock, push_lock_prev, saved_level, reversal_mark, cpu_reversal;
  uint8_t cpu_guard_mark;  // the computer's guard mark, cleared by a reaction
  uint8_t mash_count;
  // The round-over pose's kind (0 win, 1 lose, 2 draw); character 8's colour.
  uint8_t pose_kind;
  uint8_t special_move;    // set by the character code while a special move runs
  int32_t colour_word;
  // The computer modules' own scratch bytes: each module reads them through
  // a named view of its own (cpu_char_view), cleared with the round's record.
  alignas(4) uint8_t char_area[40];
  int16_t saved_palette;   // the palette a module's init keeps of the side
  // The fighters' common bytes: which attack routine the attack state runs
  // and the sequence chosen for it; the command buffer of ASPEN and DAMSON
  // (the command and strength a command completed with, and the lock that
  // keeps the first command buffered in a frame).
  uint8_t attack_kind, attack_seq;
  uint8_t cmd_index, cmd_strength, cmd_buffer_locked;
  uint8_t fight_reserved[600 - 571];
  // The computer opponent's fields, in their order (attack_is_kick,
  // attack_strength, posture, react_started, cpu_caution, cpu_dice and
  // cpu_dir, which the human side's code shares, stand above). The script
  // bases are references into the modules' compiled-in data.
  pf::Ptr32<const uint8_t> main_script, sub_script;
  int16_t main_pc, sub_pc, loaded_script_no;
  uint8_t throw_flag, attack_pending, special_flag, attack_param, repeat_flag, variant_flag;
  int8_t air_attack_delay;
  uint8_t attack_started, chain_index;
  int8_t pattern_slot_hit;
  uint8_t pattern_started;
  uint8_t pattern_flag[16];
  uint8_t react_flag, pattern_trigger;
  int8_t trigger_slot;
  uint8_t pattern_block, untouchable_step, decision_facing, untouchable_timer;
  pf::Ptr32<const void> script_table, group_table;
  pf::Ptr32<const uint8_t> pattern_script;
  int16_t pattern_pc;
  uint8_t alt_pick;
  int8_t script_mode, mode_step, action_step, action;
  uint8_t operand[4];
  uint8_t main_header, sub_header;
  int8_t script_result;
  uint8_t move_flags, crouch_req, jump_req, guard_req, watch_flag, jump_prefix;
  int8_t saved_mode;
  uint8_t react_header, resume_main;
  int8_t guard_timer;
  uint8_t guard_hold;
  int8_t wait_count, repeat_count;
  int16_t target_x, approach_offset, jump_gap_limit;
  uint8_t jump_attack, air_attack_req;
  pf::Ptr32<const uint8_t> react_script;
  int16_t react_pc, wait_gap, wait_height, jump_low_gap, air_attack_height, air_attack_floor;
  int8_t sub_pick, react_pick;
  uint8_t pattern_cooldown[16];
  int8_t zone_x, zone_y;
  uint8_t zone_half_width, zone_half_height, jump_lock;
  uint8_t saved_pattern_flag[16];
  uint8_t subcall_armed;
  int8_t subcall_delay, subcall_cooldown, react_policy, react_candidate, react_cooldown;
  uint8_t react_armed;
  int8_t react_kind, guard_kind;
  uint8_t pattern_header;
  int8_t pattern_slot, pattern_pick;
  uint8_t pattern_flag_byte;
  // Ours: set when the side's interpretation stopped for the round (a
  // script read or skip outside its extent, a mode outside 0-3).
  uint8_t cpu_halted;
  // The character modules' scratch bytes: the hit-landed flag, the air
  // special's mark, the chain's next special and needs-no-projectile flag,
  // the 32-bit speeds and gravity (16.16).
  uint8_t hit_landed, air_special_mark;
  int16_t chain_next, chain_no_projectile;
  int32_t speed_x32, speed_y32, gravity32;
  uint8_t move_sequence;   // the sequence a throw's animation starts at
  uint8_t move_counter, move_counter2;  // a special's counts of frames
  int8_t contact_dir;      // a slide's direction: 1 increasing x, -1 decreasing, 0 still
  uint8_t chain_flag;      // a chain went on: the special loop runs again
  uint8_t intro_step;      // character 8's round intro
  uint8_t move_phase, move_kind;  // a move's phase flag and its kind (an arc, a glide)
  int32_t speed_dx32;      // a special's x speed change (16.16)
  int16_t move_count16;    // a special's 16-bit count
  int16_t move_x;          // a special's saved x (whole pixels)
  // ---- The side region.
  uint8_t in_play;         // 0 while out of the game, 2 while it plays
  uint8_t side;
  uint8_t entry_step;
  uint8_t entry_sub;
  uint8_t human;           // 1 while a human plays the side
  uint8_t round_wins;
  uint8_t character;       // 0-11
  uint8_t last_character;  // played before the side was reset; 255: none
  uint16_t pad_held;       // game buttons held this frame
  uint16_t pad_prev;
  uint32_t score;
  pf::Ptr32<PlayerWork> opponent;
  uint16_t pad_held_rel;   // pad_held made facing-relative
  uint16_t pad_prev_rel;
  uint8_t joined;          // the side took part in the last match (with human, a human side)
  uint8_t colour2;
  uint8_t colour;          // the colour choice
  uint8_t wins_total;      // matches won against a human side, capped at 99
  uint16_t pad_pressed;
  uint16_t pad_released;
  uint8_t wins_streak;
  uint8_t extra_part;
  // The select screens' and the flow's bytes of the side.
  uint8_t version2;        // the second version field
  uint8_t spare_part;      // (entry_step is the second take-part byte)
  uint8_t round_bytes[3];
  uint8_t entry_kind;      // 0 entered as a new player, 1 by continuing
  uint8_t ready;
  uint8_t variant;
  uint8_t confirmed;
  uint8_t spare_joined;
  uint8_t after_was_playing;
  uint8_t spare_character;
  uint8_t flags;
  uint8_t spare_side;
  int16_t confirm_timer;
  int32_t ready_countdown;
  uint32_t assisted, cursor_locked, chr_noted, colour_noted;
  pf::Ptr32<uint8_t> ending_pictures[2];  // the side's two pictures of the ending
  uint16_t cont_digit;     // the continue countdown's digit (9 down to 0); the game over's wait
  // The side entry's counters: the digit's frames, the prompt's blink, the
  // name entry's letters, time, repeat, cursor (0-25 letters, 26 a sign, 27
  // blank, 28 back, 29 end), place in the ranking, idle time and codes.
  uint16_t cont_frames;
  uint16_t blink_count;
  uint8_t name_len;
  int8_t cursor;
  int8_t rank;
  uint8_t spare_entry;
  int16_t name_timer;
  int16_t name_repeat;
  int16_t idle_left;
  uint8_t initials[4];     // 96 is blank
  uint8_t arrival_signal;  // an ending flyer of the side's has entered
  uint8_t side_reserved[976 - 901];
};
static_assert(sizeof(PlayerWork) == 976);
static_assert(offsetof(PlayerWork, vitality) == kWorkRecordBytes);
static_assert(offsetof(PlayerWork, in_play) == 800);
static_assert(offsetof(PlayerWork, char_area) == 524 && offsetof(PlayerWork, main_script) == 600);
inline constexpr size_t kPlayerFightRegion = offsetof(PlayerWork, in_play);

// The record a work pointer names when it is a fighter's head.
inline PlayerWork* AsPlayer(WorkRecord* w) { return reinterpret_cast<PlayerWork*>(w); }
inline const PlayerWork* AsPlayer(const WorkRecord* w) { return reinterpret_cast<const PlayerWork*>(w); }
