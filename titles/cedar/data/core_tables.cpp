// The program's own tables, entered as the program has them (their numbers
// are tested in tests/core_tables_test.cpp), and the routine tables of the
// core (each names the routine whose body a later piece of the program
// replaces).
#include <array>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/enemies/creature11.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/lungers.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/items/items.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/prowler.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/standins/place_types.h"

namespace {

// Word 0 stays 0 and each column k adds two words after it, at 1 + 2k and 2 + 2k. The low bit of k
// alternates the codes: column 0 holds 0xd00 and 0xd02, column 1 0xd01 and 0xd03, column 2 the
// first pair again.
constexpr std::array<uint16_t, 1 + 2 * kCedarStripFullColumns> FullStrip() {
  std::array<uint16_t, 1 + 2 * kCedarStripFullColumns> s{};
  for (uint32_t k = 0; k < kCedarStripFullColumns; ++k) {
    s[1 + 2 * k] = uint16_t(0xd00 + (k & 1));
    s[2 + 2 * k] = uint16_t(0xd02 + (k & 1));
  }
  return s;
}
// Being constexpr, the strip is worked out at compile time, and an index past its end would stop
// the build instead of writing over other data.
constexpr auto kFullStrip = FullStrip();

// The size classes' first windows as {class, x margin, y margin}, then
// the exceptions; the second window is the first but for its own list.
struct Margins {
  uint8_t cls;
  uint16_t x, y;
};
// Rows may stand in any order, since each names its class, but a class may appear once only: a
// later row would replace an earlier one. A class without a row, such as 43, keeps the default set
// in SizeWindows.
constexpr Margins kFirst[] = {
    {0, 16, 16},   {1, 208, 208}, {2, 32, 32},   {3, 16, 24},   {4, 24, 24},   {10, 24, 24},  {41, 24, 24},
    {51, 24, 24},  {5, 80, 64},   {12, 80, 64},  {6, 32, 24},   {7, 32, 24},   {8, 32, 24},   {11, 32, 24},
    {9, 32, 32},   {17, 32, 32},  {53, 32, 32},  {13, 40, 40},  {14, 40, 40},  {15, 48, 48},  {16, 8, 8},
    {18, 96, 96},  {19, 32, 16},  {20, 32, 16},  {21, 1024, 256}, {22, 96, 32}, {27, 96, 32},  {23, 136, 32},
    {24, 64, 32},  {55, 64, 32},  {25, 104, 32}, {26, 128, 32}, {28, 96, 24},  {29, 120, 36}, {30, 80, 40},
    {31, 72, 12},  {32, 80, 48},  {33, 74, 10},  {34, 96, 48},  {39, 96, 48},  {35, 68, 40},  {36, 28, 10},
    {37, 240, 64}, {38, 32, 10},  {40, 56, 40},  {42, 32, 0},   {52, 32, 48},  {54, 32, 40},  {56, 64, 64},
    {57, 48, 32},  {58, 256, 512},
};
struct Window {
  uint8_t cls;
  uint16_t w[4];
};
// These are finished windows in the order of the table's words, not margins. They need not follow
// from the first window: class 4 has {24, 432, 24, 304} first and {48, 480, 48, 304} second.
constexpr Window kSecond[] = {
    {1, {390, 1164, 330, 916}}, {3, {390, 1164, 330, 916}}, {2, {96, 576, 64, 384}},    {4, {48, 480, 48, 304}},
    {5, {780, 1584, 0, 256}},   {7, {64, 512, 16, 288}},    {8, {48, 624, 48, 352}},    {9, {384, 1152, 256, 768}},
    {11, {64, 512, 64, 384}},   {12, {64, 512, 0, 256}},    {15, {176, 736, 80, 512}},  {19, {56, 496, 24, 304}},
    {20, {16, 416, 16, 288}},   {40, {576, 1536, 576, 1408}}, {41, {0, 384, 0, 256}},   {42, {96, 576, 0, 256}},
};

// Builds the table in layers, each writing over the one before: the default for every class, the
// margins of kFirst into both windows, the two single corrections, then kSecond into the second
// window. The steps can't change places, or a general value would wipe out a special one.
constexpr std::array<std::array<uint16_t, 8>, kCedarSizeClasses> SizeWindows() {
  std::array<std::array<uint16_t, 8>, kCedarSizeClasses> t{};
  // The default is a margin of 0: 384 by 256, in both halves of the row.
  for (auto& e : t) e = {0, 384, 0, 256, 0, 384, 0, 256};
  for (const Margins& m : kFirst) {
    // The margin is given once as the offset and counted twice in the extent, for both sides.
    // Class 3 with margins 16 and 24 becomes {16, 416, 24, 304}. The casts are needed because the
    // sums are int, which braces won't narrow to uint16_t.
    const uint16_t w[4] = {m.x, uint16_t(384 + 2 * m.x), m.y, uint16_t(256 + 2 * m.y)};
    for (int i = 0; i < 4; ++i) t[m.cls][size_t(i)] = t[m.cls][size_t(i + 4)] = w[i];
  }
  // The margin of 32 would give 256 + 64 = 320 here; this class has 304 instead.
  t[2][3] = t[2][7] = 304;
  // The margin of 68 would give 384 + 136 = 520; the extent is 512 in both windows, and kSecond
  // has no row for class 35 that would alter it.
  t[35][1] = t[35][5] = 512;
  // Only words 4 to 7 are written, so the first window of a listed class stays as its margins made
  // it.
  for (const Window& s : kSecond)
    for (int i = 0; i < 4; ++i) t[s.cls][size_t(i + 4)] = s.w[i];
  return t;
}
constexpr auto kSizeWindows = SizeWindows();

// Builds a frame table in bytes: eight little-endian offsets, counted from the table's start, then
// one record at each offset. The first record is at 16, right after the offsets. Records fill 8
// bytes but lie further apart, and the bytes between them stay 0. The last ends at 158 + 8 = 166,
// inside the 184.
constexpr std::array<uint8_t, 184> Frames39() {
  // Frames 0-3: the A banks' 48 x 48 cells (A0, A1, A0 turned, A1 turned)
  // in palette 5; 4-7 the same.
  constexpr uint16_t kOffsets[8] = {16, 38, 56, 74, 82, 104, 132, 158};
  constexpr uint16_t kCodes[4] = {0x1000, 0x1003, 0x1000, 0x1003};
  // The turned frames use the same codes as the plain ones and differ in bit 5 of this word alone:
  // 0x2225 against 0x2205.
  constexpr uint16_t kAttrs[4] = {0x2205, 0x2205, 0x2225, 0x2225};
  std::array<uint8_t, 184> f{};
  for (int i = 0; i < 8; ++i) {
    // Written byte by byte, so the layout doesn't depend on the machine's byte order. For frame 1
    // the offset 38 goes into bytes 2 and 3 as 38, 0.
    f[size_t(2 * i)] = uint8_t(kOffsets[i]);
    f[size_t(2 * i + 1)] = uint8_t(kOffsets[i] >> 8);
    const size_t at = kOffsets[i];
    // Four pictures serve eight frames: frame 6 has the code and attribute of frame 2.
    const uint16_t code = kCodes[i % 4], attr = kAttrs[i % 4];
    f[at] = 1;
    // Half of 48 back on both axes, which centres the cell on the object; as a byte -24 is 0xE8.
    f[at + 2] = uint8_t(-24);
    f[at + 3] = uint8_t(-24);
    f[at + 4] = uint8_t(code);
    f[at + 5] = uint8_t(code >> 8);
    f[at + 6] = uint8_t(attr);
    f[at + 7] = uint8_t(attr >> 8);
  }
  return f;
}

}  // namespace

// A plain array can't be initialised from a std::array, so the macro spells out every element. The
// list is fixed at 97 words, which is 48 columns; if the column count grew without it, the words
// left over would silently be 0.
const uint16_t cedar_strip_data_full[1 + 2 * kCedarStripFullColumns] = {
#define S(i) kFullStrip[i]
    S(0),  S(1),  S(2),  S(3),  S(4),  S(5),  S(6),  S(7),  S(8),  S(9),  S(10), S(11), S(12), S(13), S(14), S(15), S(16),
    S(17), S(18), S(19), S(20), S(21), S(22), S(23), S(24), S(25), S(26), S(27), S(28), S(29), S(30), S(31), S(32), S(33),
    S(34), S(35), S(36), S(37), S(38), S(39), S(40), S(41), S(42), S(43), S(44), S(45), S(46), S(47), S(48), S(49), S(50),
    S(51), S(52), S(53), S(54), S(55), S(56), S(57), S(58), S(59), S(60), S(61), S(62), S(63), S(64), S(65), S(66), S(67),
    S(68), S(69), S(70), S(71), S(72), S(73), S(74), S(75), S(76), S(77), S(78), S(79), S(80), S(81), S(82), S(83), S(84),
    S(85), S(86), S(87), S(88), S(89), S(90), S(91), S(92), S(93), S(94), S(95), S(96),
#undef S
};

const int16_t cedar_stage_music_table[kCedarStageMusicEntries] = {12, 14, 16, 16, 20, 18, 24, 20, 20, 22, 0, 0};

const uint16_t cedar_rank_settings[8][4] = {
    {3600, 900, 40, 64}, {5400, 600, 40, 64}, {3600, 900, 16, 40}, {5400, 600, 16, 40},
    {3600, 600, 40, 64}, {2700, 900, 40, 64}, {3600, 600, 64, 64}, {2700, 900, 64, 64},
};

// The first four words are byte offsets from the table's start to its entries of three words.
// Offset 8 is word 4, the entry {3, 6, 7}; offset 26 is word 13, the entry {4, 7, 8}. An entry
// added or moved means new offsets, and two zero words close the table.
const uint16_t cedar_extra_life_settings[4 + 3 * kCedarExtraLifeEntries + 2] = {
    8, 14, 20, 26, 0x0003, 0x0006, 0x0007, 0x0001, 0x0003, 0x0003, 0x0002, 0x0005, 0x0007, 0x0004, 0x0007, 0x0008, 0, 0,
};

const CedarRoutine cedar_extra_life_states[kCedarExtraLifeStates] = {cedar_extra_life_first, cedar_extra_life_second,
                                                                     cedar_extra_life_every};

// The stage event routines: 2 the quake, 3 the debris fall, 4 the walk's
// bird (ours), 5 a routine reference (the flyer generator's variant), 6
// and 7 the soldiers' generators, 8 and 9 the side and rising type-22
// flyers', 10 the descenders', 11-15 the chain zones, 16-18 the crawler
// zones, 19 the lunger waves' start.
const uint32_t cedar_trigger_values[kCedarTriggerValues] = {
    cedar_routine_addr(cedar_walker_gen_a_start),
    cedar_routine_addr(cedar_walker_gen_b_start),
    cedar_routine_addr(cedar_quake_event),
    cedar_routine_addr(cedar_debris_event),
    cedar_routine_addr(cedar_walk_bird_trigger),
    cedar_routine_addr(cedar_t11_gen_init),
    cedar_routine_addr(cedar_hopper_gen_start), cedar_routine_addr(cedar_walker_gen_start),
    cedar_routine_addr(cedar_sideflyer_event), cedar_routine_addr(cedar_flyer_event),
    cedar_routine_addr(cedar_event_descenders),
    cedar_routine_addr(cedar_zone_start_0),
    cedar_routine_addr(cedar_zone_start_1),
    cedar_routine_addr(cedar_zone_start_2),
    cedar_routine_addr(cedar_zone_start_3),
    cedar_routine_addr(cedar_zone_start_4),
    cedar_routine_addr(cedar_zone_crawler_a_start),
    cedar_routine_addr(cedar_zone_crawler_b_start),
    cedar_routine_addr(cedar_zone_crawler_c_start),
    cedar_routine_addr(cedar_event_lunger_start),
    0, 4, 8,
};

const uint8_t cedar_scene_trigger_select[kCedarSceneScreens] = {4, 8, 0, 12, 16, 0};

const uint8_t cedar_start_object_list[12] = {
    0, 0,                         // one entry
    4, 0, 240, 0, 208, 0, 0, 0, 96, 0,  // pool C at (240, 208), +11 0, +9 0, +35 96, entry routine 0
};

// The start list's one entry routine: the cue.
const CedarRoutine cedar_start_entry_table[kCedarStartEntries] = {cedar_obj_cue_start};

const CedarRoutine cedar_place_table[4] = {cedar_place_pool_a, cedar_place_pool_c, cedar_place_pool_d,
                                           cedar_place_pool_d_direct};

// The second word holds the number of entries less one, so it has to change with the list and with
// the 12 in the array's size. B stores x and y low byte first and keeps the sign of x: -56 becomes
// C8 FF, and 592 becomes 50 02.
const uint8_t cedar_scene_block_list[2 + 2 + 12 * 8] = {
    2, 0,   // the list follows
    11, 0,  // 12 entries
#define B(f30, type, f29, x, y) f30, type, 0, f29, uint8_t((x) & 255), uint8_t(((x) >> 8) & 255), uint8_t((y) & 255), uint8_t((y) >> 8)
    B(0, 0, 0, -56, 592),  B(0, 1, 1, 400, 576),  B(0, 4, 0, 496, 800),  B(0, 4, 1, 368, 640),
    B(2, 21, 0, 376, 548), B(2, 21, 0, 336, 552), B(0, 21, 1, 304, 544), B(1, 21, 0, 256, 560),
    B(2, 21, 0, 224, 552), B(0, 21, 0, 144, 547), B(1, 21, 1, 96, 552),  B(0, 21, 1, 48, 560),
#undef B
};

// The ten W10 groups write out exactly 100 rows. With a larger kCedarSizeClasses the rows past
// them would be all zero, not the default window, as nothing here would copy them from
// kSizeWindows.
const uint16_t cedar_size_windows[kCedarSizeClasses][8] = {
#define W(c) {kSizeWindows[c][0], kSizeWindows[c][1], kSizeWindows[c][2], kSizeWindows[c][3], \
              kSizeWindows[c][4], kSizeWindows[c][5], kSizeWindows[c][6], kSizeWindows[c][7]}
#define W10(c) W(c), W(c + 1), W(c + 2), W(c + 3), W(c + 4), W(c + 5), W(c + 6), W(c + 7), W(c + 8), W(c + 9)
    W10(0), W10(10), W10(20), W10(30), W10(40), W10(50), W10(60), W10(70), W10(80), W10(90),
#undef W10
#undef W
};

// Four 8-byte frame entries {timer 4, frame f, dy 0, dx 0, boxes 0, 0, 11,
// size 0} with f = 0, 1, 0, 2, then a jump of -32 back to the first.
const uint8_t cedar_anim_obj39[38] = {4, 0, 0, 0, 0, 0, 11, 0, 4, 1, 0, 0, 0, 0, 11, 0, 4, 0, 0, 0, 0,
                                      0, 11, 0, 4, 2, 0, 0, 0, 0, 11, 0, 254, 0, 0xe0, 0xff, 0xff, 0xff};
constexpr auto kFrames39 = Frames39();
// Twenty-three groups of eight make the 184 bytes. The animation above shows frames 0, 1, 0 and 2
// of this table, so those must keep their places.
const uint8_t cedar_frames_obj39[184] = {
#define F(i) kFrames39[i]
#define F8(i) F(i), F(i + 1), F(i + 2), F(i + 3), F(i + 4), F(i + 5), F(i + 6), F(i + 7)
    F8(0),   F8(8),   F8(16),  F8(24),  F8(32),  F8(40),  F8(48),  F8(56),  F8(64),  F8(72),  F8(80),  F8(88),
    F8(96),  F8(104), F8(112), F8(120), F8(128), F8(136), F8(144), F8(152), F8(160), F8(168), F8(176),
#undef F8
#undef F
};

// ---- Routine tables --------------------------------------------------------------------

const CedarRoutine cedar_script_call_table[kCedarScriptCalls] = {
    cedar_script_next_step,   cedar_script_walker_remove, cedar_acall_wake,         cedar_acall_pick_letter,
    cedar_soldier_decide,     cedar_soldier_approach,   cedar_soldier_hide,       cedar_soldier_aim,
    cedar_acall_spawn_pair,   cedar_drop_creature_turn, cedar_drop_creature_spawn, cedar_t18_turn_to_player,
    cedar_t18_below_check,    cedar_t18_big_jump,       cedar_t18_chase,          cedar_t18_throw,
    cedar_t18_throw_check,    cedar_t18_walk_next,      cedar_t18_hurt_end,       cedar_acall_spawn_pair2,
    cedar_acall_mark81,       cedar_acall_arm,          cedar_acall_rec0,         cedar_acall_rec1,
    cedar_acall_rec2,         cedar_acall_rec3,         cedar_acall_rec4,         cedar_acall_rec5,
    cedar_acall_spawn_b50,    cedar_acall_go_on,
};
const CedarRoutine cedar_script_calls_ours[kCedarScriptCallsOurs] = {cedar_drop_creature_spawn_form};

const CedarRoutine cedar_obj_direct_table_d[kCedarDirectRoutinesD] = {
    cedar_item_run, cedar_item_run, cedar_trigger_run, cedar_flyer_run, cedar_obj_tread_run, cedar_item_pop_run,
};
