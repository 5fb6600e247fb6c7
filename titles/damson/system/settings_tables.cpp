/*
 * Copies option, button and ranking tables from the per-version stores or a save image into the
 * tables the game reads. Saved data enters the stores through save_image_restore and becomes live
 * when settings_apply runs afterwards, which also derives the high score and the screen offsets
 * from it. Both overwrite whole tables, so the bytes that have to survive are taken out first and
 * put back last. card_screen_state decides whether that last step happens.
 */
#include "titles/damson/system/settings_tables.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

SettingsStores settings;
uint8_t card_screen_state = 0;

namespace {

// The handicap and versus character of both sides' versus records.
struct KeptButtonBytes {
  uint8_t bytes[2][2];
};

KeptButtonBytes KeepButtonBytes(const ButtonTables& t) {
  KeptButtonBytes k;
  for (int h = 0; h < 2; ++h) k.bytes[h][0] = t.sides[h].handicap, k.bytes[h][1] = t.sides[h].vs_character;
  return k;
}

void PutButtonBytes(ButtonTables& t, const KeptButtonBytes& k) {
  for (int h = 0; h < 2; ++h) t.sides[h].handicap = k.bytes[h][0], t.sides[h].vs_character = k.bytes[h][1];
}

}  // namespace

// The settings kept for later are read before either branch, since both replace the live tables.
// An index outside 0-2 copies no table, yet the high score, the offsets and the shared position
// are still refreshed from what is live.
void settings_apply() {
  VersionStore& live = settings.live;
  const uint8_t kept39 = live.options.byte(kOptKept);
  const KeptButtonBytes kept_buttons = KeepButtonBytes(live.buttons);
  if (ModuleRecord().settings_by_demo_index) {
    // The store of the demo version index: its options (the action masks
    // with them), its button tables and the first five ranking entries.
    const int32_t i = demo_version.index;
    if (i >= 0 && i <= 2) {
      const VersionStore& store = settings.versions[2 - i];
      live.options = store.options;
      live.buttons = store.buttons;
      std::copy_n(store.ranking.entries, kAppliedRankingEntries, live.ranking.entries);
    }
  } else {
    uint16_t masks[2][8];
    std::memcpy(masks, live.options.masks, sizeof masks);
    const int32_t v = module_version();
    if (v >= 0 && v <= 2) {
      const VersionStore& store = settings.versions[v];
      settings.linked_options = store.options;
      settings.linked_buttons = store.buttons;
      live.options = store.options;
      live.buttons = store.buttons;
      live.ranking = store.ranking;
    }
    std::memcpy(live.options.masks, masks, sizeof masks);
  }
  hiscore_load_top();
  ScratchWork& s = Scratch();
  // Both bytes are signed and only y changes sign: stored bytes 249 and 12 give offsets -7 and
  // -12.
  s.ofs_x = int8_t(live.options.byte(kOptScreenX));
  s.ofs_y = -int8_t(live.options.byte(kOptScreenY));
  scr_border_rects(0);
  // The screen position is one setting for all versions.
  for (VersionStore& store : settings.versions) {
    store.options.byte(kOptScreenX) = live.options.byte(kOptScreenX);
    store.options.byte(kOptScreenY) = live.options.byte(kOptScreenY);
  }
  if (card_screen_state >= 2) {
    for (int i = 0; i < 2; ++i) {
      bg_layer2_layout_wrap_at(0);
      gtask_wait(1);
    }
    live.options.byte(kOptKept) = kept39;
    PutButtonBytes(live.buttons, kept_buttons);
  }
}

void save_image_restore(const SaveImage& image, int32_t demo_version_index) {
  if (demo_version_index >= 0 && demo_version_index <= 2) {
    const int32_t v = 2 - demo_version_index;
    settings.versions[v] = image.versions[v];
  }
  OptionTable& linked = settings.linked_options;
  // 46 and 47 are the two halves of the link selection, so they are kept together.
  static constexpr int kKeptBytes[] = {35, 36, 38, 39, 50, 46, 47};
  uint8_t kept[std::size(kKeptBytes)];
  for (size_t i = 0; i < std::size(kKeptBytes); ++i) kept[i] = linked.byte(kKeptBytes[i]);
  const KeptButtonBytes kept_buttons = KeepButtonBytes(settings.linked_buttons);
  // State 4 leaves the linked tables alone. Below 2 the image's tables stay, with byte 50 cleared;
  // at 2, 3 or above 4 they are copied too, but the kept bytes, 50 among them, then return to
  // their earlier values.
  if (card_screen_state != 4) {
    settings.linked_options = image.linked_options;
    settings.linked_buttons = image.linked_buttons;
    linked.byte(kOptLinkCleared) = 0;
  }
  if (card_screen_state >= 2) {
    for (size_t i = 0; i < std::size(kKeptBytes); ++i) linked.byte(kKeptBytes[i]) = kept[i];
    PutButtonBytes(settings.linked_buttons, kept_buttons);
  }
}

VersionStore& OwnStore() {
  // A version number outside 0-2 falls back to the DAMSON store, so the index stays inside the
  // array.
  const int32_t v = ModuleRecord().own_version;
  return settings.versions[v >= 0 && v <= 2 ? v : 2];
}

bool three_flags_set() {
  for (const VersionStore& store : settings.versions) {
    if (store.options.word(kOptVersionFlag) == 0) return false;
  }
  return true;
}

void hiscore_load_top() { game_state.high_score = settings.live.ranking.entries[0].score; }
