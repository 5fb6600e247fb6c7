// List A kinds 74 and 75, the wave schedulers: invisible objects that place
// objects of any list from their record lists, kind 74 after waits (escort
// waves beside a large enemy, or waves while the screen is held), kind 75 as
// the second stage progress word reaches each record's trigger. Records are
// gated by the difficulty level and the players in play.
#include "shell/system/debug_print.h"
#include "titles/alder/effects/effects.h"
#include "titles/alder/effects/wave_lists.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"

using namespace kit;

namespace {

constexpr uint32_t kWait = 0x20, kMode = 0x3d, kStopPoint = 0x4e, kDirection = 0x4f, kReadLo = 0x52, kReadHi = 0x54,
                   kHoldEnd = 0x56, kPause = 0x5a, kStart = 0x56, kEnd = 0x58;
constexpr uint32_t kSecondProgress = 0x8032;

// A read position is a token of the kind's lists (tags 'W' timed, 'T'
// triggered): the list and the byte offset of an entry.
constexpr uint8_t kTimedTag = 'W', kTriggeredTag = 'T';
bool TimedSpan(uint32_t list, uint32_t& first, uint32_t& bytes) {
  first = Addr(alder_timed_waves[list].entries);
  bytes = alder_timed_waves[list].count * sizeof(WaveEntry);
  return true;
}
bool TriggeredSpan(uint32_t list, uint32_t& first, uint32_t& bytes) {
  first = Addr(alder_triggered_waves[list].entries);
  bytes = alder_triggered_waves[list].count * sizeof(WaveEntry);
  return true;
}
const AlderDataTable kTimedTable{kTimedTag, "timed wave lists", kTimedWaveLists, sizeof(WaveEntry), TimedSpan};
const AlderDataTable kTriggeredTable{kTriggeredTag, "triggered wave lists", kTriggeredWaveLists, sizeof(WaveEntry),
                                     TriggeredSpan};
[[maybe_unused]] const bool kTablesRegistered =
    (alder_register_data_table(&kTimedTable), alder_register_data_table(&kTriggeredTable), true);

uint32_t ReadPosition() { return W(kReadLo) | W(kReadHi) << 16; }
void SetReadPosition(uint32_t token) {
  SetW(kReadLo, token & 0xffff);
  SetW(kReadHi, token >> 16);
}
uint32_t Progress() { return rd16(cpu.a5 + kStageProgress); }

// The entry of a list at a read position; a position that does not name
// an entry of the list reads its closing entry.
const WaveEntry& EntryAt(const WaveList& list, uint32_t token, uint8_t tag) {
  const uint32_t at = alder_data_at(token, tag);
  const uint32_t index = at != 0 ? (at - Addr(list.entries)) / sizeof(WaveEntry) : list.count;
  return list.entries[index < list.count ? index : list.count - 1];
}

// A kind's sub-kind past its table: reported once, and the object freed.
void Refuse(uint32_t kind, bool& reported) {
  if (!reported) {
    reported = true;
    DebugPrint("ALDER: list A kind %u has no record list %u; the object at 0x%08x is freed\n", kind, B(kObjSubKind),
               cpu.a6);
  }
  alder_obj_free_a();
}

// The record's object, when its gates pass and its list gives a slot.
void UseRecord(const WaveRecord& r) {
  static constexpr Routine kAllocators[8] = {nullptr,           nullptr,           alder_obj_alloc_e, alder_obj_alloc_c,
                                             alder_obj_alloc_d, alder_obj_alloc_b, alder_obj_alloc_a, alder_obj_alloc_f};
  if ((rd16(cpu.a5 + kLevel) & 0xff) < (r.level & 0x1fu)) return;
  if (r.condition != 0 && ((r.condition & 4) != 0) != (rd8(cpu.a5 + kPlayersStarted) == 3)) return;
  const Routine alloc = (r.list & 3) == 0 && r.list < 32 ? kAllocators[r.list >> 2] : nullptr;
  if (alloc == nullptr || !Take(alloc)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  Place(cpu.a4, r.x, r.y);
  wr8(cpu.a4 + kObjKind, r.kind >> 8);
  wr8(cpu.a4 + kObjSubKind, r.kind & 0xff);
  wr8(cpu.a4 + 0x3d, r.param_3d);
  wr16(cpu.a4 + 0x4e, uint32_t(r.param_4e));
  wr8(cpu.a4 + 0x10, r.list);
}

// ---- Kind 74: timed wave scheduler -------------------------------------------------------------

constexpr uint32_t kTimedSubKinds = 14;  // sub-kinds 11-13 share list 11

uint32_t TimedListNumber() {
  const uint32_t sub_kind = B(kObjSubKind);
  return sub_kind < kTimedWaveLists ? sub_kind : kTimedWaveLists - 1;
}
const WaveList& TimedList() { return alder_timed_waves[TimedListNumber()]; }
uint32_t TimedStart() { return AlderDataToken(kTimedTag, TimedListNumber(), 0); }

void StartList() {
  SetReadPosition(TimedStart());
  SetW(kWait, TimedList().entries[0].word);
}

bool Escort() { return B(kMode) != 0; }

void TimedSetUp() {
  if (Escort()) {
    SetState(2);
    alder_escort_stop = 0;
    StartList();
    return SetW(kPause, 0);
  }
  if (Sub() == 0) {
    SetW(kPause, 0);
    SetSub(2);
    StartList();
    SetW(kObjXInt, Progress() + 128);
    if (W(kStopPoint) != 0) {
      SetState(2);
      return SetW(kHoldEnd, W(kStopPoint) + 4);
    }
  }
  if (alder_scroll_frozen) return SetState(2);
  if (sx16(Progress() - W(kObjXInt)) > 0) alder_obj_free_a();
}

bool TimedHeld() {
  if (alder_kind2_state.wipe != 0) return false;
  if (Escort()) return alder_escort_stop == 0;
  if (W(kStopPoint) != 0) return ((W(kHoldEnd) - Progress()) & 0xffff) < 8;
  return alder_scroll_frozen != 0;
}

// Records whose waits have run out, in order; a list that starts again goes
// round at most once a frame (a list of waits of 0 would never end the
// frame).
void TimedRecords() {
  const WaveList& list = TimedList();
  for (uint32_t used = 0; sx16(W(kWait)) <= 0; ++used) {
    if (used + 1 >= list.count) return;
    uint32_t at = ReadPosition();
    UseRecord(EntryAt(list, at, kTimedTag).record);
    at += sizeof(WaveEntry);
    uint32_t wait = EntryAt(list, at, kTimedTag).word;
    if (wait == kWaveRestart) {
      at = TimedStart();
      wait = list.entries[0].word;
    } else if (wait == kWaveEnd) {
      SetState(4);
      return SetW(kWait, 10);
    }
    SetReadPosition(at);
    SetW(kWait, wait);
  }
}

void TimedRun() {
  if (!TimedHeld()) return alder_obj_free_a();
  static constexpr uint16_t kHoldDelays[16] = {600, 560, 520, 480, 440, 400, 360, 340,
                                               320, 300, 280, 260, 240, 220, 200, 200};
  // A ship entering (or play resuming) holds the waves back.
  if (rd8(cpu.a5 + kEntryFlag) != 0) SetW(kPause, kHoldDelays[Level()]);
  if (SW(kPause) >= 0) return SetW(kPause, W(kPause) - 1);
  SetW(kWait, W(kWait) - 1);
  TimedRecords();
}

}  // namespace

void alder_kind_a74() {
  static bool reported;
  if (B(kObjSubKind) >= kTimedSubKinds) return Refuse(74, reported);
  switch (State()) {
    case 0:
      return TimedSetUp();
    case 2:
      return TimedRun();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 75: position-triggered wave reader ------------------------------------------------------------

namespace {

constexpr uint32_t kTriggeredSubKinds = 11;  // sub-kinds 6-10 share list 6

uint32_t TriggeredListNumber() {
  const uint32_t sub_kind = B(kObjSubKind);
  return sub_kind < kTriggeredWaveLists ? sub_kind : kTriggeredWaveLists - 1;
}
const WaveList& TriggeredList() { return alder_triggered_waves[TriggeredListNumber()]; }

void TriggeredRun() {
  if (Progress() >= W(kEnd)) return alder_obj_free_a();
  const uint32_t position = rd16(cpu.a5 + kSecondProgress);
  const WaveList& list = TriggeredList();
  for (uint32_t at = ReadPosition();; at += sizeof(WaveEntry)) {
    const uint32_t trigger = EntryAt(list, at, kTriggeredTag).word;
    if (trigger == kWaveEnd) return alder_obj_free_a();
    const bool due = B(kDirection) == 0 ? position >= trigger : position <= trigger;
    if (!due) return;
    UseRecord(EntryAt(list, at, kTriggeredTag).record);
    SetReadPosition(at + sizeof(WaveEntry));
  }
}

}  // namespace

void alder_kind_a75() {
  static bool reported;
  if (B(kObjSubKind) >= kTriggeredSubKinds) return Refuse(75, reported);
  switch (State()) {
    case 0:
      if (Sub() == 0) {
        SetSub(2);
        return SetReadPosition(AlderDataToken(kTriggeredTag, TriggeredListNumber(), 0));
      }
      SetState(2);
      SetW(kStart, Progress());
      return SetW(kEnd, rd16(cpu.a5 + kSecondProgress) + 16);
    case 2:
      return TriggeredRun();
    default:
      return alder_obj_free_a();
  }
}
