// Stand-in until DAMSON's round flow, objects and effects replace it and
// round_flow.cpp, round_flow_link.cpp: the game record and the round and screen
// flags the screens and loaders read, the display layers, the effect and
// auxiliary works, background layer 2, the random generator, the game's sound
// calls and its linked match (the link versus select, then rounds of the fight
// step with the round timer), keeping the contracts the rest of the program
// relies on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "portlayer/prim.h"
#include "titles/damson/standins/effect_pool.h"

// ---- The game record and the round flags ---------------------------------------------

// The round flow's game record (388 bytes, cleared with the round's
// variables). The fields the screens, loaders and flows of the main program
// read or write are named.
struct GameRecord {
  int16_t stage_index;   // 0-14 for the stage files
  uint8_t bank_mode;     // 1: every file to the destination given
  uint8_t game_mode;     // 0 one-player, 1 versus, 2, 3 practice
  uint8_t playing_sides; // bit per side
  uint8_t demo_play;     // 1 while the attract plays
  uint8_t pause_side;    // 0, or 1 / 2 for the side that paused
  uint8_t match_state;
  uint8_t ending_flag;
  uint8_t mode_set_up;
  uint8_t round_flow_byte;
  uint8_t attract_running;
  uint16_t round_counter;
  int16_t reload_word;    // fighter graphics: -1 no shadow load, 1 force side 0
  uint8_t title_scroll_phase;
  uint8_t title_effect_state;
  uint8_t game_options;   // bit 1: the versions mix
  uint8_t link_end;       // the linked match's end byte
  uint8_t link_byte;      // cleared with it
  uint8_t join_request;
  int16_t link_phase;     // the link flow's phase word
  int16_t extra_frame;    // a second game frame in this displayed frame
  uint8_t flow_bytes[8];  // the flow bytes the screens reset
  int16_t stage_list[16];
  int16_t stage_list2[16];
  uint32_t high_score;    // the displayed high score
  uint8_t entry_hold;     // the versus sequence's hold of the flow entry
  uint8_t link_state;     // the wireless link's state (10: linked select)
  // The one-player game's variables.
  uint8_t spare_byte;
  uint8_t time_limit_on;    // the settings' time limit
  uint8_t practice_option;  // game mode 3's record and replay options
  uint8_t round_timer;      // 0-99
  uint8_t round_timer_sub;
  uint8_t bonus_count;
  uint8_t hud_off;
  uint8_t select_done;
  int16_t extra_step;       // a second step in this frame
  int16_t speed_level;
  uint8_t join_count;
  uint8_t from_select;
  uint8_t slowmo_count, slowmo_div, slowmo_reload, slowmo_flag;
  uint8_t round_over;
  uint8_t practice_side;
  int16_t rounds_fought;
  uint8_t fight_started;
  uint8_t chr_chosen;       // the game's first confirmation was made
  uint8_t chosen_chr;
  uint8_t winner_chr, loser_chr, loser_side, loser_colour, cleared_chr;
  uint16_t chr_played_mask;
  uint8_t waiting_side, link_result_bits, both_out, link_game;
  uint8_t game_end;         // 1 while the game ends, 2 once the game-over effect has run
  uint8_t ending_started, round_started, challenger_music_pending;
  uint8_t quote_shown, round_opening, post_bonus, end_flag;
  uint8_t spare_byte2, order_index, screen_fx_signal, lost_to_cpu;
  int16_t screen_fx_word, pal_set;
  uint8_t continue_quote_history[3];  // character + 1, last slot + 1, the slot before + 1
  uint8_t demo_index;
  uint16_t clear_masks[3];
  pf::Ptr32<const uint8_t> opponent_order;  // 16 characters in stage order
  int16_t previous_stage;
  uint8_t ending_side;
  uint8_t versus_word;      // the versus screen record's first word
  // The fight's bytes: the pads a vibration goes to (1 pad 0, 2 pad 16,
  // 3 both) and the link's choice of them (0: the round's), the bonus
  // stage's unbreakable word and no-break byte, the score lock, the
  // counters of counter hits and of hits on the computer, the version guard
  // of the striking objects and the push force of the ending.
  uint8_t vib_target;
  uint8_t link_vib_target;
  int16_t unbreakable;
  uint8_t no_break;
  uint8_t score_lock;
  uint16_t counter_hits;
  uint16_t round_hits;
  uint8_t version_guard;
  uint8_t push_force;
  uint8_t vibration;     // the settings' vibration option (1: on)
  uint8_t sub_mode;      // the game mode's sub-mode
  uint8_t dummy_action;  // the practice dummy's stance: 0 stand, 1 crouch, 2 jump
  uint8_t handicap[2];   // the sides' handicap levels 0-7 (3: none)
  uint8_t shot_parity;   // the frame parity on which shots test shots
  uint8_t reserved[388 - 194];
};
static_assert(sizeof(GameRecord) == 388);

// The round and screen flag block (156 bytes).
struct RoundFlags {
  uint32_t first_word;
  uint16_t random_state;
  uint8_t fade_running;  // a palette fade runs; screens wait on it
  uint8_t fast_forward;
  uint8_t freeze;
  uint8_t continue_flag;
  uint8_t human_only;
  uint8_t title_started;
  uint8_t push;
  uint8_t bg_pieces;
  uint8_t quick_text;    // the typewriter types on every call
  uint8_t reserved[156 - 15];
};
static_assert(sizeof(RoundFlags) == 156);
static_assert(offsetof(RoundFlags, fade_running) == 6);

// The port's bytes and the game's clear colour.
struct PortFlags {
  uint8_t display_keep;  // 1: a finished fade-out leaves the display on
  uint8_t border_off;    // 1: the frame end links no border rectangles
  uint8_t fading_wait;   // a task waits for a fade-out to end
  uint8_t clear_rgb[3];  // the draw environments' background colour
};
static_assert(sizeof(PortFlags) == 6);

extern GameRecord game_record;
extern RoundFlags round_flags;
extern PortFlags port_flags;
// The game byte cleared with the round's variables.
extern uint8_t round_extra_byte;

// ---- Display layers ------------------------------------------------------------------------

// The display layers: their order (a nibble each, the lowest linked first)
// and the mask of the layers linked (bit n: layer n). Layer 2 is background
// layer 2 (a tiled backdrop here), layer 3 the draw area's table; layers 0
// and 1 are empty here.
struct DisplayLayers {
  uint16_t layer_order;
  uint8_t layer_mask;
  uint16_t screen_mode;  // the screen's kind (8 while a screen changes)
  int16_t screen_offsets[2];  // the two screen offset words (the attract's start: 0 and 256)
};
extern DisplayLayers display_layers;

// Clears the display layers' tables; links the enabled ones into the
// current draw buffer's table; both draw buffers to their start.
void ot_clear_all();
void ot_link_layers();
void bg_ot_clear();
void draw_buffers_init();

// ---- Background layer 2 ----------------------------------------------------------------------

inline constexpr int kLayer2Sprites = 192;
struct BgLayer2 {
  int16_t x_scroll;
  int16_t y_scroll;
  int16_t position_x;  // published: x, and y negated
  int16_t position_y;
  PrimDrawMode modes[2];                // the tiles' page, then the tiles
  PrimSprt sprites[2][kLayer2Sprites];  // one set per draw buffer
  uint32_t table[2];                    // the layer's table entry per buffer
  // 1 once a screen lays the backdrop out, until the background tables are
  // cleared: a screen after them shows no backdrop it does not lay out.
  uint8_t listed;
};
extern BgLayer2 bg_layer2;
// Builds both sets of the backdrop's 32 x 32 tiles (once).
void bg_layer2_tiles_build();
// The standard wrap of the layer's layout (height 0); lists the backdrop.
void bg_layer2_layout_wrap();

// ---- Background layers 1 and 2: the screens' pictures ------------------------------------
//
// A screen's background layer shows a picture 384 texels wide (4-bit, its
// first 256 texels in one page, the rest in the next) from a column of
// video memory 512 lines high that the screen uploaded: the column's line
// y mod 512 at the screen's top and its texel x mod 384 at the left (x, y
// the layer's record, bg_layer_records), wrapping sideways. Layer 1's column
// lies at x 576, layer 2's at x 384; their colours are palettes of the
// screen's palette set (pal_set 16, the title's: bank 2 palettes 0 and 1;
// the others: bank 1 palette 0 and bank 0 palette 0). A layer shows from its
// frame until the background tables are cleared (bg_ot_clear), layer 2 also
// until its tiled backdrop is laid out.
inline constexpr int32_t kBgPictureColumns[2] = {576, 384};
inline constexpr int32_t kBgPictureWidth = 384, kBgPictureLines = 512;
inline constexpr int kBgPieces = 6;  // the wrap and the page edge sideways, a page row's edge downward
struct BgPicture {
  PrimDrawMode modes[2][kBgPieces];  // one set per draw buffer
  PrimSprt sprites[2][kBgPieces];
  uint8_t pieces[2];  // the pieces the set holds
  uint8_t shown;
};
extern BgPicture bg_pictures[2];
// One frame of the layer: shown, laid out for both draw buffers.
void bg_layer1_frame();
void bg_layer2_frame();
// The layer laid out for the current draw buffer from its record.
void bg_layer1_layout();
void bg_layer2_layout();
// The stage's background layers (the stand-in round draws its stage itself:
// the screens' pictures leave the layers) and images (the stage's files
// bring them).
void bg_layers_setup();
void bg_images_upload();

// Image records uploaded to video memory (w in 16-bit words), a record
// with null pixels ending the list.
struct ImageRecord {
  pf::Ptr32<const uint16_t> pixels;
  int16_t x, y, w, h;
};
static_assert(sizeof(ImageRecord) == 12);
void vram_upload_list(const ImageRecord* list, int32_t flag);

// ---- Effect and auxiliary works ----------------------------------------------------------------

// An auxiliary work (the 20 that animate palettes).
struct AuxWork {
  uint8_t active;
  uint8_t routine;   // 0 palette cycle, 1 colour-set script
  uint8_t step;
  uint8_t sub_step;
  uint8_t type;      // the animation index
  uint8_t reserved0[88 - 5];
  uint8_t frame_time;
  uint8_t countdown;
  uint8_t loop_mode;
  uint8_t bank;
  uint8_t slot;
  uint8_t position;
  uint8_t frame;
  uint8_t reserved1;
  int16_t countdown16;
  uint8_t reserved2[2];
  pf::Ptr32<const uint8_t> script;  // frame script, or colour-set script
  pf::Ptr32<uint16_t> destination;
  pf::Ptr32<const uint16_t> source;
  uint8_t reserved3[128 - 112];
};
static_assert(sizeof(AuxWork) == 128);
inline constexpr int kAuxWorks = 20;
extern AuxWork aux_works[kAuxWorks];
void aux_free(AuxWork* work);

// ---- The random generator --------------------------------------------------------------------

// Steps the 16-bit state; the new state's low byte. Counted while wireless
// play counts draws.
uint8_t rand8();
// 1 with a chance of 1 in 512 (two draws).
int32_t rand_one_in_512();
struct RandomDraws {
  uint8_t counting;
  uint32_t count;
};
extern RandomDraws random_draws;

// ---- The game world and its screens ------------------------------------------------------------

void obj_world_reset(int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0, int32_t e = 0, int32_t f = 0);
void round_players_init();
void stage_frame();
// The mode (version) screen's routine (the flow state's step0 and timer1).
void mode_screen_run();
void opening_init();
// 1 when the opening has ended.
int32_t opening_step();
// The default button tables into the live tables, the three version stores
// and the linked-play copy.
void button_tables_reset();
// Runs the linked two-version match; returns when it is over.
void link_versions_wait();

// The palette's source table into its output table, banks 0-8.
void pal_banks_commit();
// The display off (0) or on.
void disp_enable(int32_t on);
// The UI overlay images' frame: none here.
void ui_overlay_update();

// ---- Sound -----------------------------------------------------------------------------------------

// A game sound request (work may be null; side channel 0 or 1). The screen
// codes play the shell's common menu effects; every request is noted (the
// last code and side, and how many were made).
struct SoundRequests {
  int32_t count;
  int32_t code;
  int32_t side;
};
extern SoundRequests sound_requests;
void snd_request_fwd(void* work, int32_t code, int32_t side);
// The hit voice 66 for the work's side unless the round is frozen.
void snd_hit_voice_66(const WorkRecord* work);
int32_t snd_system_init();
void snd_setup();
void snd_bank0_apply_fwd();
void snd_banks_common_load();
void snd_setting_clear();
// Code 128 stops all game sounds.
int32_t snd_command(int32_t code, int32_t a, int32_t b);
void snd_stop_all();
void snd_voice_release();
void snd_empty_hook();
void snd_output_mode_apply();
