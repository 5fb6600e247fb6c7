/*
 * Fills and sums the settings image that the card operations save, and runs the frames that pass
 * while they wait. A card-screen version from 0 to 2 picks its block as 2 - version; a higher one
 * leaves the version blocks alone. The scrolling steps act only in state 2, so the same waiting
 * code keeps the background still in other states.
 */
#include "titles/damson/screens/card_frames.h"

#include <initializer_list>

#include "titles/damson/adapters/adapters.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

CardScreens card_screens;

namespace {

constexpr uint8_t kShown = 2;
// The live option bytes every version shares on the card.
void PutShared(OptionTable& t) { CopySharedOptions(t, settings.live.options); }

// A version's block in the image and in the record's copy.
void DefaultsOf(int32_t version) {
  const VersionStore defaults{DefaultOptionTable(), DefaultRankingTable(version), DefaultButtonTables()};
  card_screens.image.versions[version] = defaults;
  card_screens.record.image.versions[version] = defaults;
}

}  // namespace

// Offsets 384 and 1152 in the record bound the image to 768 bytes, so the sum is at most 195840
// and cannot wrap.
uint32_t card_image_checksum(const SaveImage& image) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&image);
  uint32_t sum = 0;
  for (size_t i = 0; i < sizeof image; ++i) sum += bytes[i];
  return sum;
}

void save_image_defaults_normal() { DefaultsOf(0); }
void save_image_defaults_aspen() { DefaultsOf(1); }
void save_image_defaults_damson() { DefaultsOf(2); }

void save_image_defaults_linked() {
  for (SaveImage* image : {&card_screens.image, &card_screens.record.image}) {
    image->linked_options = DefaultOptionTable();
    image->linked_buttons = DefaultButtonTables();
  }
}

void save_image_pack() {
  SaveImage& image = card_screens.image;
  // The card-screen version counts DAMSON first.
  if (card_screens.version <= 2) {
    const int32_t v = 2 - card_screens.version;
    image.versions[v] = settings.versions[v];
  }
  image.linked_options = settings.linked_options;
  image.linked_buttons = settings.linked_buttons;
}

void card_image_prepare() {
  if (card_screens.version <= 2) {
    const int32_t v = 2 - card_screens.version;
    DefaultsOf(v);
    // The shared live bytes go in after the defaults, which would otherwise overwrite them.
    PutShared(card_screens.image.versions[v].options);
    PutShared(card_screens.record.image.versions[v].options);
  }
  save_image_defaults_linked();
  ScratchWork& s = Scratch();
  s.ofs_x = int8_t(settings.live.options.byte(kOptScreenX));
  s.ofs_y = -int8_t(settings.live.options.byte(kOptScreenY));
  scr_border_rects(0);
}

void card_tables_store() {
  if (card_screens.version > 2) return;
  const int32_t v = 2 - card_screens.version;
  // save_image_pack copies from this store, so it has to run afterwards. With version 0 the live
  // tables go to store 2, while blocks 0 and 1 of the image get just the shared bytes.
  settings.versions[v] = settings.live;
  for (int32_t other = 0; other < 3; ++other) {
    if (other != v) PutShared(card_screens.image.versions[other].options);
  }
}

int32_t card_save_exists(int32_t) { return 0; }

void card_scroll_step() {
  if (card_screen_state != kShown) return;
  bg_layers[2].scroll_y += 1;
  bg_layer2_layout_wrap_at(96);
}

void card_scroll_frame() {
  // Outside state 2 this returns without waiting, so a polling loop built on it goes through its
  // passes with no frame in between.
  if (card_screen_state != kShown) return;
  bg_layers[2].scroll_y += 1;
  bg_layer2_layout_wrap_at(0);
  text_layer_draw();
  gtask_wait(1);
}

int32_t card_wait_frames(int32_t n) {
  // The count is cut to a byte: 256 gives no frame and 257 gives one.
  for (uint8_t i = uint8_t(n); i > 0; --i) {
    card_scroll_step();
    text_layer_draw();
    gtask_wait(1);
  }
  return 0;
}
