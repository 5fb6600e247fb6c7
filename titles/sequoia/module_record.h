// What a module that carries SEQUOIA's program differs in: its data files,
// the layout of its option record (the earlier release's save record) and
// where its settings block lies in the shell's record area, a few constants
// of the game program, and the routines whose forms differ. Each module
// defines its record once (SEQUOIA's in module_record.cpp), so that another
// title built from the same program links the library with its own record
// and the routines it names, not a copy of the program.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kSequoiaStartImages = 13;

// Byte offsets of the option record's fields in its slot of 680 bytes; the
// settings adapter copies the fields to and from the title's settings
// block.
struct SequoiaOptionRecord {
  uint16_t screen_offset_x;  // s16: added to every vertex x
  uint16_t screen_offset_y;  // s16: subtracted from every vertex y
  uint16_t kept_byte;        // the byte the settings block keeps (+280)
  uint16_t game_flags;       // the start value of sequoia_game_options
  uint16_t setting;          // bit 7: sound in the attract
  uint16_t unlock;           // set once the best stage passes the threshold
  uint16_t remix;            // the stage music takes its remix codes
  uint16_t screen_mode;      // 0, 1 or 2
  uint16_t free_play;        // a join or continue keeps the credit flag
  uint16_t best_stage;       // the best stage position reached
  uint16_t ranking;          // 5 entries of 16 bytes and 16 more bytes
  uint16_t key_config;       // 8 function codes per player
  uint16_t extras;           // vibration, music volume, effect volume
};

struct SequoiaProgramTables;
struct SequoiaEventValues;
struct SequoiaPlayer;
struct SequoiaObject;

struct SequoiaModuleRecord {
  // The title's number among the shell's titles.
  int32_t title_number;
  // The ticks a pass of the scheduler works with (kernel/tasks.h).
  int32_t (*tick_step)(int32_t* idle);
  // The data folder and the data-file table (full disc paths by file
  // number), and the file number of each of the 13 start images.
  const char* data_root;
  const char* const* data_files;
  int32_t data_file_count;
  const int32_t* start_image_files;
  // Whether a data file that cannot be opened stops the game (else it is
  // skipped and the destination left as it was).
  bool missing_file_stops;
  // The title's logo, its stripe and its subtitle (three text records),
  // and whether the title's, the demo's and the ranking's texts take one
  // set of records in every screen mode (else screen mode 2 its own).
  const uint8_t* const* logo_texts;
  bool texts_one_layout;
  // The option record's layout.
  SequoiaOptionRecord option;
  // The settings block's place in the shell's record area, and whether
  // the settings adapter's store refreshes the card block image first.
  size_t settings_block;
  bool store_refreshes_card_image;
  // The cheat switches of the unlockable kinds 0, 1, 2 and 5.
  int32_t unlock_indexes[4];
  // Each draw buffer's size: its fixed packets and the free packet area
  // behind them.
  int32_t draw_buffer_bytes;
  // Whether the boot task writes the three status texts.
  bool boot_writes_status_texts;
  // Whether a pass sets the display up after the start images and the
  // in-game menu (else before the sound and the start images).
  bool display_init_late;
  // The layer positions a wireless game starts at (layer B, layer A), and
  // the stage position its play start keeps (-1: the stage select's, as
  // any game's).
  uint16_t net_start_stage_pos;
  uint16_t net_start_ground_pos;
  int8_t net_start_position;
  // The least weapon time a weapon gets; a power-up's step and cap of the
  // weapon time, the weapon-time pickup's time and the weapon the special
  // weapon pickup gives.
  uint8_t weapon_time;
  struct PowerUp {
    uint8_t step, cap, pickup_time, pickup_weapon;
  } power_up;
  // The weapon flags of each weapon kind 0-7 (0: none of them), and the
  // kind the weapon button takes next from each weapon flags value it
  // knows ({flags, kind}; any other value: kind 1).
  uint8_t weapon_kind_flags[8];
  // The fire table's row of a weapon code (-1: the code fires nothing).
  int32_t (*fire_row)(uint8_t weapon);
  // A step of each player's in every frame of the players' phase (none:
  // nothing): a hidden weapon command, which then replaces the stage
  // start's one check of the stage's weapon code.
  void (*weapon_command)(int32_t player);
  // The text attribute of the weapon time's two digits.
  uint8_t weapon_time_attr;
  uint8_t weapon_cycle[5][2];
  // The best stage position above which the remix unlocks.
  uint8_t remix_unlock_above;
  // The last stage position a save, hand-over or checkpoint may hold
  // (higher ones are refused whole).
  uint8_t last_stage_position;
  // The destruction rate a stage's end takes (0-100).
  uint8_t (*stage_rate)();
  // The formation phase's choice of a big formation (0-3) from the random
  // byte it steps, and the music it starts (with the remix, without).
  int32_t (*timed_formation)(uint8_t random);
  uint8_t formation_music[2];
  // Whether the formation phase's end clears its flag (else it stays until
  // the stage changes).
  bool formation_end_clears_flag;
  // Whether a hit turns a player's odd state 1 into 3 (any other odd state,
  // and state 1 without it, into 8).
  bool hit_state1_to_3;
  // The flow's sound codes: a stage's end after its boss (by the course
  // byte 0 or 1, and in the stage mode), the results' jingle, and the
  // ending's second and closing sounds.
  uint8_t boss_beaten_sounds[2];
  uint8_t stage_mode_end_sound;
  uint8_t clear_jingle;
  uint8_t ending_sounds[2];
  // The stage number of each stage position up to the last, then 255: the
  // order a game plays its stages in.
  const uint8_t* stage_order;
  // Layer A's position by stage position after a clear (none: 0), and at
  // a game's start from a later position (none: left as it is); its
  // position at a game's start, and whether the start runs the formation
  // reset and end.
  const uint16_t* clear_ground_starts;
  const uint16_t* start_ground_starts;
  uint16_t start_ground_pos;
  bool start_resets_formations;
  // Layer A's position the stage change's climb sets (-1: the craft data's
  // start of the stage position), and whether the rise into the next stage
  // sets it from that data too.
  int32_t climb_ground_pos;
  bool rise_sets_ground;
  // The results' pose of each craft: its halves' codes, their x (0 keeps
  // it), the attribute bits kept and the state it is put in (0 keeps it).
  struct ResultsPose {
    uint8_t codes[2];
    uint8_t x[2];
    uint8_t attr_kept;
    uint8_t state;
  } results_pose;
  // A routine that runs first in the results of a stage (none: nothing);
  // it may end the task.
  void (*results_start)();
  // A word a wireless-entry result clears (none: nothing), and whether the
  // counter-reset request also restarts the frame counters and reseeds the
  // random bytes.
  uint32_t* entry_clears_word;
  bool counter_reset_restarts;
  // Whether running out of the continue countdown pauses the music.
  bool continue_pauses_music;
  // The ending's texts in the order they are typed, its pages of two texts
  // after the first page, and how many records its picture places.
  const uint8_t* const* ending_texts;
  int32_t ending_pair_pages;
  int32_t ending_records;
  // The routines whose forms differ: the frame update (task 10's entry),
  // the pad step, the pause menu's drawing, the 12-pixel menu text's
  // mapping of a character, and the sound driver.
  void (*frame_update)();
  void (*pad_step)(uint32_t player1_word, uint32_t player2_word);
  void (*pause_menu_draw)();
  int32_t (*menu_glyph12)(int32_t ch);
  // Whether a 12-pixel menu glyph turned for screen mode 2 leaves its last
  // texture row out.
  bool turned_glyph12_shortened;
  void (*sound_driver)(int32_t code);
  // The sound pause's stop of every code but the kept ones, and the sound
  // reset a pass ends with.
  void (*sound_pause_stop)();
  void (*sound_reset)();
  // The program's tables by id with their extents: step routines, stage
  // events, script-call routines, scripts and item routines, the points
  // table and the templates the data check walks, with the stage and
  // object data (a routine, so that a module's tables made from another's
  // are complete whenever they are asked for).
  const SequoiaProgramTables& (*tables)();
  // The values of the position jumps, boss sections and stage music the
  // events take (play/control_events.h).
  const SequoiaEventValues* event_values;
  // The formation tallies' width in bits (16 or 8) and the bytes of the
  // member list the formation reset clears.
  uint8_t formation_tally_bits;
  int32_t formation_clear_bytes;
  // A shot pattern's record size and the copier that fills a player's shot
  // from a record (the bytes it reads and where they go differ).
  int32_t shot_pattern_bytes;
  void (*shot_from_pattern)(const uint8_t* record, SequoiaPlayer& player, SequoiaObject* shot);
  // The values some object routines take where the modules differ.
  struct ObjectRoutines {
    // The diver's height over the player is taken in 16 bits (else as a
    // signed byte, so that 128 and more apart wraps below its 40).
    bool diver_height_wide;
    // The hits a big enemy is left with after a lost life.
    uint8_t big_hit_hp;
    // Whether the turning enemy fires its spread as it takes a step.
    bool turning_fires;
    // Whether the bonus target's last segment brings its side objects, and
    // the hits a segment starts with.
    bool target_side_objects;
    uint8_t segment_hp;
    // The bonus target's aimed shot: a plain enemy shot at the aim with its
    // reload (else the curving shot at an even aim, reload 40), and its
    // volley's height over the target.
    bool target_plain_aimed;
    uint8_t target_aimed_reload;
    int8_t target_volley_dy;
    // Whether the trio's routines 261 and 263 take their plain forms: 261
    // the high or the straight script only, 263 the dive when the player
    // is 40 below it (8-bit), else the side rule (no turn, no diagonals).
    bool trio_plain;
    // Whether the altitude plane's frames bounce 0-3 (firing as it enters 0
    // and 3; else they cycle through all steps, firing as it leaves the
    // last and 2), the rocking group's moves between turns, and the
    // weaving group's delay at direction 8 and after its first turn.
    bool altitude_bounce;
    uint8_t rock_moves;
    uint8_t weave_turn_delay;
    // The start delays' step of the formations of three events (0: each
    // event's own).
    uint8_t group_delay_step;
    uint8_t group_delay_events[3];
    // Whether the escort's groups placed on screen bring four small objects
    // each.
    bool escort_extras;
  } object_routines;
  // Task 1's stage start sequence that stage event 1 starts.
  void (*stage_start_sequence)();
  // The sound code the energy warning requests on the frame it ends (0:
  // none).
  uint8_t warning_end_code;
};

extern const SequoiaModuleRecord kSequoiaModule;
