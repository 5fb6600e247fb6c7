// ALDER's effects (list A) and the difficulty level: the manager's kind
// handlers and the level's marks.
#pragma once

#include <cstdint>

#include "titles/alder/tables/enemy_scripts.h"
#include "titles/alder/objects/enemy_support.h"

inline constexpr uint32_t kEffectKinds = 84;

// The marks the level clock reads: the last loss's drop (0 none, 1 small,
// 2 a step) and a join's reset (program variables beside the work RAM).
extern uint8_t alder_level_change_mark;
extern uint8_t alder_level_reset_mark;
// The early-loss threshold of a scene word (scene words past the table's
// eight count every loss as late).
uint32_t alder_early_loss_threshold(uint32_t scene);

// The effects' animation scripts (placeholders of ours): variants 0-3 hold
// pattern 0-3 of the kind; variants 4-7 alternate pattern v - 4 and the one
// after it, 6 ticks each; the runs past them are named here. Other variants
// read as their low three bits.
enum EffectScript : uint32_t {
  kEffectFlicker = 4,   // patterns 0 and 1, 6 ticks each
  kEffectLoopFast = 8,  // patterns 0-3, 4 ticks each, again and again
  kEffectBurst = 9,     // patterns 0, 1 and 2, 12 ticks each, the last held
  kEffectGrow = 10,     // patterns 0-3, 8 ticks each, the last held
};
uint32_t alder_effect_script(uint32_t kind, uint32_t variant);
extern const uint32_t* const alder_effect_scripts;
extern const uint32_t alder_effect_script_entries;

// ---- The text-layer screens of the effects ------------------------------------------------
// Message numbers of the typed messages (sub-kinds of kind 5), and their
// texts: 16-bit codes, a tile code to print or one of the control codes.
inline constexpr uint32_t kTypedMessages = 124;
inline constexpr uint16_t kTypeEnd = 0xffff, kTypeLine3 = 0xfffe, kTypeLine2 = 0xfffd;
struct TypedMessage {
  const uint16_t* codes;
  uint32_t count;  // codes past the count read as the end code
};
// A message's codes; none (a null list) for a number past the table.
TypedMessage alder_typed_message(uint32_t number);
// The first message number of the message set in force: 0, 44 or 84.
uint32_t alder_message_set_first();

void alder_fill_band();           // a0 = the band's first cell
void alder_fill_window_rows18();  // the lower message window
void alder_fill_window_rows11();  // the upper message window
void alder_put_tile_2x1();        // a0 cursor, d1 tile, d2 attribute
void alder_fill_tile_column();    // a1 cell, d2 first code, d4 cells - 1, d6 attribute
void alder_draw_screen_layout1();
void alder_draw_screen_layout2();
void alder_start_stage_music();

// The kind handlers (kind 49 is list B kind 20's handler).
void alder_kind_a0();
void alder_kind_a1();
void alder_kind_a2();
void alder_kind_a3();
void alder_kind_a4();
void alder_kind_a5();
void alder_kind_a6();
void alder_kind_a7();
void alder_kind_a8();
void alder_kind_a9();
void alder_kind_a10();
void alder_kind_a11();
void alder_kind_a12();
void alder_kind_a13();
void alder_kind_a14();
void alder_kind_a15();
void alder_kind_a16();
void alder_kind_a17();
void alder_kind_a18();
void alder_kind_a19();
void alder_kind_a20();
void alder_kind_a21();
void alder_kind_a22();
void alder_kind_a23();
void alder_kind_a24();
void alder_kind_a25();
void alder_kind_a26();
void alder_kind_a27();
void alder_kind_a28();
void alder_kind_a29();
void alder_kind_a30();
void alder_kind_a31();
void alder_kind_a32();
void alder_kind_a33();
void alder_kind_a34();
void alder_kind_a35();
void alder_kind_a36();
void alder_kind_a37();
void alder_kind_a38();
void alder_kind_a39();
void alder_kind_a40();
void alder_kind_a41();
void alder_kind_a42();
void alder_kind_a43();
void alder_kind_a44();
void alder_kind_a45();
void alder_kind_a46();
void alder_kind_a47();
void alder_kind_a48();
void alder_kind_a50();
void alder_kind_a51();
void alder_kind_a52();
void alder_kind_a53();
void alder_kind_a54();
void alder_kind_a55();
void alder_kind_a56();
void alder_kind_a57();
void alder_kind_a58();
void alder_kind_a59();
void alder_kind_a60();
void alder_kind_a61();
void alder_kind_a62();
void alder_kind_a63();
void alder_kind_a64();
void alder_kind_a65();
void alder_kind_a66();
void alder_kind_a67();
void alder_kind_a68();
void alder_kind_a69();
void alder_kind_a70();
void alder_kind_a71();
void alder_kind_a72();
void alder_kind_a73();
void alder_kind_a74();
void alder_kind_a75();
void alder_kind_a76();
void alder_kind_a77();
void alder_kind_a78();
void alder_kind_a79();
void alder_kind_a80();
void alder_kind_a81();
void alder_kind_a82();
void alder_kind_a83();

// The assembled structures' leaders show records that carry their parts'
// offsets: the backdrop's root, its sections (roles 4-10), its role-24 part,
// the nine-sprite group's leader; each with two looks.
enum : uint32_t {
  kLeaderBackdropRoot = 0,
  kLeaderBackdropSection = 1,  // + (role - 4) / 2
  kLeaderBackdropRole24 = 5,
  kLeaderSceneryGroup = 6,
};
uint32_t alder_part_offsets_script(uint32_t leader, uint32_t look);

// A link word as a live object or player record, or as the scene record
// (the scene flow links its objects to its own record); 0 for none.
inline uint32_t alder_link_resolve_or_scene(uint32_t link) {
  if (const uint32_t object = alder_link_resolve(link)) return object;
  return (link & 0xffff) == alder_short_address(kSceneRecord) ? cpu.a5 + kSceneRecord : 0;
}

// ---- Effects other parts of the program create -------------------------------------------------
void alder_put_tile_lists3();
void alder_spawn_a6_child();
void alder_spawn_a72_here();
void alder_spawn_a78_front();
void alder_spawn_a78_front_1();
void alder_spawn_a80_group();  // d0 + 1 pieces at the (x, y) word pairs of the table in a1
void alder_spawn_a81_group();
void alder_spawn_a81_burst();
void alder_spawn_a82_random();
void alder_spawn_a83_group();
// The current object moved by the shake of the frame counter.
void alder_obj_shake_offset();

// ---- Variables and routines of other parts that the effects use -----------------------------
// Hit tests of the stage flow: against the player shots and ships for any
// object; the second does nothing for an object whose active byte is 0.
void alder_hit_check_all();
void alder_hit_check_all_active();
// Set by the large enemies when their fight is over: their escort waves end.
extern uint8_t alder_escort_stop;
// The splashes' two sound codes alternate through it (cleared with the
// other per-game toggles).
extern uint8_t alder_splash_voice;

// ---- Small helpers of the effect kinds -----------------------------------------------------
namespace kit {

// A list-A object in a4 with its active byte, kind and sub-kind, at the
// current object's whole-pixel position; false when list A is full.
inline bool TakeA(uint32_t active, uint32_t kind, uint32_t sub_kind) {
  if (!Take(alder_obj_alloc_a)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  CopyPos(cpu.a4, cpu.a6);
  return true;
}
inline void StartEffect(uint32_t kind, uint32_t variant) { Script(alder_effect_script(kind, variant)); }

}  // namespace kit
