// Stand-in until ILEX VI's opening and ending scene actors, which replace
// this file. The scene frames keep their contract with no actors: the
// opening shows the ready steps in its place (their music, cleared screen,
// blinking player and map) and then ends (`stage_entry` 1), its second
// form after the map ends on its first frame (`stage_entry` 2), and the
// ending's scene hands over to the ending texts (`ending_step` 2,
// `sub2_step` 0).
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/scenes.h"

using namespace ilexmap;
using namespace ilexscene;

// The ready leaves run on `sub2_step` and end by advancing `sub_step`: the
// opening's own step (the scene record's state) stands in for them.
void ilex_opening_frame() {
  const uint32_t phase = kSceneRecord + 3;
  ilex_wr8(kSub2Step, ilex_rd8(phase));
  switch (ilex_rd8(phase)) {
    case 0:
      // The opening's start queued its own clear: the map drawn before it is
      // served would be wiped, so the ready steps wait for the ring to empty.
      if (ilex_rd16(kSvcWp) != ilex_rd16(kSvcRp)) break;
      ilex_ready_music();
      break;
    case 1: ilex_ready_clear(); break;
    default: ilex_ready_blink_map(); break;
  }
  if (ilex_rd8(kSubStep) != 0) {
    ilex_wr8(kSubStep, 0);
    ilex_wr8(kStageEntry, 1);
  } else {
    ilex_wr8(phase, ilex_rd8(kSub2Step));
  }
  ilex_wr8(kSub2Step, 1);
}
void ilex_opening_after_map_frame() { ilex_wr8(kStageEntry, 2); }
void ilex_closing_frame() {
  ilex_wr8(kEndingStep, 2);
  ilex_wr8(kSub2Step, 0);
}
