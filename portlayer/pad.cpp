#include "portlayer/pad.h"

#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/system/system_data.h"

namespace {

PadBuffer* g_buffers[2] = {nullptr, nullptr};
bool g_set_up = false;

void Fill(PadBuffer& b, uint8_t status, uint8_t type) {
  b.status = status;
  b.type = type;
  b.buttons_high = b.buttons_low = 0xFF;
  for (uint8_t& a : b.analog) a = 0x80;
}

bool ValidPort(int32_t port) { return port == 0 || port == 1; }

// The buffers are the ports the shell's pad step refills, once a presented
// frame; this build exchanges no words with a peer.
bool UpdatePorts() {
  if (g_buffers[0] == nullptr && g_buffers[1] == nullptr) return false;
  pad_update_port(0);
  pad_update_port(1);
  return true;
}

}  // namespace

void pad_init(PadBuffer* buffer0, PadBuffer* buffer1) {
  g_buffers[0] = buffer0;
  g_buffers[1] = buffer1;
  if (!g_set_up) {
    g_set_up = true;
    SetUpPadHandling();
    SetPadPortStep(PadPortStep{nullptr, UpdatePorts, false});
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

void pad_update_port(int32_t port) {
  if (!ValidPort(port) || g_buffers[port] == nullptr) return;
  PadBuffer& b = *g_buffers[port];
  SingletonUse<CSystemData> data;
  const int32_t own = data ? data->local_player : 0;
  Fill(b, 0, kPadDigital);
  if (port == own) pad_read_buttons(0, &b.buttons_high);
  BoardPad().pending = 1;
}

bool pad_is_pressed(int32_t port, uint32_t mask) {
  if (!ValidPort(port)) return mask != 0;
  const PadBuffer* b = g_buffers[port];
  if (b == nullptr) return false;
  const uint32_t word = uint32_t(b->buttons_high) << 8 | b->buttons_low;
  return (~word & mask) != 0;
}

PadBuffer* pad_buffer(int32_t port) { return ValidPort(port) ? g_buffers[port] : nullptr; }

void pad_layer_reset() {
  g_buffers[0] = g_buffers[1] = nullptr;
  g_set_up = false;
  SetPadPortStep(PadPortStep{});
}
