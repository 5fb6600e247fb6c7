// The bonus target's markers and their pieces.
#include "titles/sequoia/enemies/bonus_markers.h"

#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

// Sets out a row of markers for an event and later swaps each one for a stack of pieces. A marker
// keeps its order number in work[1] and replays its flash script until sequoia_segment_count
// equals that number; it then spawns three pieces and ends itself. The pieces replay their scripts
// for as long as the scroll flag and the segment count are both nonzero.
constexpr uint8_t kNoOrder = 16;
constexpr uint8_t kStackSound = 26;
constexpr int32_t kPieceDy[3] = {10, 26, 42};

const SequoiaMarkerData& Markers() { return *sequoia_object_data().markers; }

template <int32_t Piece>
void PieceStep() {
  sequoia_marker_piece_step(Piece);
}

}  // namespace

SequoiaRoutine sequoia_marker_routine(int32_t id) {
  static constexpr SequoiaRoutine kPieces[3] = {PieceStep<0>, PieceStep<1>, PieceStep<2>};
  if (id == 513) return sequoia_marker_step;
  return id >= 514 && id <= 516 ? kPieces[id - 514] : nullptr;
}

// Read as the program's tables are built at start-up: the program's own
// rows.
SequoiaRoutine sequoia_marker_event(int32_t id) {
  for (const SequoiaMarkerEvent& e : sequoia_marker_data_of_program.events)
    if (e.event == id) return sequoia_bonus_marker;
  return nullptr;
}

void sequoia_bonus_marker() {
  const SequoiaMarkerData& d = Markers();
  for (const SequoiaMarkerEvent& e : d.events) {
    if (e.event != sequoia_event_id) continue;
    for (const auto& m : e.markers) {
      // An order number of 0 ends the row early, so no real marker may use it.
      if (m[1] == 0) break;
      if (!sequoia_obj_alloc(true)) continue;
      sequoia_obj_from_template(sequoia_cur_obj, *d.marker);
      sequoia_cur_obj->x = m[0];
      sequoia_cur_obj->work[1] = m[1];
    }
  }
  sequoia_segment_count = kNoOrder;
}

void sequoia_marker_step() {
  SequoiaObject* const marker = sequoia_cur_obj;
  const SequoiaMarkerData& d = Markers();
  if (sequoia_segment_count != marker->work[1]) {
    sequoia_obj_start_script(marker, d.marker_script);
    return;
  }
  for (int32_t k = 0; k < 3; ++k) {
    if (!sequoia_obj_alloc_b()) break;
    sequoia_obj_from_template(sequoia_cur_obj, *d.pieces[k]);
    sequoia_cur_obj->x = marker->x;
    // y wraps in eight bits: a marker at y 20 puts its pieces at 10, 250 and 234.
    sequoia_cur_obj->y = uint8_t(marker->y - kPieceDy[k]);
  }
  sequoia_sound_request(kStackSound);
  // The allocations moved sequoia_cur_obj to the pieces, so the marker must be current again
  // before sequoia_obj_end, or a piece would end in its place.
  sequoia_cur_obj = marker;
  sequoia_obj_end();
}

void sequoia_marker_piece_step(int32_t piece) {
  if (sequoia_scroll_flag != 0 && sequoia_segment_count != 0) {
    sequoia_obj_start_script(sequoia_cur_obj, Markers().piece_scripts[piece % 3]);
    return;
  }
  sequoia_obj_end();
}
