// DAMSON's settings data from outside: a version's block from the record
// area of a save, the 12-byte net settings block and an 88-byte player
// block from a peer, and the 304-byte checkpoint record. The first input
// byte picks which. Each is applied or refused whole: what the game keeps
// is either the input's or what was there before, never a mix, and every
// value the game indexes tables with is in range afterwards. Built twice:
// with DAMSON's module record and configuration (damson_settings) and with
// aspen's (aspen_settings: its adapter over the ASPEN block, its checkpoint
// keeping cheat switches 22 and 23).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "fuzz/fuzz.h"
#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/player/match_words.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void ResetBlocks() {
  for (int32_t v = 0; v < 3; ++v) {
    std::memset(&VersionBlock(v), 0, sizeof(DamsonSettingsBlock));
    CVersionSettings(v).ResetAll();
  }
}

bool Same(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

void SettingsBlock(fuzz::Input& in) {
  const int32_t v = in.U8() % 3;
  DamsonSettingsBlock given;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&given);
  for (size_t i = 0; i < sizeof given; ++i) bytes[i] = in.U8();
  ResetBlocks();
  const DamsonSettingsBlock defaults = VersionBlock(v);
  VersionBlock(v) = given;
  RestoreTitleSettings();
  const DamsonSettingsBlock& after = VersionBlock(v);
  for (int32_t i = 0; i < 3; ++i) Check(DamsonBlockValid(VersionBlock(i)));
  // The title's own bytes are the input's or the defaults', whole.
  const size_t own = offsetof(DamsonSettingsBlock, options);
  const bool kept = Same(&after.options, &given.options, sizeof after - own);
  const bool reset = Same(&after.options, &defaults.options, sizeof after - own);
  Check(kept || reset);
  if (DamsonBlockValid(given) && DamsonBlockEverReset(given)) Check(kept);
  if (!DamsonBlockEverReset(given)) Check(reset);
  if (!DamsonOptionTableValid(given.options)) Check(reset);
  uint8_t table[kRankingTableBytes];
  GetRankingTable(table);
  StoreTitleSettings();
}

void NetSettings(fuzz::Input& in) {
  ResetBlocks();
  version_module_set(in.U8() % 4);
  CTitleInfo* info = CreateDamsonTitleInfo();
  if (info == nullptr) return;
  for (int i = 0; i < kNetSettingsBytes; ++i) info->settings[i] = in.U8();
  const bool valid = info->CheckSettings(info->settings);
  const DamsonSettingsBlock before = VersionBlock(2);
  const OptionTable linked = settings.linked_options;
  info->ApplySettings();
  const DamsonSettingsBlock& after = VersionBlock(2);
  if (!valid) {
    Check(Same(&before, &after, sizeof before) && Same(&linked, &settings.linked_options, sizeof linked));
  } else {
    Check(after.head.orientation == int32_t(pf::Le32(info->settings)) && after.head.game_level == info->settings[8]);
  }
  Check(after.head.orientation >= 0 && after.head.orientation <= 3 && after.head.size_mode >= 0 &&
        after.head.size_mode <= 2 && after.head.game_level <= 2);
  info->Destroy();
}

void PlayerBlock(fuzz::Input& in) {
  ResetBlocks();
  version_module_set(in.U8() % 4);
  CTitleInfo* info = CreateDamsonTitleInfo();
  if (info == nullptr) return;
  const int32_t n = int32_t(in.U8() % 5) - 1;
  uint8_t given[kPlayerBlockBytes];
  for (uint8_t& b : given) b = in.U8();
  if (uint8_t* peer = info->GetPlayerRecord(n)) std::memcpy(peer, given, sizeof given);
  const bool valid = n >= 0 && n < 3 && info->CheckPlayerRecord(given);
  DamsonSettingsBlock before[3];
  for (int32_t v = 0; v < 3; ++v) before[v] = VersionBlock(v);
  const OptionTable live = settings.live.options;
  info->ApplyPlayerRecord(n);
  for (int32_t v = 0; v < 3; ++v) {
    Check(DamsonBlockValid(VersionBlock(v)));
    if (valid) {
      Check(Same(&VersionBlock(v).head.players[n], given, sizeof given));
    } else {
      Check(Same(&VersionBlock(v), &before[v], sizeof before[v]));
    }
  }
  if (!valid) Check(Same(&live, &settings.live.options, sizeof live));
  info->Destroy();
}

void CheckpointRecord(fuzz::Input& in) {
  CDamsonCheckpoint state;
  state.InitBuffer();
  for (int i = 0; i < CDamsonCheckpoint::kRecordBytes; ++i) state.state_buffer[i] = in.U8();
  player_works[0] = PlayerWork{};
  stage_state = StageState{};
  game_state = GameState{};
  match_words = MatchWords{};
  settings = SettingsStores{};
  OwnStore().options = DefaultOptionTable();
  // The versions' cheat switches 20-25 each 1, so that what the restore
  // writes shows.
  uint8_t* switches = SingletonUse<CSystemData>()->collectibles.switches.data();
  std::fill_n(switches + 20, 6, uint8_t(1));
  const bool damaged = damson_checkpoint_fault(state.state_buffer) != nullptr;
  const bool restored = state.Restore() == 0;
  state.RestoreSystemState();
  state.ApplyOptions();
  Check(restored != damaged);
  const int32_t own = 20 + 2 * ModuleRecord().own_version;
  if (damaged) {
    Check(player_works[0].character == 0 && stage_state.cpu_points == 0 && stage_state.stage_list2[0] == 0);
    Check(OwnStore().options.byte(32) == 3 && settings.live.options.byte(32) == 0);
  } else {
    Check(player_works[0].character < 12 && DamsonOptionTableValid(OwnStore().options));
    for (int i = 0; i < 12; ++i) {
      Check(stage_state.stage_list2[i] < 12);
      Check(stage_state.stage_list[i] >= -1 && stage_state.stage_list[i] < 12);
    }
    // The rules read the order at its place and the entry after it, and
    // the computer level's tables by its points and level.
    Check(stage_state.stage_pos >= 0 && stage_state.stage_pos + 1 < 16);
    Check(stage_state.cpu_points >= 0 && stage_state.cpu_points <= 255);
    Check(stage_state.cpu_level_now >= 0 && stage_state.cpu_level_now <= 31);
    // The own version's pair is the record's; the other pairs stay.
    Check(switches[own] == (state.state_buffer[300] != 0 ? 1 : 0));
    Check(switches[own + 1] == (state.state_buffer[301] != 0 ? 1 : 0));
  }
  for (int32_t i = 20; i < 26; ++i) {
    if (i != own && i != own + 1) Check(switches[i] == 1);
  }
  state.Capture();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (CreateTitleSettings(), CSystemData::Acquire(), true);
  (void)made;
  fuzz::Input in(data, size);
  switch (in.U8() % 4) {
    case 0: SettingsBlock(in); break;
    case 1: NetSettings(in); break;
    case 2: PlayerBlock(in); break;
    default: CheckpointRecord(in); break;
  }
  version_module_set(2);
  return 0;
}
