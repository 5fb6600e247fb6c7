// ILEX benchmark: the whole module headless on the demo disc (start-up,
// the inflation of the data image, the attract, a game through the frame
// loop, the renderer and the port's draw, sound) for one minute of frames,
// in rounds of a fresh process each: the attract's minute (the splash, the
// title, the ranking, a demonstration), then a scripted pad starts a game
// on the next title and plays it. Prints the frames against real time (the
// target: 100 times or more on one core). Then the busiest frame the
// renderer sorts, 1,443 packets (1,024 text cells, 128 sprites, 17 x 17
// background cells, 2 boxes), through the ordering-table draw and the
// present; the busiest frame of a demonstration (a column and a row drawn,
// the whole sprite list built, a game frame, the picture drawn); and the
// busiest service handler, command 0 (the whole text layer cleared, three
// messages and three scores printed), served again and again.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "bench/per_second.h"
#include "platform/kern.h"
#include "portlayer/display.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/ilex_build.h"
#include "portlayer/ot_draw.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/game_frame.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/map/generators.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/blocks.h"
#include "titles/ilex/objects/items.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/objects/missiles.h"
#include "titles/ilex/objects/sprite_list.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/text/text_layer.h"
#include "tools/ilex_data/ilex_data.h"

namespace {

using namespace ilexmap;

// After the attract's first round, START on the title, a new game, then
// walking right and left short of the first pit with a throw and a jump now
// and then.
std::string PlayScript() {
  std::string s = "@3300\n3 start\n@3400\n3 cross\n@3780\n";
  for (int i = 0; i < 50; ++i) s += "30 right\n3 right circle\n30 left\n3 left cross\n";
  return s;
}

// The busiest screen: every text cell a glyph, every sprite shown, the
// background scrolled so 17 x 17 cells show.
void BusyScreen() {
  for (uint32_t i = 0; i < 0x400; ++i) {
    ilex_wr8(kTextLayer + i, 0x41 + i % 26);
    ilex_wr8(kTextAttributes + i, uint8_t(i % 3));
    ilex_wr8(kBackground + i, uint8_t(i % 3 == 0 ? 0x20 : 0x10));
    ilex_wr8(kBackgroundAttributes + i, uint8_t(1 + i % 2));
  }
  for (uint32_t e = 0; e < 128; ++e) {
    const uint8_t entry[4] = {uint8_t(e % 4), 0x00, uint8_t(16 + e), uint8_t(e * 2)};
    ilex_copy_in(kSpriteList + 4 * e, entry, 4);
  }
  ilex_wr8(kBgScrollX, 8);
  ilex_wr8(kBgScrollY, 8);
}

// Command 0 over the score line's three messages and scores, both players
// shown.
void ServeCommandZero() {
  static const uint8_t kRecords[3][12] = {{0x20, 0x4C, 3, 'H', 'I', ' ', 'S', 'C', 'O', 'R', 'E', 0},
                                          {0x20, 0x42, 3, '1', 'U', 'P', 0},
                                          {0x20, 0x56, 3, '2', 'U', 'P', 0}};
  for (uint32_t m = 0; m < 3; ++m) {
    ilex_copy_in(0x7000 + 16 * m, kRecords[m], 12);
    ilex_wr16(ilextext::kMessageTable + 2 * m, 0x7000 + 16 * m);
  }
  ilex_wr8(kTwoPlayers, 1);
  const uint8_t scores[4] = {0x00, 0x12, 0x34, 0x50};
  ilex_copy_in(kScore1, scores, 4);
  ilex_copy_in(kScore2, scores, 4);
  ilex_copy_in(kHighScore, scores, 4);
  constexpr int kServes = 20000, kRounds = 5;
  double per_second[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kServes; ++i) kIlexServiceHandlers[0](0);
    per_second[r] = kServes / (CpuSeconds() - c0);
  }
  std::sort(per_second, per_second + kRounds);
  std::printf("ilex service command 0 (clear the text layer, draw the score line): serves per second of processor "
              "time best %.0f, median %.0f (one a frame needs 60)\n",
              per_second[kRounds - 1], per_second[kRounds / 2]);
}

// The frames a second of processor time `frame` runs at, in rounds: the
// best and the median.
struct Rate {
  double best, median;
};
template <typename Frame>
Rate FramesPerSecond(Frame frame) {
  constexpr int kFrames = 600, kRounds = 5;
  double fps[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) frame();
    fps[r] = kFrames / (CpuSeconds() - c0);
  }
  std::sort(fps, fps + kRounds);
  return {fps[kRounds - 1], fps[kRounds / 2]};
}

// The frame record's picture sorted, drawn and presented.
void Picture() {
  ilex_select_frame_buffer();
  ilex_render_screen();
  gpu_put_disp_env(&gfx_disp_env());
  gpu_put_draw_env(&gfx_draw_env());
  gfx_draw_ot(&ilex_current_frame().ot);
}

// A demonstration's busiest frame: the woods' start set up from our data,
// then every frame a column and a row drawn, the whole sprite list built
// (64 entries from every pool), a game frame and the picture.
void BusiestDemoFrame() {
  std::vector<uint8_t> banks, fixed;
  std::string error;
  if (!ilexbuild::RomPart(banks, fixed, error)) {
    std::printf("ilex busiest demonstration frame: %s\n", error.c_str());
    return;
  }
  std::memcpy(&ilex_ram.banks[0][0], banks.data(), banks.size());
  std::memcpy(ilex_ram.image + kIlexWindow, fixed.data(), fixed.size());
  SelectRomBank(2);
  SelectRomBank(3);
  ilex_stage_setup();
  while (ilex_camera_step() == 0) {
  }
  for (uint32_t k = 0; k < kIlexEnemyPool.records; ++k) {
    const uint32_t r = kIlexEnemyPool.record(k);
    ilex_wr8(r + ilexobj::kVisible, 1);
    ilex_wr8(r + ilexobj::kKind, 3);
    ilex_wr16(r + ilexobj::kAnimFrame, ilexrom::kPlayerStartScript);
  }
  // The program's part alone, then with the picture sorted, drawn and
  // presented.
  for (const bool picture : {false, true}) {
    const Rate rate = FramesPerSecond([picture] {
      ilex_draw_column_right();
      ilex_draw_row_up();
      ilex_cursor_commit();
      BuildSpriteList();
      ilex_game_frame();
      if (picture) Picture();
    });
    std::printf("ilex busiest demonstration frame (a column and a row drawn, %d sprites listed, a game frame%s): frames "
                "per second of processor time best %.0f (%.0fx real time), median %.0f\n",
                64 - int(ilex_rd8(0x0029)), picture ? ", the picture sorted, drawn and presented" : "", rate.best,
                rate.best * modulebench::kFrameSeconds, rate.median);
  }
}

// The woods with 40 enemies walking in view and four lances in flight
// among them (piercing, so each passes through all); with `full` also every
// block moving along its path in view, six aimed missiles in flight, both
// items riding their carriers and all 16 generators releasing; with
// `heavy` the 40 are the heaviest types, divers (type 2, firing) and brutes
// (type 5), set up and 30 frames into their steps; with `serpent` the
// enemies are the segmented creature's nine records, built and 400 frames
// into its fight (its fire in flight): each frame starts from the same
// records, so every frame is the busiest.
void BusiestStageFrame(bool full, bool heavy = false, bool serpent = false) {
  std::vector<uint8_t> banks, fixed;
  std::string error;
  if (!ilexbuild::RomPart(banks, fixed, error)) {
    std::printf("ilex busiest stage frame: %s\n", error.c_str());
    return;
  }
  std::memcpy(&ilex_ram.banks[0][0], banks.data(), banks.size());
  std::memcpy(ilex_ram.image + kIlexWindow, fixed.data(), fixed.size());
  SelectRomBank(3);
  ilex_wr8(kInGame, 1);
  ilex_stage_setup();
  while (ilex_camera_step() == 0) {
  }
  ilex_fill(0x0500, 48, 0);
  ilex_wr8(0x0500, 1);
  ilex_wr8(0x0501, 1);
  ilex_wr16(0x0506, 0x0080);
  ilex_wr16(0x0509, 63);
  ilex_wr8(kDipB, 0x20);  // no body contact: the player stays to the end
  for (uint32_t k = 0; k < kIlexEnemyPool.records; ++k) {
    const uint32_t r = kIlexEnemyPool.record(k);
    ilex_fill(r, 48, 0);
    ilex_wr8(r + ilexobj::kActive, 1);
    ilex_wr8(r + ilexobj::kVisible, 1);
    ilex_wr8(r + ilexobj::kState, 1);
    ilex_wr8(r + ilexobj::kType, 1 + k % 4);
    ilex_wr8(r + ilexobj::kKind, 3);
    ilex_wr16(r + ilexobj::kX, 0x0040 + 6 * k);
    ilex_wr16(r + ilexobj::kY, 64 + 4 * (k % 8));
    ilex_wr16(r + ilexobj::kAnimPtr, ilex_rd16(ilexrom::kSerpentBodyScript));
    if (heavy) {
      const bool brute = k % 2 != 0;
      ilex_wr8(r + ilexobj::kType, brute ? 5 : 2);
      ilex_wr8(r + ilexobj::kState, 0);
      ilex_wr8(r + ilexobj::kVariant, brute ? 0 : 2);
    }
  }
  if (serpent) {
    for (uint32_t k = 0; k < kIlexEnemyPool.records; ++k) ilex_fill(kIlexEnemyPool.record(k), 48, 0);
    ilex_pool_stack_fill(kIlexEnemyPool);
    uint32_t head = 0;
    ilex_pool_pop_enemy(&head);
    ilex_wr8(head - 16 + ilexobj::kActive, 1);
    ilex_wr8(head - 16 + ilexobj::kType, 12);
    ilex_wr16(head - 16 + ilexobj::kX, 0x00E0);
    ilex_wr16(head - 16 + ilexobj::kY, 96);
    for (int frame = 0; frame < 400; ++frame) {
      ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
      EnemyDispatch();
    }
    uint32_t live = 0;
    for (uint32_t k = 0; k < kIlexEnemyPool.records; ++k) live += ilex_rd8(kIlexEnemyPool.record(k)) & 1;
    std::printf("ilex segmented creature: %u live records after 400 frames\n", live);
  }
  if (heavy) {
    SelectRomBank(4);
    for (int frame = 0; frame < 30; ++frame) {
      ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
      for (uint32_t k = 0; k < kIlexEnemyPool.records; ++k) {
        const uint32_t h = kIlexEnemyPool.handle(k);
        ilex_wr8(ilexmap::kLoopSlot, uint8_t(ilexenemy::kSlots - k));
        if (ilex_rd8(kIlexEnemyPool.record(k) + ilexobj::kType) == 5) ilex_enemy_type_5(h);
        else ilex_enemy_type_2(h);
      }
    }
  }
  for (uint32_t n = 0; n < 4; ++n) {
    const uint32_t r = 0x0530 + 64 * n;
    ilex_fill(r, 64, 0);
    ilex_wr8(r + 0, 1);
    ilex_wr8(r + 1, 1);
    ilex_wr8(r + 21, 1);  // the lance
    ilex_wr8(r + ilexobj::kFacing, 1);
    ilex_wr16(r + ilexobj::kX, 0x0050 + 50 * n);
    ilex_wr16(r + ilexobj::kY, 68);
  }
  ilex_wr8(kWeaponNow, 1);
  if (full) {
    SelectRomBank(4);
    for (uint32_t k = 0; k < ilexblock::kBlocks; ++k) {
      const uint32_t b = ilexblock::Handle(k);
      ilex_fill(b - 16, ilexblock::kRecordBytes, 0);
      ilex_wr8(b - 16 + ilexobj::kActive, 1);
      ilex_wr8(b - 16 + ilexobj::kType, 2);
      ilex_wr16(b - 16 + ilexobj::kX, 0x0040 + 8 * k);
      ilex_wr16(b - 16 + ilexobj::kY, 100 + 2 * (k % 4));
      for (int step = 0; step < 3; ++step) ilex_block_step(b);
      ilex_wr8(b - 16 + ilexobj::kVisible, 1);
    }
    for (uint32_t k = 0; k < ilexmissile::kMissiles; ++k) {
      const uint32_t m = ilexmissile::Handle(k);
      ilex_fill(m - 16, ilexmissile::kRecordBytes, 0);
      ilex_wr8(m - 16 + ilexobj::kActive, 1);
      ilex_wr8(m - 16 + ilexobj::kVisible, 1);
      ilex_wr8(m - 16 + ilexobj::kType, 6);
      ilex_wr16(m - 16 + ilexobj::kX, 0x0060 + 24 * k);
      ilex_wr16(m - 16 + ilexobj::kY, 90);
      ilex_missile_step(m);
    }
    for (uint32_t k = 0; k < ilexitem::kItems; ++k) {
      const uint32_t i = ilexitem::Handle(k);
      ilex_fill(i - 16, ilexitem::kRecordBytes, 0);
      ilex_wr8(i - 16 + ilexobj::kActive, 1);
      ilex_wr8(i - 16 + ilexobj::kState, 1);
      ilex_wr8(i - 16 + ilexobj::kVariant, 3);
      ilex_wr16(i - 16 + ilexitem::kCarrier, kIlexEnemyPool.handle(k));
    }
    for (uint32_t k = 0; k < ilexgen::kGenerators; ++k) {
      const uint32_t g = ilexgen::GeneratorHandle(k);
      ilex_fill(g - 16, ilexobj::kType, 0);
      ilex_wr8(g - 16 + ilexobj::kActive, 1);
    }
    ilex_wr8(ilexgen::kEventHandle, 0);
  }
  const std::vector<uint8_t> records(ilex_ram.image + 0x0500, ilex_ram.image + 0x1640);
  for (const bool picture : {false, true}) {
    const Rate rate = FramesPerSecond([&records, picture] {
      ilex_copy_in(0x0500, records.data(), uint32_t(records.size()));
      ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
      ilex_stage_frame();
      if (picture) Picture();
    });
    std::printf("ilex busiest stage frame (the player, %s%s, 4 shots in flight%s%s): frames per second of "
                "processor time best %.0f (%.0fx real time), median %.0f\n",
                serpent ? "the segmented creature's nine records" : "40 enemies", heavy ? " of types 2 and 5" : "",
                full ? ", 30 blocks, 6 missiles, 2 items, 16 generators releasing" : "",
                picture ? ", the picture sorted, drawn and presented" : "", rate.best,
                rate.best * modulebench::kFrameSeconds, rate.median);
  }
}

int BusyMain(SceSize, void*) {
  CreateTitleSettings();
  gpu_reset_graph_ilex(0);
  gfx_init_graph(256, 240, 0, 0, 4);
  gfx_def_disp_buff(0, 8, 0, 8);
  ilex_frames_register();
  ilex_init_prim_templates();
  BusyScreen();
  const Rate rate = FramesPerSecond(Picture);
  std::printf("ilex busiest frame: %u bytes of %d packets sorted, drawn and presented: frames per second of processor "
              "time best %.0f (%.0fx real time), median %.0f\n",
              gfx_work_offset(), kIlexFramePackets, rate.best, rate.best * modulebench::kFrameSeconds, rate.median);
  BusiestDemoFrame();
  BusiestStageFrame(false);
  BusiestStageFrame(true);
  BusiestStageFrame(false, true);
  BusiestStageFrame(false, false, true);
  ServeCommandZero();
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the ILEX module headless on the demo disc, in rounds of a fresh process each, and says how much faster "
      "than real time it runs; then its busiest frame through the draw and the present.";
  if (int status; !bench::NoOptions(argc, argv, "bench_ilex", kSummary, status)) return status;
  const std::vector<modulebench::Window> windows = {
      {60, 3150, "ilex headless, the attract after start-up (the splash, title, ranking, a demonstration)"},
      {60, 420, "the splash"},
      {420, 1900, "the title"},
      {2240, 3150, "the first demonstration"},
      {3800, 6000, "a game (the real player on the first stage)"},
  };
  const bool ok = modulebench::Run("ilex", ilex_main, "PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ", windows, PlayScript());
  if (pf::kern::Run({}, BusyMain, nullptr, 0) != 0) return 1;
  return ok ? 0 : 1;
}
