// The effect blocks' windows by type (fx_blocks.h).
#include "titles/cedar/screens/fx_blocks.h"

namespace {
constexpr CedarFxWindow kPlain = {32, 448, 16, 288}, kWide = {128, 640, 64, 384}, kPath = {40, 464, 16, 288},
                        kWalker = {32, 448, 32, 320};
}  // namespace

const CedarFxWindow& cedar_fx_window(uint8_t type) {
  switch (type) {
    case 4: return kWide;
    case 11: return kPath;
    case 20: return kWalker;
    default: return kPlain;
  }
}
