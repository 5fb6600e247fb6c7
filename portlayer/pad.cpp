#include "portlayer/pad.h"

#include <cstring>

#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"

namespace {

PadBuffer* g_buffers[2] = {nullptr, nullptr};
bool g_set_up = false;
// Per port: the second word of the last frame record taken, and the bits
// that became set in it.
uint16_t g_received[2] = {0, 0};
uint16_t g_newly_set[2] = {0, 0};
// The form of the port update the module chose (null: its shell form's).
void (*g_update)(int32_t port) = nullptr;

void Fill(PadBuffer& b, uint8_t status, uint8_t type) {
  b.status = status;
  b.type = type;
  b.buttons_high = b.buttons_low = 0xFF;
  for (uint8_t& a : b.analog) a = 0x80;
}

bool ValidPort(int32_t port) { return port == 0 || port == 1; }

// START alone, the console's active-low word.
constexpr uint16_t kJoinPress = 0xF7FF;

// The buffers are the ports the shell's pad step refills, once a presented
// frame; the step then clears the own link words the exchange sent.
bool UpdatePorts() {
  if (g_buffers[0] == nullptr && g_buffers[1] == nullptr) return false;
  void (*update)(int32_t) = g_update;
  if (update == nullptr) update = SinglePlayerShell() ? pad_update_port_sp : pad_update_port;
  update(0);
  update(1);
  return true;
}

// The buffer's two button bytes as one word, as they lie (the peer puts
// them back the same way).
uint16_t ButtonBytes(const PadBuffer& b) {
  uint16_t w;
  std::memcpy(&w, &b.buttons_high, 2);
  return w;
}
void SetButtonBytes(PadBuffer& b, uint16_t w) { std::memcpy(&b.buttons_high, &w, 2); }

}  // namespace

void pad_init(PadBuffer* buffer0, PadBuffer* buffer1) {
  g_buffers[0] = buffer0;
  g_buffers[1] = buffer1;
  if (!g_set_up) {
    g_set_up = true;
    SetUpPadHandling();
    SetPadPortStep(PadPortStep{nullptr, UpdatePorts, true});
  }
  for (PadBuffer* b : g_buffers) {
    if (b != nullptr) Fill(*b, kPadNone, 0);
  }
}

void pad_read_buttons(int32_t player, uint8_t* word) {
  const uint16_t w = BuildPadButtonWord(player);
  word[0] &= uint8_t(w >> 8);
  word[1] &= uint8_t(w);
}

namespace {

// The local player's port, from the system data: a number that names no
// player (saved data, the hand-over) is player 0.
int32_t OwnPort(const CSystemData* data) {
  const int32_t own = data != nullptr ? data->local_player : 0;
  return own < 0 || own > 2 ? 0 : own;
}

// One port's frame in either form. The wireless port titles' form (`join`)
// turns the own port's join (link word 10 with no control or handshake word
// to send) into START alone, which it sends as a join record, and outside
// wireless play lets a joining port through.
void UpdatePort(int32_t port, bool join) {
  if (!ValidPort(port) || g_buffers[port] == nullptr) return;
  PadBuffer& b = *g_buffers[port];
  SingletonUse<CSystemData> data;
  const int32_t own = OwnPort(data.get());
  const int32_t kind = data ? data->play_words[port] : 0;
  const bool net = IsNetGame() != 0;
  Fill(b, 0, kPadDigital);
  int32_t control = 0, handshake = 0;
  bool joining = false;
  if (port == own) {
    pad_read_buttons(0, &b.buttons_high);
    if (net) {
      control = GetOwnControlWord();
      handshake = GetOwnHandshakeWord();
    }
    int32_t* link = NetLinkWord(port);
    if (join && link != nullptr && *link == kNetControlJoin && control == 0 && handshake == 0) {
      b.buttons_high = uint8_t(kJoinPress >> 8);
      b.buttons_low = uint8_t(kJoinPress);
      if (IsNetLeaveRunning() == 0) *link = 0;
      joining = true;
    }
  }
  BoardPad().pending = 1;
  if (!net) {
    // A port nobody plays holds nothing (one joining in this frame excepted).
    const bool silent = join ? kind == 3 || kind == 4 || (kind == 2 && !joining) : kind >= 2 && kind <= 4;
    if (silent) Fill(b, 0, kPadDigital);
    return;
  }
  // In wireless play every port shows what the exchange delivered for this
  // frame, the own one included.
  if (port == own) {
    const NetFrameRecord held{int16_t(ButtonBytes(b)), int16_t(g_received[port]), 0, kNetKindInput};
    NetFrameRecord input{int16_t(0xFFFF), 0, 0, kNetKindInput};
    if (joining) {
      input = TakeInputDuringQuit(port) == 1 ? held : NetFrameRecord{int16_t(ButtonBytes(b)), 0, 0, kNetKindSpecial};
    } else if (kind == 1) {
      input = held;
    }
    QueueLocalInput(input);
    QueueLocalInput(NetFrameRecord{int16_t(control), int16_t(handshake), 0, kNetKindControl});
  }
  const NetFrameRecord* rec = GetPlayerFrameRecord(port);
  if (rec != nullptr && ((rec->kind == kNetKindInput && kind == 1) || rec->kind == kNetKindSpecial)) {
    if (rec->kind == kNetKindSpecial && IsQuitHandshakeRunning()) MarkInputDuringQuit(port);
    SetButtonBytes(b, uint16_t(rec->input));
    const uint16_t before = g_received[port];
    g_received[port] = uint16_t(rec->control);
    g_newly_set[port] = uint16_t(g_received[port] & ~before);
  } else {
    Fill(b, 0, kPadDigital);
    g_received[port] = g_newly_set[port] = 0;
  }
}

}  // namespace

void pad_update_port(int32_t port) { UpdatePort(port, false); }
void pad_update_port_sequoia(int32_t port) { UpdatePort(port, true); }

void pad_update_port_sp(int32_t port) {
  if (!ValidPort(port) || g_buffers[port] == nullptr) return;
  PadBuffer& b = *g_buffers[port];
  Fill(b, 0, kPadDigital);
  SingletonUse<CSystemData> data;
  if (port == OwnPort(data.get())) pad_read_buttons(0, &b.buttons_high);
  BoardPad().pending = 1;
}

void pad_set_port_form(void (*update)(int32_t port)) { g_update = update; }

uint16_t pad_received_word(int32_t port) { return ValidPort(port) ? g_received[port] : 0; }
uint16_t pad_received_new_bits(int32_t port) { return ValidPort(port) ? g_newly_set[port] : 0; }

bool pad_is_pressed(int32_t port, uint32_t mask) {
  if (!ValidPort(port)) return mask != 0;
  const PadBuffer* b = g_buffers[port];
  if (b == nullptr) return false;
  const uint32_t word = uint32_t(b->buttons_high) << 8 | b->buttons_low;
  return (~word & mask) != 0;
}

PadBuffer* pad_buffer(int32_t port) { return ValidPort(port) ? g_buffers[port] : nullptr; }

bool pad_take_refresh() { return PadTakePending() != 0; }

void pad_layer_reset() {
  g_buffers[0] = g_buffers[1] = nullptr;
  g_received[0] = g_received[1] = g_newly_set[0] = g_newly_set[1] = 0;
  g_set_up = false;
  g_update = nullptr;
  SetPadPortStep(PadPortStep{});
}
