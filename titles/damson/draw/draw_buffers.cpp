/*
 * Sets up the two draw buffers, resets the current draw area's write cursors each frame, and
 * appends glyph and rectangle packets to that area. draw_buffer_select must run before a frame's
 * emitters, since they all continue from the shared prim_cursor in the scratch work and link into
 * the area table it clears. Each emitter writes its packets one after another, moves the cursor
 * past them and splices the run into the text entry of the table.
 */
#include "titles/damson/draw/draw_buffers.h"

#include <algorithm>
#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "portlayer/prim.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/draw/text_layer.h"

DrawBuffers draw_buffers;

namespace {

constexpr uint8_t kRawTexture = 0x01;

// The link of a packet of `words` body words followed by `next`, in the
// earlier console's form.
uint32_t CountedLink(const uint8_t* next, uint32_t words) { return (pf::Addr32(next) & 0xFFFFFFu) | words << 24; }

// Packets are built in a local and copied as bytes, so the cursor needs no particular alignment.
template <class P>
void Store(uint8_t* at, const P& packet) {
  std::memcpy(at, &packet, sizeof packet);
}

// The page byte as a texture-page word (sign-extended).
uint16_t PageWord(uint8_t page) { return uint16_t(int16_t(int8_t(page))); }

// A glyph in the last column has its right edge at 240 + 16 = 256, which would wrap to 0 in a
// byte; 255 keeps the edge on the right.
uint8_t Edge(int32_t v) { return uint8_t(std::min(v, 255)); }

}  // namespace

void draw_buffers_setup() {
  for (int b = 0; b < 2; ++b) {
    DrawBuffer& d = draw_buffers.buffers[b];
    d = DrawBuffer{};
    // The two halves are crossed: buffer 0 shows the lower half of the video area while drawing
    // the upper, and buffer 1 the reverse, so the picture being drawn is not the one shown.
    gpu_set_env_rect(&d.disp, 0, b == 0 ? kScreenH : 0, kScreenW, kScreenH);
    d.disp.screen.y = 24;
    gpu_set_env_rect(&d.draw, 0, b == 0 ? 0 : kScreenH, kScreenW, kScreenH);
    d.draw.clear_background = 1;
    ot_clear(d.table, kBufferTableEntries);
  }
  draw_buffers.index = 0;
  PacketAreas& areas = PortPacketAreas();
  areas.Add(draw_buffers.buffers, sizeof draw_buffers.buffers);
  areas.Add(draw_buffers.areas, sizeof draw_buffers.areas);
  areas.Add(border_packets, sizeof border_packets);
  bg_prims_register();
}

void draw_areas_fill() {
  for (DrawArea& a : draw_buffers.areas) std::memset(a.packets + kAreaPrimitives, 0xFF, kAreaPrimitiveBytes);
}

void draw_area_tables_keep() {
  for (const DrawArea& a : draw_buffers.areas) ot_keep_table(a.table, kAreaTableEntries);
}

// Moving the cursors back to the area's start discards what the area held from its last use. Both
// areas share the one pattern_buffer, so its contents restart at every call.
void draw_buffer_select() {
  DrawArea& a = CurrentDrawArea();
  ScratchWork& s = Scratch();
  s.area = a.packets;
  s.head_cursor = a.packets + kAreaModePackets;
  s.sprite_cursor = a.packets + kAreaSpritePackets;
  s.prim_cursor = a.packets + kAreaPrimitives;
  s.pattern_cursor = pattern_buffer;
  ot_clear(a.table, kAreaTableEntries);
  s.head_limit = a.packets + kAreaModeLimit;
  s.sprite_limit = a.packets + kAreaSpriteLimit;
}

void text_layer_draw() {
  draw_buffer_select();
  text_sprites_emit();
}

void text_sprites_emit() {
  glyph_entries_emit(text_layer.sprites, sizeof(TextSprite), text_sprite_count(), text_layer.size_mode == 1, false,
                     &text_layer.dropped);
}

// Entries are `stride` bytes apart, so a longer record can begin with a TextSprite; with
// texture_sizes set, two more bytes must follow it. Glyphs are chained in entry order, later ones
// drawn over earlier ones.
void glyph_entries_emit(const TextSprite* entries, size_t stride, int32_t n, bool pixels, bool texture_sizes,
                        uint32_t* dropped) {
  ScratchWork& s = Scratch();
  DrawArea& area = CurrentDrawArea();
  uint8_t* const end = area.packets + kAreaPrimitives + kAreaPrimitiveBytes;
  uint8_t* cursor = s.prim_cursor;
  uint8_t* first = nullptr;
  uint8_t* last = nullptr;
  s.ot_depth = kTextTableEntry;
  const uint8_t* at = reinterpret_cast<const uint8_t*>(entries);
  for (int32_t i = 0; i < n; ++i, at += stride) {
    const TextSprite& e = *reinterpret_cast<const TextSprite*>(at);
    // Page 0 marks an empty entry, which takes no packet and is not counted as dropped.
    if (e.page == 0) continue;
    const int16_t x = int16_t(e.x + s.ofs_x), y = int16_t(e.y + s.ofs_y);
    // The code's low nibble is the column and its high nibble the row of a 16 x 16 grid: 0x25
    // gives u 80, v 32.
    const int32_t u = (e.code & 15) * 16, v = e.code & 0xF0;
    const uint16_t clut = uint16_t(pal_clut_id(768, e.attr & 0x3F));
    const bool quad = (e.attr & 0xC0) != 0;
    const uint32_t bytes = quad ? sizeof(PrimPolyFT4) : sizeof(PrimDrawMode) + sizeof(PrimSprtFixed);
    if (cursor + bytes > end) {
      if (dropped != nullptr) ++*dropped;
      // The loop goes on because a later glyph of the smaller packet kind may still fit.
      continue;
    }
    uint8_t* packet = cursor;
    if (quad) {
      // A sized glyph (a scaled one takes its texture's size from the two
      // bytes after the entry), or a 16 x 16 cell mirrored.
      const bool sized = (e.attr & 0x80) != 0;
      const int32_t w = sized ? (pixels ? e.w : e.w * 16) : 16, h = sized ? (pixels ? e.h : e.h * 16) : 16;
      const int32_t tw = sized && texture_sizes ? at[sizeof(TextSprite)] : w;
      const int32_t th = sized && texture_sizes ? at[sizeof(TextSprite) + 1] : h;
      const bool mirrored = (e.attr & 0x40) != 0;
      // Mirroring swaps the edges: a 16-texel glyph at u 32 runs from 32 to 48 plainly and from 47
      // to 32 mirrored.
      const uint8_t left = mirrored ? Edge(u + tw - 1) : uint8_t(u), right = mirrored ? uint8_t(u) : Edge(u + tw);
      const uint8_t top = uint8_t(v), bottom = Edge(v + th);
      PrimPolyFT4 q{};
      // The raw-texture bit draws the texels unshaded; without it the packet's zero colour would
      // turn them black.
      q.head.code = 0x2C | kRawTexture;
      const int16_t x1 = int16_t(x + w), y1 = int16_t(y + h);
      q.x0 = x, q.y0 = y, q.u0 = left, q.v0 = top, q.clut = clut;
      q.x1 = x1, q.y1 = y, q.u1 = right, q.v1 = top, q.tpage = PageWord(e.page);
      q.x2 = x, q.y2 = y1, q.u2 = left, q.v2 = bottom, q.pad2 = 8;
      q.x3 = x1, q.y3 = y1, q.u3 = right, q.v3 = bottom, q.pad3 = 8;
      cursor += sizeof q;
      // The link points to where the next packet will be written. Skipped entries do not move the
      // cursor, so the run stays unbroken, and the splice below replaces the last link.
      q.head.link = pf::Ptr32<void>::FromRaw(CountedLink(cursor, 9));
      Store(packet, q);
    } else {
      // A draw mode with the glyph's page, then a 16 x 16 sprite.
      PrimDrawMode m{};
      m.head.code = kPrimDrawMode;
      m.tpage = PageWord(e.page);
      PrimSprtFixed sp{};
      sp.head.code = kPrimSprt16 | kRawTexture;
      sp.x = x, sp.y = y, sp.u = uint8_t(u), sp.v = uint8_t(v), sp.clut = clut;
      uint8_t* sprite = cursor + sizeof m;
      cursor = sprite + sizeof sp;
      m.head.link = pf::Ptr32<void>::FromRaw(CountedLink(sprite, 2));
      sp.head.link = pf::Ptr32<void>::FromRaw(CountedLink(cursor, 3));
      Store(packet, m);
      Store(sprite, sp);
      // The run now ends at the sprite, not at its draw mode, so `first` has to step back over the
      // mode when this glyph opens the run.
      packet = sprite;
    }
    if (first == nullptr) first = quad ? packet : packet - sizeof(PrimDrawMode);
    last = packet;
  }
  s.prim_cursor = cursor;
  // With nothing written, chain_head and the table stay as they were.
  if (first == nullptr) return;
  s.chain_head = first;
  ot_add_prims(&area.table[kTextTableEntry], first, last);
}

// A full area drops the rectangle silently. It goes to the front of the text entry, so it is drawn
// beneath glyphs emitted earlier in the frame.
void flat_rect_emit(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) {
  ScratchWork& s = Scratch();
  DrawArea& area = CurrentDrawArea();
  uint8_t* const end = area.packets + kAreaPrimitives + kAreaPrimitiveBytes;
  uint8_t* cursor = s.prim_cursor;
  if (cursor + sizeof(PrimTile) > end) return;
  PrimTile t{};
  t.head.code = kPrimTile;
  // Each 5-bit part times 4: red from bits 0-4, green 10-14, blue 5-9.
  t.head.r = uint8_t((colour & 31) * 4);
  t.head.g = uint8_t((colour >> 10 & 31) * 4);
  t.head.b = uint8_t((colour >> 5 & 31) * 4);
  t.x = int16_t(x + s.ofs_x), t.y = int16_t(y + s.ofs_y), t.w = int16_t(w), t.h = int16_t(h);
  s.prim_cursor = cursor + sizeof t;
  t.head.link = pf::Ptr32<void>::FromRaw(CountedLink(s.prim_cursor, 3));
  Store(cursor, t);
  ot_add_prims(&area.table[kTextTableEntry], cursor, cursor);
}
