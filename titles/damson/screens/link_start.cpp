/*
 * Blacks the screen, sets up the linked side's options, colours and player records, waits for the
 * linked match, then brings back the title side's files, palettes and display. link_versus_start
 * drives the sequence; gallery_setup and gallery_pal_setup run once with 1 for the link side and
 * again with 0 for the title side. The passes share settings, game_state, flow_state and the
 * source palettes, so the order of the calls matters. The display goes off before anything loads
 * and comes on as the last act of gallery_restore.
 */
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/screens/link_start.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/flow/link_match.h"
#include "titles/damson/draw/still_images.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

constexpr int32_t kLinkedStartSound = 4;
constexpr int32_t kDarkAll = 0xE1;  // darken by 31: black

// Red takes the low five bits, then green, then blue. Nothing masks the parts, so each must be 0
// to 31: a red of 32 would land in green. Rgb(31, 12, 8) is 31 + 384 + 8192 = 8607.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

// A palette of 16: transparent, then a ramp from `dark` to `light`.
struct Ramp16 {
  uint16_t c[16];
};
// Entry 0 stays 0; entries 1 to 15 include both end colours, as i - 1 runs from 0 to 14 over 14.
// Division truncates: red from 6 to 31 at i = 8 is 6 + 175 / 14 = 18.
constexpr Ramp16 Ramp(int r0, int g0, int b0, int r1, int g1, int b1) {
  Ramp16 p{};
  for (int i = 1; i < 16; ++i) {
    p.c[i] = Rgb(r0 + (r1 - r0) * (i - 1) / 14, g0 + (g1 - g0) * (i - 1) / 14, b0 + (b1 - b0) * (i - 1) / 14);
  }
  return p;
}

// N must be at least 16 times the number of ramps; with fewer ramps the tail stays 0. As the
// tables are constexpr, a ramp too many stops the build instead of writing past the array.
template <size_t N>
constexpr std::array<uint16_t, N> Palettes(std::initializer_list<Ramp16> ramps) {
  std::array<uint16_t, N> out{};
  size_t i = 0;
  for (const Ramp16& r : ramps) {
    for (uint16_t c : r.c) out[i++] = c;
  }
  return out;
}

// The gallery's colours, ours: the version names' three hues (DAMSON red,
// ASPEN blue, NORMAL green), gold and silver trims, steel greys.
constexpr std::array<uint16_t, 128> kGalleryA =
    Palettes<128>({Ramp(6, 0, 0, 31, 12, 8), Ramp(0, 2, 8, 10, 20, 31), Ramp(0, 6, 0, 12, 31, 10),
                   Ramp(8, 5, 0, 31, 27, 8), Ramp(6, 6, 7, 28, 28, 30), Ramp(2, 2, 3, 18, 18, 20),
                   Ramp(10, 0, 6, 31, 16, 26), Ramp(0, 6, 6, 12, 30, 30)});
constexpr std::array<uint16_t, 32> kGalleryB = Palettes<32>({Ramp(4, 4, 4, 31, 31, 31), Ramp(8, 0, 0, 31, 24, 0)});
constexpr std::array<uint16_t, 32> kGalleryC = Palettes<32>({Ramp(0, 0, 4, 16, 20, 31), Ramp(4, 0, 0, 31, 20, 16)});

}  // namespace

void link_versus_start() {
  snd_request_fwd(nullptr, kLinkedStartSound, 0);
  pal_fade_apply(kAllGameBanks, kDarkAll);
  disp_enable(0);
  text_sprites_clear();
  link_options_take();
  gallery_setup(1);
  gallery_pal_setup(1);
  game_settings.game_mode = 1;
  flow_entry.attract_request = 1;
  // Must be set, like game_mode, before gallery_state_reset, which reads both: 3 with mode 1 marks
  // both sides human.
  game_state.sides_playing = 3;
  gallery_state_reset();
  // Replaces the random index that gallery_setup has just drawn.
  demo_version.index = 0;
  game_settings.effect_version = 2;
  // Set after link_options_take, which overwrites the whole option block, and held at 2 only while
  // link_versions_wait runs.
  settings.live.options.byte(kOptLinkedPlay) = 2;
  link_versions_wait();
  settings.live.options.byte(kOptLinkedPlay) = 0;
  // DAMSON's module leaves for the chosen version's; ASPEN's stays.
  if (ModuleRecord().flow_start == DamsonFlowStart::kLinkedStart) VersionModuleSwitch();
  // The relaunch came back, or none was made: on to the title side.
  gallery_restore();
}

void gallery_restore() {
  gallery_setup(0);
  gallery_pal_setup(0);
  text_sprites_clear();
  game_state.layer_mask = 12;
  pal_fade_apply(kAllGameBanks, 0);
  disp_enable(1);
}

// The linked options replace the live ones except for two things: the button masks, carried over
// in a local copy, and the screen offsets, taken from DAMSON's own store. The masks must be saved
// before the assignment and put back after it.
void link_options_take() {
  VersionStore& live = settings.live;
  uint16_t masks[2][8];
  std::memcpy(masks, live.options.masks, sizeof masks);
  live.options = settings.linked_options;
  std::memcpy(live.options.masks, masks, sizeof masks);
  live.buttons = settings.linked_buttons;
  live.options.byte(kOptScreenX) = DamsonStore().options.byte(kOptScreenX);
  live.options.byte(kOptScreenY) = DamsonStore().options.byte(kOptScreenY);
  ot_clear_all();
  pal_fade_apply(kAllGameBanks, kDarkAll);
  text_sprites_clear();
  gtask_wait(2);
}

// With a nonzero argument only the common files, the stage upload and one palette file are loaded;
// with 0 the letters, sounds and pictures follow as well.
void gallery_setup(int32_t load_palette_only) {
  pal_fade_apply(kAllGameBanks, kDarkAll);
  disp_enable(0);
  uint8_t r;
  // Draws again while the low two bits are 3, which leaves an index of 0 to 2: 7 is rejected, 6
  // gives 2.
  do {
    r = rand8();
  } while ((r & 3) == 3);
  demo_version.index = int8_t(r & 3);
  vram_view_set(1);
  files_common_load();
  stage_vram_upload();
  if (load_palette_only != 0) {
    gtask_kill(1);
    fighter_palette_load("host0:damson\\char\\plxxc.col");
    return;
  }
  files_letters_load();
  stage_vram_upload_b();
  pal_tables_default();
  game_state.bank_mode = 1;
  snd_banks_common_load();
  const uint32_t buffer = pf::Addr32(still_image_buffer());
  still_image_load("grenval2.tim", buffer, 384, 256, 1);
  still_image_load("mirtsabe.tim", buffer, 384, 0, 0);
  still_image_load("mirtdabe.tim", buffer, 576, 0, 0);
  vram_view_set(0);
  still_image_load("mirttabe.tim", buffer, 768, 0, 0);
  load_data_file(10);
  // The gallery's pieces from the data arena: a 68 x 32 block, then a
  // 64 x 256 one.
  const uint8_t* arena = program_areas.data_arena;
  const VramRect small = {384, 464, 68, 32};
  vram_load_image_x64(&small, arena);
  const VramRect column = {576, 256, 64, 256};
  // The first block is 68 x 32 texels of two bytes, so the column starts 4352 bytes into the
  // arena.
  vram_load_image_x64(&column, arena + 68 * 32 * 2);
  bg_layers_reset(1);
}

void gallery_pal_setup(int32_t linked) {
  uint16_t* c = palettes.source.colours;
  if (linked != 0) {
    std::copy_n(kGalleryA.data(), 128, c + 2176);
    // The order of these copies matters. The fifth ramp is taken from 2240, then the fourth, at
    // 2224, is overwritten from 1536, and only then are all 128 colours duplicated at 2432, so the
    // duplicate holds the replaced ramp.
    std::copy_n(c + 2240, 16, c + 1728);
    for (int i = 0; i < 16; ++i) c[2048 + i] = uint16_t(int16_t(c[1728 + i]) >> 1);
    std::copy_n(c + 1536, 16, c + 2224);
    std::copy_n(c + 2176, 128, c + 2432);
    std::copy_n(kGalleryB.data(), 32, c + 2144);
  } else {
    std::copy_n(kGalleryC.data(), 32, c + 2048);
  }
  pal_banks_commit();
  ++palettes.changed;
  gtask_wait(1);
}

void gallery_state_reset() {
  FlowState& f = flow_state;
  // The frame count is the one field of the flow state that survives the wipe.
  const uint32_t frames = f.frame_count;
  f = FlowState{};
  f.frame_count = frames;
  std::fill_n(game_state.flow_bytes, 7, uint8_t(0));
  game_state.flow_bytes[7] = 1;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    plr_record_reset(p);
    p.opponent = &player_works[1 - side];
    p.side = uint8_t(side);
  }
  if (game_state.sides_playing & 1) {
    plr_record_set_human(player_works[0]);
    // In game mode 2 the second side stays non-human even when its bit is set, provided the first
    // side's bit is set too.
    if (game_settings.game_mode == 2) return;
  }
  if (game_state.sides_playing & 2) plr_record_set_human(player_works[1]);
}

void plr_record_reset(PlayerWork& player) {
  player.character = 0;
  player.work.version = player.version2 = 0;
  player.flags = 0;
  player.human = 0;
  player.last_character = 255;
}

// Has to follow plr_record_reset, which sets the same fields to 0.
void plr_record_set_human(PlayerWork& player) {
  player.work.version = player.version2 = 2;
  player.human = 1;
}
