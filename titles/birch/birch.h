// BIRCH's translated game program: its work-RAM places, native variables and
// routines as the files of the title share them. Routines take no arguments
// and return nothing; they work on `cpu` and the emulated memory
// (translate68k/). Work-RAM places are written as cpu.a5 + N, N the decimal
// byte offset the program uses.
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/board/board_memory.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/system/task_kernel.h"

namespace birch {

// ---- Work-RAM places (a5 + N) shared by several files -------------------------------

inline constexpr uint32_t kFlowWords = 4096;       // 8 halfwords of the game flow, to 4110
inline constexpr uint32_t kFlowSubState = 4098;
inline constexpr uint32_t kAttractState = 4102;    // 16-bit, even 0-16
inline constexpr uint32_t kAttractStep = 4104;     // 16-bit
inline constexpr uint32_t kFrameCounter = 4112;    // byte, +1 every frame
inline constexpr uint32_t kGameFrameCounter = 4113;
inline constexpr uint32_t kCmdWrite = 4114;        // byte offset into the command queue
inline constexpr uint32_t kCmdRead = 4116;
inline constexpr uint32_t kSoundWrite = 4118;      // byte offset into the sound ring
inline constexpr uint32_t kSoundRead = 4120;
inline constexpr uint32_t kScroll1X = 4134;        // game side: 1 X, Y; latched at +4
inline constexpr uint32_t kScroll1Y = 4136;
inline constexpr uint32_t kScroll1XLatched = 4138;
inline constexpr uint32_t kScroll1YLatched = 4140;
inline constexpr uint32_t kScroll2X = 4142;
inline constexpr uint32_t kScroll2Y = 4144;
inline constexpr uint32_t kScroll2XLatched = 4146;
inline constexpr uint32_t kScroll2YLatched = 4148;
inline constexpr uint32_t kScroll3X = 4150;
inline constexpr uint32_t kScroll3Y = 4152;
inline constexpr uint32_t kScroll3XLatched = 4154;
inline constexpr uint32_t kScroll3YLatched = 4156;
inline constexpr uint32_t kRowScrollStartCopy = 4158;
inline constexpr uint32_t kVideoControlCopy = 4160;
inline constexpr uint32_t kPriorityMasks = 4162;   // 4 x 16-bit
inline constexpr uint32_t kLayerControlCopy = 4170;
inline constexpr uint32_t kPaletteControlCopy = 4172;
inline constexpr uint32_t kCredits = 4176;         // 3 bytes (and a fourth), read as one long too
inline constexpr uint32_t kCreditsSeen = 4180;     // long
inline constexpr uint32_t kCreditHandles = 4184;   // 3 x 16-bit work-RAM addresses
inline constexpr uint32_t kCoinRecords = 4190;     // 3 x 16 bytes
inline constexpr uint32_t kCoinRecordBytes = 16;
inline constexpr uint32_t kCoinSounds = 4238;
inline constexpr uint32_t kFirstCredit = 4239;
inline constexpr uint32_t kSystemHistory = 4240;   // 4 bytes, 4243 newest
inline constexpr uint32_t kStartButtons = 4244;    // and 4245 the previous frame's
inline constexpr uint32_t kPlayerInputs = 4246;    // players 1-3 at 4246, 4248, 4250; previous +1
inline constexpr uint32_t kToggle = 4252;
inline constexpr uint32_t kDipC = 4253;            // inverted DIP registers
inline constexpr uint32_t kDipB = 4254;
inline constexpr uint32_t kDipA = 4255;
inline constexpr uint32_t kCoinOutputs = 4256;
inline constexpr uint32_t kCoinOutputs2 = 4257;
inline constexpr uint32_t kFreePlay = 4260;
inline constexpr uint32_t kPlayersIn = 4261;       // bit 0-2 players 1-3
inline constexpr uint32_t kDoubleCost = 4262;
inline constexpr uint32_t kVideoXor = 4264;
inline constexpr uint32_t kTestSwitch = 4265;
inline constexpr uint32_t kGameKind = 4266;        // 0 attract demonstration, 1 resumed game, 2 credited game, 3 starting
inline constexpr uint32_t kGameRunning = 4267;
inline constexpr uint32_t kDemoSoundOff = 4268;
inline constexpr uint32_t kContinuesAllowed = 4269;
inline constexpr uint32_t kPlayType = 4272;        // non-zero: the two-player layout
inline constexpr uint32_t kLivesPerCredit = 4273;
inline constexpr uint32_t kPlayerCount = 4274;
inline constexpr uint32_t kStage = 4294;
inline constexpr uint32_t kRound = 4295;
inline constexpr uint32_t kPlayTimeHold = 4296;    // 16-bit
inline constexpr uint32_t kLevel1 = 4300;
inline constexpr uint32_t kShowRanking = 4301;
inline constexpr uint32_t kFadeBusy = 4304;
inline constexpr uint32_t kCmdQueue = 4308;        // 32 halfwords
inline constexpr uint32_t kSoundRing = 4372;       // 64 halfwords
inline constexpr uint32_t kScroll2Builder = 4960;  // background builder records
inline constexpr uint32_t kScroll3Builder = 5024;
inline constexpr uint32_t kBuilderList = 24;       // 32-bit address of the block list
inline constexpr uint32_t kBuilderX = 36;          // 16-bit build position
inline constexpr uint32_t kCameraX = 4978;         // s16, the scroll origin of the objects
inline constexpr uint32_t kCameraY = 4982;
inline constexpr uint32_t kScroll3RecordX = 5042;
inline constexpr uint32_t kScroll3Shake = 5046;
inline constexpr uint32_t kMiscObjects = 5088;     // 5 objects of 64 bytes
inline constexpr uint32_t kSmallObjects = 5408;    // 10 objects of 64 bytes
inline constexpr uint32_t kPlayers = 6048;         // 3 player records of 288 bytes
inline constexpr uint32_t kPlayerBytes = 288;
inline constexpr uint32_t kCharacterObjects = 6912;
inline constexpr uint32_t kAttachedObjects = 7488;
inline constexpr uint32_t kPoolA = 8064;
inline constexpr uint32_t kPoolB = 11136;
inline constexpr uint32_t kPoolC = 14208;
inline constexpr uint32_t kAuxObjects = 19968;
inline constexpr uint32_t kObjectBytes = 192;
inline constexpr uint32_t kSmallObjectBytes = 64;
inline constexpr uint32_t kDisplayCount = 20352;   // display list 3: count (byte)
inline constexpr uint32_t kDisplayTop = 20356;     // and the most recent entry's address (u16)
inline constexpr uint32_t kPoolFreeCounts = 20504; // 3 bytes: pools A, B, C
inline constexpr uint32_t kRecordedInput = 21445;
inline constexpr uint32_t kFrameCounterB = 21460;  // 32-bit free-running counters
inline constexpr uint32_t kFrameCounterA = 21464;
inline constexpr uint32_t kPlayTime = 21480;       // frames, seconds (BCD), minutes (BCD)
inline constexpr uint32_t kLevel2 = 21568;
inline constexpr uint32_t kClockStop = 21613;

// The game flow and its sequences.
inline constexpr uint32_t kFlowState = 4096;       // 16-bit, even 0-18
inline constexpr uint32_t kFlowWord3 = 4100;       // 16-bit
inline constexpr uint32_t kFlowStep = 4104;        // 16-bit, the sequences' step (the attract's too)
inline constexpr uint32_t kFlowTimer = 4110;       // 16-bit
inline constexpr uint32_t kFlowCleared = 4276;     // byte, cleared when the game task starts
inline constexpr uint32_t kHighScore = 4280;       // BCD long
inline constexpr uint32_t kTallyRunning = 4296;    // byte (2 while the tally runs); with 4297 a clock-stop word
inline constexpr uint32_t kRoundEnded = 4297;
inline constexpr uint32_t kScreenLock = 4303;
inline constexpr uint32_t kCameraXBefore = 4994;   // the play field's scroll X of the previous frame
inline constexpr uint32_t kContactTops = 20632;    // 4 x 16-bit: enemy, hazard, item, thrown
inline constexpr uint32_t kContactCounts = 20642;  // 4 bytes
inline constexpr uint32_t kRanking = 20808;        // 50 places of 12 bytes
inline constexpr uint32_t kRankingBytes = 600;
inline constexpr uint32_t kContinueCount = 21448;  // 16-bit
inline constexpr uint32_t kWaveTrigger = 21478;
inline constexpr uint32_t kTimeBonus = 21484;      // BCD longs of the tally
inline constexpr uint32_t kRecordBonus = 21488;
inline constexpr uint32_t kSpecialBonus = 21492;   // 3 BCD longs
inline constexpr uint32_t kStageTotals = 21504;    // 3 BCD longs
inline constexpr uint32_t kClearTime = 21516;      // long, frames
inline constexpr uint32_t kBestTimes = 21520;      // 7 longs, frames
inline constexpr uint32_t kGoState = 21548;        // 16-bit: go sign state, timer
inline constexpr uint32_t kGoTimer = 21550;
inline constexpr uint32_t kClockState = 21552;     // 16-bit: clock display state, timer
inline constexpr uint32_t kClockTimer = 21554;
inline constexpr uint32_t kTimeLimit = 21556;      // long, frames
inline constexpr uint32_t kBanner = 21560;         // byte: the enemy banner is up; 21561 its music
inline constexpr uint32_t kDamageAdjust = 21588;   // s16
inline constexpr uint32_t kGameCleared = 21592;
inline constexpr uint32_t kScrollPending = 21593;  // byte, and the Y it brings at 21596
inline constexpr uint32_t kScrollPendingY = 21596;
inline constexpr uint32_t kContinuesUsed = 21598;  // BCD word, high byte first
inline constexpr uint32_t kClearBonus = 21600;     // 3 BCD longs

// Player record fields (BirchPlayer, 288 bytes).
inline constexpr uint32_t kPlVitality = 8, kPlVitalityShown = 10, kPlSlot = 15, kPlAction = 40, kPlReacting = 45;
inline constexpr uint32_t kPlCountdown = 46, kPlTick = 47, kPlReaction = 96, kPlHasStruck = 98, kPlStruck = 99;
inline constexpr uint32_t kPlOnMount = 103, kPlExpression = 177, kPlLevel = 178, kPlLevelUp = 212;
inline constexpr uint32_t kPlLives = 218, kPlRoundDone = 221, kPlNoHits = 222, kPlRun = 223, kPlLastType = 224;
inline constexpr uint32_t kPlThresholdRow = 226, kPlThresholdNext = 230, kPlGrade = 234, kPlDefeats = 235;
inline constexpr uint32_t kPlContinues = 236, kPlScore = 240, kPlThreshold = 244, kPlCount = 248, kPlPanel = 250;
inline constexpr uint32_t kPlSlotState = 254, kPlSlotStep = 255;
inline constexpr uint32_t kVitalityFull = 80;

// Object record fields (BirchObject, 192 bytes; the 64-byte objects share
// the first ones).
inline constexpr uint32_t kObjActive = 0, kObjVisible = 1, kObjVariant = 12, kObjVariant2 = 13;
inline constexpr uint32_t kObjNoCompanion = 14, kObjType = 15, kObjX = 18, kObjHeight = 22, kObjZ = 26;
inline constexpr uint32_t kObjDirection = 29, kObjPlayerNumber = 30, kObjFacing = 31;
inline constexpr uint32_t kObjPartList = 32, kObjParts = 41, kObjAttribute = 42, kObjFrame = 48;
inline constexpr uint32_t kObjLinked = 60, kObjLinkFlag = 92, kObjShadow = 97, kObjFirstPass = 124;
inline constexpr uint32_t kObjCharacter = 176, kObjAnimation = 179, kObjCompanion = 208;

// Layer control bits.
inline constexpr uint32_t kLayerScroll1 = 0x20, kLayerScroll2 = 0x10, kLayerScroll3 = 0x02;
inline constexpr uint32_t kLayerRowScroll = 0x01;
inline constexpr uint32_t kLayersAll = 0x32;

// Blank cells of the three tile maps and the panels' second blank.
inline constexpr uint32_t kBlank1 = 0x8820, kBlank2 = 0x4C00, kBlank3 = 0x1A00, kPanelBlank = 0x8C6E;

}  // namespace birch

// ---- Native variables (BirchSysVars): zero at start --------------------------------

struct BirchSysVars {
  uint32_t shown_table;      // the object table the board shows (its native address)
  uint32_t self_word;        // native copy of the word at image +0x30000
  uint32_t scroll_bases[3];  // native copies of the three map bases
  uint8_t random_index;
  uint8_t demo_kind;         // kind of the running demo play
  uint8_t demo_count_a;      // the next demo play of kind 0 and of kind 1
  uint8_t demo_count_b;
  uint8_t attract_round;     // 255: the ranking first; then 0, 1, 2, 0 ...
  uint8_t join_closed;
  uint16_t attract_timer;    // frames left of an attract step
  uint8_t stage_event[64];   // the stage-event object: routine +2, list +48
  uint16_t pause_previous;   // player 0's pad word (active high) last frame
  uint8_t coin_shooter;      // one common coin slot (DIP B bit 6)
  // The game flow: each player slot's character in a demo or resumed game
  // (0xFF none), and the hit pass's contact flag.
  uint8_t demo_characters[3];
  uint8_t contact_found;
  uint32_t contact_drops;    // pushes dropped at a full contact list
  // The bonus tally.
  uint8_t time_digits[4];    // hours, then minutes, seconds, frames as BCD
  uint8_t gauge_count[3];
  uint8_t gauge_pace, gauge_ticks;
  uint8_t tally_players, top_players, top_blink, record_blink, new_record;
  // The continue countdown.
  uint8_t continue_state;
  uint8_t continue_digit;
  uint16_t continue_player;  // handle of the player shown, 0 none
  // Demo plays: the hint task's state and the recorded input's record.
  uint8_t hint_state;
  uint8_t demo_record[32];   // +2 started, +16/+20/+24 scripts, +28..+30 durations
  uint8_t effects_hold;
  uint8_t finished_entries;  // players whose name entry ended after a cleared game
  // The ending: the players it offers the name entry (the scene's director
  // marks them when its script is over), and the crawl (16.16 pixels, its
  // mode 0 narration, 2 staff list, 4 done, and the next line's place in
  // the mode's text).
  uint8_t entry_players;
  uint32_t crawl_pos;
  uint16_t crawl_mode;
  uint32_t crawl_offset;
  // Counted down by a rising gate with its flag byte +29 set when it opens.
  uint8_t gate_waves;
};
extern BirchSysVars birch_sys;
// A stage's boss beaten (cleared as a stage is set up) and the play mode
// (2 during play, from the game's initialisation; 1 once the boss of type
// 14 has started its defeat): module data, read by the game flow's and the
// players' later steps.
extern uint8_t birch_boss_defeated;
extern uint8_t birch_play_mode;
// Bytes of the program's data segment: kept over a soft reset.
extern uint8_t birch_attract_start_ok;
extern uint8_t birch_attract_skip;

// The live game settings (the title settings adapter keeps them).
struct BirchSettings {
  int32_t difficulty;       // 0-7
  int32_t difficulty_copy;  // 0-7, for DIP B bits 3-5
  int32_t player_stock;     // 0-3
  uint8_t sound_remix;
};
extern BirchSettings birch_settings;

// ---- Routines ----------------------------------------------------------------------------

// A table of object routines, by the array's base plus the object's type.
using BirchTypeTable = std::array<Routine, 115>;

// Start-up and reset (system/start_up.cpp).
int BirchMain(int argc, char* argv[]);
// Inflates the graphics file's bytes into the pages of the board's stores:
// 0, the inflater's negative code, or 1 when the file inflates to fewer
// bytes than the 128 pages.
int32_t birch_load_graphics(const uint8_t* file, uint32_t size);
void BirchSetDipSwitches();
void birch_reset_entry();
void birch_reset_memory();
void birch_soft_reset();

// Vertical blank and object passes (system/vblank.cpp).
void birch_vblank();
void birch_scroll_latch();
void birch_dip_to_ram();
void birch_obj_passes();
// The same passes with another table of object routines.
void birch_obj_passes_on(const BirchTypeTable& table);
void birch_obj_pass_a_first();
void birch_obj_pass_a();
void birch_obj_pass_b();
void birch_obj_pass_c();
void birch_obj_pass_misc();
void birch_obj_pass_attached();
void birch_obj_pass_attached2();
void birch_obj_pass_aux();
void birch_game_frame_step();
void birch_clear_scroll1_map();
void birch_clear_scroll2();
void birch_clear_scroll3();

// Sound (board/sound_mapper.cpp).
void birch_sound_push();     // d0 = code word
void birch_sound_request();  // d0 = code word
void BirchMapSoundCommand();
// A request routine of the family: the code into d0, then the request (or,
// for 240-247, the push).
void birch_sound(uint32_t code);

// Board video (board/layer_drawers.cpp).
void birch_board_reset_sprite_list();
void birch_board_draw_objects(int32_t position);
void birch_board_draw_scroll1(int32_t position);
void birch_board_draw_scroll2(int32_t position);
void birch_board_draw_scroll3(int32_t position);
void birch_board_draw_sprites8();
void birch_board_draw_sprites16();
void birch_board_draw_sprites32();
// Installs the drawers in the board glue.
void birch_board_video_init();

// Screen set-up and tile maps (screens/map_builders.cpp).
void birch_layer_maps_fill();
void birch_draw_box_frame();
void birch_scroll2_build_column();
void birch_scroll3_build_column();
void birch_scroll2_build_columns();  // a2 = destination base
void birch_scroll3_build_columns();
void birch_scroll2_build_start();
void birch_scroll3_build_start();
void birch_story_screen_setup();
void birch_title_screen_setup();
void birch_title_scroll_in();

// Text layer (screens/text_printer.cpp).
// The message tables the printers read (the program data's; tests put
// fixtures of their own).
struct BirchTextTables {
  const uint8_t* const* small;  // 119 messages
  const uint16_t* const* big;   // 112 messages
};
extern BirchTextTables birch_text_tables;
void birch_msg_print_text();      // d0 = message byte
void birch_msg_erase_text();      // d0 = message number
void birch_msg_print_text_alt();  // d0
void birch_msg_type_text();       // d2 = message number (a task of its own)
void birch_msg_print();           // d0 = message byte (big font)
void birch_msg_erase();           // d0 = 2 x message number
void birch_clear_scroll1();
void birch_draw_cell_block16();   // a4 cell, a3 words, d2 attribute, d4 rows - 1
void birch_draw_picture_1();
void birch_draw_picture_2();
void birch_draw_picture_3();
void birch_draw_banner();         // a3 = table
void birch_draw_banner_1();
void birch_draw_banner_2();
void birch_draw_banner_3();
void birch_draw_banner_4();
void birch_draw_logo();
void birch_draw_corner_marks();
void birch_clear_sprite_lists();
void birch_fill_map();            // a1 = map start, d0 = cell code
void birch_clear_scroll3_top();
// Prints (or with bit 7 erases) a small- or big-font message.
void birch_print(uint32_t message);
void birch_print_big(uint32_t message);

// Stage colours and events (screens/stage_colours.cpp).
void birch_load_stage_palettes();
void birch_reload_round_palettes();
void birch_copy_blocks32();  // a0 source, a1 destination, d7 blocks - 1
void birch_stage_event_step();
void birch_stage_events();
void birch_enemy_count_over();
void birch_obj_alloc_small();
void birch_obj_alloc_misc();
// The first object of an array whose byte +0 is 0: a1 = it and d0 = 0, or
// d0 = 1 when all are in use; the object is not marked.
void birch_alloc_first_free(uint32_t first, uint32_t count, uint32_t stride);
void birch_obj_pass_small();
// Makes an object active from a placing record {type, variant, subvariant,
// direction, facing, X word, Z word}, its X from `x_base`.
void birch_obj_place(uint32_t object, uint32_t record, uint32_t x_base);

// Object table builder (screens/object_table.cpp).
// The part lists it reads (the program data's; tests put fixtures of their
// own): `count` lists reached by a byte offset, 4 bytes a list.
struct BirchPartLists {
  const int16_t* const* lists;
  uint32_t count;
};
extern BirchPartLists birch_part_lists;
void birch_obj_table_build();
void birch_obj_table_fill();
void birch_obj_emit_parts();   // a0 = object
void birch_obj_emit_shadow();  // a0 = object

// Task routines, system task and fades (screens/task_routines.cpp).
// Commands 0-9 of the command queue, then the task bodies 10-44.
extern const Routine BirchCmdTable[45];
void birch_sys_task();
void birch_routine_task_10();
void birch_routine_task_15();
void birch_routine_task_36();
void birch_routine_task_41();
void birch_test_start();
// Palette helpers over one page (d0 = page 0-3) or one palette (a0).
void birch_palette_clear_page(uint32_t page);
void birch_palette_step_up_page(uint32_t page);
void birch_palette_step_down_page(uint32_t page);
void birch_palette_step_up_16(uint32_t at);
void birch_palette_step_down_16(uint32_t at);

// Coins, credits and game start (flow/coins.cpp).
void birch_coin_step();
void birch_coin_task();
void birch_credit_task();
void birch_game_start();
void birch_game_start_free();
void birch_stop_attract();
void birch_free_play_step();

// Attract (flow/attract.cpp).
void birch_attract_task();
void birch_attract_step();
void birch_attract_reset();
void birch_attract_title();
void birch_attract_story();
void birch_attract_logo();
void birch_attract_profile();
void birch_attract_ranking();
void birch_attract_restart();
void birch_clear_actors();
void birch_fade_in();
void birch_fade_logo_in();
void birch_fade_logo_text();
void birch_fade_out();
void birch_fade_story_out();
void birch_fade_keep_text();
// Sets the fade busy flag, starts the fade task in slot 13 with `param`
// and sleeps until the fade task clears the flag.
void birch_fade_and_wait(uint32_t param);
// The blank-screen tail of the fade-outs.
void birch_blank_screen();

// Score, credit and number displays (screens/score_display.cpp).
// The points of score-table entry n (BCD), 0 past the table.
uint32_t birch_score_value(uint32_t entry);
// The random bytes (256).
const uint8_t* birch_random_table();
void birch_cmd_add_score_p1();  // d0 = byte offset of a score-table entry
void birch_cmd_add_score_p2();
void birch_cmd_add_score_p3();
void birch_score_add();          // a1 = score, d0 = byte offset of an entry
void birch_score_show();         // a1 = score, a2 = cursor, d6 = attribute
void birch_hud_draw_score();     // a0 = player
void birch_score_hiscore_show();
void birch_draw_bcd8();          // a1 = BCD long, a2 = cursor, d6 = attribute
void birch_draw_big_bcd6();
void birch_print_hex2();         // d0 byte, a1 cursor, d2 attribute
void birch_print_hex_digit();
void birch_draw_big_digit();     // d0 low nibble, a1 cursor, d2 attribute
void birch_draw_big_digit_blank0();
void birch_draw_big_hex2();
void birch_draw_big_bcd2();
void birch_rand_byte();
// The top-left cell of a big digit's 2 x 2 block (the blank past 9).
uint32_t birch_big_digit_cell(uint32_t digit);
void birch_credit_show();

// The ranking table in work RAM and the name entry (screens/ranking_table.cpp,
// screens/name_entry.cpp).
void birch_rank_to_ram();
void birch_rank_from_ram();
void birch_name_entry();         // a0 = player, d5 held, d6 new buttons
void birch_name_draw_code();     // d0 = name code, a2 = position
void birch_hud_draw_initials();  // a0 = player
// The ranking display (screens/ranking_display.cpp), one frame of the
// attract's scene.
void birch_rank_show();
void birch_rank_draw_line();     // a1, a3 upper and lower rows, a4 place

// Game flow (flow/game_flow.cpp).
void birch_game_task();
void birch_flow_dispatch();
void birch_round_end();
void birch_credit_start_check();

// Round change, stage clear and the bonus tally (flow/stage_clear.cpp,
// flow/tally.cpp).
void birch_next_round();
void birch_stage_clear();
void birch_clear_passes();
void birch_clear_scene_passes();
void birch_tally_run();
void birch_tally_blink_top();
void birch_tally_blink_record();
void birch_tally_best_time_plain();
void birch_tally_reveal();
void birch_tally_transfer();
void birch_tally_levels_show();
void birch_gauge_frame();
void birch_gauge_step_all();
void birch_gauge_step();  // d0 = player number
void birch_palette_full();

// The test mode (screens/test_mode.cpp): its task in slot 7, the control
// record (cursor +0, state +2, sub-state +3, item +7, the pages' fields
// from +8), one pass, the pages' test for going back to the menu (1P and
// 2P START held) and the clearing of the object pools.
extern uint8_t birch_test_control[64];
void birch_test_task();
void birch_test_step();
uint32_t birch_test_exit_held();
void birch_test_clear_objects();

// The character select at the game's start: what its flow
// (players/select_flow.cpp) and the cursors of slot 3's task
// (flow/start_select.cpp) share: the characters given, one bit each; the
// clock run out; the players who have confirmed and those settled; the
// candidates of a conflict (record handles) and its roulette.
struct BirchSelectState {
  uint8_t time_up;
  uint8_t taken;
  uint8_t confirmed;
  uint8_t settled;
  uint8_t confirmed_at_conflict;
  uint8_t three_way;
  uint16_t candidates[3];
  const uint8_t* script;  // the next roulette record, or none
  uint8_t step_frames, step_reload, steps_left;
  uint8_t highlight, last;
  uint8_t seconds;  // BCD
  uint8_t frames;
};
extern BirchSelectState birch_select;
// The settled character of each slot (255: none); the game start gives it
// to the joined slots' records.
extern uint8_t BirchSelectedChars[3];
extern const uint8_t BirchRouletteScript2[9];
extern const uint8_t BirchRouletteScript3[9];
extern const uint8_t BirchRouletteExtraTable[16];
extern const Routine BirchSelectFlowTable[5];
extern const Routine BirchSelectEndTable[2];
// Game-flow state 2: the select's sub-state of a5+4098.
void birch_flow_substate_dispatch();
void birch_select_start();
void birch_select_wait();
void birch_select_conflict_pause();
void birch_select_roulette();
void birch_select_end_step();
void birch_select_go_end();
void birch_select_highlight();    // a4 = candidate record
void birch_select_unhighlight();  // a4
void birch_start_select_task();
void birch_start_select_setup();
void birch_start_select_step();

// The ending (flow/ending.cpp).
void birch_ending_dispatch();
void birch_ending_frame();
void birch_clear_players_and_pools();

// Continue countdown and game over (flow/continue.cpp).
void birch_continue_task();
void birch_game_over_start();
void birch_game_over_task();

// Player slots, select and starting level (flow/player_slots.cpp).
// The level table: 16 rows of 16 BCD scores.
extern const uint32_t kBirchLevelUpScoreTable[256];
void birch_panel_task();
void birch_slots_step();
// A remote player's join, from the board input (player 0-2).
void birch_slot_net_join(int32_t index);
void birch_slot_enter();       // a0 = player, a6 = its credit byte
void birch_slot_buy_lives();   // a0, a6
void birch_slot_down_check();  // a0
void birch_continue_accept();  // a0
void birch_slot_to_name();     // a0
void birch_slot_close();       // a0
void birch_slot_free();        // a0
void birch_select_finish();    // a0
void birch_char_make_free();   // a0
void birch_level_min();        // a0
void birch_level_thresholds(); // a0
void birch_play_clock_min2();

// Play clock display and go sign (flow/play_clock.cpp).
void birch_clock_display_step();
void birch_go_sign_step();

// Demo plays and hints (flow/demo_plays.cpp).
void birch_demo_input_task();
void birch_demo_input_step();
void birch_demo_input_play();
void birch_clear_play_state();
void birch_demo_play();
void birch_demo_play_guided();
void birch_hint_task();
void birch_hint_wait();    // d1 = frames - 1
void birch_hint_button();  // d0 column, d1 row
void birch_hint_check();   // a0 = player

// The hit pass and its reactions (play/hit_pass.cpp, play/reactions.cpp).
// The box tables the pass reads (the object library's; tests put fixtures
// of their own): records of four forms of {x, w, v, h}, reached by a byte
// offset, 4 bytes a box.
struct BirchBoxTables {
  const int16_t* const* body;
  uint32_t body_count;
  const int16_t* const* attack;
  uint32_t attack_count;
};
extern BirchBoxTables birch_box_tables;
inline constexpr uint32_t kBirchContactEnemies = 0, kBirchContactHazards = 1, kBirchContactItems = 2,
                          kBirchContactThrown = 3;
void birch_contact_lists_reset();
// Pushes an object on a contact list (a full list drops it and counts it).
void birch_contact_push(uint32_t list, uint32_t object);
void birch_hit_pass();
// An attacker's attack box against an object's body box, as the pass
// overlaps them (no depth test).
bool birch_attack_meets_body(uint32_t attacker, uint32_t object);
void birch_react_enemy_hits_player();
void birch_react_hazard_hits_player();
void birch_react_attack_hits_enemy();
void birch_react_sweep_hits_enemy();
void birch_react_mount_hits_enemy();
void birch_react_player_touches_item();
void birch_react_player_touches_mount();
void birch_react_attack_hits_hazard();
void birch_react_attack_hits_item();
void birch_react_sweep_hits_hazard();
void birch_react_hazard_hits_enemy();
void birch_react_thrown_hits_enemy();
void birch_react_mount_hits_item();
void birch_attacker_mark_grab();
void birch_pool_a_hit_all();
void birch_pool_a_hit_one();

// The small stage objects (play/stage_objects.cpp): the rising gate (type
// 0), the wave spawner (1) and the timed spawner (7) of the 64-byte
// objects; a wave list's enemies placed from the scroll position.
void birch_rising_gate();
void birch_wave_spawner();
void birch_timed_spawner();
void birch_spawn_wave(uint32_t list);
// The stage gate, pool C type 0 (play/stage_gate.cpp).
void birch_gate();

// Item effects and small effects (play/items.cpp).
void birch_item_effect();         // a0 = item
void birch_spawn_score_popup();   // a0 item, a6 taker, d1 points
void birch_heal();                // a6 player, d0 vitality
void birch_fx_type1();
void birch_fx_type2();
void birch_fx_type4();

// ---- The stage code (objects/, players/; objects/stages.h has the rest) ------------------

void birch_main_task();
void birch_apply_dip_settings();
void birch_clear_times_init();
void birch_game_init();
void birch_game_reinit();
void birch_game_reinit2();
void birch_misc_objs_clear();
void birch_attached_objs_clear();
void birch_attached2_objs_clear();
void birch_stage_start();
void birch_stage_music();
void birch_scroll_regs_set();
void birch_scroll_state_save();
void birch_scroll_state_restore();
void birch_stage_setup();
void birch_clear_text_area();
// The field and far cameras' step of the object passes.
void birch_objs_post_pass();
// Game-flow state 6: the stage entry's steps.
void birch_flow_stage_entry();
// The routines of the ten 64-byte objects' types 0-12 (entry 8 empty).
extern const Routine BirchSmallObjTypeTable[13];

// The panel prompt of the stage title and the continue, in the text layer.
void birch_prompt_draw();
void birch_prompt_erase();
void birch_prompt_blink();
// The players' set-up at the game start and when one joins (a0 = player
// record): colours by character, look and power reloaded, play set-up.
void birch_player_char_params();
void birch_player_char_setup();
void birch_player_obj_start();
// An enemy's blow on a player (a0 the enemy, a1 the player): d0 = damage.
void birch_enemy_blow_damage();
// The object type table: 115 routines (objects/type_table.cpp).
extern const BirchTypeTable BirchObjTypeTable;

// ---- The ending's backgrounds (objects/ending_scene.cpp) -----------------------------

// The backgrounds of the ending and its closing picture.
void birch_ending_bg_setup();
void birch_closing_bg_setup();

// The object library: its records, pools, lists and draw calls; the
// players' record and update.
#include "titles/birch/objects/object_library.h"  // IWYU pragma: export
#include "titles/birch/players/players.h"         // IWYU pragma: export
