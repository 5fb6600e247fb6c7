/*
 * Steps a memory-card check through the states kept in hazel_card, one step a call, until state -1
 * marks the end. The library calls beneath it are local stubs with fixed answers, so the wait for
 * a software event can leave only through its time-out. A fresh check has to start at state 0,
 * where the counter of that time-out is cleared.
 */
#include "titles/hazel/front/card.h"

#include <cstring>

HazelCardState hazel_card;

namespace {

constexpr int32_t kTimeOutCalls = 160;
constexpr size_t kEntryBytes = 40;
constexpr const char kSaveName[] = "BAQRTK-XXXXX";

// The console library's card, event and disc entries: nothing answers, so
// no event fires, a directory lists nothing and a read is done at once.
int32_t CardInfo(int32_t) { return 1; }
int32_t CardLoad(int32_t) { return 1; }
int32_t CardClear(int32_t) { return 1; }
int32_t TestEvent(int32_t) { return 0; }
void ClearEvent(int32_t) {}
uint8_t* FirstFile(const char*, uint8_t*) { return nullptr; }
uint8_t* NextFile(uint8_t*) { return nullptr; }
int32_t CdRead(int32_t) { return 1; }
int32_t CdReadStatus() { return 0; }
void CdReadCallback(int32_t) {}

void Finish(int8_t result) {
  hazel_card.state = -1;
  hazel_card.result = result;
}

}  // namespace

// With the stubs, the first call moves to state 1, the next 160 stay there and the one after them
// ends the check with result -1.
void card_step_hazel(int32_t port) {
  hazel_card.operation = 0;
  HazelCardState& c = hazel_card;
  // A port other than 0 ends the check but leaves the earlier result in place.
  if (c.state == -1 || port != 0) {
    c.state = -1;
    return;
  }
  switch (c.state) {
    case 0:
      CardInfo(port);
      c.counter = 0;
      c.state = 1;
      return;
    case 1: {
      const int32_t r = card_wait_event(0);
      if (r == 4) return;
      if (r == 0) {
        c.state = 2;
      } else if (r == 3) {
        // Old hardware events are cleared before the command, so that the wait after it can't take
        // one of them for the answer.
        card_clear_events(1);
        CardClear(port);
        card_wait_event(1);
        c.state = 2;
      } else {
        Finish(-1);
      }
      return;
    }
    case 2:
      card_clear_events(0);
      CardLoad(port);
      c.counter = 0;
      c.state = 3;
      return;
    case 3: {
      const int32_t r = card_wait_event(0);
      if (r == 4) return;
      if (r == 0) c.state = 4;
      else Finish(-1);
      return;
    }
    case 4:
      c.state = 5;
      return;
    case 5:
      Finish(card_find_save_hazel(port) == -1 ? 0 : -1);
      return;
    default:
      Finish(-1);
      c.counter = 0;
      return;
  }
}

int32_t card_find_save_hazel(int32_t port) {
  static uint8_t directory[15 * kEntryBytes];
  const int32_t n = card_list_count(port == 0 ? "bu00:" : "bu10:", directory);
  for (int32_t i = 0; i < n && i < 15; ++i) {
    const char* name = reinterpret_cast<const char*>(directory + size_t(i) * kEntryBytes);
    if (strncmp(name, kSaveName, kEntryBytes) == 0) return -1;
  }
  return 0;
}

int32_t card_list_count(const char* pattern, uint8_t* buffer) {
  char search[16] = {};
  // At most 14 characters are taken, which leaves room for the star and the ending zero: "bu00:"
  // becomes "bu00:*".
  strncpy(search, pattern, sizeof search - 2);
  strcat(search, "*");
  if (FirstFile(search, buffer) != buffer) return 0;
  int32_t n = 1;
  for (uint8_t* next = buffer + kEntryBytes; n < 15 && NextFile(next) == next; next += kEntryBytes) ++n;
  return n;
}

void card_clear_events(int32_t hardware) {
  for (int32_t e = 0; e < 4; ++e) ClearEvent(hardware != 0 ? 4 + e : e);
}

int32_t card_wait_event(int32_t hardware) {
  if (hardware != 0) {
    for (int32_t e = 0; e < 4; ++e) {
      if (TestEvent(4 + e) != 0) return e;
    }
    // No hardware event fires here: the wait ends at once rather than never.
    return 0;
  }
  int32_t fired = 4;
  for (int32_t e = 0; e < 4; ++e) {
    if (TestEvent(e) != 0) fired = e;
  }
  // The time-out overrides an event seen in the same call.
  if (++hazel_card.counter > kTimeOutCalls) return 1;
  return fired;
}

int32_t cd_read_wait(int32_t bytes) {
  // Rounds up to whole sectors: 2048 bytes ask for 1, 2049 for 2.
  CdRead((bytes + 2047) / 2048);
  int32_t status;
  while ((status = CdReadStatus()) > 0) CdReadCallback(0);
  return status;
}
