// The settings data from outside of a module of SEQUOIA's program (built
// with SEQUOIA's record as sequoia_settings, with GINKGO's as
// ginkgo_settings): its settings block from the record
// area of a save or a hand-over (with its option bytes and key
// configuration), the 104-byte checkpoint, and a peer's 12 settings bytes,
// 88-byte score block and 96-byte ranking. The first input byte picks which.
// Each is applied or refused whole, and every value the game indexes tables
// with is in range afterwards.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "platform/byte_order.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/option_record.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Same(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// The title's own bytes the game reads: the option bytes but the kept one,
// each record table's ranking (its last 16 bytes are carried, not read),
// the key configuration, the further bytes and the stage-select flag.
bool OwnSame(const SequoiaSettingsBlock& a, const SequoiaSettingsBlock& b) {
  for (int32_t t = 0; t < 3; ++t) {
    if (!Same(a.record_tables[t], b.record_tables[t], 80)) return false;
  }
  return Same(&a.game_flags, &b.game_flags, 7) && Same(a.key_config, b.key_config, sizeof a.key_config) &&
         Same(a.extras, b.extras, sizeof a.extras) && a.stage_select == b.stage_select;
}

CSequoiaSettings& Settings() { return *static_cast<CSequoiaSettings*>(GetSequoiaSettings()); }

void Fresh() {
  std::memset(&SequoiaBlock(), 0, sizeof(SequoiaSettingsBlock));
  Settings().ResetAll();
  sequoia_players_point();
  RestoreTitleSettings();
}

// What the game reads of its options is in range.
void CheckGame() {
  Check(sequoia_block_fault(SequoiaBlock()) == nullptr);
  Check(sequoia_screen_mode() <= 2);
  for (int32_t p = 0; p < 2; ++p) {
    for (int32_t b = 0; b < 8; ++b) Check(sequoia_key_code(p, b) <= 6);
    for (uint8_t code : sequoia_stick_codes[p]) Check(code <= 6);
  }
  for (int32_t i = 0; i < 80; i += 16) {
    for (int32_t d = 0; d < 8; ++d) Check(sequoia_ranking[i + d] <= 9);
  }
}

void Block(fuzz::Input& in) {
  Fresh();
  const SequoiaSettingsBlock defaults = SequoiaBlock();
  SequoiaSettingsBlock given;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&given);
  for (size_t i = 0; i < sizeof given; ++i) bytes[i] = in.U8();
  // The shell brings the common head into range first.
  given.head.orientation = int32_t(uint32_t(given.head.orientation) % 4);
  given.head.size_mode = int32_t(uint32_t(given.head.size_mode) % 3);
  SequoiaBlock() = given;
  Settings().CheckOwnSettings();
  const bool kept = OwnSame(SequoiaBlock(), given);
  const bool reset = OwnSame(SequoiaBlock(), defaults);
  Check(kept || reset);
  if (sequoia_block_fault(given) == nullptr) Check(kept);
  RestoreTitleSettings();
  for (int32_t p = 0; p < 2; ++p) Settings().ApplyPlayerButtons(p);
  CheckGame();
  uint8_t table[kRankingTableBytes];
  GetRankingTable(table);
  StoreTitleSettings();
}

void Checkpoint(fuzz::Input& in) {
  Fresh();
  CCheckpointState* state = CreateSequoiaCheckpoint();
  if (state == nullptr) return;
  for (int32_t i = 0; i < kCheckpointBytes; ++i) state->state_buffer[i] = in.U8();
  std::memset(sequoia_player1, 0, sizeof(SequoiaPlayer));
  sequoia_stage_slot = 0;
  const bool damaged = sequoia_checkpoint_fault(state->state_buffer) != nullptr;
  const bool restored = state->Restore() == 0;
  state->RestoreSystemState();
  state->ApplyOptions();
  Check(restored != damaged);
  if (damaged) {
    Check(sequoia_stage_slot == 0 && sequoia_player1->energy == 0 && sequoia_player1->score[0] == 0);
  } else {
    Check(sequoia_stage_slot <= kSequoiaModule.last_stage_position && sequoia_player1->energy <= 127);
    for (uint8_t d : sequoia_player1->score) Check(d <= 9);
  }
  state->Capture();
  state->Release();
}

void Peer(fuzz::Input& in, uint8_t kind) {
  Fresh();
  CTitleInfo* info = CreateSequoiaTitleInfo();
  if (info == nullptr) return;
  const SequoiaSettingsBlock before = SequoiaBlock();
  const int32_t n = int32_t(in.U8() % 5) - 1;
  if (kind == 0) {
    uint8_t given[kPackedSettingsBytes];
    for (uint8_t& b : given) b = in.U8();
    const bool valid = info->CheckSettings(given);
    std::memcpy(info->settings, given, sizeof given);
    info->ApplySettings();
    if (!valid) Check(Same(&before, &SequoiaBlock(), sizeof before));
  } else if (kind == 1) {
    uint8_t given[kScoreBlockBytes];
    for (uint8_t& b : given) b = in.U8();
    if (uint8_t* block = info->GetPlayerRecord(n)) std::memcpy(block, given, sizeof given);
    info->ApplyPlayerRecord(n);
    if (n < 0 || n > 2) Check(Same(&before, &SequoiaBlock(), sizeof before));
  } else {
    uint8_t given[kSequoiaTableBytes];
    for (uint8_t& b : given) b = in.U8();
    if (uint8_t* slot = info->GetRanking(n)) std::memcpy(slot, given, sizeof given);
    if (n >= 0 && n <= 2 && info->CheckRanking(given)) {
      info->MergeRanking(n);
      info->ApplyRanking();
    }
  }
  const SequoiaSettingsBlock& after = SequoiaBlock();
  Check(after.head.game_level <= 2 && after.head.orientation >= 0 && after.head.orientation <= 3 &&
        after.head.size_mode >= 0 && after.head.size_mode <= 2);
  CheckGame();
  info->Destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (CreateTitleSettings(), true);
  (void)made;
  fuzz::Input in(data, size);
  const uint8_t kind = in.U8() % 5;
  if (kind == 0) Block(in);
  else if (kind == 1) Checkpoint(in);
  else Peer(in, uint8_t(kind - 2));
  return 0;
}
