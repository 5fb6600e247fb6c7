// KAURI's checkpoint state: the running game's area, grenades, score, lives
// and bonus-life bytes with the play statistics, the reset latch, two
// options and the collectibles' switches, in the 96-byte block kept with
// the save data; and the score reader of the result screens. The block comes
// from save data, so it is checked whole before anything of it reaches the
// game.
#include <cstring>
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/singleton.h"
#include "titles/kauri/adapters/title_classes.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/port/settings.h"

using namespace kauricp;

namespace {

// Player 2's score begins three bytes after player 1's: each score is three BCD bytes, two decimal
// digits in a byte.
constexpr uint32_t kScoreP1 = 0xEE91, kScoreP2 = 0xEE94, kAttractText = 0xE02C;
// Capture and Restore walk these lists by index, so their order is the block's layout: 0xEDA9 is
// byte 72 and 0xEDA8 byte 73. Reordering a list would load stored blocks into the wrong addresses.
constexpr uint32_t kFirstBytes[2] = {0xEDA9, 0xEDA8};
constexpr uint32_t kSecondBytes[4] = {0xEDA0, 0xE02C, 0xE026, 0xE028};
constexpr uint32_t kThirdBytes = 0xEDA5;

// Both halves of the byte must be 0-9: 0x59 passes, 0x5A does not.
bool Bcd(uint8_t b) { return (b >> 4) <= 9 && (b & 15) <= 9; }

// Byte by byte, low byte first, so the block does not depend on the host's byte order or
// alignment: 1 is stored as 1, 0, 0, 0.
void Put32(uint8_t* p, uint32_t v) {
  for (int32_t k = 0; k < 4; ++k) p[k] = uint8_t(v >> (8 * k));
}
uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The block must have passed KauriCheckpointFault: kauri_load_options indexes the bonus table with
// EXTEND.
void PutOptions(const uint8_t* b) {
  kauri_setting(kSetDifficulty) = b[kOptions];
  kauri_setting(kSetExtend) = b[kOptions + 1];
}

// True means the fault has been reported and the caller must leave before it writes anything.
bool Refused(const uint8_t* b) {
  if (const char* fault = KauriCheckpointFault(b)) {
    FaultPrint("KAURI: the checkpoint block holds %s; nothing of it is taken\n", fault);
    return true;
  }
  return false;
}

}  // namespace

// Returns the first fault found, as a literal worded to follow "the checkpoint block holds". It
// only reads the block, so a refusal changes nothing.
const char* KauriCheckpointFault(const uint8_t* b) {
  if (b[kOptions] > 1 || b[kOptions + 1] > 6) return "a DIFFICULTY or EXTEND setting out of range";
  if (b[kBytesA] == 0) return "no lives";
  for (int32_t k = 0; k < 3; ++k) {
    if (!Bcd(b[kScore + k])) return "a score that is not decimal";
  }
  if (!Bcd(b[kAreaGrenades + 1])) return "a grenade stock that is not decimal";
  // 0xFF 0xFF 0xFF: no bonus life after 999999.
  const bool no_bonus = b[kBytesB] == 0xFF && b[kBytesB + 1] == 0xFF && b[kBytesB + 2] == 0xFF;
  // The three bytes count as "none" only together: 0xFF 0xFF 0x00 is refused, because 0xFF is not
  // decimal either.
  if (!no_bonus && !(Bcd(b[kBytesB]) && Bcd(b[kBytesB + 1]) && Bcd(b[kBytesB + 2]))) {
    return "a next bonus life that is neither decimal nor none";
  }
  // These are the two values the game itself writes here: DeriveSwitches keeps bit 3 alone, and
  // kauri_load_options stores 8 or 0.
  if (b[kBytesA + 1] != 0 && b[kBytesA + 1] != 8) return "an attract text byte other than 0 or 8";
  // The comparison is unsigned, so a stored -1 reads as 0xFFFFFFFF and is refused as well.
  if (Get32(b + kLatch) > 1) return "a reset latch other than 0 or 1";
  if (b[kSwitches] > 1 || b[kSwitches + 1] > 1) return "a cheat switch other than 0 or 1";
  return nullptr;
}

// Without a buffer nothing is written and the size alone is returned.
int32_t CKauriCheckpointState::Capture() {
  if (state_buffer == nullptr) return state_size;
  uint8_t* b = state_buffer;
  {
    // With no statistics object the block's first 72 bytes stay as they were.
    SingletonUse<CPlayStats> ps;
    if (ps) ps->SaveState(b);
  }
  for (int32_t k = 0; k < 2; ++k) b[kAreaGrenades + k] = arcade_byte(kFirstBytes[k]);
  for (uint32_t k = 0; k < 3; ++k) b[kScore + k] = arcade_byte(kScoreP1 + k);
  for (int32_t k = 0; k < 4; ++k) b[kBytesA + k] = arcade_byte(kSecondBytes[k]);
  for (uint32_t k = 0; k < 3; ++k) b[kBytesB + k] = arcade_byte(kThirdBytes + k);
  Put32(b + kLatch, uint32_t(kauri_play->reset_latch));
  b[kOptions] = kauri_setting(kSetDifficulty);
  b[kOptions + 1] = kauri_setting(kSetExtend);
  GetPortSwitches(kKauriSwitches, 2, b + kSwitches);
  return state_size;
}

int32_t CKauriCheckpointState::Restore() {
  if (state_buffer == nullptr) return -1;
  const uint8_t* b = state_buffer;
  // This stands before the first write, so that a refused block leaves the running game as it was.
  if (Refused(b)) return -1;
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->LoadState(b);
  }
  for (int32_t k = 0; k < 2; ++k) arcade_byte(kFirstBytes[k]) = b[kAreaGrenades + k];
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(kScoreP1 + k) = b[kScore + k];
  for (int32_t k = 0; k < 4; ++k) arcade_byte(kSecondBytes[k]) = b[kBytesA + k];
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(kThirdBytes + k) = b[kBytesB + k];
  kauri_play->reset_latch = int32_t(Get32(b + kLatch));
  PutOptions(b);
  PutPortSwitches(kKauriSwitches, 2, b + kSwitches);
  return 0;
}

// At a resume's start-up: the game's own 0xE02C kept for ApplyOptions, the
// block's options and switches restored.
void CKauriCheckpointState::RestoreSystemState() {
  // Kept before the block is looked at, so ApplyOptions has the game's own byte even when there is
  // no block or it is refused.
  kept_attract_text = arcade_byte(kAttractText);
  if (state_buffer == nullptr || Refused(state_buffer)) return;
  PutOptions(state_buffer);
  PutPortSwitches(kKauriSwitches, 2, state_buffer + kSwitches);
}

// Overwrites whatever 0xE02C has received since RestoreSystemState, including the block's byte 78
// if Restore has run.
void CKauriCheckpointState::ApplyOptions() { arcade_byte(kAttractText) = kept_attract_text; }

CCheckpointState* CreateKauriCheckpointState() { return CreateCheckpointWithBuffer<CKauriCheckpointState>(); }

uint32_t kauri_parse_score() {
  const int32_t local = ScoreLocalPlayer();
  // A negative player means there is no score to read; any index other than 0 reads player 2's.
  if (local < 0) return 0;
  const uint32_t at = local == 0 ? kScoreP1 : kScoreP2;
  const uint8_t bcd[3] = {arcade_byte(at), arcade_byte(at + 1), arcade_byte(at + 2)};
  uint8_t digits[8];
  score_bcd_to_digits(digits, bcd);
  return PortDigitsValue(digits);
}

uint32_t CKauriScoreRecord::GetScore() { return kauri_parse_score(); }

// Returns null when memory runs out, since the allocation does not throw.
CScoreRecord* CreateKauriScoreRecord() { return new (std::nothrow) CKauriScoreRecord(); }
