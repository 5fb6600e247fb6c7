// ALDER's per-frame object services: following the background scroll,
// testing whether an object is near the screen, removing it once it has
// left, walking a stored path, and the hit flash.
#include "titles/alder/board/data_checks.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/text/texts.h"

namespace {

void Follow(uint32_t field, uint32_t delta) {
  wr32(cpu.a6 + field, rd32(cpu.a6 + field) - rd32(cpu.a5 + delta));
}

// Unsigned 16-bit compares of the integer parts: v - from <= range.
bool Within(uint32_t field, uint32_t from, uint32_t range) {
  return ((rd16(cpu.a6 + field) - from) & 0xffff) <= range;
}

void Visibility(uint32_t x_from, uint32_t x_range, uint32_t y_from, uint32_t y_range) {
  wr8(cpu.a6 + kObjVisible, 0);
  if (rd8(cpu.a6 + kObjActive) == 0) return;
  if (Within(kObjXInt, x_from, x_range) && Within(kObjYInt, y_from, y_range)) wr8(cpu.a6 + kObjVisible, 1);
}

// The object stays while x is within 64 - m to 448 + m and y within
// 16 - m to 240 + m.
template <uint32_t kMargin>
void Cull() {
  if (!Within(kObjXInt, 64 - kMargin, 384 + 2 * kMargin) || !Within(kObjYInt, 16 - kMargin, 224 + 2 * kMargin)) {
    alder_obj_set_removal();
  }
}

void Move() {
  wr32(cpu.a6 + kObjX, rd32(cpu.a6 + kObjX) + rd32(cpu.a6 + kObjPathVelX));
  wr32(cpu.a6 + kObjY, rd32(cpu.a6 + kObjY) + rd32(cpu.a6 + kObjPathVelY));
}

// A path that ends at once (the object keeps its motion).
constexpr SegmentStep kNoSegmentPath[] = {{-1, 0, 0, 0}};
constexpr DirectionStep kNoDirectionPath[] = {{0x80, 0, 0, 0}};
uint32_t NoPath(const SegmentPathKind*) { return Addr(kNoSegmentPath); }
uint32_t NoPath(const DirectionPathKind*) { return Addr(kNoDirectionPath); }

// A sub-kind past its kind's paths takes the kind's last path.
template <typename Kind>
uint32_t PathOf(const Kind* kinds, uint32_t kind_count, const char* what) {
  const uint32_t kind = rd8(cpu.a6 + kObjKind), sub_kind = rd8(cpu.a6 + kObjSubKind);
  const bool known = kind < kind_count && kinds[kind].sub_kinds != 0;
  if (kAlderDataChecks && (!known || sub_kind >= kinds[kind].sub_kinds)) {
    alder_data_fault("object at 0x%08x: no %s path for kind %u, sub-kind %u", cpu.a6, what, kind, sub_kind);
  }
  if (!known) return NoPath(kinds);
  const uint32_t last = kinds[kind].sub_kinds - 1;
  return Addr(kinds[kind].by_sub_kind[sub_kind < last ? sub_kind : last]);
}

// Mode 0 takes the path of the object's kind and goes on as mode 2, the
// mode that walks it; mode 4 is the path's end.
template <typename Kind>
bool Walking(const Kind* kinds, uint32_t kind_count, const char* what) {
  const uint32_t mode = rd8(cpu.a6 + kObjPathMode);
  if (mode == 0) {
    wr8(cpu.a6 + kObjPathMode, 2);
    wr32(cpu.a6 + kObjPath, PathOf(kinds, kind_count, what));
    return true;
  }
  return mode == 2;
}

}  // namespace

void alder_obj_scroll_xy() {
  if (!alder_scroll_frozen) Follow(kObjX, kScrollDeltas);
  Follow(kObjY, kScrollDeltas + 4);
}
void alder_obj_scroll_x() {
  if (!alder_scroll_frozen) Follow(kObjX, kScrollDeltas);
}
void alder_obj_scroll_y() {
  if (!alder_scroll_frozen) Follow(kObjY, kScrollDeltas + 4);
}
void alder_obj_scroll_xy2() {
  if (alder_scroll_frozen) return;
  Follow(kObjX, kScrollDeltas + 8);
  Follow(kObjY, kScrollDeltas + 12);
}

void alder_obj_visible_32() { Visibility(32, 448, uint32_t(-16), 288); }
void alder_obj_visible_64() { Visibility(0, 512, uint32_t(-48), 352); }
void alder_obj_visible_448x256() { Visibility(0, 447, 0, 255); }

void alder_obj_cull_0() { Cull<0>(); }
void alder_obj_cull_32() { Cull<32>(); }
void alder_obj_cull_64() { Cull<64>(); }
void alder_obj_cull_96() { Cull<96>(); }
void alder_obj_cull_128() { Cull<128>(); }
void alder_obj_cull_160() { Cull<160>(); }
void alder_obj_cull_256() { Cull<256>(); }
void alder_obj_cull_288() { Cull<288>(); }

void alder_obj_set_removal() { wr8(cpu.a6 + kObjState, kRemovalState); }

// A segment of n frames moves the object on n frames; the frame after it
// moves nothing and takes the next segment.
void alder_f_run_mode() {
  if (!Walking(alder_segment_paths, alder_segment_path_kinds, "segment")) return;
  if (rd8(cpu.a6 + kObjPathStep) == 0) {
    const uint32_t e = rd32(cpu.a6 + kObjPath);
    wr8(cpu.a6 + kObjPathStep, 2);
    wr16(cpu.a6 + kObjSegmentFrames, rd16(e + 4));
    wr32(cpu.a6 + kObjPathVelX, uint32_t(sx16(rd16(e)) * 256));
    wr32(cpu.a6 + kObjPathVelY, uint32_t(sx16(rd16(e + 2)) * 256));
  }
  if (rd8(cpu.a6 + kObjPathStep) != 2) return;
  const uint32_t frames = rd16(cpu.a6 + kObjSegmentFrames);
  if (frames != 0) {
    wr16(cpu.a6 + kObjSegmentFrames, frames - 1);
    return Move();
  }
  const uint32_t next = rd32(cpu.a6 + kObjPath) + 8;
  wr32(cpu.a6 + kObjPath, next);
  wr8(cpu.a6 + kObjPathStep, 0);
  if (sx16(rd16(next)) == -1) wr8(cpu.a6 + kObjPathMode, 4);
}

// A moving step of n frames moves the object on n + 1 frames, a waiting
// step holds it as long; past its end the path keeps the last motion.
void alder_c_run_mode() {
  if (!Walking(alder_direction_paths, alder_direction_path_kinds, "direction")) return;
  uint32_t step = rd8(cpu.a6 + kObjPathStep);
  if (step == 0) {
    const uint32_t e = rd32(cpu.a6 + kObjPath);
    const uint32_t speed = rd8(e), direction = rd8(e + 1);
    if (speed >= 0x80) {
      Move();
      wr8(cpu.a6 + kObjStepFrames, rd8(cpu.a6 + kObjStepFrames) - 1);
      return;
    }
    wr8(cpu.a6 + kObjDirection, direction);
    wr8(cpu.a6 + kObjStepFrames, rd8(e + 2));
    if (speed == 0) {
      step = 4;
    } else {
      if (kAlderDataChecks && direction >= 64) {
        alder_data_fault("direction path at 0x%08x: direction %u is past the table", e, direction);
      }
      step = 2;
      wr32(cpu.a6 + kObjPathVelX, uint32_t(alder_velocity_table.step[speed][direction][0] * 256));
      wr32(cpu.a6 + kObjPathVelY, uint32_t(alder_velocity_table.step[speed][direction][1] * 256));
    }
    wr8(cpu.a6 + kObjPathStep, step);
  }
  if (step != 2 && step != 4) return;
  const uint32_t frames = rd8(cpu.a6 + kObjStepFrames);
  if (frames == 0) {
    wr32(cpu.a6 + kObjPath, rd32(cpu.a6 + kObjPath) + 4);
    wr8(cpu.a6 + kObjPathStep, 0);
  }
  if (step == 2) Move();
  wr8(cpu.a6 + kObjStepFrames, frames - 1);
}

// One hit flashes the object two frames on, two off, twice.
void alder_obj_flash_tick() {
  if (rd8(cpu.a5 + kHitFlag) != 0) {
    wr8(cpu.a5 + kHitFlag, 0);
    if (rd8(cpu.a6 + kObjFlash) == 0) wr8(cpu.a6 + kObjFlash, 8);
  }
  uint32_t counter = rd8(cpu.a6 + kObjFlash);
  if (counter == 0) return;
  counter -= 1;
  wr8(cpu.a6 + kObjFlash, counter);
  wr16(cpu.a6 + kObjPalette, (counter & 2) ? 8 : 0);
}
