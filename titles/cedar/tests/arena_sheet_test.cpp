// A golden contact sheet of stage 5's boss arena's pictures of ours
// (tests/goldens/cedar_arena_sheet.png), for a person to tell them apart.
// Rows: the target (shut, open, wreck), the arena's burst, the launcher
// (shut, lifting, open, flashing), the riser (its hole, coming up, rising,
// running, tilted), its burst, the arch's marker, a bridge block (in the
// stage's palette 5, which the bridge's replaces at the arena's end), the
// chain creature's head, body, last body segment and tail.
#include <vector>

#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/data/chain93_data.h"
#include "titles/cedar/tests/frames_sheet.h"

namespace {

TEST(CedarArenaSheet, EveryArenaPictureFromTheSpriteBankInItsPalette) {
  namespace ca = cedar_arena;
  namespace cc = cedar_chain93;
  cedartest::CheckFramesSheet({ca::cedar_frames_target, ca::cedar_frames_arena_burst, ca::cedar_frames_launcher,
                               ca::cedar_frames_riser, ca::cedar_frames_riser_burst, ca::cedar_frames_arch,
                               ca::cedar_frames_bridge_block, cc::cedar_frames_chain_head, cc::cedar_frames_chain_body,
                               cc::cedar_frames_chain_neck, cc::cedar_frames_chain_tail},
                              "cedar_arena_sheet.png");
}

}  // namespace
