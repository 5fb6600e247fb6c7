/*
 * Runs the wireless lobby as a numbered state machine, with one panel current at a time. Each
 * Update lets StateStep follow the matching and the link, then hands the panel's answer to
 * InputStep; either may call SetState, which closes the current panel and names the next. The swap
 * waits until the closed panel is inactive, and no next panel means fading out and ending. A host
 * goes through 0, 1, 2, 3 and 6, a joining console through 0, 2, 10, 11, 12 and 6; both then reach
 * 5 and 15.
 */
#include "shell/netplay/wireless_entry.h"

#include <cstring>

#include "console/net.h"
#include "shell/graphics/sprite.h"
#include "shell/graphics/window.h"
#include "shell/input/pad.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/play_stats.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/netplay/adhoc.h"
#include "shell/netplay/lobby_option_panel.h"
#include "shell/netplay/lobby_panels.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_lobby.h"
#include "shell/netplay/net_session.h"
#include "shell/netplay/net_settings.h"
#include "shell/sound/sound.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"
#include "shell/text/system_font.h"
#include "shell/title/title_info.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kTransparent = 0x00000000u;
// `ready` is set on the seventh opened frame in a row, since six frames go into counting; until
// then answers and most state steps wait.
constexpr int32_t kReadyFrames = 6;

void Sound(int32_t id) { PlayMenuSound(id, -1); }

// Clears the whole field and copies at most 127 bytes, so a terminator always remains; a null name
// gives an empty text.
void CopyName(char (&out)[128], const char* name) {
  std::memset(out, 0, sizeof out);
  if (name) std::strncpy(out, name, sizeof out - 1);
}

// The list gets a plain pointer and the screen keeps the object: Close deletes it.
template <class T>
T* Made(CObjectList& list) {
  T* p = new T();
  p->flags |= kListUpdate | kListDraw;
  list.Append(p);
  return p;
}

}  // namespace

CWirelessEntryScreen::~CWirelessEntryScreen() { Close(); }

// Runs twice. The first call only starts the fade to black; Update calls it again at fade step 2,
// and the lobby is then built behind the black screen.
void CWirelessEntryScreen::Open() {
  if (fade_step == 0) {
    fade_step = 1;
    StartScreenFade(1, kOpaqueBlack, 30);
    return;
  }
  SaveTitleStateForNet();
  SetButtonAssignment(0);
  {
    SingletonUse<CMenuSystem> menu;
    if (menu) *menu->GetRotatedFlag() = 0;
    SingletonUse<CSystemFont> font;
    if (font) font->Open();
  }
  // The panels are built together and just this one stays open, so SetState later only has to
  // point at one of them.
  mode_panel = Made<CLobbyModePanel>(objects);
  mode_panel->Build();
  mode_panel->Open();
  option_panel = Made<CLobbyOptionPanel>(objects);
  option_panel->Build(form, NetSystemData().GetTitleNumber());
  option_panel->Close();
  entry_list = Made<CEntryListPanel>(objects);
  entry_list->Build();
  entry_list->Close();
  host_list = Made<CHostListPanel>(objects);
  host_list->Build();
  host_list->Close();
  text_panel = Made<CLobbyTextPanel>(objects);
  text_panel->Reset(kOpaqueBlack);
  text_panel->CloseWindow();
  logo = new CScrollTiles("DATA/WALL/USA/LOGO.AIM", 1, 0, 0, 0.4f, 0.3f);
  logo->flags |= kListUpdate | kListDraw | kListActive;
  objects.Append(logo);
  guide = new CGuidePlate();
  guide->Create(2, 5);
  guide->Open();
  curtain = new CLobbyCurtain();
  curtain->Load(2);
  curtain->speed = 8.0f;
  // Set directly, because SetState returns early when the state does not change and would close
  // the current panel when it does.
  state = 0;
  current = mode_panel;
  next_panel = nullptr;
  frame_counter = 0;
  curtain->Show(current->IsWaiting());
  const int32_t kind = current->GetGuideKind();
  if (kind == -1) {
    guide->Close();
  } else if (guide->window) {
    guide->window->Update(kind);
  }
  BgmSetVolume(127);
  BgmPlayFile("disc0:/PSP_GAME/USRDIR/COMMON_SOUND/COMMU_BGM.AT3", 1);
  PlayStateSound();
}

// Called when a panel opens, not when the state is set, so the sound waits for the old panel to
// finish closing. The listed states without a case sound stay silent.
void CWirelessEntryScreen::PlayStateSound() {
  switch (state) {
    case 0: case 1: case 3: case 5: case 10: Sound(7); break;
    case 7: case 14: case 15: case 16: case 17: break;
    default: Sound(19); break;
  }
}

void CWirelessEntryScreen::CursorSounds() {
  const CPlayerInput& in = PlayerInput(0);
  const uint32_t b = in.pressed | in.repeat;
  if ((b & 3) && (state == 0 || state == 1 || state == 10)) Sound(1);
  if (b & 12) {
    if (state == 4 || state == 18) Sound(1);
    if (state == 1) Sound(5);
  }
}

// The counter is tested before it grows, and SetState zeroes it: CountUpTo(900) is false 900 times
// and true on the 901st call. Callers test `ready` first, so frames of the opening animation do
// not count.
bool CWirelessEntryScreen::CountUpTo(int32_t n) {
  const bool due = frame_counter >= n;
  ++frame_counter;
  return due;
}

int32_t CWirelessEntryScreen::CheatChoice() const {
  return option_panel && option_panel->unlocks && option_panel->cheat ? 1 : 0;
}

// Returns 1 while the lobby lives and 0 when it is over. Nothing past the fade check runs before
// fade step 3, because the panels do not exist until then.
int32_t CWirelessEntryScreen::Update() {
  objects.UpdateAll();
  if (fade_step == 1 && !IsScreenFading()) fade_step = 2;
  if (fade_step == 2) {
    Open();
    fade_step = 3;
    StartScreenFade(1, kTransparent, 30);
  }
  if (fade_step < 3) return 1;
  if (curtain) curtain->Animate();
  CursorSounds();
  NextSessionCounter();
  // The last panel has closed. The screen waits for black, sets up the fade back in and ends.
  if (current == nullptr) {
    if (IsScreenFading()) return 1;
    StartScreenFade(60, kTransparent, 30);
    {
      SingletonUse<CInGameMenu> menu;
      if (menu) menu->SetInputHold(95, 0);
    }
    UpdateScreenFade();
    DrawScreenFade();
    SingletonUse<CSpriteMng> sprites;
    if (sprites) {
      sprites->DrawAllLayers();
      sprites->ClearPrimBuffer();
    }
    return 0;
  }
  StateStep();
  // A result equal to `count` means no answer yet. Answers are also held back while a next panel
  // is waiting, so one press cannot change the state twice.
  if (current != nullptr && current->result != current->count && next_panel == nullptr && ready) {
    InputStep(current->result);
  }
  if (current != nullptr && guide != nullptr) {
    const int32_t kind = current->GetGuideKind();
    if (kind == -1) {
      guide->Close();
    } else {
      if (guide->window) guide->window->Update(kind);
      guide->Open();
    }
  }
  if (current != nullptr && !current->IsActive()) {
    if (next_panel != nullptr) {
      current = next_panel;
      next_panel = nullptr;
      // Panels are reused, as the option panel is in states 1 and 5, so the old answer is cleared
      // before the panel opens again.
      current->Rearm();
      current->Open();
      PlayStateSound();
    } else {
      current = nullptr;
      StartScreenFade(1, kOpaqueBlack, 30);
      return 1;
    }
  }
  if (curtain) curtain->Show(current->IsWaiting());
  // Watches the link in whatever state the lobby is. The test is on previous_state: after 7 has
  // led to 8 or 9, and from there to 14, an error that persists does not start the notice over.
  if (previous_state != 7 && previous_state != 8 && previous_state != 9 && GetAdhocctlError() < 0) SetState(7);
  if (current->IsOpened()) {
    if (ready_counter == kReadyFrames) {
      ready = 1;
    } else {
      ++ready_counter;
    }
  } else {
    ready = 0;
    ready_counter = 0;
  }
  return 1;
}

// previous_state is kept because later steps branch on it: state 6 acts as host only when entered
// from 3, and a refused question in 18 returns there. Setting the present state again does
// nothing, so running counters survive.
void CWirelessEntryScreen::SetState(int32_t s) {
  if (s == state) return;
  frame_counter = 0;
  previous_state = state;
  state = s;
  if (current) current->Close();
  switch (s) {
    case 0: next_panel = mode_panel; break;
    case 1:
      option_panel->SetEditable(1);
      next_panel = option_panel;
      break;
    case 3: next_panel = entry_list; break;
    case 5:
      // The same panel as in state 1, now read-only, shows the settings before the game starts.
      option_panel->SetEditable(0);
      option_panel->ShowCheatRow();
      next_panel = option_panel;
      break;
    // next_panel stays as it was; the next StateStep goes on to 8 or 9, which put the text panel
    // there.
    case 7: break;
    case 10: next_panel = host_list; break;
    case 14:
      // Without a next panel, Update fades out once the current one has closed.
      next_panel = nullptr;
      LeaveSequence();
      break;
    case 15: {
      if (set_port_wallpaper) set_port_wallpaper(1);
      SingletonUse<CPlayStats> stats;
      if (stats) {
        stats->BeginGame();
        stats->PauseTimer();
      }
      next_panel = nullptr;
      break;
    }
    case 16: case 17: next_panel = nullptr; break;
    default: next_panel = text_panel; break;
  }
  ShowPanel();
}

// An entry result of 0 means leaving without a game; state 5 stores the player count there
// instead.
void CWirelessEntryScreen::LeaveSequence() {
  BgmFadeOut(10);
  CancelPendingPeers();
  CancelAllPeers();
  LeaveLobby();
  ResetNetLinkState();
  FinishWirelessEntry();
  SetWirelessEntryResult(0);
  ResetPlayStateAndOpenPack();
  {
    SingletonUse<CPlayStats> stats;
    if (stats) stats->DropScoreRecord();
  }
  Sound(4);
  if (set_port_wallpaper) set_port_wallpaper(0);
}

void CWirelessEntryScreen::ShowPanel() {
  if (text_panel == nullptr) return;
  CLobbyTextPanel& t = *text_panel;
  t.Reset(kOpaqueBlack);
  // A three-line message pushes the choices down from 154 to 170. The cursor starts on choice 1,
  // since InputStep acts on 0 and a hasty press then just goes back.
  const auto question = [&](int32_t message) {
    t.SetMessage(message, 90);
    int32_t lines = 1;
    {
      SingletonUse<CMessageManager> mes;
      if (mes) lines = mes->CountLines(0, message);
    }
    t.SetChoice(lines == 3 ? 170 : 154);
    t.SetCursor(1);
  };
  switch (state) {
    case 2: t.SetMessage(75, 90); break;
    case 4:
      t.SetMessage(78, 90);
      t.SetChoice(154);
      t.SetCursor(1);
      t.SetNickname(joining_name, 74);
      break;
    case 6: t.SetMessage(76, 90); break;
    case 8: t.SetMessage(90, 90); break;
    case 9: t.SetMessage(99, 90); break;
    case 11:
      t.SetMessage(79, 106);
      t.SetNickname(host_name, 74);
      break;
    case 12:
      t.SetMessage(80, 90);
      t.SetNickname(host_name, 102);
      break;
    case 13: t.SetMessage(94, 90); break;
    case 18: {
      // The wording follows the state being left: 109 from a host list with entries, 104 from an
      // empty one or from the choice of hosts, 106 while joining.
      int32_t m = 104;
      if (previous_state == 3) {
        m = entry_list->HasEntry(0) || entry_list->HasEntry(1) ? 109 : 104;
      } else if (previous_state == 11 || previous_state == 12) {
        m = 106;
      }
      question(m);
      break;
    }
    case 19: t.SetMessage(77, 90); break;
    case 20: t.SetMessage(113, 90); break;
    default: break;
  }
}

void CWirelessEntryScreen::StateStep() {
  switch (state) {
    case 2:
      if (!ready) return;
      // With the wireless switch off there is nothing to start, so the notice of state 8 comes up
      // directly.
      if (sceWlanGetSwitchState() == 0) {
        SetState(8);
        return;
      }
      // Coming straight from 0 means joining, while a host has passed through 1. The state is set
      // before the start calls, so a failure can override it with 7.
      SetState(previous_state == 0 ? 10 : 3);
      if (AdhocStart() != 1) {
        SetState(7);
      } else if (StartLobby() != 1) {
        SetState(7);
      }
      return;
    case 3: {
      if (!ready) return;
      // Rebuilt on each ready frame from the matching, so a client that has left disappears from
      // the list.
      entry_list->ClearEntry(0);
      entry_list->ClearEntry(1);
      for (int32_t i = 0; i < 2; ++i) {
        if (const char* name = GetClientName(i)) entry_list->AddEntry(i, name);
      }
      const char* asking = GetJoiningHostName();
      if (asking != nullptr && !entry_list->IsEntryListFull()) {
        // Copied before SetState, whose ShowPanel puts this name into the question.
        CopyName(joining_name, asking);
        SetState(4);
      } else {
        RefuseClient();
      }
      return;
    }
    case 4:
      // The asking console withdrew, so the question is dropped without an answer.
      if (ready && TakeMatchingCancelFlag() == 1) SetState(3);
      return;
    case 5:
      if (!ready) return;
      if (ExchangeStartData(player_count) > 0) {
        SetWirelessEntryResult(player_count);
        SetState(CheatChoice() ? 20 : 15);
      } else {
        SetState(7);
      }
      return;
    case 6: {
      if (!ready) return;
      // The fighting titles start the game without the message of state 19.
      const int32_t after = form == LobbyForm::kDamson || form == LobbyForm::kAspen ? 5 : 19;
      // Only the host reaches 6 from 3. The host sends its cheat choice in `flag`; a client starts
      // with 0 and reads the host's choice back from the exchange.
      if (previous_state == 3) {
        const int32_t n = StartNetGameAsHost();
        int32_t flag = CheatChoice();
        if (n > 0) player_count = n;
        SetState(n > 0 && ExchangeGameSettings(n, flag) > 0 ? after : 7);
      } else {
        // A client lets 301 ready calls pass, with the counter at 0 to 300, and starts on the
        // next; the host starts at once.
        if (frame_counter < 301) {
          ++frame_counter;
          return;
        }
        const int32_t n = StartNetGameAsClient();
        int32_t flag = 0;
        if (n > 0) player_count = n;
        if (n > 0 && ExchangeGameSettings(n, flag) > 0) {
          if (CTitleInfo* title = GetCachedTitleInfo()) {
            title->ApplyCheatSwitches();
            if (!flag) title->ClearCheatSwitches();
          }
          // Takes over the host's choice, so state 5 shows it and CheatChoice decides on it.
          option_panel->cheat = uint8_t(flag ? 1 : 0);
          option_panel->Refresh();
          SetState(after);
        } else {
          SetState(7);
        }
      }
      return;
    }
    // Passed through in one step to choose the notice. Only the two codes tested here, with an
    // error pending, lead to 8; any other failure, even one without an error code, leads to 9.
    case 7: {
      const int32_t code = GetAdhocctlError();
      if (code < 0) RecordNetError(0, code);
      const uint32_t c = uint32_t(code);
      SetState(IsNetErrorPending() && (c == 0x80410B03u || c == 0x80410D0Cu) ? 8 : 9);
      return;
    }
    case 8:
    case 9:
      if (ready && CountUpTo(900)) SetState(14);
      return;
    case 10:
      if (!ready) return;
      CheckMatchingTimeouts();
      for (int32_t i = 0; i < 3; ++i) host_list->ClearHost(i);
      for (int32_t i = 0; i < 3; ++i) {
        if (const char* name = GetHostName(i)) host_list->AddHost(i, name);
      }
      return;
    case 11: {
      if (!ready) return;
      // Positive is accepted and negative refused. Zero is no answer yet, and after 600 such calls
      // the request is withdrawn and treated as a refusal.
      const int32_t a = GetJoinAnswer();
      if (a > 0) {
        SetState(12);
      } else if (a < 0) {
        SetState(13);
      } else if (CountUpTo(600)) {
        CancelJoinRequest();
        SetState(13);
      }
      return;
    }
    case 12: {
      if (!ready) return;
      // 1 starts the game, a negative value is a failure, and 0 keeps waiting.
      const int32_t t = TakeAssignedPlayerIndex();
      if (t == 1) {
        LeaveLobby();
        SetState(6);
      } else if (t < 0) {
        SetState(13);
      }
      return;
    }
    case 13:
      if (ready && CountUpTo(900)) SetState(10);
      return;
    // The matching goes on behind the question, so an answer that arrives meanwhile can close it.
    case 18:
      if (previous_state == 11) {
        const int32_t a = GetJoinAnswer();
        if (a > 0) {
          SetState(12);
        } else if (a < 0) {
          SetState(10);
        }
      } else if (previous_state == 12 && ready && TakeAssignedPlayerIndex() != 0) {
        SetState(12);
      }
      return;
    case 19:
      if (ready && CountUpTo(120)) SetState(5);
      return;
    case 20:
      if (ready && CountUpTo(180)) SetState(15);
      return;
    default:
      return;
  }
}

// `a` is the chosen row, or -2 for backing out. An answer the state has no use for rearms the
// panel, so it can be answered again.
void CWirelessEntryScreen::InputStep(int32_t a) {
  switch (state) {
    case 0:
      if (a == 0) {
        Sound(2);
        SetWirelessFlag(0);
        SetState(1);
      } else if (a == 1) {
        Sound(2);
        SetWirelessFlag(1);
        SetState(2);
      } else if (a == 2 || a == -2) {
        SetState(14);
      }
      return;
    case 1:
      if (a == -2) {
        Sound(0);
        SetState(0);
      } else {
        Sound(2);
        option_panel->Apply();
        SetState(2);
      }
      return;
    case 3:
      if (a == -2) {
        Sound(0);
        SetState(18);
      } else if (entry_list->HasEntry(0) || entry_list->HasEntry(1)) {
        Sound(2);
        // The entries are fixed here: waiting consoles are dropped and the lobby is left before
        // state 6 starts the game.
        StartAsSoleHost();
        CancelPendingPeers();
        LeaveLobby();
        SetState(6);
      } else {
        current->Rearm();
      }
      return;
    case 4:
      // Goes back to the list first; joining_name still holds the name for the entry. The client
      // takes slot 0, then slot 1, and is refused when both are taken.
      SetState(previous_state);
      if (a == 0) {
        if (!entry_list->HasEntry(0)) {
          Sound(2);
          AcceptJoiningPeer();
          entry_list->AddEntry(0, joining_name);
        } else if (entry_list->HasEntry(1)) {
          Sound(0);
          RefuseClient();
        } else {
          Sound(2);
          AcceptJoiningPeer();
          entry_list->AddEntry(1, joining_name);
        }
      } else {
        Sound(0);
        RefuseClient();
      }
      return;
    case 8:
    case 9:
      if (a == -2) {
        current->Rearm();
      } else {
        SetState(14);
      }
      return;
    case 10:
      if (a >= 0 && a <= 2) {
        if (host_list->HasHost(a)) {
          Sound(2);
          if (const char* name = GetHostName(a)) {
            RequestJoinHost(a);
            // Has to come before SetState, because ShowPanel prints host_name for state 11.
            CopyName(host_name, name);
            SetState(11);
          }
        } else {
          Sound(0);
          current->Rearm();
        }
      } else if (a == -2) {
        Sound(0);
        SetState(18);
      }
      return;
    case 11:
      if (a == -2) {
        Sound(0);
        SetState(10);
        CancelJoinRequest();
      } else {
        current->Rearm();
      }
      return;
    case 12:
      if (a == -2) {
        Sound(0);
        SetState(18);
      } else {
        current->Rearm();
      }
      return;
    case 13:
      if (a == -2) {
        current->Rearm();
      } else {
        SetState(10);
      }
      return;
    case 18:
      if (a == 0) {
        Sound(2);
        if (previous_state == 12) {
          SetState(10);
          CancelJoinRequest();
        } else if (previous_state == 10) {
          SetState(14);
        } else if (previous_state == 3) {
          // With clients present, a yes only sends them away and returns to the empty list; a
          // second yes from there leaves the lobby.
          if (entry_list->HasEntry(0) || entry_list->HasEntry(1)) {
            CancelAllPeers();
            CancelPendingPeers();
            SetState(3);
          } else {
            SetState(14);
          }
        }
      } else {
        Sound(0);
        // Any answer but 0 resumes the state the question interrupted.
        SetState(previous_state);
      }
      return;
    default:
      return;
  }
}

void CWirelessEntryScreen::Draw() {
  SetScreenFadeRect(0, 0, 480, 272);
  UpdateScreenFade();
  DrawScreenFade();
  // The fade is drawn from the start, but the panels wait until they are built.
  if (fade_step != 3) return;
  objects.DrawAll();
  if (guide) guide->Draw();
}

void CWirelessEntryScreen::Close() {
  // Nothing was built, or it is already gone: this keeps the music stop and the font's Close from
  // running a second time when the destructor follows.
  if (mode_panel == nullptr && logo == nullptr && guide == nullptr) return;
  BgmStop();
  delete mode_panel;
  delete option_panel;
  delete entry_list;
  delete host_list;
  delete text_panel;
  delete logo;
  delete guide;
  delete curtain;
  mode_panel = nullptr;
  option_panel = nullptr;
  entry_list = nullptr;
  host_list = nullptr;
  text_panel = nullptr;
  logo = nullptr;
  guide = nullptr;
  curtain = nullptr;
  // These two only point at panels deleted above, so they are cleared and not deleted.
  current = next_panel = nullptr;
  SingletonUse<CSystemFont> font;
  if (font) font->Close();
}
