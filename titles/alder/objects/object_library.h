// ALDER's object library: the object slots of the seven lists and their
// free stacks, animation scripts, movement, bounds, paths and the hit flash,
// the draw buckets and the sprite-table builder with the pattern expansion.
// Routines work on `cpu` and the emulated memory: the current object in a6.
#pragma once

#include <cstdint>
#include <vector>

#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"

// ---- ObjectSlot: the head every list's slots share (offsets in the slot) -----------
inline constexpr uint32_t kObjActive = 0x00, kObjVisible = 0x01, kObjKind = 0x02, kObjSubKind = 0x03;
inline constexpr uint32_t kObjState = 0x04, kObjSubState = 0x05;
inline constexpr uint32_t kObjX = 0x08, kObjXInt = 0x0a, kObjY = 0x0c, kObjYInt = 0x0e, kObjYHigh = 0x0f;
inline constexpr uint32_t kObjPriority = 0x11, kObjHitBox = 0x12, kObjOwner = 0x1a, kObjPalette = 0x1c;
inline constexpr uint32_t kObjDirection = 0x1f, kObjFlash = 0x23, kObjHitPoints = 0x24, kObjPatternNumber = 0x26;
inline constexpr uint32_t kObjVelX = 0x28, kObjVelY = 0x2c, kObjStepTable = 0x30, kObjLink = 0x36;
inline constexpr uint32_t kObjLoopCounter = 0x3e, kObjFrameTime = 0x3f, kObjPattern = 0x40, kObjScript = 0x44;
inline constexpr uint32_t kObjPathMode = 0x50, kObjPathStep = 0x51, kObjSegmentFrames = 0x52, kObjStepFrames = 0x53;
inline constexpr uint32_t kObjPath = 0x54, kObjPathVelX = 0x58, kObjPathVelY = 0x5c;
inline constexpr uint32_t kRemovalState = 6;

// The slot of a 16-bit object address (slots above and below the window's
// halves alike).
inline uint32_t alder_object_at(uint32_t address) { return cpu.a5 + ((address & 0xffff) ^ 0x8000); }

// ---- Object lists --------------------------------------------------------------------
struct ObjectListGeometry {
  uint32_t slots, slot_bytes, first_slot, stack, stack_pointer, free_count;
};
// Every slot of a list back on its free stack (the slots are not touched).
void alder_object_list_reset(const ObjectListGeometry& list);
inline constexpr ObjectListGeometry kListA{48, 0x70, 0x48a8, 0x0512, 0x0576, 0x0575};
inline constexpr ObjectListGeometry kListB{32, 0x80, 0x5da8, 0x05da, 0x061e, 0x061d};
inline constexpr ObjectListGeometry kListC{32, 0x80, 0x26a8, 0x0382, 0x03c6, 0x03c5};
inline constexpr ObjectListGeometry kListD{48, 0x60, 0x36a8, 0x044a, 0x04ae, 0x04ac};
inline constexpr ObjectListGeometry kListE{64, 0x50, 0x12a8, 0x023a, 0x02be, 0x02bc};
inline constexpr ObjectListGeometry kListF{16, 0x70, 0x6da8, 0x06ac, 0x06d0, 0x06cf};
inline constexpr ObjectListGeometry kListAux{64, 0x70, 0x8404, 0xa006, 0xa08a, 0xa088};
// List D's returns are held back while this byte is set; +0x8336 counts them.
inline constexpr uint32_t kShotReturnHold = 0x8337, kShotReturnsHeld = 0x8336;

void alder_obj_alloc_a();
void alder_obj_alloc_b();
void alder_obj_alloc_c();
void alder_obj_alloc_d();
void alder_obj_alloc_e();
void alder_obj_alloc_f();
void alder_obj_alloc_aux();
void alder_obj_free_a();
void alder_obj_free_b();
void alder_obj_free_c();
void alder_obj_free_d();
void alder_obj_free_e();
void alder_obj_free_f();
void alder_obj_free_aux();

// ---- Animation scripts -----------------------------------------------------------------
// A script is a table of native 32-bit entries. A frame entry holds the
// pattern number in bits 0-15 and the frame time in bits 24-31 (0 = 256
// ticks); a link has bits 20-23 set and holds in bits 0-19 the signed
// distance, in entries, from itself to the entry it continues at.
inline constexpr uint32_t kAnimLinkBits = 0x00f00000;
constexpr uint32_t AnimFrame(uint32_t pattern, uint32_t ticks) { return (ticks & 0xff) << 24 | (pattern & 0xffff); }
constexpr uint32_t AnimLink(int32_t entries) { return kAnimLinkBits | (uint32_t(entries) & 0xfffff); }
constexpr bool AnimIsLink(uint32_t e) { return (e & kAnimLinkBits) != 0; }
// The address a link at `at` continues at.
constexpr uint32_t AnimLinkTarget(uint32_t at, uint32_t e) {
  return at + uint32_t(int32_t(e << 12) >> 12) * 4;
}

// The program's script tables (native data). A link reaches only entries
// of its own table. The counted loop script's first entry is taken from a
// link only while the object's loop counter is not 0.
struct AnimScriptTable {
  const uint32_t* entries;
  uint32_t count;
};
extern const AnimScriptTable alder_anim_script_tables[];
extern const uint32_t alder_anim_script_table_count;
extern const uint32_t alder_anim_scripts[];  // the table with the counted loop
extern const uint32_t* const alder_anim_counted_loop;
// Scripts of the placeholder data: entries of alder_anim_scripts.
enum AlderScript : uint32_t {
  kScriptCountedLoop = 0,
  kScriptCountedRest = 3,
  kScriptShip1 = 7,
  kScriptShip2 = 9,
  kScriptSmallEnemy = 11,
  kScriptEffect = 16,
};
inline uint32_t alder_script(AlderScript s) { return Addr(alder_anim_scripts + s); }

void alder_anim_run_script();  // a0 = a script entry
void alder_anim_tick();

// A frame a routine waits for its animation to show, and a script it may
// be running while it waits: the data checks see that the script shows it.
struct AwaitedFrame {
  uint32_t script, pattern;
};
// Those of the small enemies (list C kind 26) and the large enemies (the
// scene-7 boss's core and hatch).
void alder_c26_awaited_frames(std::vector<AwaitedFrame>& out);
void alder_b9_awaited_frames(std::vector<AwaitedFrame>& out);
// alder_anim_load_pattern (d0 = pattern number x 4) is in neighbours.h.

// ---- Movement, bounds, paths and the hit flash ------------------------------------------
void alder_obj_scroll_xy();
void alder_obj_scroll_x();
void alder_obj_scroll_y();
void alder_obj_scroll_xy2();
void alder_obj_visible_32();
void alder_obj_visible_64();
void alder_obj_visible_448x256();
void alder_obj_cull_0();
void alder_obj_cull_32();
void alder_obj_cull_64();
void alder_obj_cull_96();
void alder_obj_cull_128();
void alder_obj_cull_160();
void alder_obj_cull_256();
void alder_obj_cull_288();
void alder_obj_set_removal();
void alder_f_run_mode();
void alder_c_run_mode();
void alder_obj_flash_tick();
inline constexpr uint32_t kHitFlag = 0xa215;  // byte, set by the hit routine

// 128 speeds x 64 directions of {dx, dy} in 1/256 pixel a frame; a row is
// an object's step table.
struct VelocityTable {
  int16_t step[128][64][2];
};
extern const VelocityTable alder_velocity_table;

// Paths by kind and sub-kind (native data).
struct SegmentStep {
  int16_t dx, dy;  // dx of -1 ends the path
  uint16_t frames, unused;
};
struct DirectionStep {
  uint8_t speed;  // 0 waits, 0x80 and above ends the path
  uint8_t direction, frames;
  uint8_t command;  // read by the kinds, not by the path runner
};
struct SegmentPathKind {
  const SegmentStep* const* by_sub_kind;
  uint32_t sub_kinds;
};
struct DirectionPathKind {
  const DirectionStep* const* by_sub_kind;
  uint32_t sub_kinds;
};
extern const SegmentPathKind alder_segment_paths[];
extern const uint32_t alder_segment_path_kinds;
extern const DirectionPathKind alder_direction_paths[];
extern const uint32_t alder_direction_path_kinds;

// ---- Drawing --------------------------------------------------------------------------------
void alder_obj_draw_a();
void alder_obj_draw_b();
void alder_obj_draw_c();
void alder_obj_draw_d();
void alder_obj_draw_e();
void alder_obj_draw_f();
void alder_obj_draw_if_visible();
void alder_sprite_table_fill();
void alder_draw_buckets_clear_entry();
void alder_pattern_draw();             // a2 = a plain record
void alder_pattern_draw_attr();        // a2 after the count, d0 = the count
void alder_pattern_draw_culled();      // a2 = a record
void alder_pattern_draw_culled_attr();  // a2 after the count, d0 = the count
// The players' objects in their fixed order (the player records).
void alder_draw_players_entry();

// The frame the object table was last built for, and the expansion's x
// flags (0xe000, or 0x6000 for priorities of 0x40 and more).
extern uint8_t alder_builder_counter;
extern uint32_t alder_sprite_x_flags;

inline constexpr uint32_t kDrawBuckets = kWorkRamProgramArea;  // 64 x 256 bytes
inline constexpr uint32_t kBucketCapacity = 127;
// The object table's entries the board glue can show.
inline constexpr uint32_t kObjectTableEntries = 900;
