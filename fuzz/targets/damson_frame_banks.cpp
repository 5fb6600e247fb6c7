// DAMSON's sprite banks from a loaded file: the first byte chooses a
// fighter's file (its frame bank at its place) or the common patterns' file
// (two grid banks, the quads' table, the common frame bank); the rest is the
// file. A bank that passes its check is drawn whole into a scratch area:
// every frame of a frame bank in each flip, as a shot and as a fighter with
// its ground tiles, every grid item plain and flipped, every quad. A bank
// that fails is not used: nothing of it is drawn.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/work_sprites.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// One draw into a fresh area, the upload queue emptied.
void Fresh() {
  draw_buffer_select();
  vram_upload_queue.count = 0;
}

void Place(WorkRecord& w, uint16_t pattern, uint8_t facing) {
  w.active = w.visible = 1;
  w.camera = 255;
  w.set_x_int(200);
  w.set_y_int(120);
  w.pattern = pattern;
  w.facing = facing;
  w.frame_changed = 1;
}

void DrawFrames(const FrameBank& bank, uint16_t first) {
  PlayerWork& p = player_works[0];
  WorkRecord& shot = shot_works[0];
  for (uint32_t i = 0; i < bank.frame_count && i < 0x100; ++i) {
    for (uint8_t facing = 0; facing < 2; ++facing) {
      Fresh();
      shot = WorkRecord{};
      Place(shot, uint16_t(i), facing);
      shot.draw_kind = kDrawShot;
      shot.owner = &p.work;
      Scratch().draw_work = &shot;
      Scratch().ot_depth = 8;
      work_frame_draw(&shot, kShotListRule);
      Fresh();
      Place(p.work, uint16_t(first + i), facing);
      Scratch().draw_work = &p.work;
      Scratch().ot_depth = 6;
      plr_draw(&p);
    }
  }
}

std::vector<uint8_t> g_file;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    draw_buffers_setup();
    draw_buffers_init();
    return true;
  }();
  (void)ready;
  fuzz::Input in(data, size);
  const uint8_t which = in.U8();
  g_file.assign(in.rest(), in.rest() + in.left());
  sprite_banks_clear();
  obj_pools_init();
  player_works[0].side = 0;
  player_works[0].ground_tiles_off = 0;
  const auto bytes = uint32_t(g_file.size());
  if ((which & 1) == 0) {
    fighter_bank_attach(0, g_file.data(), bytes, "fuzz fighter");
    const FrameBank* bank = fighter_bank(0);
    Check((bank != nullptr) == sprite_banks.fighter_ok[0]);
    if (bank == nullptr) {
      // Refused whole: nothing of it is drawn.
      Fresh();
      Place(player_works[0].work, 0, 0);
      Scratch().draw_work = &player_works[0].work;
      plr_draw(&player_works[0]);
      Check(vram_upload_queue.count == 0);
      return 0;
    }
    DrawFrames(*bank, 0);
    return 0;
  }
  common_banks_attach(g_file.data(), bytes, "fuzz common");
  if (sprite_banks.common_ok) DrawFrames(sprite_banks.common, 0x800);
  for (int g = 1; g < kGridBanks; ++g) {
    const GridBank* grid = grid_bank(g);
    if (grid == nullptr) continue;
    for (uint32_t i = 0; i < grid->item_count && i < 0x400; ++i) {
      for (uint8_t facing = 0; facing < 2; ++facing) {
        Fresh();
        WorkRecord& w = effect_slots.works[0];
        Place(w, uint16_t(i), facing);
        w.sprite_bank = uint8_t(g);
        w.draw_kind = kDrawEffect;
        w.angle = facing != 0 ? 0x25 : 0;
        Scratch().draw_work = &w;
        cell_grid_draw();
      }
    }
  }
  for (uint32_t i = 0; i < sprite_banks.quad_count && i < 0x400; ++i) {
    Fresh();
    WorkRecord& w = effect_slots.works[1];
    Place(w, uint16_t(i), 0);
    w.sprite_bank = 68;
    w.variant = int8_t(0xA7);
    w.angle = int16_t(300 * i);
    w.scale = 300;
    Scratch().draw_work = &w;
    rot_quad_draw();
  }
  return 0;
}
