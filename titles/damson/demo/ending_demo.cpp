/*
 * Plays the winner's ending in three steps: Step0 resets the object world, loads the graphics and
 * spawns the works, Step1 counts the frames down and starts the fade, and Step2 waits for the
 * fade, resets the world again and hands control back to the ending flow. The performer work is
 * not drawn by its own routine; it drives the last winner's player work, which carries the place,
 * character and animation. Watchers and backdrop draw from grid bank 1, so its earlier contents
 * are kept at the load and put back in Step2.
 */
#include "titles/damson/demo/ending_demo.h"

#include <algorithm>

#include "titles/damson/demo/opening_files.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/screen_anims.h"
#include "titles/damson/effects/screen_pictures.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/demo_layout.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

using eff::Current;

constexpr uint8_t kPerformer = 87, kWatcher = 88, kBackdrop = 114;
// The backdrop's and watchers' bank (the backdrop file's grid bank) and the
// watchers' first item.
constexpr uint8_t kBackdropBank = 1;
constexpr uint16_t kWatcherItem = 2;
constexpr uint16_t kLayerOrder = 0x3012;
constexpr int8_t kFadeSpeed = 3;
constexpr int32_t kStartWait = 120;
constexpr int kBank7 = 7, kGroups = 16, kGroupColours = 16;

// Indexed by the ending character. The numbers do not follow the characters' order: character 3
// asks for 5 and character 4 for 4.
constexpr int32_t kMusic[12] = {1, 2, 3, 5, 4, 6, 7, 8, 12, 11, 9, 10};
constexpr int16_t kPlace[12][2] = {{192, 92}, {192, 88}, {194, 88}, {192, 93}, {192, 92}, {192, 92},
                                   {192, 92}, {190, 92}, {192, 92}, {192, 92}, {184, 92}, {192, 94}};
// Paired with kAnimation, entry by entry, as the two arguments of anim_set once the start wait is
// over: character 0 gets (41, 1), character 1 gets (38, 0).
constexpr uint8_t kAction[12] = {41, 38, 38, 40, 41, 40, 39, 39, 32, 32, 39, 32};
constexpr uint8_t kAnimation[12] = {1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0};

// The monitors of the characters' ending actions.
enum Monitor : uint8_t { kSignalOnly, kSoundNonZero, kSoundBelow128, kFlipFacing, kSoundOnce };
// Picks what Monitor does with the low byte of the fighter's frame attribute, one entry per
// character.
constexpr Monitor kMonitor[12] = {kSignalOnly,   kSoundNonZero, kSoundNonZero, kSoundNonZero,
                                  kSignalOnly,   kSoundBelow128, kSoundNonZero, kFlipFacing,
                                  kSignalOnly,   kSoundOnce,    kSignalOnly,   kSoundNonZero};
constexpr int32_t kOnceSound = 74;

// The extra palettes of characters 8-11 and the three fixed groups at
// colours 208-255 of bank 7 (ours: ramps).
constexpr uint16_t Ramp(int i, int r, int g, int b) { return uint16_t((r * i / 15) | (g * i / 15) << 5 | (b * i / 15) << 10); }
// The layout ending_extra_palette reads: the group count in word 0, the colours from word 1 on.
struct Groups {
  uint16_t words[1 + 2 * kGroupColours];
};
// Both groups hold the same ramp, as i % 16 starts again at 16. Entry 0 of a ramp is 0, entry 15
// the full r, g, b.
constexpr Groups MakeExtra(int r, int g, int b) {
  Groups t{};
  t.words[0] = 2;
  for (int i = 0; i < 2 * kGroupColours; ++i) t.words[1 + i] = Ramp(i % 16, r, g, b);
  return t;
}
constexpr Groups kExtra[4] = {MakeExtra(31, 20, 8), MakeExtra(8, 20, 31), MakeExtra(20, 31, 8), MakeExtra(31, 8, 20)};

// The private bytes: the action byte.
enum : int { kActionByte = 0 };

PlayerWork& Fighter() {
  const int side = stage_state.last_winner_side & 1;
  return player_works[side];
}

void Draw(WorkRecord* w) { obj_cull_draw(w); }

// ---- 87: the performer -----------------------------------------------------------------------

void PerformerInit() {
  // Runs once, from the first effect sweep after Step0. The waits below are taken inside that
  // sweep, so Step1's countdown stands still until they are over.
  WorkRecord* w = Current();
  const int k = w->kind % 12;
  w->sprite_bank = 1;
  eff::PlaceAt(w, kPlace[k][0], kPlace[k][1]);
  w->facing = 1;
  // kExtra has four entries, for characters 8-11 only; the test keeps k - 8 in range.
  if (k >= 8) ending_extra_palette(kExtra[k - 8].words);
  // Writes 48 colours, 208 to 255. The ramps differ in blue alone, whose top is 31, 21 and 11: i =
  // 47 gives Ramp(15, 31, 31, 11).
  for (int i = 0; i < 3 * kGroupColours; ++i) palettes.source.bank(kBank7)[208 + i] = Ramp(i % 16, 31, 31, 31 - 10 * (i / 16));
  pal_fade_apply(kAllGameBanks, -31);
  gtask_wait(3);
  pal_black_screen(3);
  PlayerWork& f = Fighter();
  const int side = stage_state.last_winner_side & 1;
  fighter_pal_setup(side, 0);
  // The world reset left the fighter on palette 0 (bank 6's first 16
  // colours): its side's 16 colours go there.
  const uint16_t* own = side == 0 ? palettes.source.bank(6) + 16 : palettes.source.bank(7);
  std::copy_n(own, kGroupColours, palettes.source.bank(6));
  f.work.active = f.work.visible = 1;
  f.character = uint8_t(k);
  f.work.x = w->x;
  f.work.y = w->y;
  f.work.facing = w->facing;
  f.work.palette_override = 0;
  f.work.camera = 255;
  // anim_set names no work, so the fighter has to be the current one first. This animation stays
  // until PerformerRun sets the action.
  set_cur_work(&f.work);
  anim_set(0, 3);
  // The owner link lets WatcherInit read the performer's kind; variant 0 becomes the left watcher,
  // 1 the right.
  for (uint8_t v = 0; v < 2; ++v) {
    if (WorkRecord* watcher = eff::Spawn(kWatcher)) {
      watcher->owner = w;
      watcher->variant = int8_t(v);
    }
  }
  w->timer16 = kStartWait;
  ++w->routine0;
}

void Monitor(WorkRecord* w, WorkRecord& f) {
  const int k = w->kind % 12;
  const int16_t attr = f.frame_attr;
  const uint8_t low = uint8_t(attr & 0xFF);
  // Signals once, at the first attribute that is zero or negative; routine2 remembers that it was
  // done.
  if (attr <= 0 && w->routine2 == 0) {
    w->routine2 = 1;
    stage_state.effects_signal = -1;
  }
  switch (kMonitor[k]) {
    case kSoundNonZero:
      if (low != 0) snd_request_fwd(nullptr, low, 0);
      break;
    case kSoundBelow128:
      // Zero passes this test too, unlike kSoundNonZero, so a low byte of 0 is requested as sound
      // 0.
      if (low < 128) snd_request_fwd(nullptr, low, 0);
      break;
    case kFlipFacing:
      if (low != 0) f.facing ^= 1;
      break;
    case kSoundOnce:
      // PerformerRun arms this word when it sets the action; clearing it here keeps the sound to a
      // single request.
      if (w->private_words[kActionByte] != 0) {
        w->private_words[kActionByte] = 0;
        snd_request_fwd(nullptr, kOnceSound, 0);
      }
      break;
    case kSignalOnly:
      break;
  }
}

void PerformerRun() {
  WorkRecord* w = Current();
  WorkRecord& f = Fighter().work;
  set_cur_work(&f);
  const int k = w->kind % 12;
  if (w->routine1 == 0) {
    // With 120 in the timer the first 119 calls return and the 120th goes on to the action. A
    // timer already at 0 is not decremented, so it cannot step below zero.
    if (w->timer16 != 0 && --w->timer16 != 0) return;
    anim_set(kAction[k], kAnimation[k]);
    w->private_words[kActionByte] = kAnimation[k];
    // Character 9's sound comes on the action's first frame whatever its
    // animation number.
    if (kMonitor[k] == kSoundOnce) w->private_words[kActionByte] = 1;
    w->routine1 = 1;
  }
  // Monitor looks at the attribute before anim_step moves on, so the action's first frame is seen
  // as well.
  Monitor(w, f);
  anim_step();
}

// ---- 88: the watchers ------------------------------------------------------------------------

void WatcherInit() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->sprite_bank = kBackdropBank;
  w->camera = 255;
  // Without an owner the watcher takes character 0's place instead of reading through null.
  const WorkRecord* performer = w->owner.get();
  const int k = performer != nullptr ? performer->kind % 12 : 0;
  // Row 1 is for character 8, row 2 for character 9, row 0 for the rest.
  const int p = k == 8 ? 1 : k == 9 ? 2 : 0;
  static constexpr int16_t kRight[3][2] = {{274, 78}, {278, 80}, {278, 80}};
  static constexpr int16_t kLeft[3][2] = {{151, 87}, {114, 84}, {151, 87}};
  const bool right = w->variant == 1;
  w->facing = right ? 0 : 1;
  eff::PlaceAt(w, right ? kRight[p][0] : kLeft[p][0], right ? kRight[p][1] : kLeft[p][1]);
  // The backdrop file's watchers, the left one and the right one.
  w->pattern = uint16_t(kWatcherItem + (right ? 1 : 0));
}
void WatcherRun() { Draw(Current()); }

// ---- 114: the backdrop works -----------------------------------------------------------------

void BackdropInit() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->sprite_bank = kBackdropBank;
  w->camera = 255;
  w->layer = 2;
  // Both halves stand at the same point; only the pattern tells them apart.
  eff::PlaceAt(w, 192, 64);
  // The backdrop file's left half (kind 0) or right half (kind 1).
  w->pattern = uint16_t(w->kind & 1);
  Draw(w);
}
void BackdropRun() { Draw(Current()); }

// ---- The backdrop's file ----------------------------------------------------------------------

// The grid bank the backdrop's took the place of, given back when the
// demonstration ends.
GridBank g_kept_grid{};
bool g_kept_ok = false, g_grid_taken = false;

// The ending's file list (its first file the backdrops) into the bank the
// winner's fighter does not take; the grid bank taken for the backdrop's
// works, the shared backdrop and the winner's page uploaded, its colours
// into bank 8's first two palettes.
void BackdropLoad(int side) {
  namespace l = damson_layout;
  static const FileListRecord kList[2][1] = {{{"host0:damson\\char\\hxen.pac", data_banks.bank[0], 0x80, {}}},
                                             {{"host0:damson\\char\\hxen.pac", data_banks.bank[1], 0x80, {}}}};
  // The winner's graphics go to data_banks.bank[side], so the backdrop takes the other one: side 0
  // uses list 1, which loads into bank 1.
  const FileListRecord* list = kList[1 - side];
  OpeningFile f;
  // A failed read leaves the grid bank, the flag and the palettes untouched, so BackdropRelease
  // has nothing to undo after it.
  if (!opening_file_read(file_list_destination(list[0]), load_file_list(list), list[0].path, f)) return;
  const int k = stage_state.ending_char % 12;
  const int g = kBackdropBank % kGridBanks;
  // Kept only on the first take. A second load before the release would otherwise save the
  // backdrop's own grid as the one to give back.
  if (!g_grid_taken) {
    g_kept_grid = sprite_banks.grid[g];
    g_kept_ok = sprite_banks.grid_ok[g];
  }
  g_grid_taken = true;
  grid_bank_attach(kBackdropBank, const_cast<uint8_t*>(f.data), f.bytes, f.grid, list[0].path);
  // Pictures 0 and 1 are common to the characters; the winner's own is 2 + k, so character 5 gets
  // picture 7.
  pictures_upload_some(f.data, f.bytes, f.pictures, 0, 2, list[0].path);
  pictures_upload_some(f.data, f.bytes, f.pictures, uint32_t(2 + k), 1, list[0].path);
  uint16_t colours[l::kEndingColoursPerCharacter * 12] = {};
  opening_file_colours(f, colours, l::kEndingColoursPerCharacter * 12);
  // Palette number 32 is the start of bank 8 in this count, with 16 colours to a palette.
  uint16_t* bank8 = palettes.source.bank(8) + 16 * (l::kEndingPalette - 32);
  std::copy_n(colours + l::kEndingColoursPerCharacter * k, l::kEndingColoursPerCharacter, bank8);
}

void BackdropRelease() {
  if (!g_grid_taken) return;
  const int g = kBackdropBank % kGridBanks;
  sprite_banks.grid[g] = g_kept_grid;
  sprite_banks.grid_ok[g] = g_kept_ok;
  g_grid_taken = false;
}

// ---- The steps -------------------------------------------------------------------------------

void Step0() {
  // Advanced first, so the next call goes to Step1.
  ++ending_flow_sub2();
  bg_view.layer_order = kLayerOrder;
  game_state.layer_mask = 8;
  obj_world_reset();
  gtask_wait(1);
  gtask_wait(1);
  stage_state.scene_set = 18;
  ending_demo_load();
  // If no work is free, the backdrop still stands for its full time without a performer.
  if (WorkRecord* w = eff::Spawn(kPerformer)) w->kind = uint8_t(stage_state.ending_char % 12);
  bgm_request(kMusic[stage_state.ending_char % 12]);
  ending_flow_timer2() = kEndingDemoFrames;
}

void Step1() {
  if (--ending_flow_timer2() == 0) {
    ++ending_flow_sub2();
    // Raised before the fade is asked for, so Step2 cannot take a flag still at 0 for a finished
    // fade.
    game_state.fade_busy = 1;
    pal_fade_out(kFadeSpeed);
  }
  eff_sweep_and_draw();
}

void Step2() {
  if (game_state.fade_busy != 0) {
    eff_sweep_and_draw();
    return;
  }
  // Going back to 0 makes a later demonstration begin at Step0; raising ending_flow_sub moves the
  // caller's step on.
  ending_flow_sub2() = 0;
  ++ending_flow_sub();
  // The works that draw from the backdrop's grid go before the bank changes under them.
  obj_world_reset();
  BackdropRelease();
}

}  // namespace

uint16_t& ending_flow_sub() { return flow_state.step3; }
uint16_t& ending_flow_sub2() { return flow_state.step4; }
uint16_t& ending_flow_timer2() { return flow_state.timer2; }

void flow_step3_run() {
  static constexpr eff::Step kSteps[] = {Step0, Step1, Step2};
  const uint16_t s = ending_flow_sub2();
  if (s < std::size(kSteps)) kSteps[s]();
}

void ending_demo_load() {
  const int side = stage_state.last_winner_side & 1;
  BackdropLoad(side);
  load_fighter_chr(side, data_banks.bank[side], 0);
  for (uint8_t k = 0; k < 2; ++k) {
    if (WorkRecord* w = eff::Spawn(kBackdrop)) w->kind = k;
  }
}

void ending_extra_palette(const uint16_t* table) {
  // The clamp keeps the copy within 16 groups of 16, the 256 colours of the bank, whatever count
  // the table gives.
  const int groups = std::min<int>(table[0], kGroups);
  std::copy_n(table + 1, groups * kGroupColours, palettes.source.bank(kBank7));
}

void eff_state_run_scaled() { eff::RunStates(PerformerInit, PerformerRun); }
void eff_state_run_f() { eff::RunStates(WatcherInit, WatcherRun); }
void eff_state_run_e() { eff::RunStates(BackdropInit, BackdropRun); }
