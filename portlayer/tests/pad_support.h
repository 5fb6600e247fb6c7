// The pad tests' two console-format buffers, bound with the players' words
// set as a title's start-up leaves them.
#pragma once

#include <cstdint>

#include "portlayer/pad.h"
#include "shell/input/pad.h"
#include "shell/netplay/net_console.h"
#include "shell/system/system_data.h"

namespace padtest {

inline PadBuffer g_pads[2];

// Port `port`'s button word as the buffer holds it (high byte first).
inline uint16_t Word(int port) { return uint16_t(g_pads[port].buttons_high << 8 | g_pads[port].buttons_low); }

// Binds the buffers afresh with the local player and the player words of
// ports 0 and 1, in the module's system data (which the pad layer reads)
// and the console's (which the wireless layer reads: the same in a module),
// and chooses the port form (null: the shared one).
inline void BindPads(int32_t local, int32_t word0, int32_t word1, void (*form)(int32_t) = nullptr) {
  pad_layer_reset();
  BoardPad() = BoardPadState{};
  SingletonUse<CSystemData> data;
  for (CSystemData* d : {data.get(), &NetSystemData()}) {
    d->local_player = local;
    d->play_words[0] = word0;
    d->play_words[1] = word1;
  }
  pad_init(&g_pads[0], &g_pads[1]);
  pad_set_port_form(form);
}

}  // namespace padtest
