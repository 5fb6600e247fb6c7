// The effect block types of the stage opening and the countdown: the
// stage marker (type 5).
#include <array>

#include "shell/system/debug_print.h"
#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/fx_blocks.h"

namespace {

CedarCpuState& C() { return cedar_cpu; }

// Animation tables of ours: one animation of frame records over a frame
// table's patterns, each shown `frames`, looping back to its first.
template <int N>
struct FxLoop {
  std::array<uint16_t, 1 + 3 * N + 1> words{};
  FxLoop(const uint8_t* frames, const std::array<int, N>& patterns, uint16_t duration) {
    words[0] = 2;
    for (int i = 0; i < N; ++i) {
      const uint32_t tiles = Addr(frames) + rd16(Addr(frames) + 2 * uint32_t(patterns[size_t(i)]));
      words[size_t(1 + 3 * i)] = duration;
      words[size_t(2 + 3 * i)] = uint16_t(tiles);
      words[size_t(3 + 3 * i)] = uint16_t(tiles >> 16);
    }
    words[size_t(1 + 3 * N)] = uint16_t(-int(2 * 3 * N));
  }
  uint32_t Table() const { return Addr(words.data()); }
};

// The marker: the flag waving.
uint32_t MarkerAnims() {
  static const FxLoop<2> anims(cedar_frames_flag, {0, 1}, 16);
  return anims.Table();
}

void StartAnim(uint32_t table, uint8_t n) {
  C().a0 = table;
  set_b(C().d0, n);
  cedar_fx_anim_set();
}

void MarkerSetup() {
  const uint32_t b = C().a5, rec = cedar_player();
  const uint8_t stage = uint8_t(rd8(rec + kPlStage)), variant = uint8_t(rd8(rec + kPlArea));
  CedarFxPoint p = {0, 0};
  if (stage < kFxMarkerStages && variant < 2) {
    p = cedar_fx5_points[stage][variant];
  } else {
    DebugPrint("cedar_fx_stage_marker: stage %u variant %u has no point; the marker stands at (0, 0)\n",
               unsigned(stage), unsigned(variant));
  }
  wr16(b + kFxX + 2, uint16_t(p.x));
  wr16(b + kFxY + 2, uint16_t(p.y + rd16(cedar_wram(kWrCameraY + 2))));
  wr8(b + kFxState, 2);
  StartAnim(MarkerAnims(), 0);
}

void MarkerRun() {
  cedar_fx_anim_tick();
  cedar_fx_draw();
}

}  // namespace

void cedar_fx_stage_marker() { cedar_fx_by_state(MarkerSetup, MarkerRun); }
