// What the game-over, save-data and checkpoint error screens share: the
// save layer as they call it, the strip window's states, the message text,
// the two choice labels and the choice input with its sounds.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"
#include "shell/graphics/window.h"

struct SavedataRequest;

// The save layer's calls the screens make. The real layer serves them; the
// screens' tests put a scripted one in its place.
struct SaveScreenServices {
  int32_t (*run)(SavedataRequest* request);  // non-zero while it runs
  int32_t (*error)();                        // of the last operation
  int32_t (*needed_space)();                 // after a space query
  int32_t (*stick_inserted)();
  int32_t (*inserted_while_watching)();
  void (*ack_inserted)();
};
const SaveScreenServices& SaveServices();
// Null puts the real layer back.
void SetSaveServices(const SaveScreenServices* services);

// Arms a request for its next operation: the kind, no slot, no message.
void ArmSaveRequest(SavedataRequest& request, int32_t kind);

// A strip is opened while its target is its full extent (also while it is
// still opening), and moves while frames of its opening or closing remain.
inline bool StripOpened(const CStripWindow& strip) { return strip.opening.target == strip.extent; }
inline bool StripMoving(const CStripWindow& strip) { return strip.opening.frames > 0; }

// The message window's text: a message of a save message slot, wrapped
// and centred on the window's middle line, black, on layer 3.
void DrawSaveMessage(int32_t slot, int32_t number, int32_t rotated);
// The two choice labels (yes, no) from the letters image, the one under the
// cursor lit, on layer 3.
void DrawChoiceLabels(int32_t image, int32_t cursor, int32_t rotated);

// The two-choice cursor of a message window: no cancel, the moves of the
// layout, the cursor on the second choice and nothing decided.
void SetChoiceCursor(CListCursor& cursor, uint32_t previous, uint32_t next);

// One update of a message window's choice: the input while the state asks
// (kind 1 two labels, 2 one confirmation) and nothing is decided, the
// state's handler, the move sound when the new state shows two labels, and
// the decision's sound; a decision lives for that one handler call and the
// cursor goes back to the second choice.
template <class Handler, class KindOf>
void RunChoiceFrame(CListCursor& cursor, int32_t& state, Handler handler, KindOf kind_of);

// ---- The template -------------------------------------------------------------------

void PlayChoiceSound(int32_t id);

template <class Handler, class KindOf>
void RunChoiceFrame(CListCursor& cursor, int32_t& state, Handler handler, KindOf kind_of) {
  const int32_t before = cursor.cursor;
  if (kind_of(state) != 0 && cursor.result == cursor.count) cursor.Update();
  handler();
  if (kind_of(state) == 1 && cursor.cursor != before) PlayChoiceSound(1);
  if (cursor.result != cursor.count) {
    PlayChoiceSound(2);
    cursor.cursor = 1;
    cursor.result = cursor.count;
  }
}
