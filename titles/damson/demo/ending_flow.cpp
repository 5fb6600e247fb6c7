/*
 * Runs the ending as a state machine: msg_screen_step picks one of six steps by flow_step, from
 * the intro through the character's script, the close and the finale to the finish and the
 * restart, and the steps move on by writing the flow counters. The first call of the intro loads
 * the character's files through ending_text_load, which fills ending_data, grid bank 1 and the
 * palette tables that the later scenes read. Files land in one of two places, upper or lower, and
 * the rebasing helpers turn upper addresses into lower ones when the lower is in use. Effect
 * routine 42 paces the intro by setting the scene state.
 */
#include "titles/damson/demo/ending_flow.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "shell/system/debug_print.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/demo/cast_roll.h"
#include "titles/damson/demo/ending_demo.h"
#include "titles/damson/demo/fight_pages.h"
#include "titles/damson/demo/ending_scenes.h"
#include "titles/damson/demo/message_window.h"
#include "titles/damson/demo/staff_roll.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/ending_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

// At 0 the next msg_screen_step counts as the ending's first call; ending_finish and
// continue_restart put it back to 0.
uint8_t ending_screen_flag = 0;
uint8_t ending_skip_flag = 0;
// Points into one of the load places and owns nothing, so it holds good only until that place is
// loaded again.
EndingData ending_data;

namespace {

constexpr int kChars = 12;
constexpr uint8_t kFaller = 42;
// Indexed by character; 0 means that no music is requested.
constexpr int32_t kEndingMusic[kChars] = {0, 25, 26, 27, 28, 29, 0, 31, 140, 140, 140, 140};
constexpr uint32_t kSecondBufferClear = 0x2D800;
constexpr int16_t kStripStep = 0x4000;

// Where the ending's files land in the upper place: the ending file, then
// the further ending files and the object file.
constexpr uint32_t kEndingFileAt = 0, kExtraFileAt[2] = {0x28000, 0x30000}, kObjectFileAt = 0x38000;
// The kanji pages after them (two pages of 4-bit glyphs at most).
constexpr uint32_t kKanjiAt = 0x3C000;

struct FlowBytes {
  uint8_t first_call;  // this frame's is the ending's first
  uint8_t saved_load_area;
  uint8_t finale_begun;
};
FlowBytes g_flow;

// The ending's own load places: the upper, where its files land, and the
// lower, which takes them instead while side 0 is not played by a human (a
// rebased destination keeps its offset and its bound).
struct LoadPlace {
  uint8_t bytes[kEndingPlaceBytes];
};
LoadPlace g_upper, g_lower;

// Registers both places once, however often it is called. The load and copy helpers ask
// load_capacity how much room an address has, so the places must be known before use.
void PlacesRegister() {
  static bool done = false;
  if (done) return;
  done = true;
  load_buffer_add(g_upper.bytes, sizeof g_upper.bytes, "ending upper load place");
  load_buffer_add(g_lower.bytes, sizeof g_lower.bytes, "ending lower load place");
}

// ---- The file lists --------------------------------------------------------------------------

struct CharacterFiles {
  // Four is the most a character needs: the object file and character 0's three ending files.
  FileListRecord records[4];
};

// The object file, then the ending files: three for character 0, two for
// 1-7 (the character's digit and the file's), one for 8-11 (the number in
// two digits).
}  // namespace

// Writes the record's file prefix, then the formatted rest after it. When the prefix alone fills
// the buffer the rest is left out, so the write stays within n.
const char* ending_file_path(char* out, size_t n, const char* rest, ...) {
  const int at = std::snprintf(out, n, "%s", ModuleRecord().ending_files);
  if (at >= 0 && size_t(at) < n) {
    va_list args;
    va_start(args, rest);
    std::vsnprintf(out + at, n - size_t(at), rest, args);
    va_end(args);
  }
  return out;
}

namespace {

// The numbers are hexadecimal: character 3 gets _e03obj.dat, _end30.dat and _end31.dat, while
// character 10 gets _e0aobj.dat and _end0a.dat.
CharacterFiles MakeFiles(int c) {
  CharacterFiles f{};
  uint8_t* place = g_upper.bytes;
  int n = 0;
  ending_file_path(f.records[n].path, sizeof f.records[n].path, "_e%02xobj.dat", c);
  // The object file stays record 0 and the first ending file record 1; ending_text_load finds the
  // ending file by that index.
  f.records[n++].destination = place + kObjectFileAt;
  const int files = c == 0 ? 3 : c < 8 ? 2 : 1;
  for (int i = 0; i < files; ++i) {
    if (c < 8) ending_file_path(f.records[n].path, sizeof f.records[n].path, "_end%x%d.dat", c, i);
    else ending_file_path(f.records[n].path, sizeof f.records[n].path, "_end%02x.dat", c);
    f.records[n++].destination = place + (i == 0 ? kEndingFileAt : kExtraFileAt[i - 1]);
  }
  // Marks the last record. The loops that walk a list stop at this bit, so a list without it would
  // be overrun.
  f.records[n - 1].flags = 0x80;
  return f;
}

const CharacterFiles* Files() {
  PlacesRegister();
  static CharacterFiles files[kChars];
  // Made again for another record's names (the tests run both).
  static const char* made_for = nullptr;
  if (made_for != ModuleRecord().ending_files) {
    made_for = ModuleRecord().ending_files;
    for (int c = 0; c < kChars; ++c) files[c] = MakeFiles(c);
  }
  return files;
}

// A working copy, so that rebasing changes these destinations and leaves the characters' own lists
// on the upper place.
FileListRecord g_working[4];

bool ValidChar() {
  if (stage_state.ending_char < kChars) return true;
  DebugPrint("damson: ending character %d outside 0-11\n", int(stage_state.ending_char));
  return false;
}
// Falls back to character 0, so tables of twelve can be indexed even with a number that ValidChar
// refuses.
int Char() { return stage_state.ending_char < kChars ? stage_state.ending_char : 0; }

// ---- Palettes ---------------------------------------------------------------------------------

constexpr int kScenePaletteSets = 32;
constexpr uint32_t kQuarterColours = 512;
// Byte offsets into the colour store, a quarter of 0x400 bytes each. Table 0 goes to the last
// quarter and tables 1 to 3 to the first three.
constexpr uint32_t kStoreOffsets[4] = {0xC00, 0, 0x400, 0x800};
// The entries are pointers into the load area, or null for a quarter not held; nothing is copied
// here, so the area has to keep its contents while a set is in use.
struct ScenePalettes {
  const uint16_t* tables[kScenePaletteSets][4];
};
ScenePalettes g_scene_palettes;
// The palette set files' load area.
uint16_t g_palette_load[4 * kQuarterColours];

void copy_palette_block(const uint16_t* src, uint32_t store_offset) {
  std::copy_n(src, kQuarterColours, palettes.source.colours + store_offset / 2);
}

// ---- Intro -----------------------------------------------------------------------------------

void Faller42(WorkRecord* first, int32_t parameter) {
  if (WorkRecord* w = eff::Spawn(kFaller)) {
    w->kind = uint8_t(parameter);
    (void)first;
  } else {
    // No work is free for the faller: nothing would ever set the scene state.
    DebugPrint("damson: no effect work for the ending's intro\n");
    stage_state.scene_state = 1;
  }
}

void IntroFirstCall() {
  // Taken before ending_text_load, which sets bank_mode to 1; KanjiLoad chooses its place by this
  // earlier value.
  g_flow.saved_load_area = game_state.bank_mode;
  screen_layers_reset();
  text_sprites_clear();
  game_state.master_volume[0] = game_state.master_volume[1] = 128;
  msg_reset();
  bg_layers[0].hold = bg_layers[2].hold = 0;
  ending_text_load();
  // In this mode the intro and the character's script are passed over: step 2 with sub 7 lands in
  // the default case of ending_close_run, which goes to the finale or the finish.
  if (game_settings.game_mode == 2) {
    obj_world_reset();
    ot_clear_all();
    flow_step() = 2;
    flow_sub() = 7;
  }
}

void IntroSub0() {
  snd_stop_all();
  // Characters 2, 3 and 4 wait for the falling pieces in sub 1. Character 6 goes straight to
  // ending_pre_run in sub 2, and the others leave the intro through sub 3.
  const int c = stage_state.ending_char;
  if (c == 6) {
    flow_sub() = 2;
    stage_state.scene_state = 2;
  } else if (c == 2 || c == 3 || c == 4) {
    stage_state.scene_state = 0;
    flow_sub() = 1;
    Faller42(nullptr, c == 4 ? 0 : 1);
    ending_music_start();
  } else {
    ending_music_start();
    flow_sub() = 3;
  }
}

}  // namespace

// ---- Message screen ----------------------------------------------------------------------------

void msg_screen_step() {
  // The order is the meaning of flow_step: 0 the intro, 4 the finish, 5 the restart.
  static constexpr eff::Step kSteps[] = {ending_intro,  ending_character_run, ending_close_run,
                                         ending_finale, ending_finish,        continue_restart};
  // Has to be read before the flag is raised on the next line, or no call would count as the
  // first.
  g_flow.first_call = ending_screen_flag == 0;
  ending_screen_flag = 1;
  msg_control(-1);
  const uint16_t s = flow_step();
  if (s < std::size(kSteps)) {
    kSteps[s]();
  } else {
    DebugPrint("damson: ending step %d outside its table\n", int(s));
    // An unknown step ends the ending through ending_finish.
    flow_step() = 4;
  }
}

void ending_intro() {
  if (g_flow.first_call != 0) {
    IntroFirstCall();
    // IntroFirstCall may have moved to step 2; the intro must then not run its own sub step as
    // well.
    if (flow_step() != 0) return;
  }
  bool stage_runs = false;
  switch (flow_sub()) {
    case 0:
      IntroSub0();
      break;
    case 1:
      ++flow_timer();
      stage_runs = true;
      // The faller routine sets this when both pieces have arrived, or Faller42 does when it could
      // not spawn one.
      if (stage_state.scene_state != 0) {
        flow_sub() = 2;
        stage_state.scene_state = 2;
      }
      break;
    case 2:
      // For character 6 the stage is left out until sub2 has moved. The choice is made before
      // ending_pre_run, so a change of sub2 there would show on the next frame.
      stage_runs = stage_state.ending_char != 6 || flow_sub2() != 0;
      ending_pre_run();
      break;
    default:
      flow_step() = 1;
      flow_sub() = flow_sub2() = flow_sub3() = 0;
      break;
  }
  plr_run_both();
  if (stage_runs) stage_frame();
  eff_sweep_and_draw();
}

void ending_character_run() {
  // A number outside the table has no script to run, so the flow goes on to the close.
  if (!ValidChar()) {
    flow_step() = 2;
    flow_sub() = flow_sub2() = flow_sub3() = 0;
    return;
  }
  ending_script_run(stage_state.ending_char);
}

void ending_close_run() {
  // Kept from before the switch. The test at the end then uses the step this frame began with, and
  // the frame that leaves step 3 is still drawn.
  const uint16_t s = flow_sub();
  switch (s) {
    case 0:
      bg_prims.wave_live = 0;  // the scenes are over
      if (game_state.sides_playing == 0) {
        ++flow_sub();
        flow_timer() = 300;
      }
      break;
    case 1:
      // The zero test comes first so that a timer already at 0 passes at once instead of being
      // decremented. From 300 the step ends on the 300th call.
      if (flow_timer() == 0 || --flow_timer() == 0) {
        ++flow_sub();
        flow_timer() = 60;
      }
      break;
    case 2:
      if (flow_timer() == 0 || --flow_timer() == 0) {
        ++flow_sub();
        pal_fade_out(4);
        xa_control_6_2();
      }
      break;
    case 3:
      if (game_state.fade_busy == 0) {
        ++flow_sub();
        obj_world_reset();
      }
      break;
    case 4:
      ot_clear_all();
      ++flow_sub();
      break;
    case 5:
      // Cleared ahead of step 6, where the demonstration picks its own step from ending_flow_sub2
      // and raises ending_flow_sub when it is done.
      flow_sub2() = 0;
      ++flow_sub();
      break;
    case 6:
      flow_step3_run();
      break;
    default:
      // A join ends the ending here without the finale.
      if (game_state.joins != 0) {
        ending_finish();
      } else {
        game_state.skip_draw = 0;
        flow_step() = 3;
        flow_sub() = flow_sub2() = flow_sub3() = 0;
        // Makes the next ending_finale call do its one-time setup.
        g_flow.finale_begun = 0;
      }
      break;
  }
  if (s <= 3) {
    // The cast wraps the position: from 0 it goes to -0x4000, -0x8000, 0x4000 and back to 0, a
    // cycle of four frames.
    bg_view.strip_x = int16_t(bg_view.strip_x - kStripStep);
    eff_sweep_and_draw();
  }
}

void ending_finale() {
  // The setup runs once per finale. The flag is raised before the waits, and the palette set is
  // loaded before ending_pal_setup runs.
  if (g_flow.finale_begun == 0) {
    g_flow.finale_begun = 1;
    screen_layers_reset();
    obj_world_reset();
    text_sprites_clear();
    std::memset(data_banks.bank[0], 0, kStageBufferBytes);
    std::memset(program_areas.demo_program, 0, kSecondBufferClear);
    for (int i = 0; i < 3; ++i) gtask_wait(1);
    xa_stop();
    ending_palette_set_load(19);
    ending_pal_setup();
  }
  if (stage_state.finale_fight != 0) ending_fight_run();
  else cast_roll_run();
}

void ending_finish() {
  xa_stop();
  text_sprites_clear();
  ot_clear_all();
  // The clears are repeated after the wait, so whatever was put up during that frame goes too.
  gtask_wait(1);
  text_sprites_clear();
  ot_clear_all();
  // Also drops finale_begun and the saved load area, so another ending starts from nothing.
  g_flow = FlowBytes{};
  ending_screen_flag = 0;
  if (game_settings.game_mode == 2) {
    ++flow_top();
    flow_step() = flow_sub() = flow_sub2() = flow_sub3() = 0;
    obj_world_reset();
    text_layer_draw();
    pal_tables_default();
    pal_fade_apply(kAllGameBanks, -31);
  } else {
    // continue_restart runs on the next call; the flow counters are left for it to clear.
    flow_step() = 5;
  }
}

void continue_restart() {
  game_state.score_lock = 0;
  ending_skip_flag = 0;
  ending_screen_flag = 0;
  flow_state.step0 = flow_state.step1 = flow_state.step2 = 0;
  flow_state.step3 = flow_state.step4 = flow_state.step5 = 0;
  gtask_kill(2);
  title_phase = 1;
  version_tables_reload();
}

// ---- Data ------------------------------------------------------------------------------------

const FileListRecord* ending_file_list(int32_t character) {
  if (character < 0 || character >= kChars) return nullptr;
  return Files()[character].records;
}

FileListRecord* ending_working_list() { return g_working; }

uint8_t* ending_upper_buffer() {
  PlacesRegister();
  return g_upper.bytes;
}
uint8_t* ending_lower_buffer() {
  PlacesRegister();
  return g_lower.bytes;
}
bool ending_rebase_on() { return player_works[0].human == 0; }

// Keeps the offset within the place: upper + 0x28000 becomes lower + 0x28000. An address outside
// the upper place comes back as it is, so rebasing twice does no more than once.
uint8_t* ending_rebased(uint8_t* at) {
  uint8_t* upper = ending_upper_buffer();
  if (at >= upper && at < upper + kEndingPlaceBytes) return ending_lower_buffer() + (at - upper);
  return at;
}

// Puts the working list's destinations back to the character's own, undoing a rebase; paths and
// flags stay. It stops at the last record or after four.
void file_list_dest_copy(int32_t character) {
  const FileListRecord* from = ending_file_list(character);
  if (from == nullptr) return;
  for (int i = 0; i < 4; ++i) {
    g_working[i].destination = from[i].destination;
    if (from[i].flags & 0x80) break;
  }
}

// Changes the list in place and returns the start of the place in use. The list must have a record
// with the 0x80 flag, as the loop has no other end.
uint8_t* file_list_rebase(FileListRecord* list) {
  if (!ending_rebase_on()) return ending_upper_buffer();
  for (;; ++list) {
    list->destination = ending_rebased(list->destination.get());
    if (list->flags & 0x80) break;
  }
  return ending_lower_buffer();
}

void buffer_copy_rebased(uint8_t* dst, uint8_t* src, uint32_t n) {
  const uint8_t* from = ending_rebase_on() ? ending_rebased(src) : src;
  // Only the source is rebased; the smaller of the two rooms decides. A copy that does not fit is
  // refused whole, never cut short.
  const uint32_t room = std::min(load_capacity(from), load_capacity(dst));
  if (n > room) {
    DebugPrint("damson: an ending copy of %u bytes has room for %u\n", unsigned(n), unsigned(room));
    return;
  }
  std::memcpy(dst, from, n);
}

void vram_load_rebased(int32_t x, int32_t y, int32_t w, uint8_t* data, int32_t bytes) {
  (void)w;
  const uint8_t* from = ending_rebase_on() ? ending_rebased(data) : data;
  // The sign is tested first: a negative count turned into unsigned would be huge, and this drops
  // it whatever the capacity is.
  if (bytes < 0 || uint32_t(bytes) > load_capacity(from)) return;
  vram_load_strips(x, y, bytes, from);
}

const EndingSizes& ending_sizes(int32_t) {
  namespace l = damson_layout;
  static constexpr EndingSizes kSizes = {l::kEndingItemBytes, l::kEndingImageBytes, l::kEndingMaskBytes, l::kEndingCellBytes};
  return kSizes;
}

const uint8_t* ending_data_at(uint32_t offset, uint32_t n, const char* what) {
  const EndingData& d = ending_data;
  // The sum is made in 64 bits, as offset + n could wrap in 32 and pass the test. A caller gets
  // null and a message when the bytes are not there.
  if (d.file == nullptr || uint64_t(offset) + n > d.bytes) {
    DebugPrint("damson: %s: %s needs %u bytes, the file holds %u\n", d.name[0] != 0 ? d.name : "(no ending file)",
               what, unsigned(uint64_t(offset) + n), unsigned(d.bytes));
    return nullptr;
  }
  return d.file + offset;
}

namespace {

// The kanji pages, in one of the ending's two places by the load area the
// intro found (the fighters' banks still draw the intro's fight).
void KanjiLoad() {
  const FileListRecord lists[2] = {
      {"host0:damson\\char\\k_kanji.pat", ending_upper_buffer() + kKanjiAt, 0x80, {}},
      {"host0:damson\\char\\k_kanji.pat", ending_lower_buffer() + kKanjiAt, 0x80, {}},
  };
  // A nonzero saved area means the upper place, zero the lower.
  const FileListRecord& list = lists[g_flow.saved_load_area != 0 ? 0 : 1];
  const int32_t got = load_file_into(list.path, list.destination.get());
  // Two 256 x 256 pages of 4-bit glyphs; only what the file holds goes up.
  constexpr int32_t kPageBytes = 256 * 128;
  uint8_t* at = list.destination.get();
  for (int p = 0; p < 2; ++p) {
    // A page goes up only when it is complete: 40000 bytes give the first page of 32768 and not
    // the second. The rectangle is 64 words of 16 bits wide, which is 256 glyph dots of 4 bits.
    if (got < (p + 1) * kPageBytes) break;
    const VramRect r = {int16_t(384 + 64 * p), 256, 64, 256};
    vram_load_image_x64(&r, at + p * kPageBytes);
  }
}

// Grid bank 1 over the loaded ending file: its items, mask words and cell
// codes, each only where the file holds it.
void EndingBankAttach(const EndingSizes& s) {
  const EndingData& d = ending_data;
  // The file holds, in order, size2 bytes of images, size3 of mask words, size1 of items, then
  // cell codes up to its end.
  const uint64_t items = uint64_t(s.size2) + s.size3, masks = s.size2, cells = items + s.size1;
  // A file refused leaves the bank as it was: nothing of the file is used.
  if (d.file == nullptr || cells > d.bytes) {
    ending_data_at(uint32_t(std::min<uint64_t>(cells, 0xFFFFFFFFu)), 0, "its cell grid");
    return;
  }
  // Builds the six little-endian words that grid_bank_check takes: offset and count for the items,
  // the masks and the cells. An item is 12 bytes, a mask word 4 and a cell code 2.
  uint8_t words[24];
  pf::PutLe32(words, uint32_t(items));
  pf::PutLe32(words + 4, s.size1 / 12);
  pf::PutLe32(words + 8, uint32_t(masks));
  pf::PutLe32(words + 12, s.size3 / 4);
  pf::PutLe32(words + 16, uint32_t(cells));
  pf::PutLe32(words + 20, uint32_t((d.bytes - cells) / 2));
  GridBank b{};
  // The grid is built aside and replaces bank 1 only when it checks.
  if (grid_bank_check(d.file, d.bytes, words, b)) {
    sprite_banks.grid[1] = b;
    sprite_banks.grid_ok[1] = true;
  } else {
    DebugPrint("damson: %s: its cell grid does not check\n", d.name);
  }
}

}  // namespace

void ending_palette_set_load(int32_t scene_set) {
  char file[64];
  // The file names carry the set number in hexadecimal: 18 is 0x12 and 19 is 0x13. Any set other
  // than 18 reads the second file.
  const char* path = ending_file_path(file, sizeof file, scene_set == 18 ? "_end12.psc" : "_end13.psc");
  load_buffer_add(g_palette_load, sizeof g_palette_load, "ending palette set");
  const int32_t got = load_file_into(path, reinterpret_cast<uint8_t*>(g_palette_load));
  ending_palette_set_take(scene_set, got);
  if (got < int32_t(sizeof g_palette_load))
    DebugPrint("damson: %s holds %d bytes of %u\n", path, int(got), unsigned(sizeof g_palette_load));
}

uint16_t* ending_palette_load_area() {
  load_buffer_add(g_palette_load, sizeof g_palette_load, "ending palette set");
  return g_palette_load;
}

void ending_palette_set_take(int32_t scene_set, int32_t bytes) {
  // Masked to 0-31, so the set number cannot index outside the tables.
  const int set = scene_set & (kScenePaletteSets - 1);
  for (int q = 0; q < 4; ++q) {
    // A quarter the file does not hold stays as the store had it.
    const bool held = bytes >= int32_t((q + 1) * kQuarterColours * 2);
    // File quarter 0 becomes table 1 and quarter 3 becomes table 0, which together with
    // kStoreOffsets puts the quarters into the store in file order. With 3000 bytes quarters 0 and
    // 1 are held, as quarter 2 would need 3072.
    g_scene_palettes.tables[set][(q + 1) & 3] = held ? g_palette_load + q * kQuarterColours : nullptr;
  }
}

void ending_text_load() {
  stage_state.stage = 8;
  game_state.bank_mode = 1;
  KanjiLoad();
  ending_data = EndingData{};
  const int c = Char();
  // The loop copies the records up to and including the last one and leaves n at its index, which
  // is why the load loop below runs to i <= n.
  const FileListRecord* own = ending_file_list(c);
  int n = 0;
  for (;; ++n) {
    g_working[n] = own[n];
    if (own[n].flags & 0x80) break;
  }
  file_list_rebase(g_working);
  for (int i = 0; i <= n; ++i) {
    const int32_t got = load_file_into(g_working[i].path, g_working[i].destination.get());
    if (i == 1 && got > 0) {
      ending_data.file = g_working[i].destination.get();
      ending_data.bytes = uint32_t(got);
      // One byte short of the buffer: the reset above zeroed the name, so its last byte still ends
      // the string.
      std::memcpy(ending_data.name, g_working[i].path, sizeof ending_data.name - 1);
    }
  }
  // After the loads the working list shows upper destinations again, so a later file_list_rebase
  // starts from the same state.
  file_list_dest_copy(c);
  ending_file_take(ending_data.name, ending_data.file, ending_data.bytes);
  ending_palette_set_load(c < 4 ? 18 : 19);
}

void ending_file_take(const char* name, uint8_t* file, uint32_t bytes) {
  ending_data.file = file;
  ending_data.bytes = file != nullptr ? bytes : 0;
  // ending_text_load passes ending_data.name itself; printing a buffer onto itself is undefined,
  // so that case is left alone.
  if (name != ending_data.name) std::snprintf(ending_data.name, sizeof ending_data.name, "%s", name);
  const EndingSizes& s = ending_sizes(stage_state.ending_char);
  if (const uint8_t* images = ending_data_at(0, s.size2, "its image data")) vram_load_strips(24, 0, int32_t(s.size2), images);
  EndingBankAttach(s);
}

// ---- Helpers ---------------------------------------------------------------------------------

void ending_music_start() {
  const int32_t m = kEndingMusic[Char()];
  if (m != 0) bgm_request(m);
}

void any_attack_new_flag() {
  // Looks at bits 2-7 of the new presses of both pads. The flag is only raised here;
  // continue_restart clears it.
  if (((pad_states[0].pressed | pad_states[1].pressed) & 0xFC) != 0) ending_skip_flag = 1;
}

void ending_players_reset(int32_t side) {
  PlayerWork& p = player_works[side & 1];
  p.work.version = 0;
  p.version2 = 0;
  p.arrival_signal = 0;
  p.character = 0;
}

void ending_pair_setup(int32_t a, int32_t b) {
  // Both resets come before the characters are set, because ending_players_reset zeroes the
  // character.
  ending_players_reset(0);
  ending_players_reset(1);
  player_works[0].character = uint8_t(a);
  player_works[1].character = uint8_t(b);
  round_state.round_result = 0;
  game_state.ending_scene = 1;
  player_works[0].opponent = &player_works[1];
  player_works[1].opponent = &player_works[0];
  // Runs after the characters and opponents are in place; plr_round_start_place takes no argument
  // and works on the current work.
  for (int s = 0; s < 2; ++s) {
    set_cur_work(&player_works[s].work);
    plr_round_start_place();
  }
}

void stage_pal_setup() {
  const int set = stage_state.scene_set & (kScenePaletteSets - 1);
  bool any = false;
  for (int t = 0; t < 4; ++t) {
    // A null table leaves its quarter of the store as it is, so a partly held set changes only the
    // quarters it brought.
    if (const uint16_t* src = g_scene_palettes.tables[set][t]) {
      copy_palette_block(src, kStoreOffsets[t]);
      any = true;
    }
  }
  // A set no file brought keeps the game's default tables.
  if (!any) pal_tables_default();
}

void copy_16_shorts(const uint16_t* src, uint16_t* dst) { std::copy_n(src, 16, dst); }

void palette_script_apply(const int8_t* list) {
  // The list is made of triples, set, source palette and target palette, and ends at a negative
  // set. The triple {18, 3, 40} copies colours 48-63 of set 18's table 0 to store colours 640-655.
  for (; list[0] >= 0; list += 3) {
    const int set = list[0] & (kScenePaletteSets - 1);
    const uint16_t* page = g_scene_palettes.tables[set][0];
    // A missing page ends the whole list; the entries after it are not applied either.
    if (page == nullptr) break;
    const int from = uint8_t(list[1]) & 31, to = uint8_t(list[2]);
    copy_16_shorts(page + 16 * from, palettes.source.colours + (16 * to) % (kPaletteBanks * kBankColours));
  }
}

namespace {

// Rectangles come in cells of 8 dots: {0, 22, 48, 10} becomes x 0, y 176, width 384, height 80.
// Those beyond kStageRects are dropped.
void Windows(const uint8_t (*rects)[4], int n) {
  bg_sprite_prims_init();
  for (int i = 0; i < n && i < kStageRects; ++i) {
    StageRect& r = bg_prims.stage_rects[i];
    r.shown = 1;
    r.dark = 1;
    r.follows = 0;
    r.x = int16_t(rects[i][0] * 8);
    r.y = int16_t(rects[i][1] * 8);
    r.w = int16_t(rects[i][2] * 8);
    r.h = int16_t(rects[i][3] * 8);
  }
}

}  // namespace

// The windows frame the scene's picture: bands above and below (and, with
// four, at the sides) in near black.
void screen_windows_4() {
  // The bands leave open the area from x 16 to 368 and y 24 to 176.
  static constexpr uint8_t kRects[4][4] = {{0, 0, 48, 3}, {0, 22, 48, 10}, {0, 3, 2, 19}, {46, 3, 2, 19}};
  Windows(kRects, 4);
}

void screen_windows_2() {
  static constexpr uint8_t kRects[2][4] = {{0, 0, 48, 3}, {0, 22, 48, 10}};
  Windows(kRects, 2);
}

void eff_sweep_and_draw() {
  // The effects run first, so the layers are drawn with what the works queued in this same frame.
  eff_run_selected_routines();
  screen_layers_draw();
}

// ---- Effect routine 42 -----------------------------------------------------------------------

namespace {

// Both tables are indexed by the doubled kind, the first piece at the even entry and its partner
// at the odd one. Pair 0 moves 32 frames by 2, from y -48 to 16 and from 240 to 176.
constexpr int8_t kFallerSpeed[6] = {2, -2, 2, -2, 2, -2};
constexpr uint8_t kFallerCount[6] = {32, 32, 24, 32, 24, 20};
enum : int { kStepByte = 0, kCount = 1 };

void FallerSetup() {
  WorkRecord* w = eff::Current();
  // The first piece takes two calls here: this one doubles its kind and spawns the partner, the
  // next one sets it up. The partner starts with sub_index 255 and so skips this part, or it would
  // spawn a partner of its own.
  if (w->sub_index == 0) {
    w->set_y_int(-48);
    w->sub_index = 1;
    w->kind = uint8_t(w->kind * 2);
    w->routine_area[kStepByte] = 0;
    if (WorkRecord* p = eff::Spawn(kFaller)) {
      p->kind = uint8_t(w->kind + 1);
      p->sub_index = 255;
      p->set_y_int(240);
      p->owner = w;
      p->palette_override = 1;
      p->palette = 9;
    } else {
      // With no partner to report, the first piece marks itself, or it would wait forever and the
      // intro with it.
      w->routine_area[kStepByte] = 255;
    }
    return;
  }
  const int k = w->kind % 6;
  w->routine0 = 1;
  w->sprite_bank = 2;
  w->layer = 1;
  w->set_x_int(192);
  w->camera = 255;
  w->vy = int16_t(kFallerSpeed[k] * 256);
  w->routine_area[kCount] = kFallerCount[k];
  eff::SetAnim(w, eff::Anim::kPiece0 + (k & 3));
}

void FallerRun() {
  WorkRecord* w = eff::Current();
  // Moves while the count lasts. Then the partner, known by its owner, marks the first piece, and
  // the first piece sets the scene state once it is marked. In pair 1 the first stops after 24
  // frames and waits for the partner's 32.
  if (w->routine_area[kCount] != 0) {
    --w->routine_area[kCount];
    w->set_y_int(w->y_int() + w->vy / 256);
  } else if (w->owner.get() != nullptr) {
    w->owner.get()->routine_area[kStepByte] = 255;
    ++w->routine0;
  } else if (w->routine_area[kStepByte] != 0) {
    stage_state.scene_state = 1;
    ++w->routine0;
  }
  anim_step_linked(w);
  obj_cull_draw(w);
}

void FallerShown() { obj_cull_draw(eff::Current()); }

}  // namespace

void ending_faller_run() {
  static constexpr eff::Step kStates[] = {FallerSetup, FallerRun, FallerShown, eff::End};
  // A finished piece stays in FallerShown, which draws it without moving it and never advances the
  // state itself.
  eff::Dispatch(kStates, eff::Current()->routine0);
}
