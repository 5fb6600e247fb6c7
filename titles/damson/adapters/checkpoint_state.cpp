// The checkpoint of a running one-player game: a 304-byte record of the
// play statistics, side 0's character, score and colour, the one-player
// game's stage, opponents and computer level, the round state, the own
// version's store's option table and cheat switches (DAMSON's 24 and 25,
// ASPEN's 22 and 23). A record is checked
// whole before anything of it is written back.
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/standins/match_record.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_flow.h"

namespace {

// Offsets of the record.
enum : size_t {
  kStats = 0,
  kChr = 72,
  kScore = 76,
  kColour = 80,
  kStage = 82,
  kOpponentPosition = 84,
  kNextOpponent = 86,
  kCpuLevel = 88,
  kOpponentOrder = 90,
  kOnePlayerFlag = 102,
  kBonusStage = 103,
  kGameByte17 = 104,
  kGameByte18 = 105,
  kContinue = 106,
  kGameWord = 108,
  kRoundState = 110,
  kOption33 = 238,
  kRoundFlag0 = 239,
  kRoundFlag1 = 240,
  kGameByte = 241,
  kRoundMode = 242,
  kCpuPoints = 244,
  kCpuLevelWord = 246,
  kOptions = 248,
  kSwitches = 300,
};
constexpr int kOrderEntries = 12;
constexpr int kCharacters = 12;
constexpr int kLastStage = 16;
// The own version's pair of cheat switches (24 and 25 in DAMSON's module).
uint32_t OwnSwitch() { return uint32_t(20 + 2 * ModuleRecord().own_version); }

void Put16(uint8_t* p, int16_t v) { pf::PutLe16(p, uint16_t(v)); }
int16_t Get16(const uint8_t* p) { return int16_t(pf::Le16(p)); }

// The own store's option byte 38 and action masks, which a restore keeps.
struct KeptOptions {
  uint16_t masks[2][8];
  uint8_t remix;
  void Take(const OptionTable& t) {
    std::memcpy(masks, t.masks, sizeof masks);
    remix = t.byte(kOptSoundRemix);
  }
  void Put(OptionTable& t) const {
    std::memcpy(t.masks, masks, sizeof masks);
    t.byte(kOptSoundRemix) = remix;
  }
};

OptionTable RecordOptions(const uint8_t* record) {
  OptionTable t;
  std::memcpy(&t, record + kOptions, sizeof t);
  return t;
}

void PutSwitches(const uint8_t* record) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  const uint32_t s = OwnSwitch();
  if (copy.switches.count() > int32_t(s + 1)) {
    copy.switches.data()[s] = record[kSwitches] != 0 ? 1 : 0;
    copy.switches.data()[s + 1] = record[kSwitches + 1] != 0 ? 1 : 0;
  }
  sd->collectibles = copy;
}

}  // namespace

const char* damson_checkpoint_fault(const uint8_t* record) {
  if (record[kChr] >= kCharacters) return "character out of range";
  const int16_t stage = Get16(record + kStage);
  if (stage < 0 || stage > kLastStage) return "stage out of range";
  for (int i = 0; i < kOrderEntries; ++i) {
    if (record[kOpponentOrder + i] >= kCharacters) return "opponent order out of range";
  }
  const int16_t position = Get16(record + kOpponentPosition);
  if (position < 0 || position > kLastStage) return "opponent position out of range";
  if (record[kOnePlayerFlag] > 1 || record[kBonusStage] > 1) return "flag out of range";
  if (!DamsonOptionTableValid(RecordOptions(record))) return "options out of range";
  return nullptr;
}

void CDamsonCheckpoint::InitBuffer() {
  state_size = kRecordBytes;
  if (state_buffer == nullptr) state_buffer = new (std::nothrow) uint8_t[kRecordBytes]();
}

int32_t CDamsonCheckpoint::Capture() {
  if (state_buffer == nullptr) return 0;
  uint8_t* r = state_buffer;
  std::memset(r, 0, kRecordBytes);
  {
    CPlayStats* ps = CPlayStats::Create();
    if (ps) ps->SaveState(r + kStats);
  }
  const PlayerWork& side0 = player_works[0];
  const MatchRecord& m = match_record;
  r[kChr] = side0.chr;
  pf::PutLe32(r + kScore, side0.score);
  r[kColour] = side0.colour;
  Put16(r + kStage, game_record.stage_index);
  Put16(r + kOpponentPosition, m.opponent_position);
  Put16(r + kNextOpponent, m.next_opponent);
  Put16(r + kCpuLevel, m.cpu_level);
  std::memcpy(r + kOpponentOrder, m.opponent_order, kOrderEntries);
  r[kOnePlayerFlag] = m.game_bytes[16];
  r[kBonusStage] = m.bonus_stage;
  r[kGameByte17] = m.game_bytes[17];
  r[kGameByte18] = m.game_bytes[18];
  r[kContinue] = m.continue_count;
  Put16(r + kGameWord, m.game_word);
  std::memcpy(r + kRoundState, m.round_state, sizeof m.round_state);
  r[kOption33] = settings.live.options.byte(33);
  r[kRoundFlag0] = m.round_flags[0];
  r[kRoundFlag1] = m.round_flags[1];
  r[kGameByte] = m.game_byte;
  r[kRoundMode] = m.round_mode;
  Put16(r + kCpuPoints, m.cpu_points);
  Put16(r + kCpuLevelWord, m.cpu_level_word);
  std::memcpy(r + kOptions, &OwnStore().options, sizeof(OptionTable));
  {
    SingletonUse<CSystemData> sd;
    const uint32_t s = OwnSwitch();
    if (sd && sd->collectibles.switches.count() > int32_t(s + 1)) {
      r[kSwitches] = sd->collectibles.switches.data()[s];
      r[kSwitches + 1] = sd->collectibles.switches.data()[s + 1];
    }
  }
  return kRecordBytes;
}

int32_t CDamsonCheckpoint::Restore() {
  if (state_buffer == nullptr || state_size != kRecordBytes || damson_checkpoint_fault(state_buffer) != nullptr) {
    return -1;
  }
  const uint8_t* r = state_buffer;
  KeptOptions kept;
  kept.Take(OwnStore().options);
  {
    CPlayStats* ps = CPlayStats::Create();
    if (ps) ps->LoadState(r + kStats);
  }
  PlayerWork& side0 = player_works[0];
  MatchRecord& m = match_record;
  side0.chr = r[kChr];
  side0.score = pf::Le32(r + kScore);
  side0.colour = r[kColour];
  game_record.stage_index = Get16(r + kStage);
  m.opponent_position = Get16(r + kOpponentPosition);
  m.next_opponent = Get16(r + kNextOpponent);
  m.cpu_level = Get16(r + kCpuLevel);
  std::memcpy(m.opponent_order, r + kOpponentOrder, kOrderEntries);
  m.game_bytes[16] = r[kOnePlayerFlag];
  m.bonus_stage = r[kBonusStage];
  m.game_bytes[17] = r[kGameByte17];
  m.game_bytes[18] = r[kGameByte18];
  m.continue_count = r[kContinue];
  m.game_word = Get16(r + kGameWord);
  std::memcpy(m.round_state, r + kRoundState, sizeof m.round_state);
  settings.live.options.byte(33) = r[kOption33];
  m.round_flags[0] = r[kRoundFlag0];
  m.round_flags[1] = r[kRoundFlag1];
  m.game_byte = r[kGameByte];
  m.round_mode = r[kRoundMode];
  m.cpu_points = Get16(r + kCpuPoints);
  m.cpu_level_word = Get16(r + kCpuLevelWord);
  OwnStore().options = RecordOptions(r);
  kept.Put(OwnStore().options);
  PutSwitches(r);
  return 0;
}

void CDamsonCheckpoint::RestoreSystemState() {
  if (state_buffer == nullptr || state_size != kRecordBytes || damson_checkpoint_fault(state_buffer) != nullptr) {
    return;
  }
  const OptionTable from = RecordOptions(state_buffer);
  KeptOptions kept;
  kept.Take(OwnStore().options);
  kept_cpu_level = match_record.cpu_level;
  for (OptionTable* t : {&OwnStore().options, &settings.linked_options, &settings.live.options}) {
    *t = from;
    kept.Put(*t);
  }
  PutSwitches(state_buffer);
}

void CDamsonCheckpoint::ApplyOptions() { match_record.cpu_level = kept_cpu_level; }

CCheckpointState* CreateDamsonCheckpoint() {
  auto* state = new (std::nothrow) CDamsonCheckpoint();
  if (state == nullptr) return nullptr;
  state->InitBuffer();
  if (state->state_buffer == nullptr) {
    delete state;
    return nullptr;
  }
  return state;
}
