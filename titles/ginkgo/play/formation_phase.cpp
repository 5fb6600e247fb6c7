// GINKGO's formation choice and the generator it draws from (kept by the
// module, never the host's shared one, so runs repeat).
#include "titles/ginkgo/play/formation_phase.h"

#include "shell/netplay/net_session.h"

namespace {

uint32_t g_next = 1;

}  // namespace

int32_t ginkgo_rand() {
  g_next = g_next * 1103515245u + 12345u;
  return int32_t(g_next / 65536u % 32768u);
}

void ginkgo_srand(uint32_t seed) { g_next = seed; }

int32_t ginkgo_timed_formation(uint8_t) { return IsNetGame() ? 0 : ginkgo_rand() & 3; }
