/*
 * Runs the settings exchange over link blocks before a wireless game and undoes it afterwards.
 * SaveTitleStateForNet comes first: it stores the title pointer that the exchanges read from Net()
 * and has the title back up its local state. ExchangeGameSettings then carries the host's blocks
 * one way, and ExchangeStartData passes the players' own data along the ring. The blocks carry no
 * mark of their kind, so the consoles must run the same steps in the same order with the same
 * `clients`. FinishWirelessEntry gives the local state back and drops the pointer.
 */
#include "shell/netplay/net_settings.h"

#include <cstring>

#include "console/kernel.h"
#include "platform/byte_order.h"
#include "shell/input/pad.h"
#include "shell/netplay/adhoc.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_session.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"
#include "shell/title/title_info.h"
#include "shell/title/title_settings.h"

namespace {

// 1022 bytes, two less than a link buffer holds. The stack scratch arrays have this size, so a
// title's block size is checked against it before a receive.
constexpr int32_t kMaxBlock = NetBuffer::kBytes - 2;

CTitleInfo* Title() { return Net().title; }

bool ValidClients(int32_t clients) { return clients == 1 || clients == 2; }
bool Fits(int32_t size) { return size > 0 && size <= kMaxBlock; }

bool SendAck(int32_t player) {
  const uint8_t ack[2] = {0xFF, 0xFF};
  return SendNetBlock(ack, 2, player) == 1;
}

bool ReceiveAck(int32_t player) {
  uint8_t ack[2] = {0, 0};
  return ReceiveNetBlock(ack, 2, player) == 1 && pf::Le16(ack) == kNetAck;
}

// Host to clients: the host sends the block to each client, then takes each
// acknowledgement.
bool HostSend(int32_t clients, const void* block, int32_t size) {
  for (int32_t p = 1; p <= clients; ++p) {
    if (!SendNetBlock(block, size, p)) return false;
  }
  // Waiting in a second pass lets two clients check and apply at the same time; waiting in the
  // first loop would hold back client 2's block until client 1 had answered.
  for (int32_t p = 1; p <= clients; ++p) {
    if (!ReceiveAck(p)) return false;
  }
  return true;
}

// A client's receive of the host's block into `scratch`, kept when `check`
// takes it; acknowledged only then.
template <class Check>
bool ClientTake(void* scratch, int32_t size, Check check) {
  // The block stays in scratch, so a failed or refused one leaves the title's data as it was. The
  // caller sends the acknowledgement.
  if (ReceiveNetBlock(scratch, size, 0) != 1) return false;
  if (!check(static_cast<const uint8_t*>(scratch))) return false;
  return true;
}

// The players a console passes ring blocks to and takes them from; -1 none.
void RingPartners(int32_t clients, int32_t& previous, int32_t& next) {
  const int32_t own = GetOwnPlayerIndex();
  // With two players the ring is open: player 0 has just a next (1), player 1 just a previous (0).
  if (clients == 1) {
    previous = own == 1 ? 0 : -1;
    next = own == 0 ? 1 : -1;
  } else {
    previous = GetPreviousPlayerIndex();
    next = GetNextPlayerIndex();
  }
}

// Passes the own block one step forward along the ring and one step back.
// `slot(p)` is where player p's block goes once `check` took it.
template <class Slot, class Check>
bool RingExchange(int32_t clients, const uint8_t* own_block, int32_t size, Slot slot, Check check, bool pause) {
  if (!ValidClients(clients) || !Fits(size) || own_block == nullptr) return false;
  int32_t previous, next;
  RingPartners(clients, previous, next);
  uint8_t scratch[kMaxBlock];
  const auto take = [&](int32_t from) {
    if (ReceiveNetBlock(scratch, size, from) != 1 || !check(scratch)) return false;
    uint8_t* to = slot(from);
    // A null slot fails before the acknowledgement, so the sender is not told that the block was
    // kept.
    if (to == nullptr) return false;
    std::memcpy(to, scratch, size_t(size));
    return SendAck(from);
  };
  // With two players, player 0 sends, reads the acknowledgement, then takes player 1's block and
  // acknowledges it, while player 1 does the mirror image. With three, each console sends before
  // it waits, so a first block is under way for everyone, and the step back brings the remaining
  // player's block.
  if (next >= 0 && !SendNetBlock(own_block, size, next)) return false;
  if (previous >= 0 && !take(previous)) return false;
  if (next >= 0 && !ReceiveAck(next)) return false;
  // One second, given in microseconds, between the two directions.
  if (pause) sceKernelDelayThread(1000000);
  if (previous >= 0 && !SendNetBlock(own_block, size, previous)) return false;
  if (next >= 0 && !take(next)) return false;
  if (previous >= 0 && !ReceiveAck(previous)) return false;
  return true;
}

// The button assignment of the own player's control type in the rotated
// screen, else the normal one.
void ReapplyButtonAssignment() {
  int32_t type = 0;
  if (NetSystemData().GetScreenMode() == 2 && GetPlayerControlType(GetOwnPlayerIndex()) == 1) type = 1;
  SetButtonAssignment(type);
}

}  // namespace

void SaveTitleStateForNet() {
  CTitleInfo* info = CacheTitleInfo();
  Net().title = info;
  Net().kept_screen_mode = NetSystemData().GetScreenMode();
  if (info == nullptr) return;
  info->BackupRecordTable();
  info->SaveLocalState();
  info->LoadCheatSwitches();
}

void NextSessionCounter() {
  uint16_t& c = Net().session.session_counter;
  c = uint16_t(c + 1);
  // 0xFFFE is thus followed by 0x1111, the starting value.
  if (c == 0xFFFF) c = 0x1111;  // never the acknowledgement's value
}

// The cast keeps the sign: an agreed 0x8000 comes back as -32768. A step of NextSessionCounter
// does not show here until ExchangeSessionCounter has run.
int32_t GetSessionCounter() { return int16_t(Net().session.agreed_counter); }

int32_t ExchangeSettingsBlockA(int32_t clients) {
  CTitleInfo* info = Title();
  if (info == nullptr || !ValidClients(clients)) return 0;
  const int32_t size = info->GetSettingsSize();
  // The host sends this buffer; on a client it is where the received block is copied before
  // ApplySettings reads the settings in.
  uint8_t* settings = info->PackSettings();
  if (!Fits(size) || settings == nullptr) return 0;
  if (GetOwnPlayerIndex() == 0) return HostSend(clients, settings, size) ? 1 : 0;
  uint8_t scratch[kMaxBlock];
  if (!ClientTake(scratch, size, [&](const uint8_t* b) { return info->CheckSettings(b); })) return 0;
  std::memcpy(settings, scratch, size_t(size));
  info->ApplySettings();
  // Sent after the apply, so success on the host means that its clients have already applied the
  // block.
  return SendAck(0) ? 1 : 0;
}

int32_t ExchangeSettingsBlockB(int32_t clients) {
  CTitleInfo* info = Title();
  if (info == nullptr || !ValidClients(clients)) return 0;
  const int32_t size = info->GetRecordTableSize();
  uint8_t* table = info->PackRecordTable();
  if (!Fits(size) || table == nullptr) return 0;
  if (GetOwnPlayerIndex() == 0) {
    if (!HostSend(clients, table, size)) return 0;
    ResetTitleOptions();
    return 1;
  }
  uint8_t scratch[kMaxBlock];
  if (!ClientTake(scratch, size, [&](const uint8_t* b) { return info->CheckRecordTable(b); })) return 0;
  std::memcpy(table, scratch, size_t(size));
  info->ApplyRecordTable();
  if (!SendAck(0)) return 0;
  if (kTitleConfig.reset_title_options != nullptr) {
    kTitleConfig.reset_title_options();
  } else {
    ResetTitleOptions();
  }
  return 1;
}

int32_t ExchangeSettingsBlockC(int32_t clients, int32_t choice) {
  CTitleInfo* info = Title();
  if (info == nullptr || !ValidClients(clients)) return -1;
  const int32_t count = info->GetCheatSwitchCount();
  uint8_t* switches = info->GetCheatSwitches();
  // Fits would refuse 0, but a title without cheat switches is allowed here: `none` then gives a
  // valid pointer for a zero-length block, and both sides still take the same steps.
  if (count < 0 || count > kMaxBlock || (count > 0 && switches == nullptr)) return -1;
  uint8_t none = 0;
  uint8_t* block = count > 0 ? switches : &none;
  if (GetOwnPlayerIndex() == 0) {
    uint8_t c[4];
    pf::PutLe32(c, uint32_t(choice));
    for (int32_t p = 1; p <= clients; ++p) {
      if (!SendNetBlock(c, 4, p)) return -1;
    }
    for (int32_t p = 1; p <= clients; ++p) {
      if (!SendNetBlock(block, count, p)) return -1;
    }
    // One acknowledgement covers both the choice and the switches.
    for (int32_t p = 1; p <= clients; ++p) {
      if (!ReceiveAck(p)) return -1;
    }
    return choice;
  }
  uint8_t c[4];
  if (ReceiveNetBlock(c, 4, 0) != 1) return -1;
  uint8_t scratch[kMaxBlock];
  if (ReceiveNetBlock(scratch, count, 0) != 1) return -1;
  if (count > 0) std::memcpy(block, scratch, size_t(count));
  if (!SendAck(0)) return -1;
  return int32_t(pf::Le32(c));
}

// On success with a title, `choice` ends as 0 or 1: a host that passes 2 ends with 0, and so do
// its clients, because both sides compare the result with 1. Without a title it returns 1 and
// leaves `choice` unchanged.
int32_t ExchangeGameSettings(int32_t clients, int32_t& choice) {
  CTitleInfo* info = Title();
  if (info == nullptr) return 1;
  info->SetPeerIndex(GetOwnPlayerIndex());
  if (!ExchangeSettingsBlockA(clients)) return 0;
  // For the host this is the first apply in the exchange; a client repeats the one from block A.
  info->ApplySettings();
  // The host's settings may turn the screen.
  NotifyDisplayChange(Net().kept_screen_mode, NetSystemData().GetScreenMode());
  if (!ExchangeSettingsBlockB(clients)) return 0;
  const int32_t got = ExchangeSettingsBlockC(clients, choice);
  if (got == -1) return 0;
  if (got == 1) {
    choice = 1;
    info->ApplyCheatSwitches();
  } else {
    choice = 0;
    info->ClearCheatSwitches();
  }
  return 1;
}

int32_t ExchangeSessionCounter(int32_t clients) {
  if (!ValidClients(clients)) return 0;
  WirelessSessionState& w = Net().session;
  if (GetOwnPlayerIndex() == 0) {
    uint8_t c[2];
    pf::PutLe16(c, w.session_counter);
    if (!HostSend(clients, c, 2)) return 0;
  } else {
    uint8_t c[2];
    if (!ClientTake(c, 2, [](const uint8_t*) { return true; })) return 0;
    if (!SendAck(0)) return 0;
    // The client's own count is replaced too, so later steps go on from the shared number: host
    // 0x1113 and client 0x1111 both continue with 0x1114.
    w.session_counter = pf::Le16(c);
  }
  w.agreed_counter = w.session_counter;
  return 1;
}

// Each console puts the low byte of its play word in its own slot and fills the others from the
// ring, so a single 1 sets the flag on every console of the game. Other values do not count, and
// the flag is not cleared here.
int32_t ExchangeSystemBytes(int32_t clients) {
  NetConsole& c = Net();
  uint8_t bytes[3] = {0, 0, 0};
  const int32_t own = GetOwnPlayerIndex();
  if (own < 0 || own > 2) return 0;
  bytes[own] = uint8_t(NetSystemData().play_word4);
  const bool ok = RingExchange(
      clients, &bytes[own], 1, [&](int32_t p) { return p >= 0 && p < 3 ? &bytes[p] : nullptr; },
      [](const uint8_t*) { return true; }, true);
  if (!ok) return 0;
  for (uint8_t b : bytes) {
    if (b == 1) c.session.shared_run_flag = 1;
  }
  return 1;
}

int32_t ExchangePlayerBlocks(int32_t clients) {
  CTitleInfo* info = Title();
  if (info == nullptr) return 0;
  const int32_t own = GetOwnPlayerIndex();
  const int32_t size = info->GetPlayerRecordSize();
  uint8_t* first = info->GetPlayerRecord(0);
  uint8_t* mine = info->GetPlayerRecord(own);
  if (!Fits(size) || first == nullptr || mine == nullptr) return 0;
  // The own record is taken from slot 0 and must be copied first, because the ring writes player
  // 0's record there. On player 2, slot 0 goes to slot 2 before slots 0 and 1 are received.
  if (mine != first) std::memcpy(mine, first, size_t(size));
  return RingExchange(
             clients, mine, size, [&](int32_t p) { return info->GetPlayerRecord(p); },
             [&](const uint8_t* b) { return info->CheckPlayerRecord(b); }, false)
             ? 1
             : 0;
}

int32_t ExchangeStartBlock(int32_t clients) {
  CTitleInfo* info = Title();
  if (info == nullptr) return 0;
  const int32_t own = GetOwnPlayerIndex();
  const uint8_t* mine = info->GetRanking(own);
  // Unlike 0, which ends the start, -1 lets ExchangeStartData succeed and skip ApplyRanking.
  if (mine == nullptr) return -1;
  const int32_t size = info->GetRankingSize();
  const bool ok = RingExchange(
      clients, mine, size,
      [&](int32_t p) {
        // The title refills a ranking slot from its own table when asked for
        // it; the received one is written over that.
        return info->GetRanking(p);
      },
      [&](const uint8_t* b) { return info->CheckRanking(b); }, false);
  if (!ok) return 0;
  info->MergeRanking(0);
  info->MergeRanking(1);
  if (clients > 1) info->MergeRanking(2);
  return 1;
}

int32_t ExchangeStartData(int32_t clients) {
  CTitleInfo* info = Title();
  if (info == nullptr) return 0;
  if (!ExchangeSystemBytes(clients)) return 0;
  if (!ExchangeSessionCounter(clients)) return 0;
  if (!ExchangePlayerBlocks(clients)) return 0;
  info->ApplyPlayerRecord(0);
  info->ApplyPlayerRecord(1);
  if (clients > 1) info->ApplyPlayerRecord(2);
  ReapplyButtonAssignment();
  const int32_t r = ExchangeStartBlock(clients);
  if (r == 0) return 0;
  if (r == 1) info->ApplyRanking();
  return 1;
}

void FinishWirelessEntry() {
  NetConsole& c = Net();
  // Read before the restore, so that NotifyDisplayChange gets the mode from both before and after
  // it.
  const int32_t mode = NetSystemData().GetScreenMode();
  if (CTitleInfo* info = c.title) {
    // The three restores run in the reverse order of the steps in SaveTitleStateForNet.
    info->RestoreCheatSwitches();
    info->RestoreLocalState();
    NotifyDisplayChange(mode, NetSystemData().GetScreenMode());
    info->RestoreRecordTable();
    // The cache is released only while it still holds this title. With the pointer cleared, a
    // second call skips the restores and just resets the buttons, the own state and the link
    // words.
    if (info == GetCachedTitleInfo()) ReleaseCachedTitleInfo();
    c.title = nullptr;
  }
  ReapplyButtonAssignment();
  c.proto.own.store(0);
  ClearNetLinkWords();
}

void FinishNetGameState() { FinishWirelessEntry(); }
