/*
 * Turns work records into GPU packets and hangs them into the ordering tables. The functions pass
 * their data through the one scratch record: draw_work names the record being drawn,
 * work_screen_pos turns its position into scr_x and scr_y, and cell_rotate turns cells about that
 * point. Frames from work_frame_draw and plr_draw end in cell_sprites_emit, which has its own head
 * and sprite cursors and needs the frame, attribute, cell code and position set first. Grids,
 * ground tiles and turned quads take their packets from the general space instead. A function that
 * borrows draw_work for another record puts it back.
 */
#include "titles/damson/draw/work_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "portlayer/damson_build.h"
#include "portlayer/prim.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace l = damson_layout;

// By side: the value part_draw hands to a fighter's parts as their frame_changed.
uint8_t fighter_draw_bytes[2];
// Counts refusals of the general packet space only; sprites that cell_sprites_emit has no room for
// are not counted.
uint32_t draw_packets_dropped;

// Cosine and sine times 256. The first 16 pairs go round the circle in steps of 22.5 degrees, so
// entry 2 is 45 degrees; the last six are the fine steps. cell_rotate computes its index from this
// order.
const RotationPair kRotationTable[kRotationPairs] = {
    {256, 0},     {236, 97},    {180, 180},   {97, 236},    {0, 256},     {-97, 236},   {-180, 180},  {-236, 97},
    {-256, 0},    {-236, -97},  {-180, -180}, {-97, -236},  {0, -256},    {97, -236},   {180, -180},  {236, -97},
    {248, -61},   {231, -109},  {212, -142},  {197, -162},  {189, -171},  {189, -171},
};

namespace {

constexpr uint8_t kRaw = kPrimRawTexture;
constexpr uint16_t kClutBase = 768;
constexpr int16_t kWorldTop = 256;
// The height the ground tiles are placed at, whatever the fighter's own y.
constexpr int16_t kGroundLine = 40;
constexpr uint8_t kCutRoutine = 161;
constexpr uint8_t kScoreRoutine = 37, kScoreKind = 13;
constexpr uint8_t kPartParentRoutine = 0x50;

ScratchWork& Regs() { return Scratch(); }

// The texture-page word of a cell's page code.
uint16_t PageWord(uint8_t code) {
  // Bits 0-3 give the page x, bit 4 its y, bits 5-6 the blend and bit 7 the colour mode: code 0x1C
  // is the page at (768, 256).
  return gpu_get_tpage_x64(code >> 7 & 1, code >> 5 & 3, (code & 15) * 64, (code & 16) ? 256 : 0);
}

uint16_t Clut(int32_t palette) { return uint16_t(pal_clut_id(kClutBase, palette)); }

// Room in the general packet space for `bytes` more; a packet that would
// pass its end is dropped and counted.
uint8_t* GeneralPacket(uint32_t bytes) {
  ScratchWork& s = Regs();
  DrawArea& area = CurrentDrawArea();
  uint8_t* const end = area.packets + kAreaPrimitives + kAreaPrimitiveBytes;
  uint8_t* at = s.prim_cursor.get();
  // The cursor moves only when the packet fits, so a smaller one may still be taken after a
  // refusal.
  if (at == nullptr || at < area.packets + kAreaPrimitives || at + bytes > end) {
    ++draw_packets_dropped;
    return nullptr;
  }
  s.prim_cursor = at + bytes;
  return at;
}

// A depth past the table's end goes to its last entry instead of writing beyond it.
uint32_t* SpriteTableEntry(uint8_t depth) { return &CurrentDrawArea().table[std::min<int>(depth, kAreaTableEntries - 1)]; }

// A chain of packets, linked in order and hung into an entry at the end.
struct Chain {
  uint8_t* first = nullptr;
  uint8_t* last = nullptr;
  void Add(uint8_t* packet) {
    if (last != nullptr) prim_set_next(last, packet);
    else first = packet;
    last = packet;
  }
  // An empty chain leaves the table entry alone. A chain cut short by lack of room is complete as
  // far as it goes and can be hung in as it is.
  void LinkAt(uint32_t* entry) const {
    if (first != nullptr) ot_add_prims(entry, first, last);
  }
};

// A textured 16 x 16 quad at (x, y): u across from `u0` to `u1`, v down from
// `v0` to `v1`.
void FillQuad(PrimPolyFT4& q, int32_t x, int32_t y, int32_t w, int32_t h, int32_t u0, int32_t u1, int32_t v0,
              int32_t v1, uint16_t clut, uint16_t tpage) {
  q = PrimPolyFT4{};
  prim_set_poly_ft4(&q);
  q.head.code |= kRaw;
  q.head.r = q.head.g = q.head.b = 128;
  const ScratchWork& s = Regs();
  // The draw offsets are added here, so callers pass plain screen positions; adding them before
  // the call would count them twice.
  const int16_t x0 = int16_t(x + s.ofs_x), y0 = int16_t(y + s.ofs_y + s.ofs_y2);
  q.x0 = x0, q.y0 = y0, q.u0 = uint8_t(u0), q.v0 = uint8_t(v0), q.clut = clut;
  q.x1 = int16_t(x0 + w), q.y1 = y0, q.u1 = uint8_t(u1), q.v1 = uint8_t(v0), q.tpage = tpage;
  q.x2 = x0, q.y2 = int16_t(y0 + h), q.u2 = uint8_t(u0), q.v2 = uint8_t(v1);
  q.x3 = int16_t(x0 + w), q.y3 = int16_t(y0 + h), q.u3 = uint8_t(u1), q.v3 = uint8_t(v1);
}

// cell_rotate tests scale and angle again by itself but not the draw kind, so this test is what
// keeps other kinds from being turned.
bool Turning(const WorkRecord* w) { return w->draw_kind == kDrawEffect && (w->scale != 0 || w->angle != 0); }

// A fighter frame record's byte the drawing reads.
uint8_t FrameByte(const WorkRecord* w, int at) {
  const uint8_t* f = w->frame_ptr.get();
  // A record without a frame reads as zeros, which part_draw and plr_ground_tiles_draw take as
  // nothing to draw.
  return f != nullptr ? f[at] : 0;
}

// The sine of a turn of 4096 steps a circle, times 4096.
int32_t QuarterSine(int16_t angle) {
  // Built on the first call. The mask below wraps negative angles too: -1024 reads step 3072,
  // which gives -4096.
  static const auto table = [] {
    std::array<int16_t, 4096> t{};
    for (int i = 0; i < 4096; ++i) t[size_t(i)] = int16_t(std::lround(std::sin(i * 6.283185307179586 / 4096) * 4096));
    return t;
  }();
  return table[size_t(angle & 4095)];
}

const FrameBank* FighterBankOf(const WorkRecord* w) {
  // The record must be a player's: the side is read from the larger PlayerWork.
  const PlayerWork* p = AsPlayer(w);
  return fighter_bank(p->side);
}

}  // namespace

void work_screen_pos(int16_t y) {
  ScratchWork& s = Regs();
  const WorkRecord* w = s.draw_work.get();
  // Cameras above 2 have no scrolling layer, so the position is taken as screen coordinates. The
  // height comes as an argument and not from the record, which lets the ground tiles be placed at
  // a fixed line.
  if (w->camera > 2) {
    s.scr_x = w->x_int();
    s.scr_y = int16_t(kWorldTop - y);
    return;
  }
  const int c = w->camera;
  s.scr_x = int16_t(w->depth != 0 ? bg_line_x_at(w->x_int(), w->depth) : w->x_int() - bg_layers[c].scroll_x);
  const int32_t above = y - bg_layers[c].scroll_y;
  s.scr_y = int16_t(kWorldTop - (w->free_flags[0] != 0 ? above + bg_ground_offset : above));
}

void cell_rotate(int16_t x, int16_t y) {
  ScratchWork& s = Regs();
  const WorkRecord* w = s.draw_work.get();
  if (w->scale == 0 && w->angle == 0) {
    s.rot_x = x, s.rot_y = y;
    return;
  }
  uint32_t angle = uint32_t(w->angle) & 0xFF;
  // A mirrored record turns the other way: 64 becomes 192.
  if (w->facing != 0) angle = (256 - angle) & 0xFF;
  // The 8 moves from the cell's corner to its centre, and the result takes it off again. Cells
  // therefore change place around the record's point but are not themselves turned or resized.
  const int32_t dx = x - s.scr_x + 8, dy = y - s.scr_y + 8;
  // The scale counts sixteenths on top of full size: with 8, a distance of 24 becomes 36; with -16
  // all cells fall on the centre.
  const int32_t sx = dx + (w->scale * dx >> 4), sy = dy + (w->scale * dy >> 4);
  // Fine steps for the low nibbles 1-6; past them the coarse direction.
  const uint32_t fine = angle & 15;
  // Angle 0x48 takes entry 4. Angle 0x43 takes entry 18, and its high nibble plays no part.
  const int entry = fine >= 1 && fine <= 6 ? int(15 + fine) : int(angle / 16);
  const RotationPair& r = kRotationTable[entry];
  // A positive angle turns counter-clockwise on the screen: at entry 4, a cell centre 16 pixels to
  // the right ends 16 pixels above the point.
  s.rot_x = int16_t(s.scr_x + (sx * r.cos >> 8) + (sy * r.sin >> 8) - 8);
  s.rot_y = int16_t(s.scr_y - (sx * r.sin >> 8) + (sy * r.cos >> 8) - 8);
}

uint16_t cell_sprites_emit(WorkRecord* w) {
  ScratchWork& s = Regs();
  uint8_t* head = s.head_cursor.get();
  uint8_t* sprite = s.sprite_cursor.get();
  // Needs room for a head packet and at least one sprite; a null head cursor also means nothing is
  // drawn.
  if (head == nullptr || head > s.head_limit.get() || sprite >= s.sprite_limit.get()) return 0;
  const FrameRecord f = frame_record(s.cur_frame.get());
  const int8_t attr = s.attr;
  int32_t pen_x = s.scr_x + s.ofs_x, pen_y = s.scr_y + s.ofs_y + s.ofs_y2;
  switch (attr) {
    case 0: pen_x += f.x_offset, pen_y += f.y_offset; break;
    // A sprite's x is its left edge, so mirroring takes off a cell's width as well. With the point
    // at 100 and an offset of 10, the first cell covers 110 to 126 normally and 74 to 90 mirrored.
    case 1: pen_x -= f.x_offset + 16, pen_y += f.y_offset; break;
    case 2: pen_x += f.x_offset, pen_y -= f.y_offset + 16; break;
    case 3: pen_x -= f.x_offset + 16, pen_y -= f.y_offset + 16; break;
    // Any other attribute leaves out the frame's offsets, though its low two bits still set the
    // directions of the steps below.
    default: break;
  }
  s.rotate = Turning(w) ? 1 : 0;
  const uint16_t clut = Clut(w->palette);
  // The low byte of the cell code names the texture page, the high byte the line in it where the
  // frame's tiles begin.
  const uint8_t code = uint8_t(s.cell_code);
  const int32_t row_v = uint8_t(uint16_t(s.cell_code) >> 8);
  const uint16_t tpage = PageWord(code);
  // Written in place, but the head cursor moves on only after sprites were linked, so a frame
  // without cells leaves the slot to the next one.
  prim_set_draw_tpage(reinterpret_cast<PrimDrawMode*>(head), 0, 0, tpage);
  const int32_t step_x = (attr & 1) ? -16 : 16, step_y = (attr & 2) ? -16 : 16;
  uint8_t* first = nullptr;
  uint8_t* last = nullptr;
  int32_t n = 0;
  s.cell_cols = f.columns;
  for (int32_t r = 0; r < f.rows; ++r) {
    int32_t x = pen_x;
    for (int32_t c = 0; c < f.columns; ++c, x += step_x) {
      const uint32_t bit = uint32_t(r * f.columns + c);
      // The mask runs row by row from the top bit: row 2, column 1 of a 5-column frame is bit 11
      // of the first word, counted from the top. Cells past the 128 bits count as empty.
      if (bit >= 128 || (f.mask[bit / 32] >> (31 - bit % 32) & 1) == 0) continue;
      // Leaves only this row, but later rows stop here as well at their first set cell. What was
      // linked so far is still drawn.
      if (sprite >= s.sprite_limit.get()) break;
      auto* p = reinterpret_cast<PrimSprtFixed*>(sprite);
      int32_t px = x, py = pen_y;
      if (s.rotate != 0) {
        // cell_rotate works around scr_x and scr_y, which lack the draw offsets; they are taken
        // off for the call and put back after it.
        cell_rotate(int16_t(x - s.ofs_x), int16_t(pen_y - s.ofs_y - s.ofs_y2));
        px = s.rot_x + s.ofs_x, py = s.rot_y + s.ofs_y + s.ofs_y2;
      }
      p->x = int16_t(px), p->y = int16_t(py);
      // n counts drawn cells only, since empty ones have no tile: the 18th drawn cell (n 17) reads
      // u 16, one tile row down. Only position, texture place, palette and link are written, so
      // the sprite's code and colour must already be in the buffer.
      p->u = uint8_t((n & 15) * 16);
      p->v = uint8_t(row_v + (n & 0xF0));
      p->clut = clut;
      if (last != nullptr) prim_set_next(last, sprite);
      else first = sprite;
      last = sprite;
      sprite += sizeof(PrimSprtFixed);
      ++n;
    }
    pen_y += step_y;
  }
  s.sprite_cursor = sprite;
  if (first == nullptr) return 0;
  // The page setting goes ahead of the sprites, which carry no page of their own.
  prim_set_next(head, first);
  const uint8_t flag = w->flag20;
  // A non-zero flag20 hangs the frame into the draw buffer's own table, and ot_depth is then
  // ignored.
  uint32_t* entry = flag != 0 ? &CurrentDrawBuffer().table[std::min<int>(flag, kBufferTableEntries - 1)]
                              : SpriteTableEntry(s.ot_depth);
  ot_add_prims(entry, head, last);
  s.head_cursor = head + sizeof(PrimDrawMode);
  return tpage;
}

// draw_work must already be `w`, as part_draw arranges: the position and any turning are read
// through it. kShotListRule is a marker in place of an attribute, so it is cleared before it could
// flip the frame.
void work_frame_draw(WorkRecord* w, int8_t attr) {
  ScratchWork& s = Regs();
  const bool shot_rule = attr == kShotListRule;
  if (shot_rule) attr = 0;
  if (w == nullptr || w->active == 0 || w->visible == 0) return;
  const FrameBank* bank = nullptr;
  if (w->sprite_bank != 0) {
    // Bit 7 is not part of the number: 0x85 means table entry 5. With no bank set, shots and small
    // works use their owner's bank; other kinds are not drawn.
    const uint32_t n = w->sprite_bank & 0x7F;
    bank = n < kBankTableEntries ? sprite_banks.table[n] : nullptr;
  } else if (w->draw_kind == kDrawShot || w->draw_kind == kDrawSmall) {
    if (const WorkRecord* owner = w->owner.get()) bank = FighterBankOf(owner);
  }
  if (bank == nullptr) return;
  const uint32_t index = w->pattern & 0x0FFF;
  if (index >= bank->frame_count) return;
  s.bank = reinterpret_cast<const uint8_t*>(bank);
  s.cur_frame = bank->frames + index * l::kFrameRecordBytes;
  const FrameRecord f = frame_record(s.cur_frame.get());
  // The flips combine by exclusive or, so a frame stored mirrored on a mirrored record shows
  // unmirrored.
  s.attr = int8_t(f.attribute ^ w->facing ^ uint8_t(attr));
  const bool found = pattern_cache_find() == 0;
  // Under the shot rule a missing pattern is decoded even when the frame did not change, and a
  // changed one even when found. Otherwise it takes both a missing pattern and a changed frame.
  const bool decode = shot_rule ? (!found || w->frame_changed != 0) : (!found && w->frame_changed != 0);
  // A run is taken only when its pattern can be decoded this frame: with the
  // queue full the frame waits, frame_changed kept.
  if (decode && pattern_decode_room(f.upload_height) && pattern_cache_alloc()) {
    pattern_decode_queue(s.cur_frame.get());
  }
  work_screen_pos(w->y_int());
  s.scr_x = int16_t(s.scr_x - w->spare94);
  cell_sprites_emit(w);
}

int32_t cell_grid_draw() {
  ScratchWork& s = Regs();
  WorkRecord* w = s.draw_work.get();
  if (w == nullptr || w->active == 0 || w->visible == 0) return 0;
  const GridBank* bank = grid_bank(w->sprite_bank);
  if (bank == nullptr || w->pattern >= bank->item_count) return 0;
  uint8_t* item_bytes = bank->items + w->pattern * l::kGridItemBytes;
  const GridItem item = grid_item(item_bytes);
  work_screen_pos(w->y_int());
  s.attr = int8_t(w->facing);
  const bool flipped = w->facing != 0;
  // Grid offsets are subtracted, unlike a frame's. With the point at 100 and an offset of 32,
  // columns start at 68 and go right, or mirrored start at 116 and go left, so the first cell ends
  // at 132.
  const int32_t start_x = flipped ? s.scr_x + item.x_offset - 16 : s.scr_x - item.x_offset;
  const int32_t step = flipped ? -16 : 16;
  int32_t pen_y = s.scr_y - item.y_offset;
  s.cell_cols = item.columns;
  // The score plates of the ending's count: palette 16 becomes 1 for good.
  if (w->line_scroll == 1 && w->routine_no == kScoreRoutine && w->kind == kScoreKind && item.palette == 16) {
    // This writes into the bank itself, so later draws of the item find palette 1 whichever record
    // asks.
    item_bytes[10] = 1;
    w->line_scroll = 0;
  }
  // Read from the bytes again because `item` was taken before the change above and still holds
  // palette 16.
  const uint16_t clut = Clut(w->palette_override != 0 ? w->palette : grid_item(item_bytes).palette);
  s.rotate = Turning(w) ? 1 : 0;
  const bool cut = w->routine_no == kCutRoutine;
  Chain chain;
  uint32_t cell = item.first_cell;
  const uint32_t cells = uint32_t(item.columns) * item.rows;
  for (uint32_t i = 0; i < cells; ++i) {
    // Each 32 cells take one little-endian word, top bit first: cell 33 is the second bit of the
    // second word. Only set bits have a page and tile pair, so `cell` moves on only for those.
    const uint32_t word = pf::Le32(bank->masks + 4 * (item.first_mask + i / 32));
    const int32_t c = int32_t(i % item.columns), r = int32_t(i / item.columns);
    if ((word >> (31 - i % 32) & 1) == 0) continue;
    const uint8_t page = bank->cells[2 * cell], tile = bank->cells[2 * cell + 1];
    ++cell;
    const int32_t u = (tile & 15) * 16, v = tile & 0xF0;
    int32_t x = start_x + step * c, y = pen_y + 16 * r;
    if (s.rotate != 0) {
      cell_rotate(int16_t(x), int16_t(y));
      x = s.rot_x, y = s.rot_y;
    }
    const uint16_t tpage = PageWord(page);
    if (cut) {
      // The continue screen's companions: cut to the window from x 48 to 160
      // and above y 144; a cell wholly outside goes 256 lines lower.
      int32_t u0 = u, w0 = 16, h0 = 16;
      int32_t cx = x, cy = y;
      if (x < 32 || x > 176 || y > 144 + 15) {
        cy += 256;
      } else {
        // The limits named above are corners of cells; the far edges are 176 and 160. A cell at x
        // 40 loses its left 8 pixels and reads its texture 8 further on; one at x 170 keeps 6
        // columns; one at y 150 keeps 10 lines.
        if (cx < 48) u0 += 48 - cx, w0 -= 48 - cx, cx = 48;
        if (cx + w0 > 176) w0 = 176 - cx;
        if (cy + h0 > 160) h0 = std::max(0, 160 - cy);
      }
      uint8_t* at = GeneralPacket(sizeof(PrimPolyFT4));
      if (at == nullptr) break;
      PrimPolyFT4 q;
      FillQuad(q, cx, cy, std::max(w0, 0), h0, u0, u0 + std::max(w0, 0), v, v + h0, clut, tpage);
      std::memcpy(at, &q, sizeof q);
      chain.Add(at);
      continue;
    }
    if (flipped) {
      uint8_t* at = GeneralPacket(sizeof(PrimPolyFT4));
      if (at == nullptr) break;
      PrimPolyFT4 q;
      // On the last tile row v + 16 would be 256, which wraps to 0 in a byte, so the quad ends at
      // 255 there.
      FillQuad(q, x, y, 16, 16, u + 15, u, v, v == 240 ? v + 15 : v + 16, clut, tpage);
      // Mirrored: u runs from u + 15 down to u across the cell.
      q.u0 = q.u2 = uint8_t(u + 15);
      q.u1 = q.u3 = uint8_t(u);
      std::memcpy(at, &q, sizeof q);
      chain.Add(at);
      continue;
    }
    // Each cell may lie on another page and so brings its own page setting. Both packets are
    // claimed together, so a sprite never goes in without its page.
    uint8_t* at = GeneralPacket(sizeof(PrimDrawMode) + sizeof(PrimSprtFixed));
    if (at == nullptr) break;
    PrimDrawMode m{};
    m.head.code = kPrimTexPage;
    m.tpage = tpage;
    PrimSprtFixed sp{};
    prim_set_sprt16(&sp);
    sp.head.code |= kRaw;
    sp.head.r = sp.head.g = sp.head.b = 128;
    sp.x = int16_t(x + s.ofs_x), sp.y = int16_t(y + s.ofs_y + s.ofs_y2);
    sp.u = uint8_t(u), sp.v = uint8_t(v), sp.clut = clut;
    std::memcpy(at, &m, sizeof m);
    std::memcpy(at + sizeof m, &sp, sizeof sp);
    chain.Add(at);
    chain.Add(at + sizeof m);
  }
  chain.LinkAt(SpriteTableEntry(s.ot_depth));
  // The number of the cell after the last one handled, counted from the item's first cell and not
  // from zero; the early returns give 0.
  return int32_t(cell);
}

int32_t part_draw(WorkRecord* p) {
  ScratchWork& s = Regs();
  WorkRecord* q = s.draw_work.get();
  if (p == nullptr || q == nullptr) return 0;
  const uint16_t word = uint16_t(FrameByte(q, kFramePartWord) | FrameByte(q, kFramePartWord + 1) << 8);
  const int side = AsPlayer(q)->side & 1;
  const int8_t attr = int8_t(FrameByte(q, kFrameDrawAttr));
  const int16_t kept_palette = p->palette;
  // Stays set after the call, as do the pattern, bank and position given below; only the palette
  // is put back.
  p->visible = 1;
  int32_t drawn = 0;
  // draw_work is switched to the part because the position is computed from it, then back to the
  // fighter. `drawn` says that a part was asked for, not that any sprite found room.
  auto draw = [&](int32_t frame, int32_t palette, uint8_t bank, uint8_t changed) {
    p->facing = q->facing;
    p->x = q->x;
    p->y = q->y;
    p->spare94 = q->spare94;
    p->sprite_bank = bank;
    p->frame_changed = changed;
    p->pattern = uint16_t(frame);
    p->palette = int16_t(palette);
    s.draw_work = p;
    work_frame_draw(p, attr);
    s.draw_work = q;
    drawn = 1;
  };
  const uint8_t own_bank = uint8_t(0x85 + side);
  const int32_t base = word & 0xFF;
  const int32_t side_palette = side == 0 ? 1 : 16;
  // With bit 15 set, the low byte is the base frame, and bits 12-14 and 8-10 choose palettes. Word
  // 0xA905 on side 0 draws frame 6 with palette 3 and, as bit 11 is set, frame 7 with palette 2;
  // on side 1 the palettes are 18 and 17.
  if (word & 0x8000) {
    if (q->routine_no == kPartParentRoutine) {
      draw(base + 1, 4, 0x85, 1);
    } else {
      draw(base + 1, ((word >> 12) & 7) + side_palette, own_bank, fighter_draw_bytes[side]);
    }
    if (word & 0x0800) draw(base + 2, ((word >> 8) & 7) + side_palette, own_bank, fighter_draw_bytes[side]);
  } else if (word & 0x7000) {
    // Here bits 12-14 select the frame and the palettes are fixed: word 0x3205 draws frame 8 with
    // palette 24 and, by bit 9, frame 9 with palette 21.
    draw(base + ((word >> 12) & 7), 24, own_bank, fighter_draw_bytes[side]);
    if (word & 0x0200) draw(base + ((word >> 12) & 7) + 1, 21, own_bank, fighter_draw_bytes[side]);
  }
  p->palette = kept_palette;
  return drawn;
}

void plr_ground_tiles_draw(PlayerWork* f) {
  ScratchWork& s = Regs();
  WorkRecord* w = &f->work;
  const uint8_t k = FrameByte(w, kFrameGroundTiles);
  const FrameBank* bank = fighter_bank(f->side);
  // Only the table's 48 entries name tiles.
  if (k == 0 || k >= l::kMosaicEntries || f->ground_tiles_off != 0 || bank == nullptr || bank->mosaic_bytes == 0) {
    return;
  }
  s.mosaic_table = bank->mosaic;
  const uint8_t* e = bank->mosaic + 4 * k;
  const int32_t dx = int8_t(e[0]), dy = int8_t(e[1]);
  // A size byte of 0x23 is 3 columns by 2 rows. The entry's last byte is the number of its tile
  // list.
  const int32_t columns = e[2] & 15, rows = e[2] >> 4;
  const uint8_t* tiles = bank->mosaic + l::kMosaicHeadBytes + e[3] * l::kMosaicListBytes;
  const WorkRecord* kept = s.draw_work.get();
  s.draw_work = w;
  work_screen_pos(kGroundLine);
  s.draw_work = const_cast<WorkRecord*>(kept);
  const bool mirrored = w->facing != 0;
  const int32_t pen_x = s.scr_x + (mirrored ? -dx : dx), pen_y = s.scr_y + dy;
  const uint16_t tpage = gpu_get_tpage_x64(0, 0, 704, 256);
  const uint16_t clut = gpu_get_clut_x64(160, 496);
  Chain chain;
  // Stops at the list's length even if the size claims more. A size with no columns never enters
  // the loop, so the division by columns is not reached.
  for (int32_t i = 0; i < columns * rows && i < l::kMosaicListBytes; ++i) {
    const int32_t c = i % columns, r = i / columns;
    const uint8_t t = tiles[i];
    const int32_t u = (t & 15) * 16, v = (t >> 4) * 16;
    // Mirrored, column 0 lies just left of the pen and later ones go further left, hence the extra
    // 16 pixels.
    const int32_t x = mirrored ? pen_x - 16 * (c + 1) : pen_x + 16 * c;
    uint8_t* at = GeneralPacket(sizeof(PrimPolyFT4));
    if (at == nullptr) break;
    PrimPolyFT4 q;
    FillQuad(q, x, pen_y + 16 * r, 16, 16, mirrored ? u + 15 : u, mirrored ? u : u + 16, v, v + 16, clut, tpage);
    std::memcpy(at, &q, sizeof q);
    chain.Add(at);
  }
  chain.LinkAt(SpriteTableEntry(2));
}

void plr_draw(PlayerWork* f) {
  ScratchWork& s = Regs();
  WorkRecord* w = &f->work;
  if (w->active == 0 || w->visible == 0) return;
  const int16_t kept_palette = w->palette;
  // Set before the parts are drawn, because part_draw finds its fighter through it.
  s.draw_work = w;
  part_draw(w->attached[0].get());
  part_draw(w->attached[1].get());
  const uint16_t frame = w->pattern;
  const FrameBank* bank = fighter_bank(f->side);
  // Tested ahead of the ranges below. These two keep the fighter's own bank and read frames 0x5A
  // and 0x5B of it.
  if (frame == 0x805A || frame == 0x805B) {
    w->palette = 9;
  } else if (frame >= 0x800 && frame < 0x1000) {
    // Without the common bank the body is left out, but the parts are still drawn.
    bank = sprite_banks.common_ok ? &sprite_banks.common : nullptr;
    // The common palettes cover frames 0x800-0x806; later ones keep the
    // fighter's palette.
    if ((frame & 0xFF) < sizeof kCommonFramePalettes) w->palette = kCommonFramePalettes[frame & 0xFF];
  } else if (frame < 0x800 && (frame & 0x400) != 0) {
    w->palette = 15;
  }
  // Only the low byte counts within a bank: 0x803 is frame 3 of the common one.
  const uint32_t index = frame & 0xFF;
  if (bank != nullptr && index < bank->frame_count) {
    s.bank = reinterpret_cast<const uint8_t*>(bank);
    s.cur_frame = bank->frames + index * l::kFrameRecordBytes;
    const FrameRecord fr = frame_record(s.cur_frame.get());
    s.attr = int8_t(fr.attribute ^ w->facing);
    if (w->sprite_bank == 0) s.cell_code = kFighterCell[f->side & 1];
    const uint8_t draw_attr = FrameByte(w, kFrameDrawAttr);
    s.attr = int8_t(s.attr ^ draw_attr);
    // The fighters keep their own cells: decoded there when the frame
    // changed (and the queue has room; else on a later frame).
    if (w->frame_changed != 0 && pattern_decode_room(fr.upload_height)) pattern_decode_queue(s.cur_frame.get());
    // Must come before work_screen_pos, which adds the ground offset according to this flag.
    w->free_flags[0] = f->ground_flag;
    work_screen_pos(w->y_int());
    s.scr_x = int16_t(s.scr_x - w->spare94);
    // A flipped frame is raised by its lift byte, as screen lines grow downwards.
    if (draw_attr & 3) s.scr_y = int16_t(s.scr_y - FrameByte(w, kFrameLift));
    const uint8_t offset = FrameByte(w, kFrameOffsetIndex);
    // Bit 7 says that there is an offset and the rest is its number: 0x83 reads the pair at byte
    // 12. Numbers beyond the bank's pairs are ignored, and x is negated for a mirrored fighter.
    if ((offset & 0x80) != 0 && (offset & 0x7F) < bank->offset_pairs) {
      const uint8_t* pair = bank->offsets + 4 * (offset & 0x7F);
      const int16_t dx = int16_t(pf::Le16(pair)), dy = int16_t(pf::Le16(pair + 2));
      s.scr_x = int16_t(s.scr_x + (w->facing != 0 ? -dx : dx));
      s.scr_y = int16_t(s.scr_y + dy);
    }
    cell_sprites_emit(w);
    plr_ground_tiles_draw(f);
  }
  part_draw(w->attached[1].get());
  part_draw(w->attached[0].get());
  w->palette = kept_palette;
}

void rot_quad_draw() {
  ScratchWork& s = Regs();
  WorkRecord* w = s.draw_work.get();
  QuadRecord r;
  if (w == nullptr || w->active == 0 || w->visible == 0 || !quad_record(w->pattern, r)) return;
  const uint8_t v = uint8_t(w->variant);
  int32_t half_w = r.width / 2, half_h = r.height / 2;
  if (v & 0x04) {
    // The size from the work's first per-routine word: width, then height.
    half_w = int16_t(w->words[0] & 0xFFFF) / 2;
    half_h = int16_t(w->words[0] >> 16) / 2;
  }
  // Corners around the centre: top-left, top-right, bottom-left,
  // bottom-right, in 8.8 fixed point.
  int32_t cx[4] = {-half_w, half_w, -half_w, half_w}, cy[4] = {-half_h, -half_h, half_h, half_h}, cz[4] = {};
  for (int i = 0; i < 4; ++i) cx[i] *= 256, cy[i] *= 256;
  // The depth byte is signed around 256: 0xC0 gives 192. It cancels out for a corner that is not
  // turned, so it sets how strong the perspective is and not the size.
  const int32_t depth = (v & 0x80) ? std::max<int32_t>(int8_t(w->depth & 0xFF) + 256, 64) : 256;
  if (v & 0x02) {
    // 256 is full size and 128 half.
    for (int i = 0; i < 4; ++i) cx[i] = cx[i] * w->scale / 256, cy[i] = cy[i] * w->scale / 256;
  }
  // A quarter turn is 1024 steps, which makes the second value the cosine. Angles here have 4096
  // steps a circle, not the 256 of cell_rotate.
  const int32_t sn = QuarterSine(w->angle), cs = QuarterSine(int16_t(w->angle + 1024));
  if (v & 0x20) {
    for (int i = 0; i < 4; ++i) {
      const int32_t x = cx[i];
      cx[i] = x * cs / 4096;
      cz[i] = x * sn / 4096;
    }
  }
  if (v & 0x01) {
    for (int i = 0; i < 4; ++i) {
      const int32_t y = cy[i];
      cy[i] = y * cs / 4096;
      // Added to what the turn above left, since both bits may be set; the two turns then share
      // one angle.
      cz[i] += y * sn / 4096;
    }
  }
  // The perspective divide by the turned depth (8.8 offsets to pixels).
  int32_t px[4], py[4];
  // No camera is used here: the record's x is a screen position, and its y is only flipped.
  const int32_t ox = w->x_int() + s.ofs_x, oy = kWorldTop - w->y_int() + s.ofs_y + s.ofs_y2;
  for (int i = 0; i < 4; ++i) {
    // The floor keeps the divisor above zero for a corner turned far towards the viewer. At depth
    // 256, a corner 32 pixels out stays at 32 when level and comes in to 25 when turned 64 pixels
    // away.
    const int64_t d = std::max<int64_t>(int64_t(depth) * 256 + cz[i], 16 * 256);
    px[i] = ox + int32_t(int64_t(cx[i]) * depth / d);
    py[i] = oy + int32_t(int64_t(cy[i]) * depth / d);
  }
  // The turned corners cross: the quad shows its back.
  const int64_t cross = int64_t(px[1] - px[0]) * (py[2] - py[0]) - int64_t(py[1] - py[0]) * (px[2] - px[0]);
  uint8_t* at = GeneralPacket(sizeof(PrimPolyFT4));
  if (at == nullptr) return;
  PrimPolyFT4 q{};
  prim_set_poly_ft4(&q);
  // An unturned quad gives a positive product, and one seen edge-on counts as the front. The back
  // leaves out the raw-texture bit so that its colour takes effect: 64 is half of the neutral 128.
  const bool back = cross < 0;
  if (back) {
    q.head.r = q.head.g = q.head.b = 64;
  } else {
    q.head.code |= kRaw;
    q.head.r = q.head.g = q.head.b = 128;
  }
  const uint8_t u0 = r.u, v0 = r.v;
  // The last texel is included: u 192 with width 64 ends at 255. The limit keeps larger sums from
  // wrapping in the byte.
  const uint8_t u1 = uint8_t(std::min<int32_t>(r.u + r.width - 1, 255)), v1 = uint8_t(std::min<int32_t>(r.v + r.height - 1, 255));
  q.x0 = int16_t(px[0]), q.y0 = int16_t(py[0]);
  q.x1 = int16_t(px[1]), q.y1 = int16_t(py[1]);
  q.x2 = int16_t(px[2]), q.y2 = int16_t(py[2]);
  q.x3 = int16_t(px[3]), q.y3 = int16_t(py[3]);
  q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v0, q.u2 = u0, q.v2 = v1, q.u3 = u1, q.v3 = v1;
  q.clut = Clut(r.palette);
  q.tpage = PageWord(r.page_code);
  std::memcpy(at, &q, sizeof q);
  ot_add_prim(SpriteTableEntry(s.ot_depth), at);
}
