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
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/player/match_words.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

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
// A beaten opponent's entry of the order (-1 in the game's list).
constexpr uint8_t kStruck = 255;
// The order's place: the rules read the entry after it too, inside the
// list's 16.
constexpr int16_t kLastPosition = 14;
constexpr int16_t kMaxCpuPoints = 255, kMaxCpuLevel = 31;
// The characters each row of the stage order begins with.
constexpr int kRowCharacters = 8;
// The own version's pair of cheat switches (24 and 25 in DAMSON's module).
uint32_t OwnSwitch() { return uint32_t(20 + 2 * ModuleRecord().own_version); }

// The game's values the record keeps, by place: the stage, its place in the
// list, the computer's level and points; then the player control's next
// opponent, round mode and level word; and the game record's bytes of the
// earlier program kept as they are (its bytes 16-18: the one-player flag and
// two game bytes; its continue counter and its game word; the round flags and
// one more game byte). The opponent order (12 bytes) and the round state
// (128, the round state record padded) follow their own rules.
struct WordField {
  size_t at;
  int16_t* field;
};
struct ByteField {
  size_t at;
  uint8_t* field;
};
const WordField kWordFields[] = {
    {kStage, &stage_state.stage},
    {kOpponentPosition, &stage_state.stage_pos},
    {kCpuLevel, &stage_state.cpu_level_now},
    {kCpuPoints, &stage_state.cpu_points},
    {kNextOpponent, &match_words.next_opponent},
    {kCpuLevelWord, &match_words.cpu_level_word},
    {kGameWord, &game_state.record_word},
};
const ByteField kByteFields[] = {
    {kBonusStage, &stage_state.bonus_stage},
    {kRoundMode, &match_words.round_mode},
    {kOnePlayerFlag, &game_state.one_player_flag},   // game record byte 16
    {kGameByte17, &game_state.record_bytes[0]},      // byte 17
    {kGameByte18, &game_state.record_bytes[1]},      // byte 18
    {kContinue, &game_state.continue_count},
    {kRoundFlag0, &game_state.round_flag_bytes[0]},
    {kRoundFlag1, &game_state.round_flag_bytes[1]},
    {kGameByte, &game_state.record_byte},
};
static_assert(sizeof(RoundState) <= 128);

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

// The game's list from the record's order (255 a struck entry), and its
// unstruck copy from the order's row: the row is the first character left
// among the eight that begin it, less its place (any row gives the same
// copy's characters once all eight are struck).
void OrderRestore(const uint8_t* order) {
  StageState& s = stage_state;
  int row = 0;
  for (int i = kOrderEntries - 1; i >= 0; --i) {
    const uint8_t c = order[i];
    if (i < kRowCharacters && c != kStruck) row = (c - i + kRowCharacters) % kRowCharacters;
  }
  for (int i = 0; i < 16; ++i) {
    s.stage_list[i] = i < kOrderEntries ? (order[i] == kStruck ? int16_t(-1) : int16_t(order[i])) : kLastStage;
    s.stage_list2[i] = int16_t(kStageOrder[row][i]);
  }
  s.stage_row = uint8_t(row);
}

}  // namespace

const char* damson_checkpoint_fault(const uint8_t* record) {
  if (record[kChr] >= kCharacters) return "character out of range";
  const int16_t stage = Get16(record + kStage);
  if (stage < 0 || stage > kLastStage) return "stage out of range";
  for (int i = 0; i < kOrderEntries; ++i) {
    const uint8_t c = record[kOpponentOrder + i];
    if (c >= kCharacters && c != kStruck) return "opponent order out of range";
  }
  const int16_t position = Get16(record + kOpponentPosition);
  if (position < 0 || position > kLastPosition) return "opponent position out of range";
  const int16_t points = Get16(record + kCpuPoints), level = Get16(record + kCpuLevel);
  if (points < 0 || points > kMaxCpuPoints || level < 0 || level > kMaxCpuLevel) return "computer level out of range";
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
  r[kChr] = side0.character;
  pf::PutLe32(r + kScore, side0.score);
  r[kColour] = side0.colour;
  for (const WordField& f : kWordFields) Put16(r + f.at, *f.field);
  for (const ByteField& f : kByteFields) r[f.at] = *f.field;
  // The order as the game has struck it: a beaten opponent is -1 (255).
  for (int i = 0; i < kOrderEntries; ++i) r[kOpponentOrder + i] = uint8_t(stage_state.stage_list[i]);
  std::memcpy(r + kRoundState, &round_state, sizeof round_state);
  r[kOption33] = settings.live.options.byte(33);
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
  side0.character = r[kChr];
  side0.score = pf::Le32(r + kScore);
  side0.colour = r[kColour];
  for (const WordField& f : kWordFields) *f.field = Get16(r + f.at);
  for (const ByteField& f : kByteFields) *f.field = r[f.at];
  OrderRestore(r + kOpponentOrder);
  round_state = RoundState{};
  std::memcpy(&round_state, r + kRoundState, sizeof round_state);
  settings.live.options.byte(33) = r[kOption33];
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
  kept_cpu_level = stage_state.cpu_level_now;
  for (OptionTable* t : {&OwnStore().options, &settings.linked_options, &settings.live.options}) {
    *t = from;
    kept.Put(*t);
  }
  PutSwitches(state_buffer);
}

void CDamsonCheckpoint::ApplyOptions() { stage_state.cpu_level_now = kept_cpu_level; }

CCheckpointState* CreateDamsonCheckpoint() { return CreateCheckpointWithBuffer<CDamsonCheckpoint>(); }
