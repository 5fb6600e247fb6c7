// HAZEL's settings data from outside: its 616-byte part of the record area
// from a save or a hand-over, the 104-byte checkpoint state, and a peer's
// 12 settings bytes, 88-byte score block and 96-byte ranking table. The
// first input byte picks which. Each goes through the checks and the title
// classes; a refused one leaves what is kept as it was, and what the game
// then indexes with is in range, through a few frames of the renderers and
// the input over the live options.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "platform/byte_order.h"
#include "portlayer/hazel_build.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/adapters/title_classes.h"
#include "titles/hazel/render/input.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/system/statics.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Same(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

CHazelSettings& Settings() { return *static_cast<CHazelSettings*>(GetHazelSettings()); }

void Fresh() {
  std::memset(&HazelPart(), 0, sizeof(HazelRecordPart));
  Settings().ResetAll();
  hazel_work.Fill(0, 0x10000, 0);
  RestoreTitleSettings();
}

bool OptionsInRange(const HazelOptionRecord& r) {
  if (r.display_mode > 2 || r.ship_stock > 3 || r.music_volume > 8 || r.effect_volume > 8) return false;
  for (const auto& map : r.buttons) {
    for (uint16_t f : map) {
      if (f > 4) return false;
    }
  }
  return hazel_table_digits_valid(reinterpret_cast<const uint8_t*>(&r) + offsetof(HazelOptionRecord, last_score));
}

// What the game does with its live options: the line tables and the
// display of its mode, the input with its maps, a few frames of the
// renderers over the records the options put in the work image.
void Frames() {
  const HazelOptionRecord& live = hazel_live_options;
  Check(OptionsInRange(live));
  for (int32_t p = 0; p < 2; ++p) {
    int16_t rapid[2] = {};
    hazel_input_map(0xFFFF, 0xFFFF, live.buttons[p], rapid, p);
  }
  hazel_draw_buffers_setup();
  hazel_display_store(live.display_mode == 2 ? 256 : 320, 240);
  hazel_layers_reset();
  hazel_front.draw_enable = 1;
  hazel_records_to_game(live);
  for (int32_t f = 0; f < 2; ++f) {
    hazel_frame_begin();
    hazel_frame_update(live.display_mode);
  }
  uint8_t table[kRankingTableBytes];
  GetRankingTable(table);
}

void Part(fuzz::Input& in) {
  Fresh();
  HazelRecordPart given;
  auto* bytes = reinterpret_cast<uint8_t*>(&given);
  for (size_t i = 0; i < sizeof given; ++i) bytes[i] = in.U8();
  std::memcpy(&HazelPart(), &given, sizeof given);
  RestoreTitleSettings();
  const HazelRecordPart& kept = HazelPart();
  // The values in range stay; a table in range stays.
  if (given.display_mode <= 2) Check(kept.display_mode == given.display_mode);
  if (given.ship_stock <= 3) Check(kept.ship_stock == given.ship_stock);
  for (int32_t t = 0; t < 3; ++t) {
    if (hazel_table_digits_valid(given.tables[t])) Check(Same(kept.tables[t], given.tables[t], kHazelTableBytes));
  }
  for (int32_t p = 0; p < 3; ++p) ApplyButtonAssignment(p);
  Frames();
  StoreTitleSettings();
  Check(OptionsInRange(hazel_settings_area.stored));
}

void Checkpoint(fuzz::Input& in) {
  Fresh();
  CCheckpointState* state = CreateHazelCheckpoint();
  if (state == nullptr) return;
  for (int32_t i = 0; i < CPortCheckpointState::kStateBytes; ++i) state->state_buffer[i] = in.U8();
  uint8_t before[0x2000];
  std::memcpy(before, hazel_work.bytes + 0xE000, sizeof before);
  const HazelOptionRecord live = hazel_live_options;
  const bool damaged = hazel_checkpoint_fault(state->state_buffer) != nullptr;
  Check((state->Restore() == 0) != damaged);
  if (damaged) {
    Check(Same(before, hazel_work.bytes + 0xE000, sizeof before));
    Check(Same(&live, &hazel_live_options, sizeof live));
  }
  state->RestoreSystemState();
  Check(hazel_work.Read8(0xE040) <= 10 && hazel_live_options.ship_stock <= 3);
  const uint8_t weapon = hazel_work.Read8(0xF015);
  Check(weapon == 0 || (weapon >= 6 && weapon <= 8));
  state->Capture();
  state->Release();
  Frames();
}

void Peer(fuzz::Input& in, uint8_t kind) {
  Fresh();
  auto* info = static_cast<CHazelTitleInfo*>(CreateHazelTitleInfo());
  if (info == nullptr) return;
  const HazelRecordPart before = HazelPart();
  const int32_t n = int32_t(in.U8() % 5) - 1;
  if (kind == 0) {
    uint8_t given[kHazelSettingsBytes];
    for (uint8_t& b : given) b = in.U8();
    const bool valid = info->CheckSettings(given);
    std::memcpy(info->settings, given, sizeof given);
    info->ApplySettings();
    if (!valid) Check(Same(&before, &HazelPart(), sizeof before));
  } else if (kind == 1) {
    uint8_t given[kHazelScoreBlockBytes];
    for (uint8_t& b : given) b = in.U8();
    if (uint8_t* block = info->GetPlayerRecord(n)) std::memcpy(block, given, sizeof given);
    info->ApplyPlayerRecord(n);
    if (n < 0 || n > 2) Check(Same(&before, &HazelPart(), sizeof before));
  } else {
    uint8_t given[kHazelTableBytes];
    for (uint8_t& b : given) b = in.U8();
    uint8_t* slot = info->GetRanking(n);
    if (slot != nullptr) std::memcpy(slot, given, sizeof given);
    if (slot != nullptr && info->CheckRanking(given)) {
      info->MergeRanking(n);
      info->ApplyRanking();
    } else {
      Check(Same(&before, &HazelPart(), sizeof before));
    }
  }
  const HazelRecordPart& after = HazelPart();
  Check(after.block.game_level <= 2 && after.block.orientation >= 0 && after.block.orientation <= 3 &&
        after.block.size_mode >= 0 && after.block.size_mode <= 2 && after.ship_stock <= 3);
  for (const auto& table : after.tables) Check(hazel_table_digits_valid(table));
  info->Destroy();
  Frames();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (UsePortBuild(kHazelBuild), CreateTitleSettings(), true);
  (void)made;
  fuzz::Input in(data, size);
  const uint8_t kind = in.U8() % 5;
  if (kind == 0) Part(in);
  else if (kind == 1) Checkpoint(in);
  else Peer(in, uint8_t(kind - 2));
  return 0;
}
