/*
 * Runs the checkpoint error screen as one state machine, advanced by Update. The first Draw only
 * dims the picture and sets opened to 1; the next Update runs Open, which starts from the save
 * controller's error. From then on RunChoiceFrame feeds the cursor, calls HandleState and clears
 * the decision, so a handler sees an answer once. kStates ties a state to its message and kind of
 * choice, for input and drawing alike. The screen ends once the strip has closed again: state 0
 * then calls TakePendingState and sets kFinished.
 */
#include "shell/menus/save_select_screen.h"

#include "shell/input/pad.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/save_window.h"
#include "shell/save/save_controller.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

struct StateInfo {
  int32_t message, kind;
};
// Indexed by state, so the rows must keep the order of the case numbers in HandleState. Kind has
// the meaning of ShownChoice: state 3 gives {21, 1}, message 21 with two labels, and state 13
// gives {35, 2}, message 35 with one confirmation. Message -1 draws no text.
constexpr StateInfo kStates[CSaveSelectScreen::kFinished + 1] = {
    {-1, 0}, {-1, 0}, {20, 2}, {21, 1}, {22, 1}, {13, 2}, {24, 1}, {25, 1}, {16, 2}, {23, 1},
    {17, 1}, {34, 1}, {34, 1}, {35, 2}, {33, 1}, {31, 0}, {-1, 0}, {-1, 0}, {-1, 0},
};
StateInfo Info(int32_t state) {
  return state >= 0 && state <= CSaveSelectScreen::kFinished ? kStates[state] : StateInfo{-1, 0};
}

int32_t ControllerError() {
  SingletonUse<CSaveController> sc;
  return sc ? sc->error : 0;
}

}  // namespace

CSaveSelectScreen::CSaveSelectScreen() {
  cursor.decide_mask = 0x10000;
  cursor.cancel_mask = 0x20000;
  cursor.up_mask = 1;
  cursor.down_mask = 2;
  cursor.cursor = cursor.result = cursor.count = 0;
}

CSaveSelectScreen::~CSaveSelectScreen() { Close(); }

void CSaveSelectScreen::Close() {
  // The modal loop closes the screen, then deletes it: the work is done once.
  if (closed_) return;
  closed_ = true;
  {
    SingletonUse<CSaveController> sc;
    if (sc) sc->TakePendingState();
  }
  messageSlot = labelImage = -1;
  // The menu system was given a pointer to the member guideBar, so the part must go before this
  // object does; the destructor calls Close for that.
  if (partId != -1) {
    if (CMenuSystem* menu = CMenuSystem::Existing()) menu->RemovePart(uint8_t(partId));
    partId = -1;
  }
}

void CSaveSelectScreen::Arm(int32_t kind, int32_t next_state) {
  ArmSaveRequest(request, kind);
  state = next_state;
}

void CSaveSelectScreen::RetryQuery() {
  Arm(kReqCheckpointSizeQuery, 1);
  SetGuide(0);
}

void CSaveSelectScreen::Open() {
  const int32_t rotated = MenuRotatedFlag();
  messageSlot = rotated == 1 ? kSaveMessagesTurned : kSaveMessages;
  labelImage = kMenuWirelessCaptionImage;
  strip.Create(2, rotated);
  const int32_t e = ControllerError();
  // Errors 9 and 10 run a space query first, without a window. The strip is not open when it ends,
  // so HandleQuery calls OpenWindow, and state 0 then leads to state 4 or 3 with the needed space
  // already known.
  if (e == 9 || e == 10) {
    Arm(kReqCheckpointSizeQuery, 1);
  } else {
    OpenWindow();
  }
  // Right moves to the first label in the normal layout.
  SetChoiceCursor(cursor, rotated == 1 ? 1 : 8, rotated == 1 ? 2 : 4);
  opened = -1;
}

void CSaveSelectScreen::OpenWindow() {
  state = 0;
  strip.Open();
  if (partId != -1) return;
  SingletonUse<CMenuSystem> menu;
  if (!menu) return;
  partId = menu->FindFreeId();
  menu->AddPart(&guideBar, uint8_t(partId));
  guideBar.barLayer = 2;
  guideBar.labelLayer = 3;
  SetGuide(1);
  guideBar.icons.layer = 3;
}

int32_t CSaveSelectScreen::Update() {
  if (opened == 0) return 1;
  const int32_t s0 = state;
  if (opened == 1) Open();
  if (state == kFinished) return s0 != kFinished ? 1 : 0;
  RunChoiceFrame(cursor, state, [this] { HandleState(); }, [](int32_t s) { return Info(s).kind; });
  // The state at entry decides, so the frame that reaches kFinished still returns 1 and the next
  // one returns 0.
  return s0 != kFinished ? 1 : 0;
}

void CSaveSelectScreen::HandleState() {
  const SaveScreenServices& save = SaveServices();
  const int32_t decided = cursor.result;
  const bool decision = decided != cursor.count;
  switch (state) {
    case 0: {
      strip.Update();
      // State 0 covers both movements of the strip. Once it stands still, an open strip leads on
      // to the error's message and a closed one ends the screen, which is why the finishing states
      // just close the strip and set state 0.
      if (StripMoving(strip)) return;
      if (StripOpened(strip)) {
        switch (ControllerError()) {
          case 4: state = 2; break;
          case 5: state = 6; break;
          case 6: state = 7; break;
          case 7: state = 8; break;
          case 8: state = 5; break;
          case 9: state = 4; break;
          case 10: state = 3; break;
          default: state = 7; break;
        }
        if (save.inserted_while_watching() == 1) state = 14;
      } else {
        save.ack_inserted();
        {
          SingletonUse<CSaveController> sc;
          if (sc) sc->TakePendingState();
        }
        HoldInputUntilReleased(0x60, 0);
        state = kFinished;
      }
      return;
    }
    case 1: return HandleQuery();
    case 2: case 5: case 8:
      if (decision) state = 10;
      return;
    case 3: case 4: return ConfirmChoice();
    case 6:
      if (decided == 0) RetryQuery();
      if (decided == 1) state = 10;
      return;
    case 7: case 10:
      if (decided == 0) state = 12;
      if (decided == 1) RetryQuery();
      return;
    case 9:
      if (decided == 0) {
        Arm(kReqDelete, 17);
        SetGuide(0);
      }
      if (decided == 1) state = 10;
      return;
    case 11: case 12:
      if (decided == 0) state = 13;
      if (decided == 1) state = 10;
      return;
    case 13:
      if (!decision) return;
      {
        // Giving up goes from state 10 through 12 to this confirmation. The commit runs here,
        // ahead of the TakePendingState that state 0 makes once the strip has closed.
        SingletonUse<CSaveController> sc;
        if (sc) sc->CommitPendingState();
      }
      strip.Close();
      state = 0;
      SetSettingsResetFlag(0);
      return;
    case 14:
      if (decided == 0) {
        save.ack_inserted();
        RetryQuery();
      }
      if (decided == 1) {
        save.ack_inserted();
        state = 11;
      }
      return;
    case 15: {
      if (save.run(&request) != 0) return;
      const int32_t e = save.error();
      if (e == 0) {
        strip.Close();
        state = 0;
        return;
      }
      switch (e) {
        case 4: state = 2; break;
        case 5: state = 6; break;
        case 6: state = 9; break;
        case 7: state = 8; break;
        case 8: state = 5; break;
        default: state = 7; break;
      }
      SetGuide(1);
      return;
    }
    case 16:
      if (save.run(&request) != 0) return;
      if (save.error() == 0) {
        strip.Close();
        state = 0;
      } else if (save.inserted_while_watching() == 1) {
        state = 14;
        SetGuide(1);
      } else {
        Arm(kReqCheckpointSizeQuery, 1);
      }
      return;
    case 17:
      if (save.run(&request) != 0) return;
      // Error 1 returns to state 10. After any other result, success included, the space is
      // queried again, since deleting may have changed it.
      if (save.error() == 1) {
        state = 10;
      } else {
        Arm(kReqCheckpointSizeQuery, 1);
      }
      SetGuide(1);
      return;
    default: return;
  }
}

// State 1: a space query, then the silent save.
void CSaveSelectScreen::HandleQuery() {
  const SaveScreenServices& save = SaveServices();
  if (save.inserted_while_watching() == 1) stickMissing = 1;
  if (save.run(&request) != 0) return;
  if (!StripOpened(strip)) return OpenWindow();
  if (stickMissing) {
    state = 14;
    SetGuide(1);
    stickMissing = 0;
    return;
  }
  switch (save.error()) {
    case 2:
      ArmSaveRequest(request, kReqCheckpointSizeQuery);
      cursor.result = cursor.count;
      SetGuide(1);
      return;
    case 4: case 5: state = 2; break;
    case 8: state = 5; break;
    case 9: state = 4; break;
    case 10: state = 3; break;
    default: Arm(kReqCheckpointAutoSave, 15); return;
  }
  SetGuide(1);
}

void CSaveSelectScreen::ConfirmChoice() {
  const SaveScreenServices& save = SaveServices();
  // Latched while the question stands: if the stick was out on any frame, the earlier space query
  // no longer counts. A yes then leads to state 14 if a stick is back, or to a new query if not.
  if (save.stick_inserted() == 0) stickMissing = 1;
  if (cursor.result == 0) {
    if (stickMissing) {
      if (save.stick_inserted() != 0) {
        state = 14;
      } else {
        RetryQuery();
      }
    } else {
      // The needed space has a meaning only after a space query, so the request's kind is checked
      // first. A non-zero need leads to the delete question in state 9, zero to the save in state
      // 16.
      const bool queried = request.kind == kReqSystemSizeQuery || request.kind == kReqCheckpointSizeQuery;
      if (queried && save.needed_space() != 0) {
        state = 9;
      } else {
        Arm(kReqCheckpointSave, 16);
        SetGuide(0);
      }
    }
    stickMissing = 0;
  } else if (cursor.result == 1) {
    state = 10;
    stickMissing = 0;
  }
}

int32_t CSaveSelectScreen::ShownChoice() const {
  return StripOpened(strip) && !StripMoving(strip) ? Info(state).kind : 0;
}

void CSaveSelectScreen::Draw() {
  DrawDimOverlay(state == 16 || state == 17 ? 4 : 1);
  if (opened == 0) {
    opened = 1;
    return;
  }
  const int32_t rotated = MenuRotatedFlag();
  strip.Draw();
  const StateInfo info = Info(state);
  if (StripOpened(strip) && info.message != -1) DrawSaveMessage(messageSlot, info.message, rotated);
  if (StripOpened(strip) && info.kind == 1) DrawChoiceLabels(labelImage, cursor.cursor, rotated);
}
