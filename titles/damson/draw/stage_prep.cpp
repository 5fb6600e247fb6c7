/*
 * Turns a loaded stage block into drawable background data, in place. bg_layers_setup runs one
 * walker over the block twice, first to prove its reads and writes inside the block, then to copy
 * tiles, renumber map entries and record strips. The outcome is kept in stage_data and the strip
 * count in bg_view, which the later steps rely on: bg_images_upload takes only the accepted block,
 * and bg_strips_build makes primitives for both draw buffers from the strip records.
 * bg_stage_sprites then moves the current buffer's strips and rectangles, so it needs the build to
 * have run first.
 */
#include "titles/damson/draw/stage_prep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/line_scroll.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"

// The block last given to bg_layers_setup; its ok flag gates the image upload and the strip
// primitives.
StageData stage_data;

namespace l = damson_layout;

namespace {

constexpr uint8_t kGrey = 128;
// The two flip bits in a map entry's third byte; shifted right by 5 they give flips 0 to 3, bit 0
// being sideways.
constexpr uint8_t kFlipBits = 0x60;
constexpr int32_t kWindowBands = 5;
constexpr int32_t kBandRows[kWindowBands] = {16, 16, 16, 16, 4};
constexpr int16_t kSplitStage10 = 10, kSplitStage13 = 13;
constexpr int32_t kStagesWithSplit = 16;
constexpr int16_t kRectHiddenY = 288;

// Subtracts rather than adds, so a huge offset cannot wrap round: offset 100 with 50 bytes in 120
// fails because 50 > 20.
bool Inside(uint64_t offset, uint64_t bytes, uint64_t size) { return offset <= size && bytes <= size - offset; }

// Copies a tile of `size` pixels (rows of size / 2 bytes, 128 bytes apart)
// with its flips: the source byte at index ^ flip, the two texels of each
// byte swapped when flipped sideways.
void CopyTile(const uint8_t* from, uint8_t* to, int32_t size, int32_t flips, const uint32_t (&table)[4]) {
  // Callers pass the entry's top three bits, so the mask drops the one that is not a flip.
  const uint32_t x = table[flips & 3];
  for (int32_t row = 0; row < size; ++row) {
    for (int32_t c = 0; c < size / 2; ++c) {
      const uint32_t i = uint32_t(row) * 128 + uint32_t(c);
      uint8_t b = from[i ^ x];
      // Two 4-bit texels share a byte, so mirroring the byte order alone would leave pairs
      // reversed: 0x2F must become 0xF2.
      if (flips & 1) b = uint8_t(b << 4 | b >> 4);
      to[i] = b;
    }
  }
}

// One pass over the block: in checking mode it only proves every read and
// write of the preparation inside the block (the reason when one is not);
// in writing mode it prepares, the same walks in the same order.
class Pass {
 public:
  // The block's offsets count from the end of the header, hence body_ and the reduced size_; a
  // block shorter than the header gets size 0.
  Pass(uint8_t* base, uint32_t bytes, bool write) : h_(base), body_(base + l::kStageHeaderBytes), write_(write) {
    size_ = bytes >= uint32_t(l::kStageHeaderBytes) ? bytes - uint32_t(l::kStageHeaderBytes) : 0;
  }

  // Stops at the first failed walk. The map overlap test comes last because each walk's Dest calls
  // must first have noted whether a copy lands on a map.
  const char* Run() {
    Maps();
    for (int a = 0; a < 3 && why_ == nullptr; ++a) Window(a);
    if (why_ == nullptr) FlippedCopy(2);
    if (why_ == nullptr) FlippedCopy(0);
    if (why_ == nullptr) Strips();
    if (why_ == nullptr) Images();
    if (why_ == nullptr) MapsApart();
    return why_;
  }
  uint16_t tiles(int layer) const { return tiles_[layer]; }
  uint16_t slots() const { return slots_; }
  int strips() const { return strips_; }

 private:
  uint32_t Word(int at) const { return pf::Le32(h_ + at); }
  // Keeps the first reason only, and returns false so that a check can end in "|| Fail(...)".
  bool Fail(const char* why) {
    if (why_ == nullptr) why_ = why;
    return false;
  }
  bool Area(uint32_t offset, uint64_t bytes, const char* what) { return Inside(offset, bytes, size_) || Fail(what); }

  // The maps the walks read, which no walk but a map's own may write: none
  // overlaps another or a copy's destination, so the checking pass reads
  // what the writing pass does (told once every walk has been checked).
  struct Span {
    // End is exclusive, so spans 0-16 and 16-32 touch without meeting.
    uint64_t at, end;
    bool Meets(const Span& o) const { return at < o.end && o.at < end; }
  };
  // Maps that will not be walked are left out: the window map when its three entries all start
  // with 255, the strip map when no strips are present. At most four are added, which is the size
  // of maps_.
  void Maps() {
    const auto add = [this](int word, uint64_t bytes) { maps_[map_count_++] = {Word(word), Word(word) + bytes}; };
    bool windows = false;
    for (int a = 0; a < 3; ++a) windows = windows || h_[l::kSdWindows + 4 * a] != 255;
    if (windows) add(l::kSdWindowMap, l::kWindowMapBytes);
    add(l::kSdTile32Map, uint64_t(kTile32Count) * l::kMapEntryBytes);
    add(l::kSdTile16Map, uint64_t(kTile16Count) * l::kMapEntryBytes);
    if (pf::Le16(h_ + l::kSdStripPresent) != 0) {
      add(l::kSdStripMap, uint64_t(h_[l::kSdStripGroup] + h_[l::kSdStripGroups]) * 32 * l::kStripColumnBytes);
    }
  }
  void MapsApart() {
    if (over_map_) Fail("a copy's destination overlaps a layer's map");
    for (int i = 0; i < map_count_; ++i) {
      for (int j = i + 1; j < map_count_; ++j) {
        if (maps_[i].Meets(maps_[j])) Fail("two of the layers' maps overlap");
      }
    }
  }
  // A copy's bytes, from `from` to `to` past the area's start `base`: inside
  // the block and clear of every map.
  bool Dest(uint32_t base, uint32_t from, uint32_t to, const char* what) {
    // An overlap with a map is only noted here and the walk goes on; MapsApart turns it into a
    // failure. This is harmless in the checking pass, which writes nothing, and the writing pass
    // starts only after a check without a failure.
    if (!Area(base, to, what)) return false;
    const Span s{uint64_t(base) + from, uint64_t(base) + to};
    for (int i = 0; i < map_count_; ++i) over_map_ = over_map_ || s.Meets(maps_[i]);
    return true;
  }

  // The window copies: entry a's columns of layer 0's window map, band by
  // band, into its destination, each column's rows laid out side by side.
  void Window(int a) {
    // b is the window's start and f its width, in units of which a map column covers 16; a start
    // of 255 means no window. With b = 24 and f = 30, first is 1, skip 8 and remainder 6, and the
    // columns are (8 + 30) / 16 + 1 = 3, which covers 16 to 63.
    const uint8_t b = h_[l::kSdWindows + 4 * a], f = h_[l::kSdWindows + 4 * a + 1];
    if (b == 255) return;
    const int32_t skip = b % 16 == 0 ? 0 : 16 - b % 16;
    const int32_t remainder = (b + f) % 16;
    const int32_t columns = (b % 16 + f) / 16 + (remainder != 0 ? 1 : 0);
    const int32_t first = b / 16;
    static constexpr int kDest[3] = {l::kSdWindowDest0, l::kSdWindowDest1, l::kSdWindowDest2};
    const uint32_t map = Word(l::kSdWindowMap), source = Word(l::kSdTile16Source), dest = Word(kDest[a]);
    if (first + columns > 16) {
      Fail("a window's columns pass its map's 16");
      return;
    }
    // Tile 0 is checked up front because an earlier window may have zeroed entries that this one
    // shares; the writing pass then reads tile 0 where the checking pass read the original number.
    if (!Area(map, l::kWindowMapBytes, "the window map passes the file") ||
        !Area(source, l::Tile16End(0), "the window copies' source passes the file")) {
      return;
    }
    for (int32_t band = 0; band < kWindowBands; ++band) {
      for (int32_t j = 0; j < columns; ++j) {
        for (int32_t k = 0; k < kBandRows[band]; ++k) {
          uint8_t* e = body_ + map + uint32_t(band) * l::kWindowBandBytes + uint32_t(k) * l::kWindowMapRowBytes +
                       uint32_t(first + j) * l::kMapEntryBytes;
          const uint16_t t = pf::Le16(e);
          // A 16-pixel tile is 8 bytes wide and 16 rows of 128 bytes deep, so the 16 tiles of one
          // column in one band fill a 2048-byte strip. Column 1 of 3, band 2, row 4 lands at (1 +
          // 6) * 2048 + 32 = 14368.
          const uint32_t at = uint32_t(j + columns * band) * 2048 + uint32_t(k) * 8;
          // columns * 8192 is the start of band 4, whose four tiles use only bytes 0 to 31 of each
          // strip. The column's topmost tile is copied a second time into the fifth place, at 32.
          const uint32_t again = uint32_t(j) * 2048 + uint32_t(columns) * 8192 + 32;
          if (!Area(source, l::Tile16End(t), "a window tile lies past its source") ||
              !Dest(dest, at, at + l::Tile16End(0), "a window's destination passes the file") ||
              (band == 0 && k == 0 && !Dest(dest, again, again + l::Tile16End(0), "a window's destination passes the file"))) {
            return;
          }
          if (!write_) continue;
          const int32_t flips = e[2] >> 5;
          CopyTile(body_ + source + l::Tile16At(t), body_ + dest + at, 16, flips, kFlip16);
          if (band == 0 && k == 0) CopyTile(body_ + source + l::Tile16At(t), body_ + dest + again, 16, flips, kFlip16);
          // Entries now held by the window copy are cleared from the map, except in edge columns
          // the window covers only partly and in row 15 of a band. With b = 24 and f = 40, column
          // 0 stays (skip 8), while the last column is cleared (remainder 0).
          const bool keep = (j == 0 && skip != 0) || (j == columns - 1 && remainder != 0) || k == 15;
          if (!keep) std::memset(e, 0, l::kMapEntryBytes);
        }
      }
    }
  }

  // Layer 2's or layer 0's flipped tiles: the tiles in use copied as they
  // are, each distinct flipped entry copied flipped into the next free
  // tile, the entries renumbered without their flips.
  void FlippedCopy(int layer) {
    // A 256 x 256 page holds 64 tiles of 32 pixels or 256 of 16, which sets the page a tile number
    // falls on.
    const bool big = layer == 2;
    const int32_t count = big ? kTile32Count : kTile16Count, size = big ? 32 : 16, per_page = big ? 64 : 256;
    const uint32_t map = Word(big ? l::kSdTile32Map : l::kSdTile16Map);
    const uint32_t source = Word(big ? l::kSdTile32Source : l::kSdTile16Source);
    const uint32_t dest = Word(big ? l::kSdTile32Dest : l::kSdTile16Dest);
    const uint32_t n = pf::Le16(h_ + (big ? l::kSdTile32Used : l::kSdTile16Used));
    const uint8_t depth = h_[big ? l::kSdTile32Depth : l::kSdTile16Depth];
    const auto at = [big](uint32_t t) { return big ? l::Tile32At(t) : l::Tile16At(t); };
    const auto end = [big](uint32_t t) { return big ? l::Tile32End(t) : l::Tile16End(t); };
    if (!Area(map, uint64_t(count) * l::kMapEntryBytes, "a layer's map passes the file")) return;
    // Set early so that a layer with nothing to copy still reports its own count; the end of the
    // walk adds the flipped tiles.
    tiles_[layer] = uint16_t(n);
    // Every tile the map names lies on a page of the layer's tables; a
    // flipped one among the tiles in use.
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* e = body_ + map + uint32_t(i) * l::kMapEntryBytes;
      const uint32_t t = pf::Le16(e);
      if (t == 0) continue;
      const bool flipped = (e[2] & kFlipBits) != 0;
      // The first test keeps the tile's page within the table: on layer 0, tile 300 at depth 2
      // uses entry 3. The second allows for numbers in the range flipped copies take. A flipped
      // entry must name a tile below n, since its pixels are read from the source, but not when n
      // is 0, as nothing is copied then.
      if (t / per_page + depth >= kBgTableEntries || t >= n + kFlipCacheEntries || (flipped && n != 0 && t >= n)) {
        Fail("a map entry names a tile outside the layer's tiles");
        return;
      }
    }
    if (n == 0) return;
    if (!Area(source, end(n - 1), "a layer's tiles in use pass their source") ||
        !Dest(dest, 0, end(n - 1), "a layer's tiles in use pass their destination")) {
      return;
    }
    if (write_) {
      for (uint32_t t = 0; t < n; ++t) CopyTile(body_ + source + at(t), body_ + dest + at(t), size, 0, kFlip16);
    }
    // The cache is keyed by the entry's whole 32-bit word, so the same tile with the same flips
    // but another palette takes a tile of its own. With n = 100, the first flipped word becomes
    // tile 100, a repeat of it reuses 100, and the next distinct word becomes 101.
    uint32_t words[kFlipCacheEntries];
    uint16_t numbers[kFlipCacheEntries];
    int cached = 0;
    uint32_t next = n;
    for (int32_t i = 0; i < count; ++i) {
      uint8_t* e = body_ + map + uint32_t(i) * l::kMapEntryBytes;
      const uint16_t t = pf::Le16(e);
      if (t == 0 || (e[2] & kFlipBits) == 0) continue;
      const uint32_t word = pf::Le32(e);
      const uint32_t* hit = std::find(words, words + cached, word);
      uint16_t number = t;
      if (hit != words + cached) {
        // With the cache full, number stays the original tile and the flips are still cleared
        // below, so the entry draws unflipped. The flag belongs to the pass, so layers 2 and 0
        // share one report.
        number = numbers[hit - words];
      } else if (cached == kFlipCacheEntries) {
        if (write_ && !full_reported_) {
          FaultPrint("%s: more than %d distinct flipped tiles on layer %d; the rest are drawn unflipped\n",
                     stage_data.name, kFlipCacheEntries, int(layer));
        }
        full_reported_ = true;
      } else {
        // Checked for each new tile because next grows past the n tiles already proven.
        if ((next / uint32_t(per_page)) + depth >= uint32_t(kBgTableEntries) ||
            !Dest(dest, at(next), end(next), "the flipped tiles pass their destination")) {
          return;
        }
        if (write_) CopyTile(body_ + source + at(t), body_ + dest + at(next), size, e[2] >> 5, big ? kFlip32 : kFlip16);
        words[cached] = word;
        numbers[cached++] = uint16_t(next);
        number = uint16_t(next++);
      }
      // The entry changes only after its word has been read and looked up. The walk does not come
      // back to it, so both passes see the same words and hand out the same numbers.
      if (write_) {
        pf::PutLe16(e, number);
        e[2] = uint8_t(e[2] & ~kFlipBits);
      }
    }
    tiles_[layer] = uint16_t(next);
  }

  // Layer 1's strips: runs of a row's tiles of one palette, each in the
  // next free slots of one slot row (32 slots).
  void Strips() {
    if (pf::Le16(h_ + l::kSdStripPresent) == 0) return;
    const uint32_t first = uint32_t(h_[l::kSdStripGroup]) * 32;
    const uint32_t end = (uint32_t(h_[l::kSdStripGroup]) + h_[l::kSdStripGroups]) * 32;
    const uint32_t map = Word(l::kSdStripMap), source = Word(l::kSdStripSource), dest = Word(l::kSdStripDest);
    const uint8_t depth = h_[l::kSdStripDepth];
    // Strip positions are stored as signed 16-bit pixels, so column * 8 must stay within 32767.
    if (end * 8 > 32767) {
      Fail("the strip layer's column groups pass the screen's reach");
      return;
    }
    if (!Area(map, uint64_t(end) * l::kStripColumnBytes, "the strip layer's map passes the file")) return;
    uint32_t slot = 0;
    int strips = 0;
    const auto entry = [&](uint32_t column, int32_t row) {
      return body_ + map + column * l::kStripColumnBytes + uint32_t(row) * l::kMapEntryBytes;
    };
    for (int32_t row = 0; row < l::kStripRows; ++row) {
      // The column has no step in the loop header: an empty cell advances it by one, and a strip
      // by its own length.
      for (uint32_t column = first; column < end;) {
        const uint8_t* e = entry(column, row);
        if (pf::Le16(e) == 0) {
          ++column;
          continue;
        }
        if (strips == kMaxStrips) {
          Fail("the strip layer has more strips than it can hold");
          return;
        }
        // Flips are left out of the palette comparison, since they are applied to the copied
        // pixels; neighbours with different flips can share a strip.
        const uint8_t palette = uint8_t(e[2] & ~kFlipBits);
        const uint32_t first_slot = slot, first_column = column;
        // A strip ends at the last column, at the end of a 32-slot row, at an empty cell or at
        // another palette. Starting at slot 30, a run of ten equal-palette tiles becomes one strip
        // of 2 and one of 8.
        for (;;) {
          const uint16_t t = pf::Le16(e);
          // A page holds 32 x 32 slots of 8 pixels, so slot 1024 begins the next table entry.
          if (slot / 1024 + depth >= uint32_t(kBgTableEntries)) {
            Fail("a strip's page lies past the strip layer's table");
            return;
          }
          if (!Area(source, l::Tile8End(t), "a strip tile lies past its source") ||
              !Dest(dest, l::Tile8At(slot), l::Tile8End(slot), "the strips pass their destination")) {
            return;
          }
          if (write_) CopyTile(body_ + source + l::Tile8At(t), body_ + dest + l::Tile8At(slot), 8, e[2] >> 5, kFlip8);
          ++slot;
          ++column;
          if (column >= end || slot % 32 == 0) break;
          e = entry(column, row);
          if (pf::Le16(e) == 0 || uint8_t(e[2] & ~kFlipBits) != palette) break;
        }
        if (write_) {
          StripRecord& s = bg_prims.strip_records[strips];
          // Slot 1100 gives tex_x 96, tex_y 272 and page_group 1. The build later narrows tex_y to
          // 8 bits, leaving 16, which is the row within that page.
          s.tex_x = uint16_t((first_slot % 32) * 8);
          s.tex_y = uint16_t((first_slot / 32) * 8);
          s.width = uint16_t(8 * (slot - first_slot));
          s.screen_x = int16_t(first_column * 8);
          s.screen_y = int16_t(row * 8);
          s.page_group = uint8_t(first_slot / 1024);
          s.palette = palette;
          bg_prims.strip_cells[strips][0] = uint8_t(first_column);
          bg_prims.strip_cells[strips][1] = uint8_t(row);
        }
        ++strips;
      }
    }
    // Slots are counted over all rows without a gap, so this is also the next free slot.
    slots_ = uint16_t(slot);
    strips_ = strips;
  }

  // The image records, to the first whose flag is neither 1 nor 2 or the
  // header's end: inside the file (or the second bank) and video memory.
  void Images() {
    for (int i = 0; i < l::kStageImageRecords; ++i) {
      const uint8_t* r = h_ + l::kSdImages + i * l::kStageImageRecordBytes;
      const uint8_t flag = r[l::kSiFlag];
      if (flag != 1 && flag != 2) return;
      const int32_t offset = int32_t(pf::Le32(r + l::kSiOffset));
      const int32_t x = int16_t(pf::Le16(r + l::kSiX)), y = int16_t(pf::Le16(r + l::kSiY));
      const int32_t w = int16_t(pf::Le16(r + l::kSiW)), hh = int16_t(pf::Le16(r + l::kSiH));
      // Width is in 4-bit pixels, four to a 16-bit video memory word, so it must be a multiple of
      // 4 and x advances by w / 4. A 256 x 256 image takes 64 words across and 32768 bytes.
      if (w <= 0 || hh <= 0 || w % 4 != 0 || x < 0 || y < 0 || x + w / 4 > 1024 || y + hh > 512) {
        Fail("an image's place lies outside video memory");
        return;
      }
      const uint64_t bytes = uint64_t(w / 2) * uint64_t(hh);
      // The upload reads the pixels as 16-bit words, so an odd offset is refused; an offset of
      // 0x80000000 or more turns negative here and fails too.
      if (offset < 0 || offset % 2 != 0) {
        Fail("an image's data offset lies outside the file");
        return;
      }
      // This choice of source must match the one in bg_images_upload, or the bytes proven here are
      // not those uploaded.
      if (flag == 1 || game_state.bank_mode == 1) {
        if (!Area(uint32_t(offset), bytes, "an image's pixels pass the file")) return;
      } else if (!SecondBankHolds(uint32_t(offset), bytes)) {
        Fail("an image's pixels lie past the second bank");
        return;
      }
    }
  }

  // A block in the first data bank has its second bank 0x70000 further.
  bool SecondBankHolds(uint32_t offset, uint64_t bytes) const {
    // The pixels lie as far into the second bank as the block lies into the first, so a block
    // outside the first bank has no counterpart and fails.
    const uint32_t at = pf::Addr32(h_), bank0 = pf::Addr32(data_banks.bank[0]);
    if (at < bank0 || at - bank0 >= kDataBankBytes) return false;
    const uint64_t start = uint64_t(at - bank0) + l::kStageHeaderBytes + offset;
    return start <= kDataBankBytes && bytes <= kDataBankBytes - start;
  }

  uint8_t* h_;
  uint8_t* body_;
  uint32_t size_ = 0;
  bool write_;
  const char* why_ = nullptr;
  bool full_reported_ = false;
  Span maps_[4] = {};
  int map_count_ = 0;
  bool over_map_ = false;
  // Indexed by layer; layer 1 is drawn from strips and its place stays 0.
  uint16_t tiles_[3] = {};
  uint16_t slots_ = 0;
  int strips_ = 0;
};

// The bytes of a buffer's block: the loaded file's, for a data bank's.
uint32_t BlockBytes(const uint8_t* buffer, const char** name) {
  *name = "the stage data";
  for (int b = 0; b < 2; ++b) {
    if (buffer != data_banks.bank[b] + l::kStageDataAt) continue;
    const DataBankFile& f = data_bank_file(b);
    if (f.path[0] != 0) *name = f.path;
    // A file ending before the stage data counts as 0 bytes, which the header length check then
    // refuses.
    return f.bytes > l::kStageDataAt ? uint32_t(f.bytes - l::kStageDataAt) : 0;
  }
  return load_capacity(buffer);
}

uint16_t StripClut(uint8_t palette) {
  // Palettes 0 to 31 name a palette entry directly; from 32 up the number is first turned into a
  // direct colour table code.
  if (palette < 32) return uint16_t(pal_clut_id(0, palette));
  return bg_clut_of_code(bg_direct_clut_code(palette));
}

}  // namespace

uint8_t* stage_data_buffer() { return data_banks.bank[game_state.bank_mode == 1 ? 0 : 1] + l::kStageDataAt; }

const char* stage_data_check(const uint8_t* base, uint32_t bytes) {
  if (base == nullptr || bytes < uint32_t(l::kStageHeaderBytes)) return "it is shorter than its 768-byte header";
  // The cast is sound because a pass with write false stores nothing through the pointer.
  Pass check(const_cast<uint8_t*>(base), bytes, false);
  return check.Run();
}

void bg_layers_setup(uint8_t* buffer) {
  const char* name = nullptr;
  const uint32_t bytes = BlockBytes(buffer, &name);
  StageData& d = stage_data;
  // Compared before the fields are overwritten: a block that was already refused under the same
  // name is not reported again when set up once more.
  const bool same = d.base == buffer && std::strcmp(d.name, name) == 0;
  const bool was_bad = same && !d.ok;
  d.base = buffer;
  d.bytes = bytes;
  std::snprintf(d.name, sizeof d.name, "%s", name);
  d.built = 0;
  const char* why = stage_data_check(buffer, bytes);
  d.ok = why == nullptr;
  if (!d.ok) {
    // The counts are cleared so that nothing is drawn from an earlier stage's strips.
    d.tiles_used[0] = d.tiles_used[2] = d.strip_slots = 0;
    bg_view.strip_count = 0;
    if (!was_bad) FaultPrint("%s: its stage data cannot be used (%s); no background layer is built\n", d.name, why);
    return;
  }
  // A fresh pass repeats the walks with writing on. Its result is not looked at, because the check
  // has just accepted the same bytes. The map entries are edited in place, so the buffer no longer
  // holds them as loaded.
  Pass prepare(buffer, bytes, true);
  prepare.Run();
  d.tiles_used[0] = prepare.tiles(0);
  d.tiles_used[2] = prepare.tiles(2);
  d.strip_slots = prepare.slots();
  bg_view.strip_count = int16_t(prepare.strips());
}

void bg_layers_setup_stage() { bg_layers_setup(stage_data_buffer()); }

void bg_images_upload(uint8_t* buffer) {
  const StageData& d = stage_data;
  // Sizes and places are not tested again here, so only the very block that the setup accepted may
  // be uploaded.
  if (!d.ok || d.base == nullptr || buffer != d.base) return;
  for (int i = 0; i < l::kStageImageRecords; ++i) {
    const uint8_t* r = d.base + l::kSdImages + i * l::kStageImageRecordBytes;
    const uint8_t flag = r[l::kSiFlag];
    if (flag != 1 && flag != 2) return;
    // The record's offset counts from the end of the header, while d.base points at the header
    // itself.
    uint32_t offset = uint32_t(l::kStageHeaderBytes) + pf::Le32(r + l::kSiOffset);
    const uint8_t* pixels = d.base + offset;
    if (flag == 2 && game_state.bank_mode != 1) pixels = data_banks.bank[1] + (d.base - data_banks.bank[0]) + offset;
    gpu_load_tpage_x64(reinterpret_cast<const uint16_t*>(pixels), 0, 0, int16_t(pf::Le16(r + l::kSiX)),
                       int16_t(pf::Le16(r + l::kSiY)), int16_t(pf::Le16(r + l::kSiW)), int16_t(pf::Le16(r + l::kSiH)));
  }
}

void bg_strips_build() {
  for (uint32_t* t : bg_prims.tables.strips) bg_table_clear(t, kBgTableEntries);
  const StageData& d = stage_data;
  // Refused data gives no strips, and the clamp keeps the index within the strip arrays whatever
  // bg_view holds.
  const int count = d.ok ? std::clamp<int>(bg_view.strip_count, 0, kMaxStrips) : 0;
  const uint8_t depth = d.ok ? d.base[l::kSdStripDepth] : 0;
  const BgLayer& r = bg_layers[1];
  for (int i = 0; i < count; ++i) {
    const StripRecord& s = bg_prims.strip_records[i];
    const int32_t entry = s.page_group + depth;
    // Each draw buffer has its own primitives and tables, so moving one buffer's strips leaves the
    // other's as they were.
    for (int b = 0; b < 2; ++b) {
      PrimSprt& p = bg_prims.strips[b][i];
      prim_set_sprt(&p);
      p.head.r = p.head.g = p.head.b = kGrey;
      p.x = int16_t(s.screen_x - r.scroll_x);
      p.y = int16_t(s.screen_y - r.scroll_y);
      p.u = uint8_t(s.tex_x);
      p.v = uint8_t(s.tex_y);
      p.w = int16_t(s.width);
      p.h = 8;
      p.clut = StripClut(s.palette);
      if (entry < kBgTableEntries) ot_add_prim(&bg_prims.tables.strips[b][entry], &p);
    }
  }
  // The mode primitives are linked once the strips are in. Drawing follows the order of links
  // within a table entry, so moving this loop would change which mode the strips are drawn under.
  for (int b = 0; b < 2; ++b) {
    for (int e = 0; e < kBgPageEntries; ++e) ot_add_prim(&bg_prims.tables.strips[b][e], &bg_prims.strip_modes[b][e]);
  }
  bg_sprite_prims_init();
}

void bg_sprite_prims_init() {
  for (int b = 0; b < 2; ++b) {
    // The rectangles hang on entry 0 of a two-entry table. Their places and sizes are left to
    // bg_stage_sprites.
    bg_table_clear(bg_prims.tables.rects[b], 2);
    for (int i = 0; i < kStageRects; ++i) {
      PrimTile& t = bg_prims.rects[b][i];
      prim_set_tile(&t);
      t.head.r = t.head.g = t.head.b = kGrey;
      ot_add_prim(&bg_prims.tables.rects[b][0], &t);
    }
  }
}

// Gives the first strip row that moves with the floor instead of the strip layer, 0 meaning no
// split. Stages 10, 13 and 15 split at rows 16, 17 and 20; a number outside 0 to 15 also gives 0
// and is logged once.
int32_t stage_split_row(int32_t stage) {
  if (stage < 0 || stage >= kStagesWithSplit) {
    static bool reported = false;
    if (!reported) DebugLog(0, "damson: stage %d has no strip split; its strips keep the strip layer's scroll\n", int(stage));
    reported = true;
    return 0;
  }
  return stage == kSplitStage10 ? 16 : stage == kSplitStage13 ? 17 : stage == 15 ? 20 : 0;
}

void bg_stage_sprites() {
  const ScratchWork& s = Scratch();
  // Only this buffer's primitives are moved; texture place, size and palette stay as
  // bg_strips_build set them.
  const int b = draw_buffers.index & 1;
  const int16_t stage = stage_state.stage;
  const int32_t split = stage_split_row(stage);
  const int count = stage_data.ok ? std::clamp<int>(bg_view.strip_count, 0, kMaxStrips) : 0;
  const int32_t oy = s.ofs_y + s.ofs_y2;
  for (int i = 0; i < count; ++i) {
    const int32_t cx = bg_prims.strip_cells[i][0], row = bg_prims.strip_cells[i][1];
    PrimSprt& p = bg_prims.strips[b][i];
    // On stage 10, row 15 still follows the strip layer's scroll and row 16 is the first to take
    // the other branch.
    if (split == 0 || row < split) {
      p.x = int16_t(8 * cx - bg_view.strip_x + s.ofs_x);
      p.y = int16_t(8 * row - bg_view.strip_y + oy);
    } else {
      // Stage 13 takes its height from the 32-pixel tile layer, yet the sideways place below comes
      // from the 16-pixel layer and the floor shift in each split stage. With scroll, shift and
      // offset at 0, column 10 lands at 80 - 64 = 16.
      const int32_t y = stage == kSplitStage13 ? bg_view.tile32_y + 16 : bg_view.tile16_y;
      p.x = int16_t(8 * cx - bg_view.tile16_x - line_scroll_task.floor_shift - 64 + s.ofs_x);
      p.y = int16_t(8 * row - y + oy);
    }
  }
  const BgLayer& r = bg_layers[1];
  for (int i = 0; i < kStageRects; ++i) {
    const StageRect& rect = bg_prims.stage_rects[i];
    PrimTile& t = bg_prims.rects[b][i];
    if (rect.shown == 0) {
      t.y = kRectHiddenY;
      t.w = t.h = 16;
      continue;
    }
    // A following rectangle measures y upwards against layer 1's scroll: with scroll_y 200, a y of
    // 40 gives 160 and a y of 50 gives 150, before the offset. A fixed one measures y downwards
    // from the offset.
    t.x = int16_t(rect.follows != 0 ? rect.x + s.ofs_x - r.scroll_x : s.ofs_x + rect.x);
    t.y = int16_t((rect.follows != 0 ? r.scroll_y - rect.y : rect.y) + oy);
    t.w = rect.w;
    t.h = rect.h;
    if (rect.dark != 0) {
      t.head.r = t.head.g = t.head.b = 1;
    } else {
      // A palette colour has 5 bits each of red, green and blue from the lowest bit up; times 8,
      // the full value 31 becomes 248.
      const uint16_t c = palettes.source.colours[rect.colour];
      t.head.r = uint8_t(8 * (c & 31));
      t.head.g = uint8_t(8 * ((c >> 5) & 31));
      t.head.b = uint8_t(8 * ((c >> 10) & 31));
    }
  }
}
