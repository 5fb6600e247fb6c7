/*
 * Reads whole files into fixed buffers, then sets pointers, palettes and video memory from them.
 * Nearly every load goes through load_file_into, which opens and sizes the file and checks it
 * against its destination's capacity before reading. The fighters and the stage files share the
 * two data banks, so loading a stage spoils one fighter's bank. fighter_gfx_setup reloads that
 * side afterwards, and which bank it is depends on game_state.bank_mode. Palettes are written to a
 * source and a reference table, and fighter_load remembers what each side holds so that unchanged
 * characters can be skipped.
 */
#include "titles/damson/system/loaders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/kern.h"
#include "portlayer/damson_build.h"
#include "portlayer/psx_files.h"
#include "shell/system/debug_print.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/vibration.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

FighterChrPointers fighter_chr_pointers;
// 0x80 matches no character number of the tables (0 to 11), so the first mode 0 load of either
// side really loads. On side 0 the same bit makes fighter_gfx_setup fetch the shadow files. The 1
// makes the first fighter load bring in the extra fighter too.
FighterLoadState fighter_load = {{0x80, 0x80}, 1, {0, 0}};
uint16_t fighter_palette_buffer[kFighterPaletteBytes / 2];
int32_t fighter_palette_bytes = 0;
StageAttributes stage_attributes;

namespace {
DataBankFile g_bank_files[2];
// Both stay -1 until their list is loaded, the same value a refused or missing file gives.
int32_t g_common_bytes = -1, g_letters_bytes = -1;
}  // namespace

using namespace damson_layout;

namespace {

constexpr int32_t kExitMissingFile = 1;

// Buffers of the loaders' own (the destinations the tables name).
alignas(16) uint16_t g_shadow_image[64 * 48];
alignas(16) uint8_t g_shadow_pattern[4096];
alignas(16) uint8_t g_extra_fighter[32768];
// bg_pieces.stage_data points straight into this buffer, so the next stage's program replaces the
// pieces' block in place.
alignas(16) uint8_t g_stage_program[65536];

// ReadWhole refuses a file that exceeds what load_capacity answers for its buffer, so these
// buffers must be registered before the first read. The flag keeps later opens from adding them
// again.
void RegisterBuffers() {
  static bool done = false;
  if (done) return;
  done = true;
  load_buffer_add(fighter_palette_buffer, sizeof fighter_palette_buffer, "the fighter palette buffer");
  load_buffer_add(g_shadow_image, sizeof g_shadow_image, "the shadow image buffer");
  load_buffer_add(g_shadow_pattern, sizeof g_shadow_pattern, "the shadow pattern buffer");
  load_buffer_add(g_extra_fighter, sizeof g_extra_fighter, "the extra fighter buffer");
  load_buffer_add(g_stage_program, sizeof g_stage_program, "the stage program buffer");
}

// Opens a file through the name table; its length through *length.
int32_t Open(const char* path, int32_t* length) {
  // Every read here starts with an open, so registering at this point comes before any capacity
  // check.
  RegisterBuffers();
  // A negative handle goes back with *length untouched; callers must test the handle before using
  // the length.
  const int32_t h = psx_file_open(path, 0);
  if (h < 0) return h;
  *length = psx_file_seek(h, 0, 2);
  // Measuring the length left the position at the file's end; without this rewind the read would
  // start there.
  psx_file_seek(h, 0, 0);
  return h;
}

// Reads an open file whole into `buffer`, never past its destination.
int32_t ReadWhole(int32_t h, const char* path, int32_t length, uint8_t* buffer) {
  // A null buffer has capacity 0, so any file with bytes in it is refused rather than written.
  const uint32_t capacity = buffer != nullptr ? load_capacity(buffer) : 0;
  int32_t got = -1;
  if (length < 0 || uint32_t(length) > capacity) {
    FaultPrint("%s: %d bytes do not fit its destination of %u bytes; it is not read\n", path, int(length),
               unsigned(capacity));
  } else {
    got = psx_file_read(h, buffer, length);
    // A short read is reported but its count is still returned, so callers that test for a result
    // of 0 or more accept a partly read file.
    if (got != length) FaultPrint("%s: %d of its %d bytes read\n", path, int(got), int(length));
  }
  // The handle is closed here on both paths, the refused one included; callers must not close it
  // again.
  psx_file_close(h);
  return got;
}

// The bank buffer of the stage files (the second bank unless the bank mode
// is 1).
uint8_t* StageBank() { return data_banks.bank[game_state.bank_mode == 1 ? 0 : 1]; }

// ---- Tables -----------------------------------------------------------------------------

uint8_t* Arena(uint32_t offset) { return program_areas.data_arena + offset; }

// Where the data files go: the screens' program tables above the arena's
// graphics, the graphics files at its start.
constexpr uint32_t kArenaTables = 0x40000, kArenaTitle = 0x60000, kArenaScreens = 0x80000, kArenaCommon = 0xA0000,
                   kArenaCommonPat = 0xD0000, kArenaLetters = 0xE0000;

const char* const kChrNames[12] = {"HX00", "HX01", "HX02", "HX03", "HX04", "HX05",
                                   "HX06", "HX07", "HX08", "HX09", "HX0A", "HX0B"};

// fighter_pal_setup writes these 16 entries after the side's colours from the palette file,
// starting 16 entries on, so they win where the two overlap.
constexpr uint16_t kCharacter3Colours[16] = {0x0000, 0x6BDE, 0x535E, 0x42DE, 0x321A, 0x2194, 0x7B0E, 0x7A48,
                                             0x6984, 0x48C2, 0x0018, 0x79C8, 0x035E, 0x1112, 0x3082, 0x00CC};

// Ordered by the list_index given to stage_load: indices 0 to 11 are the names 00 to 0b, and 12 to
// 14 are b0 to b2.
constexpr const char* kScreenListNames[kStages] = {
    "host0:damson\\char\\scrst00t.dat", "host0:damson\\char\\scrst01t.dat", "host0:damson\\char\\scrst02t.dat",
    "host0:damson\\char\\scrst03t.dat", "host0:damson\\char\\scrst04t.dat", "host0:damson\\char\\scrst05t.dat",
    "host0:damson\\char\\scrst06t.dat", "host0:damson\\char\\scrst07t.dat", "host0:damson\\char\\scrst08t.dat",
    "host0:damson\\char\\scrst09t.dat", "host0:damson\\char\\scrst0at.dat", "host0:damson\\char\\scrst0bt.dat",
    "host0:damson\\char\\scrstb0t.dat", "host0:damson\\char\\scrstb1t.dat", "host0:damson\\char\\scrstb2t.dat"};

// Starts from a zeroed record, and snprintf cuts a path longer than 63 characters so that it still
// ends in a zero.
FileListRecord Record(const char* path, uint8_t* destination, uint8_t flags) {
  FileListRecord r{};
  std::snprintf(r.path, sizeof r.path, "%s", path);
  r.destination = destination;
  r.flags = flags;
  return r;
}

// Each array's last record must carry flag 0x80, the only thing that stops load_file_list from
// running on past the array.
struct FixedLists {
  FileListRecord debug_letters[1];
  FileListRecord common[2];
  FileListRecord letters[1];
  FileListRecord screens[kStages][1];
};

// Built once, on the first call, and shared afterwards. The destinations are therefore the arena
// and bank addresses as they stood at that first call.
const FixedLists& Lists() {
  static const FixedLists lists = [] {
    FixedLists l{};
    l.debug_letters[0] = Record("host0:damson\\char\\mojidbg.rom", Arena(kArenaLetters), 0x81);
    l.common[0] = Record("host0:damson\\char\\t_kyotuu.psr", Arena(kArenaCommon), 0x01);
    l.common[1] = Record("host0:damson\\char\\t_kyotu.pat", Arena(kArenaCommonPat), 0x81);
    // Three image pages do not fit the arena's last slot: the second bank.
    l.letters[0] = Record("host0:damson\\char\\newmojiu.psr", data_banks.bank[1], 0x81);
    // Flag 0x82 is the end mark plus 2, and a value above 1 moves the destination one bank up
    // unless the bank mode is 1. The screens file thus lands in the bank StageBank names, though
    // the record holds bank 0.
    for (int s = 0; s < kStages; ++s) l.screens[s][0] = Record(kScreenListNames[s], data_banks.bank[0], 0x82);
    return l;
  }();
  return lists;
}

// ---- Fighters ----------------------------------------------------------------------------

// A version or character the tables do not cover is reported once.
bool g_bad_fighter_reported = false;

void ChrReleasePending() {
  if (fighter_load.release_pending == 0) return;
  // Cleared before the load is tried, so a missing file is not asked for again at every fighter
  // load.
  fighter_load.release_pending = 0;
  // The extra fighter (data file 11) into its own buffer.
  if (load_file_into(kDataFileTable[11].path, g_extra_fighter) >= 0) {
    fighter_chr_pointers.file_block2[0][0] = g_extra_fighter;
    fighter_chr_pointers.file_block2[0][1] = g_extra_fighter + kExtraBlock2;
  }
}

// The offset tables hold 12 characters for each of three versions. With mixed versions, version 1
// and character 5 give index 17; without mixing, character 5 gives 29 whatever the version byte
// says. The caller must have checked both ranges, as VersionChrLoad does.
void SetSidePointers(int32_t player, int32_t version, int32_t chr, uint8_t* buffer) {
  // The single-version names are the DAMSON files.
  const int32_t i = (version_mix() ? version : 2) * 12 + chr;
  fighter_chr_pointers.file_block2[1 + player][0] = buffer;
  fighter_chr_pointers.file_block2[1 + player][1] = buffer + kBlock2[i];
  fighter_chr_pointers.block13[player][0] = buffer + kBlock1[i];
  fighter_chr_pointers.block13[player][1] = buffer + kBlock3[i];
}

void ShadowPatternLoad() {
  // The pointer is published only after a successful load; otherwise the earlier one stays.
  if (load_file_into("host0:damson\\char\\k_shadow.pat", g_shadow_pattern) >= 0) {
    Scratch().shadow_pattern = g_shadow_pattern;
  }
}

void CopyColours(uint16_t* to, const uint16_t* from, int32_t count) { std::copy_n(from, count, to); }

// DAMSON's fighter files: the version's folder and letter in the name (the
// DAMSON files when the versions are not mixed), its third of the offsets.
void VersionChrLoad(int32_t side, const PlayerWork& p, uint8_t* buffer) {
  // Only the versions' names depend on the version byte.
  const bool known = (!version_mix() || p.work.version <= 2) && p.character < 12;
  if (!known) {
    // The name would be the last call's: nothing is loaded.
    if (!g_bad_fighter_reported) {
      FaultPrint("fighter of side %d: version %d, character %d has no file; none is loaded\n", int(side),
                 int(p.work.version), int(p.character));
    }
    g_bad_fighter_reported = true;
    return;
  }
  char name[64];
  if (!version_mix()) {
    std::snprintf(name, sizeof name, "host0:damson\\char\\%s.chr", kChrNames[p.character]);
  } else {
    static constexpr const char* kFolders[3] = {"rowan", "aspen", "damson"};
    static constexpr char kLetters[3] = {'N', 'J', 'H'};
    // Version 1 with character 10 gives host0:aspen\char\JX0A.chr: the version picks folder and
    // letter, and the character is one hexadecimal digit.
    std::snprintf(name, sizeof name, "host0:%s\\char\\%cX0%X.chr", kFolders[p.work.version], kLetters[p.work.version],
                  unsigned(p.character));
  }
  const int32_t got = load_file_into(name, buffer);
  fighter_load.file_bytes[side] = got;
  // A failed load is attached as 0 bytes, because -1 turned unsigned would claim a huge bank.
  fighter_bank_attach(side, buffer, got < 0 ? 0 : uint32_t(got), name);
  SetSidePointers(side, p.work.version, p.character, buffer);
}

// A module of one version: the record's names and offsets. A character the
// table lacks loads nothing (reported once); a file too short for its last
// sub-block is refused, and nothing of the side points into it.
void OwnChrLoad(int32_t side, uint8_t chr, uint8_t* buffer) {
  const DamsonModuleRecord& record = ModuleRecord();
  FighterChrPointers& f = fighter_chr_pointers;
  // This test comes before the name is built, since chr indexes tables of 12. On this path the
  // side's byte count and pointers keep their earlier values.
  if (chr >= 12 || record.chr_names == nullptr || record.chr_offsets == nullptr) {
    if (!g_bad_fighter_reported) {
      FaultPrint("fighter of side %d: character %d has no file; none is loaded\n", int(side), int(chr));
    }
    g_bad_fighter_reported = true;
    return;
  }
  char name[64];
  std::snprintf(name, sizeof name, "%s%s.chr", record.chr_folder, record.chr_names[chr]);
  const int32_t bytes = load_file_into(name, buffer);
  fighter_load.file_bytes[side] = bytes;
  fighter_bank_attach(side, buffer, bytes < 0 ? 0 : uint32_t(bytes), name);
  const FighterOffsets& o = *record.chr_offsets;
  // The side's four pointers are cleared before the two length checks, so either early return
  // leaves none of them pointing at the previous character's data.
  f.file_block2[1 + side][0] = f.file_block2[1 + side][1] = nullptr;
  f.block13[side][0] = f.block13[side][1] = nullptr;
  if (bytes < 0) return;
  // Only the start of the last sub-block is checked against the file, as its length is not known
  // here. A file ending exactly at that offset is accepted.
  if (uint32_t(bytes) < o.d[chr]) {
    FaultPrint("%s: %d bytes, shorter than its last sub-block at %u; nothing is taken from it\n", name, int(bytes),
               unsigned(o.d[chr]));
    return;
  }
  // Pointer words 0, 4, 1 and 5 of the side: the start, B, C and D.
  f.file_block2[1 + side][0] = buffer;
  f.block13[side][0] = buffer + o.b[chr];
  f.file_block2[1 + side][1] = buffer + o.c[chr];
  f.block13[side][1] = buffer + o.d[chr];
}

// A module of one version's palette layout: read only inside the palette
// file loaded (null: a choice past it, reported).
const uint16_t* OwnPaletteSource(uint8_t chr, uint8_t choice, int32_t* count) {
  const ColourChoice c = OwnFighterColours(chr, choice);
  *count = c.count;
  // Offset and count are in 16-bit colours, hence the doubling to bytes, done in 64 bits so the
  // sum cannot overflow. With a 4096-byte file, 32 colours at offset 2032 would end at byte 4128
  // and are turned down, while at offset 2016 they end at 4096 and pass.
  if (2 * (int64_t(c.offset) + c.count) > fighter_palette_bytes) {
    FaultPrint("the fighter palette: character %d's colour choice %d lies past its %d bytes; no colours are set\n",
               int(chr), int(choice), int(fighter_palette_bytes));
    return nullptr;
  }
  return fighter_palette_buffer + c.offset;
}

}  // namespace

// The row is the data file's number, so the order must match kOffsets in data_file_destination.
// Row 11, the extra fighter, has no place in the arena and is read by ChrReleasePending into its
// own buffer.
const DataFileEntry kDataFileTable[kDataFileEntries] = {
    {"dummy"},
    {"host0:damson\\prog\\bin\\selectt.bin"},
    {"host0:damson\\prog\\bin\\vst.bin"},
    {"host0:damson\\prog\\bin\\clt.bin"},
    {"host0:damson\\prog\\bin\\cnt.bin"},
    {"host0:damson\\prog\\bin\\endcmnt.bin"},
    {"host0:damson\\char\\hxe8.chr"},
    {"host0:damson\\prog\\bin\\opent.bin"},
    {"host0:damson\\char\\openscr.dat"},
    {"host0:damson\\prog\\bin\\mirt.bin"},
    {"host0:damson\\char\\mirtobj2.psr"},
    {"host0:damson\\char\\hxfi.chr"},
};

uint8_t* data_file_destination(int32_t n) {
  // Several numbers share a place: files 1 to 5 and 9 all go to kArenaTables, and 6 and 8 to
  // kArenaScreens. Loading one replaces whichever of its group was there.
  static constexpr uint32_t kOffsets[11] = {0,           kArenaTables, kArenaTables,  kArenaTables,
                                            kArenaTables, kArenaTables, kArenaScreens, kArenaTitle,
                                            kArenaScreens, kArenaTables, 0};
  return n >= 0 && n <= 10 ? Arena(kOffsets[n]) : nullptr;
}

// Indexed by stage; stage_shadow_colour_set puts the entry into both palette tables.
const uint16_t kStageShadowColours[kStages] = {0x094E, 0x2212, 0x08CE, 0x31D0, 0x298E, 0x21D2, 0x29D4, 0x3988,
                                               0x29CC, 0x298A, 0x280A, 0x20CC, 0x29CC, 0x318C, 0x018C};

// ---- Whole-file reads --------------------------------------------------------------------

int32_t load_file_into(const char* path, uint8_t* buffer) {
  int32_t length = 0;
  const int32_t h = Open(path, &length);
  // Missing and refused files both come back as -1, so callers cannot tell them apart.
  const int32_t got = h < 0 ? -1 : ReadWhole(h, path, length, buffer);
  // Only a load to the very start of a bank is recorded. A failed one is recorded too, with -1, so
  // the record never goes on naming the file before it.
  for (int b = 0; b < 2; ++b) {
    if (buffer == data_banks.bank[b]) data_bank_file_set(b, path, got);
  }
  return got;
}

const DataBankFile& data_bank_file(int32_t bank) { return g_bank_files[bank & 1]; }

void data_bank_file_set(int32_t bank, const char* path, int32_t bytes) {
  // The mask keeps any bank number within the two records.
  DataBankFile& f = g_bank_files[bank & 1];
  std::snprintf(f.path, sizeof f.path, "%s", path != nullptr ? path : "");
  f.bytes = bytes;
}

int32_t load_file_whole(const char* path, uint8_t* buffer) {
  int32_t length = 0;
  const int32_t h = Open(path, &length);
  // Only a failed open ends the run. A file too long for its buffer still returns -1 and a short
  // one its count, and neither is noted in the bank records as load_file_into would do.
  if (h < 0) {
    FaultPrint("%s: not on the disc; the game cannot go on without it\n", path);
    pf::kern::StopRunFromThread(kExitMissingFile);
  }
  return ReadWhole(h, path, length, buffer);
}

void load_data_file(int32_t n) {
  // The same range data_file_destination covers, so its null answer is never used as a destination
  // here.
  if (n < 0 || n > 10) return;
  load_file_into(kDataFileTable[n].path, data_file_destination(n));
}

uint8_t* file_list_destination(const FileListRecord& r) {
  uint8_t* d = r.destination.get();
  // The end mark is masked off first: 0x81 leaves 1 and keeps the destination, 0x82 leaves 2 and
  // adds a bank. This counts on the second bank lying exactly kDataBankBytes after the first.
  if ((r.flags & 0x7F) > 1 && game_state.bank_mode != 1) d += kDataBankBytes;
  return d;
}

// A file that fails does not stop the list, and only the last record's result is returned; earlier
// failures do not show in it.
int32_t load_file_list(const FileListRecord* list) {
  for (;; ++list) {
    const int32_t got = load_file_into(list->path, file_list_destination(*list));
    if (list->flags & 0x80) return got;
  }
}

void files_debug_letters_load() { load_file_list(Lists().debug_letters); }
// Reads its two records one by one instead of through load_file_list, because both byte counts are
// needed: the graphics' for later queries, the patterns' for attaching the sprite banks.
void files_common_load() {
  const FileListRecord* list = Lists().common;
  g_common_bytes = load_file_into(list[0].path, file_list_destination(list[0]));
  const int32_t got = load_file_into(list[1].path, file_list_destination(list[1]));
  common_banks_attach(file_list_destination(list[1]), got < 0 ? 0 : uint32_t(got), list[1].path);
}
void files_letters_load() { g_letters_bytes = load_file_list(Lists().letters); }
const FileListRecord* files_common_list() { return Lists().common; }
const FileListRecord* files_letters_list() { return Lists().letters; }
int32_t files_common_graphics_bytes() { return g_common_bytes; }
int32_t files_letters_bytes() { return g_letters_bytes; }

// ---- Strips ---------------------------------------------------------------------------------

void vram_load_strips(int32_t page, int32_t line, int32_t bytes, const uint8_t* data) {
  // The page's low four bits choose a column 64 pixels wide and the bits above them a row 256
  // lines high. Page 21 starts at x 320, y 256.
  int32_t x = 64 * (page & 15);
  const int32_t y0 = 256 * (page >> 4);
  int32_t y = y0 + line;
  int32_t height = 256 - line;
  while (bytes >= height * 128) {
    const VramRect r = {int16_t(x), int16_t(y), 64, int16_t(height)};
    vram_load_image_x64(&r, data);
    data += height * 128;
    bytes -= height * 128;
    x += 64;
    y = y0;
    height = 256;
  }
  // The rest fills whole lines only: 848 bytes give 6 lines, and the last 80 bytes are not
  // uploaded.
  if (bytes >= 128) {
    const VramRect r = {int16_t(x), int16_t(y), 64, int16_t(bytes / 128)};
    vram_load_image_x64(&r, data);
  }
}

// ---- Fighters ----------------------------------------------------------------------------

void load_fighter_chr(int32_t player, uint8_t* buffer, int32_t mode) {
  PlayerWork& p = player_works[player & 1];
  // Taken from the selection before anything else, because both the file choice and the palette
  // set-up below read the version from the record.
  p.work.version = version_selection[player & 1];
  // Mode 0 compares the character alone. A caller that knows the bank's contents were overwritten
  // must pass mode 1, since loaded_chr does not notice that.
  const bool load = mode == 1 || (mode == 0 && p.character != fighter_load.loaded_chr[player & 1]);
  if (load) {
    // Noted before the load, so a character whose file fails is not tried again by mode 0 until
    // the character changes.
    fighter_load.loaded_chr[player & 1] = p.character;
    ChrReleasePending();
    if (ModuleRecord().fighter_files == DamsonFighterFiles::kOwnTable) {
      OwnChrLoad(player & 1, p.character, buffer);
    } else {
      VersionChrLoad(player & 1, p, buffer);
    }
  }
  fighter_pal_setup(player, 0);
}

void fighter_palette_load(const char* path) {
  // A refused file counts as 0 bytes rather than -1, and OwnPaletteSource then turns down every
  // choice that reaches past them.
  fighter_palette_bytes = std::max(0, load_file_whole(path, reinterpret_cast<uint8_t*>(fighter_palette_buffer)));
}

// Finds the side's colours in the loaded palette file and writes them into the palette tables. A
// source that stays null means the choice lies outside the buffer; the side's file colours are
// then left as they were while the fixed entries are still written.
void fighter_pal_setup(int32_t player, int32_t shadow_off) {
  PlayerWork& p = player_works[player & 1];
  int32_t count = 0;
  const uint16_t* from = nullptr;
  if (ModuleRecord().fighter_files == DamsonFighterFiles::kOwnTable) {
    from = OwnPaletteSource(p.character, p.colour, &count);
  } else {
    const bool mix = version_mix();
    const ColourChoice choice = FighterColours(p.character, p.colour, mix);
    count = choice.count;
    const int32_t first = FighterBlock(p.character, mix) + choice.offset;
    if (first >= 0 && first + count <= kFighterPaletteColours) from = fighter_palette_buffer + first;
    if (mix && p.work.version == 2 && game_state.link_state != 10) p.colour = p.colour == 2 ? 0 : 1;
  }
  uint16_t* source6 = palettes.source.bank(6);
  uint16_t* reference6 = palettes.reference.bank(6);
  // This form changes the source table only and leaves the reference table intact. It writes to
  // side 0's place whichever player is given, and blanks entries 144 to 159 as well as 175, the
  // entry stage_shadow_colour_set fills.
  if (shadow_off != 0) {
    if (from != nullptr) CopyColours(source6 + 16, from, count);
    std::fill_n(source6 + 144, 16, uint16_t(0));
    source6[175] = 0;
    return;
  }
  // Side 0's colours start at entry 16 of bank 6, side 1's at entry 0 of bank 7.
  const int32_t bank = (player & 1) == 0 ? 6 : 7;
  const int32_t at = (player & 1) == 0 ? 16 : 0;
  if (from != nullptr) {
    CopyColours(palettes.source.bank(bank) + at, from, count);
    CopyColours(palettes.reference.bank(bank) + at, from, count);
  }
  if (p.character == 3) {
    CopyColours(palettes.source.bank(bank) + at + 16, kCharacter3Colours, 16);
    CopyColours(palettes.reference.bank(bank) + at + 16, kCharacter3Colours, 16);
  }
  for (uint16_t* table : {source6, reference6}) {
    table[144] = 0;
    std::fill_n(table + 145, 15, uint16_t(0x0421));
  }
}

void fighter_gfx_setup() {
  // Side 0 still marked as never loaded means a first set-up, so the shadow image and pattern are
  // fetched then and not again once a character is noted. A reload word of -1 leaves them out.
  if (game_state.reload_word != -1 && (fighter_load.loaded_chr[0] & 0x80)) {
    if (load_file_into("host0:damson\\char\\k_shadow.rom", reinterpret_cast<uint8_t*>(g_shadow_image)) >= 0) {
      const VramRect r = {704, 448, 64, 48};
      vram_load_image_x64(&r, g_shadow_image);
    }
    ShadowPatternLoad();
  }
  // Both versions must be current before the comparison below, which decides whether one file can
  // serve both sides.
  for (int side = 0; side < 2; ++side) player_works[side].work.version = version_selection[side];
  ChrReleasePending();
  stage_data_select();
  if (game_state.reload_word == 1) {
    // Only side 0 is loaded, and always; side 1's bank and pointers are not touched.
    load_fighter_chr(0, data_banks.bank[0], 1);
  } else {
    PlayerWork& a = player_works[0];
    PlayerWork& b = player_works[1];
    const bool bank_up = game_state.bank_mode != 0;
    if (a.character == b.character && a.work.version == b.work.version) {
      // One load, and the bank copied to the other side's.
      const int32_t loaded = bank_up ? 1 : 0, other = 1 - loaded;
      load_fighter_chr(loaded, data_banks.bank[loaded], 0);
      // With bank mode 0 or 1 this also renews the bank the stage files went over, since the side
      // loaded first is the one whose bank they spared.
      std::memcpy(data_banks.bank[other], data_banks.bank[loaded], kDataBankBytes);
      // The pointers are moved by the distance between the banks: up when side 1 gets the copy,
      // down when side 0 does. This needs the banks to lie back to back.
      const int32_t shift = other == 1 ? int32_t(kDataBankBytes) : -int32_t(kDataBankBytes);
      for (int i = 0; i < 2; ++i) {
        fighter_chr_pointers.file_block2[1 + other][i] = fighter_chr_pointers.file_block2[1 + loaded][i].get() + shift;
        fighter_chr_pointers.block13[other][i] = fighter_chr_pointers.block13[loaded][i].get() + shift;
      }
      fighter_load.loaded_chr[other] = fighter_load.loaded_chr[loaded];
      fighter_load.file_bytes[other] = fighter_load.file_bytes[loaded];
      const int32_t bytes = fighter_load.file_bytes[other];
      fighter_bank_attach(other, data_banks.bank[other], bytes < 0 ? 0 : uint32_t(bytes), "the other side's copy");
      // Mode -1 sets only the version and palette: the sides may share a character but each has
      // its own colour choice and palette place.
      load_fighter_chr(other, data_banks.bank[other], -1);
    } else if (bank_up) {
      // In bank mode 1 the stage files went into bank 0, so side 0 must load again even with the
      // same character, while side 1 may keep what it has.
      load_fighter_chr(1, data_banks.bank[1], 0);
      load_fighter_chr(0, data_banks.bank[0], 1);
    } else {
      // The mirror case: in bank mode 0 the stage files used bank 1, so side 1 is the one forced
      // to load.
      load_fighter_chr(0, data_banks.bank[0], 0);
      load_fighter_chr(1, data_banks.bank[1], 1);
    }
  }
  stage_shadow_colour_set();
  game_state.reload_word = 0;
}

void stage_shadow_colour_set() {
  const FlowState& f = flow_state;
  // At this point of the flow the shadow entry is left as it stands; otherwise it would be
  // overwritten with the stage's colour.
  if (f.step0 == 1 && f.step1 == 3 && f.step2 == 3 && f.step3 != 0) return;
  const int32_t s = stage_state.stage;
  if (s < 0 || s >= kStages) return;
  palettes.source.bank(6)[175] = kStageShadowColours[s];
  palettes.reference.bank(6)[175] = kStageShadowColours[s];
}

// ---- Stages ------------------------------------------------------------------------------

void stage_load(int32_t list_index) {
  const int32_t s = stage_state.stage;
  // The stage picks the program, pattern and image files, and list_index picks the screens file
  // separately. Both index tables of kStages rows, so both are checked before anything is loaded.
  if (s < 0 || s >= kStages || list_index < 0 || list_index >= kStages) return;
  char name[64];
  std::snprintf(name, sizeof name, "host0:damson\\prog\\bin\\%st.bin", kStageProgramNames[s]);
  // The stage program brings the line-scroll pieces' block.
  const int32_t program = load_file_into(name, g_stage_program);
  // The size is compared as signed, so a failed load's -1 counts as too short and clears the
  // pointer.
  bg_pieces.stage_data = program >= int32_t(kBgStageDataBytes) ? g_stage_program : nullptr;
  // The pattern, image and screens files all pass through this one bank in turn, so each must be
  // uploaded or copied out before the next is read.
  uint8_t* bank = StageBank();
  // The shift binds before the mask: for stage 4 this tests bit 4, set when the stage has a
  // pattern file.
  if (kStagePatternMask >> s & 1) {
    const StagePattern& p = kStagePatterns[s];
    std::snprintf(name, sizeof name, "host0:damson\\char\\%st.pat", kStagePatternNames[s]);
    load_file_into(name, bank);
    vram_load_strips(p.page, p.line, p.bytes, bank);
    // The attribute tables follow the image data in the pattern file. They are copied out because
    // the next file read into the bank would replace them.
    std::memcpy(stage_attributes.block, bank + p.bytes, sizeof stage_attributes.block);
    stage_attributes.published[0] = stage_attributes.block;
    stage_attributes.published[1] = stage_attributes.block + p.table1_offset;
    // The second table starts where the first ends: with an offset of 16 and a length of 100 it
    // would begin at byte 116 of the block.
    stage_attributes.published[2] = stage_attributes.block + p.table1_offset + p.table1_length;
  }
  const StageRom& r = kStageRoms[s];
  if (r.count_a != 0 || r.count_b != 0) {
    std::snprintf(name, sizeof name, "host0:damson\\char\\%st.rom", kStageRomNames[s]);
    load_file_into(name, bank);
    vram_load_strips(r.page, r.line, r.count_a + r.count_b, bank);
  }
  // Must come after the uploads above, as it goes over the same bank, and before the colours
  // below, which are read from the start of the file it leaves there.
  load_file_list(Lists().screens[list_index]);
  // The stage's start-up builds its layers and loads the fighters again
  // (the files went over their bank).
  stage_data.built = 0;
  const uint16_t* colours = reinterpret_cast<const uint16_t*>(game_state.bank_mode == 1 ? data_banks.bank[0]
                                                                                         : data_banks.bank[1]);
  std::memcpy(palettes.source.colours, colours, kStageColourBytes);
  std::memcpy(palettes.reference.colours, colours, kStageColourBytes);
  vib_setup_done(0) = 0;
  vib_setup_done(1) = 0;
}

void stage_load_hook() {}
void chr_load_hook() {}

void copy_shorts(uint16_t* destination, const uint16_t* source, int32_t count) {
  // memmove lets the two ranges overlap. The test also keeps a negative count from turning into a
  // huge size.
  if (count > 0) std::memmove(destination, source, size_t(count) * 2);
}
