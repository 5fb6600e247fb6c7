/*
 * Gives the save screens one way into the save layer and one look. Their calls go through the
 * table g_services points to, which starts as the real layer and can be swapped; the drawing
 * helpers place text and labels for either layout on layer 3.
 */
#include "shell/menus/save_window.h"

#include "shell/graphics/window_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/save/memory_stick.h"
#include "shell/save/savedata.h"
#include "shell/text/message.h"

namespace {

int32_t RealStickInserted() { return IsMemoryStickInserted(); }
int32_t RealInsertedWhileWatching() { return MsInsertedWhileWatching(); }

constexpr SaveScreenServices kRealServices = {
    RunSavedataRequest, SavedataGetError, SavedataGetNeededSpace, RealStickInserted, RealInsertedWhileWatching,
    MsAckInserted,
};
const SaveScreenServices* g_services = &kRealServices;

}  // namespace

const SaveScreenServices& SaveServices() { return *g_services; }
// Only the pointer is kept, so the table passed in must outlive its use.
void SetSaveServices(const SaveScreenServices* services) { g_services = services ? services : &kRealServices; }

void ArmSaveRequest(SavedataRequest& request, int32_t kind) { request.Arm(kind); }

void DrawSaveMessage(int32_t slot, int32_t number, int32_t rotated) {
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  mes->display_mode = rotated;
  mes->SetScaleLevel(0);
  int w = 0, h = 0;
  mes->Measure(slot, number, &w, &h, -1);
  mes->SetLineSpacing(0.2f);
  if (rotated == 1) {
    mes->DrawWrapped(slot, number, 5, 170 - h / 2, 262, 3, 0xff000000u, -1);
  } else {
    mes->DrawWrapped(slot, number, 20, 110 - h / 2, 440, 3, 0xff000000u, -1);
  }
}

void DrawChoiceLabels(int32_t image, int32_t cursor, int32_t rotated) {
  // Laid out on the page of the layout: the rotated labels stand at
  // (180, 102) and (180, 146) of the screen, turned.
  const bool turned = rotated == 1;
  MenuPieceWriter out(2, turned, -1);
  for (int k = 0; k < 2; ++k) {
    // The rows used are 140 and 150 unlit, 160 and 170 lit: cursor 1 gives 140 for the first label
    // and 170 for the second.
    const int v = cursor == k ? 160 + 10 * k : 140 + 10 * k;
    if (turned) {
      out.Piece(image, 102 + 44 * k, 290, 0, v, 30, 10);
    } else {
      out.Piece(image, 206 + 44 * k, 180, 0, v, 30, 10);
    }
  }
  out.Commit(3);
}

void SetChoiceCursor(CListCursor& cursor, uint32_t previous, uint32_t next) {
  cursor.decide_mask = 0x10000;
  cursor.cancel_mask = 0;
  cursor.up_mask = previous;
  cursor.down_mask = next;
  // A result equal to count means undecided, so both are 2.
  cursor.count = 2;
  cursor.cursor = 1;
  cursor.result = 2;
}

void PlayChoiceSound(int32_t id) { PlayMenuSound(id, -1); }
