/*
 * Checks the loaded program image and the native tables for references that lead out of bounds,
 * lists without an end and animation loops that never reach what an object waits for. Each check
 * returns null when it finds nothing, or the text of the first fault it meets, and the larger
 * checks pass on the text of the smaller ones. Image data is read as big-endian values, with 68000
 * addresses turned into offsets from kImageBase after a range test; native tables are read in
 * place. The texts formatted here share one static buffer, so a text has to be used or copied
 * before the next fault is formatted. Ending the program is left to the caller, who may use
 * alder_data_fault for it.
 */
#include "titles/alder/board/data_checks.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/byte_order.h"
#include "platform/kern.h"
#include "shell/system/debug_print.h"
#include "titles/alder/effects/wave_lists.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/players/players.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/tables/scene_event_data.h"

namespace {

// Holds one text at a time: the next Fault call overwrites what earlier results point to. Longer
// texts are cut to 255 characters.
char g_fault[256];

const char* Fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* Fault(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(g_fault, sizeof g_fault, format, ap);
  va_end(ap);
  return g_fault;
}

// Whether `bytes` from 68000 address `address` lie inside the image.
bool Inside(uint32_t address, uint32_t bytes) {
  // Compares lengths after subtracting, because address + bytes could wrap past 32 bits and look
  // small. The test against the base comes first for the same reason: a lower address would wrap
  // in the subtraction. Zero bytes at the very end of the image count as inside.
  return address >= alder::kImageBase && address - alder::kImageBase <= alder::kImageBytes &&
         bytes <= alder::kImageBytes - (address - alder::kImageBase);
}

// A sequence of records: the expansion goes on from a record with format 2
// or 3 that is out of range (to 18 + 4n bytes on), and moves the pattern
// pointer past an odd record of format 3 or more that it drew. Both only go
// forward, so the walk ends; `budget` bounds records that branch.
const char* Records(const uint8_t* im, uint32_t record, uint32_t& budget) {
  for (;;) {
    // The budget is passed by reference, so the branches of one pattern draw on the same count and
    // cannot multiply the work.
    if (budget-- == 0) return Fault("pattern records from 0x%06x: too many records in a sequence", record);
    // Only four bytes are asked for at first, since a record with count 0 ends the sequence and
    // need not have a full header behind it.
    if (!Inside(record, 4)) return Fault("pattern record 0x%06x lies outside the image", record);
    const uint32_t r = record - alder::kImageBase;
    const uint32_t n = pf::Be16(im + r), format = im[r + 3];
    if (n == 0) return nullptr;
    const bool odd = (format & 1) != 0;
    // Odd formats have an 18-byte header with the offsets pointer at byte 4, even ones a 20-byte
    // header with it at byte 6. In both, the last header word counts further 4-byte units after
    // the header.
    const uint32_t header = odd ? 18 : 20;
    if (!Inside(record, header)) return Fault("pattern record 0x%06x runs past the image", record);
    const uint32_t offsets = pf::Be32(im + r + (odd ? 4 : 6));
    if (!Inside(offsets, 4 * n)) {
      return Fault("pattern record 0x%06x: its piece offsets at 0x%08x lie outside the image", record, offsets);
    }
    // An odd record with n = 3 and a last header word of 2 ends at 18 + 4 * 2 + 3 * 4 = 38 bytes.
    // In an even record each piece takes 2 bytes instead of 4.
    const uint32_t end = record + header + 4 * pf::Be16(im + r + header - 2) + n * (odd ? 4 : 2);
    if (!Inside(record, end - record)) return Fault("pattern record 0x%06x: its pieces run past the image", record);
    const bool tries_next = format == 2 || format == 3;
    const bool advances = odd && format >= 3;
    const uint32_t next = record + 18 + 4 * n;
    // Only format 3 can go on in two ways. With n = 3 and a last header word of 0 both lead to
    // byte 30, so one walk is enough; with 2 they lead to 30 and 38, and the first is followed by
    // recursion while the loop takes the second.
    if (tries_next && advances && next != end) {
      if (const char* f = Records(im, next, budget)) return f;
    }
    // Formats 3, 5, 7 and so on continue at the record's end, format 2 at 18 + 4n. The others
    // stand alone and finish the walk.
    if (advances) record = end;
    else if (tries_next) record = next;
    else return nullptr;
  }
}

// `header_long` is an offset into the image, where a 32-bit 68000 address is stored; the range
// test is made on that address.
const char* Block(const uint8_t* im, uint32_t header_long, uint32_t bytes, const char* what) {
  const uint32_t block = pf::Be32(im + header_long);
  if (!Inside(block, bytes)) return Fault("the %s at 0x%08x lies outside the image", what, block);
  return nullptr;
}

// A tile list ends within its bound and inside the image: a run list
// (entries of three words until a count of 0xffff) or a block list (an
// attribute, then tile words until 0xffff).
const char* TileList(const uint8_t* im, uint32_t list, bool runs, uint32_t index) {
  // A block list starts at word 1, so an attribute of 0xffff is not taken for the end.
  uint32_t words = runs ? 0 : 1;
  while (words < alder::kTileListMaxWords) {
    // Covers the words up to the one about to be read. A run list with two runs has its end at
    // word 6 and needs 14 bytes.
    if (!Inside(list, 2 * (words + 1))) return Fault("tile list %u at 0x%08x runs past the image", index, list);
    if (pf::Be16(im + list - alder::kImageBase + 2 * words) == 0xffff) return nullptr;
    words += runs ? 3 : 1;
  }
  return Fault("tile list %u at 0x%08x has no end within %u words", index, list, alder::kTileListMaxWords);
}

}  // namespace

void alder_data_fault(const char* format, ...) {
  char text[256];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  DebugPrint("ALDER data: %s\n", text);
  // The finished text goes in as an argument, so a percent sign in it is not read as a format.
  pf::kern::Fatal("ALDER data: %s", text);
}

const char* alder_pattern_record_fault(const uint8_t* image, uint32_t record) {
  // Fresh for each pattern, so a long one does not use up the allowance of the next.
  uint32_t budget = 4096;
  return Records(image, record, budget);
}

// `image` has to hold kImageBytes, because the range tests measure against that size and not
// against the buffer.
const char* alder_program_image_fault(const uint8_t* image) {
  const uint32_t table = pf::Be32(image + alder::kPatternTableLong);
  if (!Inside(table, 4 * alder::kPatternCount)) return Fault("the pattern table at 0x%08x lies outside the image", table);
  for (uint32_t n = 0; n < alder::kPatternCount; ++n) {
    const uint32_t record = pf::Be32(image + table - alder::kImageBase + 4 * n);
    if (const char* f = alder_pattern_record_fault(image, record)) {
      char why[sizeof g_fault];
      // The text in `f` lies in g_fault, which the next Fault call writes, so it is copied out
      // first. The limit of 200 characters leaves room for the pattern number in front.
      std::snprintf(why, sizeof why, "%s", f);
      return Fault("pattern %u: %.200s", n, why);
    }
  }
  if (const char* f = alder_program_lists_fault(image)) return Fault("%s", f);
  const uint32_t anim = alder::kAnimBlockPalettes * 32;
  struct Read {
    uint32_t header_long, bytes;
    const char* what;
  };
  const Read reads[] = {
      {alder::kPaletteReloadBlock, alder::kReloadBlockBytes, "reload palette block"},
      {alder::kPaletteLoadBlock, alder::kLoadBlockBytes, "load palette block"},
      {alder::kPaletteAnimBank0, anim, "bank-0 animation palette block"},
      {alder::kPaletteAnimBank2, anim, "bank-2 animation palette block"},
      {alder::kPaletteAnimBank3, anim, "bank-3 animation palette block"},
      {alder::kLayer2Pages, alder_map_pages_read(2) * alder::kLayer2PageBytes, "layer-2 page data"},
      {alder::kLayer3Pages, alder_map_pages_read(3) * alder::kLayer3PageBytes, "layer-3 page data"},
      {alder::kPaletteSetA, alder_palette_blocks_read(0) * alder::kPaletteSetBlockBytes, "palette set A"},
      {alder::kPaletteSetB, alder_palette_blocks_read(1) * alder::kPaletteSetBlockBytes, "palette set B"},
      {alder::kPaletteSetC, alder_palette_blocks_read(2) * alder::kPaletteSetBlockBytes, "palette set C"},
      {alder::kPaletteSetD, alder_palette_blocks_read(3) * alder::kPaletteSetBlockBytes, "palette set D"},
      {alder::kStaffRollLong, alder::kStaffRollBytes, "staff roll"},
      {alder::kTileListsLong, 4 * alder::kTileLists, "tile-list directory"},
  };
  // The last entry covers the tile-list directory, so the loop after this one can index it without
  // a test of its own.
  for (const Read& r : reads) {
    if (const char* f = Block(image, r.header_long, r.bytes, r.what)) return f;
  }
  const uint32_t directory = pf::Be32(image + alder::kTileListsLong) - alder::kImageBase;
  for (uint32_t l = 0; l < alder::kTileLists; ++l) {
    // List 0 is the run list; the others are block lists.
    if (const char* f = TileList(image, pf::Be32(image + directory + 4 * l), l == 0, l)) return f;
  }
  return nullptr;
}

// The walk as the script runner makes it, with the counted loop's links
// passed over (the entry they lead to is a frame of the loop itself).
const char* alder_script_fault(uint32_t entry) {
  // Links to this address are recognised by comparison and not followed; the walk goes on with the
  // entry after the link.
  const uint32_t counted_loop = Addr(alder_anim_counted_loop);
  uint32_t at = entry;
  for (uint32_t links = 0;; ++links) {
    const uint32_t e = rd32(at);
    if (!AnimIsLink(e)) {
      // The low 16 bits of a frame entry are the pattern number. The walk ends at the first frame
      // it reaches, so one call vouches for that frame alone.
      if ((e & 0xffff) >= alder::kPatternCount) {
        return Fault("animation script at 0x%08x: pattern %u is past the pattern table", at, e & 0xffff);
      }
      return nullptr;
    }
    // kMaxScriptLinks links may be followed; one more without a frame between is taken for an
    // endless loop.
    if (links == kMaxScriptLinks) {
      return Fault("animation script at 0x%08x: links without a frame entry (an endless link loop)", entry);
    }
    const uint32_t target = AnimLinkTarget(at, e);
    at = target == counted_loop ? at + 4 : target;
  }
}

const char* alder_script_table_fault(const uint32_t* entries, uint32_t count) {
  // `end` is one past the last entry, so a link to `end` itself counts as leading out.
  const uint32_t first = Addr(entries), end = first + 4 * count;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = first + 4 * i, e = entries[i];
    if (AnimIsLink(e)) {
      const uint32_t target = AnimLinkTarget(at, e);
      if (target < first || target >= end) {
        return Fault("animation script at 0x%08x: its link leads out of its table", at);
      }
    } else if (i + 1 == count) {
      return Fault("animation script at 0x%08x: the table ends after a frame entry", at);
    }
    // Starting at every entry makes up for the walk stopping at its first frame: each frame entry
    // gets its pattern number tested.
    if (const char* f = alder_script_fault(at)) return f;
  }
  return nullptr;
}

const char* alder_awaited_frame_fault(uint32_t script, uint32_t pattern) {
  const uint32_t counted_loop = Addr(alder_anim_counted_loop);
  constexpr uint32_t kMaxEntries = 256;
  uint32_t seen[kMaxEntries];
  uint32_t n = 0;
  // Ends when the walk comes back to an entry it has seen. The script has then closed its loop,
  // and a pattern not met by now will not appear.
  for (uint32_t at = script; std::find(seen, seen + n, at) == seen + n;) {
    // Tested before the store, so `seen` cannot be overrun by a script of more than 256 different
    // entries.
    if (n == kMaxEntries) return Fault("animation script at 0x%08x: more than %u entries", script, kMaxEntries);
    seen[n++] = at;
    const uint32_t e = rd32(at);
    if (!AnimIsLink(e)) {
      if ((e & 0xffff) == pattern) return nullptr;
      at += 4;
      continue;
    }
    const uint32_t target = AnimLinkTarget(at, e);
    at = target == counted_loop ? at + 4 : target;
  }
  return Fault("animation script at 0x%08x never shows pattern 0x%04x, which its object waits for", script, pattern);
}

const char* alder_small_enemy_path_fault(uint32_t kind, uint32_t sub_kind) {
  // A kind beyond the table, or one without paths, is no fault. The range test has to come first,
  // since it guards the indexing after it.
  if (kind >= alder_direction_path_kinds || alder_direction_paths[kind].sub_kinds == 0) return nullptr;
  // Sub-kinds count from 0: with 3 paths, 0 to 2 pass and 3 is a fault.
  if (sub_kind < alder_direction_paths[kind].sub_kinds) return nullptr;
  return Fault("small enemy kind %u, sub-kind %u: no direction path (the kind has %u)", kind, sub_kind,
               alder_direction_paths[kind].sub_kinds);
}

namespace {

// Steps a direction path may take before its end entry.
constexpr uint32_t kMaxPathSteps = 64;

// Every path ends within its bound, and its moving steps name directions of
// the velocity table.
const char* DirectionPathsFault() {
  for (uint32_t kind = 0; kind < alder_direction_path_kinds; ++kind) {
    const DirectionPathKind& k = alder_direction_paths[kind];
    for (uint32_t sub_kind = 0; sub_kind < k.sub_kinds; ++sub_kind) {
      const DirectionStep* path = k.by_sub_kind[sub_kind];
      uint32_t step = 0;
      // A speed of 0x80 or more is the end entry. The step limit is tested first, so the entry at
      // index 64 is not read, and the end may be at index 63 at the latest.
      for (; step < kMaxPathSteps && path[step].speed < 0x80; ++step) {
        // A step with speed 0 does not move, so its direction may hold any value.
        if (path[step].speed != 0 && path[step].direction >= 64) {
          return Fault("direction path of kind %u, sub-kind %u: step %u names direction %u", kind, sub_kind, step,
                       path[step].direction);
        }
      }
      if (step == kMaxPathSteps) {
        return Fault("direction path of kind %u, sub-kind %u has no end within %u steps", kind, sub_kind,
                     kMaxPathSteps);
      }
    }
  }
  return nullptr;
}

// The wave records that send small enemies name sub-kinds their kinds have
// paths for.
const char* WaveListsFault(const WaveList* lists, uint32_t count) {
  for (uint32_t l = 0; l < count; ++l) {
    for (uint32_t e = 0; e < lists[l].count; ++e) {
      const WaveRecord& r = lists[l].entries[e].record;
      // Records with other list codes are passed over, as their `kind` is not tested against the
      // direction paths.
      if (r.list != alder::kListCodeC) continue;
      // The high byte is the kind and the low byte the sub-kind: 0x0203 asks for kind 2, sub-kind
      // 3.
      if (const char* f = alder_small_enemy_path_fault(r.kind >> 8, r.kind & 0xff)) return f;
    }
  }
  return nullptr;
}

}  // namespace

// The script tables come before the awaited frames, whose walk follows links without a range test
// of its own.
const char* alder_native_data_fault() {
  for (uint32_t t = 0; t < alder_anim_script_table_count; ++t) {
    const AnimScriptTable& table = alder_anim_script_tables[t];
    if (const char* f = alder_script_table_fault(table.entries, table.count)) return f;
  }
  for (uint32_t t = 0; t < alder_player_script_table_count; ++t) {
    const AnimScriptTable& table = alder_player_script_tables[t];
    if (const char* f = alder_script_table_fault(table.entries, table.count)) return f;
  }
  std::vector<AwaitedFrame> awaited;
  alder_c26_awaited_frames(awaited);
  alder_b9_awaited_frames(awaited);
  for (const AwaitedFrame& a : awaited) {
    if (const char* f = alder_awaited_frame_fault(a.script, a.pattern)) return f;
  }
  if (const char* f = DirectionPathsFault()) return f;
  if (const char* f = WaveListsFault(alder_timed_wave_lists, kTimedWaveLists)) return f;
  if (const char* f = WaveListsFault(alder_triggered_wave_lists, kTriggeredWaveLists)) return f;
  return alder_scene_data_fault();
}

const char* alder_palette_anim_fault(const uint16_t* words, uint32_t count) {
  const uint32_t at = Addr(words);
  // Word 0 is the entry count; entry i has its palette at word 4i + 1 and its delay at 4i + 2. Two
  // entries therefore need 8 words, with the last delay at word 6. The length is tested before
  // word 0 is read.
  if (count < 4 || words[0] == 0 || 4u * words[0] > count) {
    return Fault("palette animation at 0x%08x: its entry count does not fit the table", at);
  }
  for (uint32_t i = 0; i < words[0]; ++i) {
    if (words[4 * i + 1] >= alder::kAnimBlockPalettes) {
      return Fault("palette animation at 0x%08x: entry %u names palette %u, past its block", at, i, words[4 * i + 1]);
    }
  }
  // Entries of delay 0 are skipped up to the next one; the last must stop it.
  if (words[4 * (words[0] - 1) + 2] == 0) return Fault("palette animation at 0x%08x: the last entry is skipped", at);
  return nullptr;
}

namespace {

// A block's writes stay inside its scroll map (16 KB); `p` ends after it.
const char* PatchBlock(const uint16_t* w, uint32_t count, uint32_t& p, uint32_t layer, const uint32_t list) {
  if (p + 4 > count || p + 4 + 2 * w[p + 1] > count) return Fault("tile patch list at 0x%08x runs past its end", list);
  const uint32_t column = w[p + 2], row = w[p + 3];
  // Gives a byte offset of a 4-byte cell. On layer 2, column 2 and row 17 make 128 + 4 + 0x1000 =
  // 0x1084. On the other layer, column 9 and row 10 make 0x100 + 8 + 0x800 = 0x908; the mask 0x700
  // drops the low three bits of the column, so columns 8 to 15 give the same offset.
  int32_t cell = layer == 2 ? int32_t((column & 63) * 64 + (row & 15) * 4 + ((row >> 4) & 3) * 0x1000)
                            : int32_t(((column * 32) & 0x700) + (row & 7) * 4 + ((row >> 3) & 7) * 0x800);
  uint32_t n = w[p + 1];
  p += 4;
  for (bool first = true;; first = false) {
    if (!first) {
      if (p >= count) return Fault("tile patch list at 0x%08x runs past its end", list);
      n = w[p++];
      if (n == 0) return nullptr;
      if (p + 1 + 2 * n > count) return Fault("tile patch list at 0x%08x runs past its end", list);
      // The displacement is signed and counts from the end of the run before. After 3 cells from
      // 0x100 the offset is 0x10c, and -12 leads back to 0x100.
      cell += int16_t(w[p++]);
    }
    // Tested for each run, since a displacement can lead out on either side even when the block's
    // start is inside.
    if (cell < 0 || cell + 4 * int32_t(n) > 0x4000) {
      return Fault("tile patch list at 0x%08x writes outside the layer-%u map", list, layer);
    }
    cell += 4 * int32_t(n);
    p += 2 * n;
  }
}

}  // namespace

// Every block fits; the steps of one round, even with no block in sight
// (the walk that passes most blocks), stay inside the list.
const char* alder_tile_patch_fault(const uint16_t* words, uint32_t count, uint32_t layer) {
  const uint32_t list = Addr(words);
  if (count < 1 || words[0] < 2) return Fault("tile patch list at 0x%08x: fewer than two steps", list);
  // Reads the blocks back to back from word 1; the last one has to finish within the list.
  for (uint32_t p = 1; p < count;) {
    if (const char* f = PatchBlock(words, count, p, layer, list)) return f;
  }
  uint32_t p = 1;
  // Word 0 is the number of steps, and 3 steps take two moves between them. One move passes over
  // blocks with a single run and finishes behind the first block that has more.
  for (uint32_t step = 1; step < words[0]; ++step) {
    for (;;) {
      if (p + 4 > count) return Fault("tile patch list at 0x%08x: its steps walk past its end", list);
      p += 4 + 2 * words[p + 1];
      if (p >= count) return Fault("tile patch list at 0x%08x: its steps walk past its end", list);
      // The word after the first run is the next run's length. Zero means the block is over, so
      // the move carries on with the next block.
      if (words[p] != 0) break;
      ++p;
    }
    while (p < count && words[p] != 0) p += 2 + 2 * words[p];
    ++p;
  }
  return nullptr;
}

// Runs as the last part of alder_native_data_fault, and needs nothing from the checks before it.
const char* alder_scene_data_fault() {
  for (uint32_t i = 0; i < alder_palette_anim_table_count; ++i) {
    const PaletteAnimData& t = alder_palette_anim_tables[i];
    if (const char* f = alder_palette_anim_fault(t.words, t.count)) return f;
  }
  for (uint32_t i = 0; i < alder_tile_patch_list_count; ++i) {
    const TilePatchData& t = alder_tile_patch_lists[i];
    // Layer 2 selects its own cell formula in PatchBlock; any other value takes the second one.
    if (const char* f = alder_tile_patch_fault(t.words, t.count, t.layer)) return f;
  }
  return nullptr;
}
