/*
 * Turns the frame's draw lists into packets at set depths and keeps decoded sprite patterns in
 * video memory between frames. The drawing passes put ot_depth and draw_work into the shared
 * scratch work, where the drawers find them. The cell cache works on that scratch work's cur_frame
 * and attr: a find or an allocation leaves the run's place in cell_code, and pattern_decode_queue
 * sends the decoded pattern there. The lists must be drawn before screen_layers_reset empties
 * them, and that reset also ages the cache.
 */
#include "titles/damson/draw/screen_layers.h"

#include <algorithm>
#include <cstring>

#include "portlayer/prim.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/pattern_lz.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/work_sprites.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

PatternCellCache pattern_cell_cache;
uint8_t pattern_buffer[kPatternBufferBytes];

namespace {

// By front side, the depth of effect layers 0-7: layers 4 and 5 lie just in
// front of side 0's and side 1's fighter, whichever is in front.
constexpr uint8_t kLayerDepths[2][kEffectLayers] = {{9, 10, 1, 0, 7, 5, 3, 3}, {9, 10, 1, 0, 5, 7, 3, 3}};
constexpr uint8_t kShotDepth = 8, kFrontFighter = 6, kRearFighter = 4, kRectsDepth = 10;
constexpr uint8_t kBackDepths[kBackLists] = {1, 0};
constexpr uint8_t kStage13BackDepth = 3;
constexpr int16_t kStage13 = 13;
constexpr uint8_t kTurningQuad = 68;
// A row is 256 pixels of 4 bits, 16 cells side by side, which is 64 words of video memory.
constexpr uint32_t kPatternRowBytes = 128;

ScratchWork& Regs() { return Scratch(); }

// A work with its attached parts: the two after it in the list lie behind,
// the two before in front.
void DrawWithParts(WorkRecord* w) {
  ScratchWork& s = Regs();
  part_draw(w->attached[3].get());
  part_draw(w->attached[2].get());
  s.draw_work = w;
  work_frame_draw(w, 0);
  part_draw(w->attached[1].get());
  part_draw(w->attached[0].get());
}

void EffectLayers(bool turning_quads) {
  ScratchWork& s = Regs();
  for (int layer = kEffectLayers - 1; layer >= 0; --layer) {
    s.ot_depth = eff_layer_depth(layer);
    for (int i = 0; i < draw_lists.effect_counts[layer]; ++i) {
      WorkRecord* w = draw_lists.effects[layer][i].get();
      s.draw_work = w;
      if (w->sprite_bank & 0x80) DrawWithParts(w);
      else if (turning_quads && w->sprite_bank == kTurningQuad) rot_quad_draw();
      else cell_grid_draw();
    }
  }
}

void ShotList(int8_t attr) {
  ScratchWork& s = Regs();
  s.ot_depth = kShotDepth;
  for (int i = 0; i < draw_lists.shot_count; ++i) {
    WorkRecord* w = draw_lists.shots[i].get();
    s.draw_work = w;
    work_frame_draw(w, attr);
  }
}

void BackLists(bool stage13_rule) {
  ScratchWork& s = Regs();
  for (int list = kBackLists - 1; list >= 0; --list) {
    for (int i = 0; i < draw_lists.back_counts[list]; ++i) {
      WorkRecord* w = draw_lists.back[list][i].get();
      // Set for each work, since under the stage 13 rule works of one list can differ: a layer 0
      // work gets 3, its neighbours the list's own 1 or 0.
      s.ot_depth = stage13_rule && stage_state.stage == kStage13 && w->layer == 0 ? kStage13BackDepth : kBackDepths[list];
      s.draw_work = w;
      cell_grid_draw();
    }
  }
}

// The cells a frame record needs: its upload height / 16.
uint32_t CellsNeeded(const uint8_t* frame) { return frame_record(frame).upload_height / 16u; }

}  // namespace

uint8_t back_list_depth(int32_t list) { return kBackDepths[list & 1]; }

uint8_t eff_layer_depth(int32_t layer) {
  return kLayerDepths[game_state.front_side != 0 ? 1 : 0][layer & (kEffectLayers - 1)];
}

void screen_layers_reset() {
  // Clearing the counts is enough: the drawing loops stop at them, so old pointers left in the
  // lists are not read.
  std::fill(std::begin(draw_lists.effect_counts), std::end(draw_lists.effect_counts), uint8_t(0));
  std::fill(std::begin(draw_lists.back_counts), std::end(draw_lists.back_counts), uint8_t(0));
  draw_lists.shot_count = 0;
  // An extra logic step that is not drawn leaves the cells as they are.
  if (stage_state.speed_step == 0) pattern_cache_age();
}

void screen_layers_emit() {
  text_layer_draw();
  screen_layer_link_bg();
  eff_layers_draw();
  plr_sprites_draw();
}

void screen_layers_emit_b() {
  // Takes the place of the selection that text_layer_draw makes in screen_layers_emit. It has to
  // come first, because it returns pattern_cursor to the start of the pattern buffer and the
  // sprites drawn after it may decode into that buffer.
  draw_buffer_select();
  screen_layer_link_bg();
  eff_layers_draw();
  plr_sprites_draw();
}

void screen_layers_draw() {
  screen_layers_emit();
  screen_layers_reset();
}

void screen_layer_link_bg() {
  ScratchWork& s = Regs();
  s.ot_depth = kRectsDepth;
  if (stage_state.stage_rects_front == 0) return;
  uint32_t* chain = bg_prims.tables.rects[draw_buffers.index & 1];
  ot_add_prims(&CurrentDrawArea().table[kRectsDepth], &chain[0], &chain[1]);
}

void eff_layers_draw() {
  EffectLayers(false);
  ShotList(kShotListRule);
  BackLists(true);
}

int32_t eff_layers_draw_b() {
  EffectLayers(true);
  ShotList(0);
  BackLists(false);
  return Regs().draw_work.get() != nullptr ? 1 : 0;
}

int32_t eff_layers_emit_b() {
  text_layer_draw();
  const int32_t r = eff_layers_draw_b();
  screen_layers_reset();
  return r;
}

void plr_sprites_draw() {
  ScratchWork& s = Regs();
  // Copied before either fighter is drawn, because a queued or refused decode clears frame_changed
  // of the work being drawn.
  for (int side = 0; side < 2; ++side) fighter_draw_bytes[side] = player_works[side].work.frame_changed;
  const int front = game_state.front_side != 0 ? 1 : 0;
  s.ot_depth = kFrontFighter;
  s.draw_work = &player_works[front].work;
  plr_draw(&player_works[front]);
  s.ot_depth = kRearFighter;
  s.draw_work = &player_works[front ^ 1].work;
  plr_draw(&player_works[front ^ 1]);
}

// ---- The cell cache ------------------------------------------------------------------------

int16_t pattern_cache_start_code(int32_t entry) {
  // Group 1 at (960, 256 + 16 i), group 2 at (960, 16 i).
  const int32_t i = entry % kCacheGroup;
  // Bits 0-3 of the low byte give x in steps of 64, bit 4 adds 256 to y, and the high byte is the
  // rest of y. Entry 3 gives 0x301F, which pattern_decode_queue turns into x 15 * 64 = 960 and y
  // 48 + 256 = 304.
  const uint8_t page = entry < kCacheGroup ? 0x1F : 0x0F;
  return int16_t(uint16_t(16 * i) << 8 | page);
}

void pattern_cache_age() {
  for (PatternCacheEntry& e : pattern_cell_cache.entries) {
    // Not seen during the last frame: freed.
    if (e.state > 0) {
      e.state = 0;
      e.attribute = 0;
      e.owner = nullptr;
    }
    // Drops the seen mark: a run of 3 goes from -3 (0xFD) to 125 (0x7D), taken but unseen.
    // pattern_cache_find sets the bit again and so restores -3; without a find the next ageing
    // frees the run. The mask must follow the test above, or a run seen last frame would be freed
    // at once.
    e.state = int8_t(uint8_t(e.state) & 0x7F);
  }
}

int32_t pattern_cache_find() {
  ScratchWork& s = Regs();
  const uint8_t* frame = s.cur_frame.get();
  const uint32_t n = CellsNeeded(frame);
  for (int i = 0; i < kCacheEntries; ++i) {
    PatternCacheEntry& e = pattern_cell_cache.entries[i];
    // An allocation stores the owner in a run's first entry alone, so a match is the start of a
    // run. The same frame under another attribute needs its own cells, as the attribute's low bits
    // change how it is decoded and uploaded.
    if (e.state == 0 || e.owner.get() != frame || e.attribute != uint8_t(s.attr)) continue;
    s.cell_code = e.cell_code;
    for (uint32_t k = 0; k < n && i + int(k) < kCacheEntries; ++k) {
      PatternCacheEntry& seen = pattern_cell_cache.entries[i + int(k)];
      seen.state = int8_t(uint8_t(seen.state) | 0x80);
    }
    return 0;
  }
  return -1;
}

bool pattern_cache_alloc() {
  ScratchWork& s = Regs();
  const uint8_t* frame = s.cur_frame.get();
  const int32_t n = int32_t(CellsNeeded(frame));
  // A frame of no cell, or of more than a group holds, takes no run.
  if (n <= 0 || n > kCacheGroup) return false;
  for (int group = 0; group < 2; ++group) {
    PatternCacheEntry* g = &pattern_cell_cache.entries[group * kCacheGroup];
    // A run must stay inside its group, because it is uploaded as one rectangle and entry 15 at y
    // 496 is not followed by entry 16 at y 0. With n = 3 the last start tried is 13.
    for (int start = 0; start <= kCacheGroup - n; ++start) {
      if (g[start].state != 0) continue;
      int free = 0;
      for (int k = 0; k < n; ++k) free += g[start + k].state == 0;
      if (free != n) continue;
      g[start].attribute = uint8_t(s.attr);
      g[start].owner = frame;
      s.cell_code = g[start].cell_code;
      for (int k = 0; k < n; ++k) g[start + k].state = int8_t(-n);
      return true;
    }
  }
  return false;
}

bool pattern_decode_room(uint32_t rows) {
  const ScratchWork& s = Regs();
  const uint8_t* cursor = s.pattern_cursor.get();
  if (vram_upload_queue.count >= kVramUploadEntries) return false;
  // A cursor at the very end is valid and leaves room for 0 rows. Past the end, the unsigned
  // difference below would come out huge.
  if (cursor < pattern_buffer || cursor > pattern_buffer + kPatternBufferBytes) return false;
  return uint64_t(rows) * kPatternRowBytes <= uint64_t(pattern_buffer + kPatternBufferBytes - cursor);
}

bool pattern_decode_queue(const uint8_t* frame_bytes) {
  ScratchWork& s = Regs();
  const auto* bank = reinterpret_cast<const FrameBank*>(s.bank.get());
  const FrameRecord f = frame_record(frame_bytes);
  if (bank == nullptr || !pattern_decode_room(f.upload_height)) return false;
  uint8_t* destination = s.pattern_cursor.get();
  // Unsigned, because a code with a high byte of 0x80 or more is negative as int16_t, and the
  // shift would carry its sign into y.
  const uint16_t code = uint16_t(s.cell_code);
  const int16_t x = int16_t((code & 0x0F) * 64);
  const int16_t y = int16_t((code >> 8) + ((code & 0x10) ? 256 : 0));
  // This is also the decoder's output limit: a frame of 48 rows may fill 6144 bytes and no more.
  const uint32_t bytes = f.upload_height * kPatternRowBytes;
  s.decode_mode = uint8_t(s.attr & 3);
  const uint8_t* source = f.pattern_offset < bank->pattern_bytes ? bank->patterns + f.pattern_offset : nullptr;
  const char* refused = source == nullptr ? "the pattern lies past its bank"
                                          : pattern_lz_decode(source, bank->patterns + bank->pattern_bytes,
                                                              destination, destination + bytes);
  if (refused != nullptr) {
    // Not uploaded: the cells keep what they showed, and the frame is not
    // decoded again until it changes.
    static bool reported = false;
    if (!reported) FaultPrint("a sprite pattern is not decoded: %s\n", refused);
    reported = true;
    if (WorkRecord* w = s.draw_work.get()) w->frame_changed = 0;
    return false;
  }
  VramUploadEntry& e = vram_upload_queue.entries[vram_upload_queue.count++];
  e.pixels = destination;
  e.x = x, e.y = y, e.w = f.upload_width, e.h = f.upload_height;
  e.flipped = (s.attr & 2) != 0 ? 1 : 0;
  // Moved after a whole decode only, so a refused pattern's space is used again. The queue entry
  // points into the buffer, so these bytes must stay untouched until they are uploaded.
  s.pattern_cursor = destination + bytes;
  if (WorkRecord* w = s.draw_work.get()) w->frame_changed = 0;
  return true;
}

// ---- Resets ----------------------------------------------------------------------------------

void eff_list_reset() {
  for (PlayerWork& p : player_works) p.work.sprite_bank = p.work.flag20 = 0;
  for (int i = 0; i < kCacheEntries; ++i) {
    // Ageing and allocation leave the codes written here alone. Before the first reset they are
    // all 0, which would place patterns at x 0, y 0, so this must run before the cache is used.
    pattern_cell_cache.entries[i] = PatternCacheEntry{0, 0, pattern_cache_start_code(i), nullptr};
  }
}

void draw_buffers_init() {
  for (PlayerWork& p : player_works) p.work.sprite_bank = p.work.flag20 = 0;
  for (DrawArea& a : draw_buffers.areas) {
    for (int i = 0; i < kAreaHeadPackets; ++i) {
      auto* m = reinterpret_cast<PrimDrawMode*>(a.packets + kAreaModePackets + i * sizeof(PrimDrawMode));
      *m = PrimDrawMode{};
      m->head.code = kPrimTexPage;
    }
    for (int i = 0; i < kAreaSpritePacketCount; ++i) {
      auto* p = reinterpret_cast<PrimSprtFixed*>(a.packets + kAreaSpritePackets + i * sizeof(PrimSprtFixed));
      *p = PrimSprtFixed{};
      prim_set_sprt16(p);
      prim_set_shade_tex(p, 1);
    }
  }
  eff_list_reset();
}

void fighter_gfx_reset() {
  for (PlayerWork& p : player_works) p.work.sprite_bank = p.work.flag20 = 0;
  fighter_gfx_setup();
}
