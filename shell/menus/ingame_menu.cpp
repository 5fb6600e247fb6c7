/*
 * Queues screen requests and runs their screens in a modal loop that holds the game until the last
 * one has closed. Requests wait in order; OpenNextScreen takes the front one and drops it if its
 * conditions fail or a screen of its kind is already open. A screen is owned by its slot in
 * screens, one per kind, while screenStack keeps the order, and only the top screen is updated and
 * drawn. A closed question leaves a yes or no in answer for the screen below.
 */
#include "shell/menus/ingame_menu.h"

#include <new>

#include "console/display.h"
#include "shell/graphics/loading_screen.h"
#include "shell/input/pad.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/button_config_screen.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/game_over_screen.h"
#include "shell/menus/pause_menu.h"
#include "shell/menus/result_screen.h"
#include "shell/menus/save_data_screen.h"
#include "shell/menus/save_select_screen.h"
#include "shell/menus/settings_screens.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/save_question_screen.h"
#include "shell/netplay/sharing_screens.h"
#include "shell/netplay/wireless.h"
#include "shell/netplay/wireless_entry.h"
#include "shell/save/save_controller.h"
#include "shell/sound/sound.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"
#include "shell/title/title_settings.h"

int32_t GameResetRequest = 0;
int32_t GameRestartMarker = 0;
int32_t ReturnToTitleFlag = 0;

namespace {

StaticSingletonUser<CInGameMenu> g_menu_user;
StaticSingletonUser<CMenuSystem> g_menu_system_user;
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CSaveController> g_save_controller_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr int32_t kLastRequest = kRequestSharingThanks;
constexpr uint32_t kPauseInput = 0x4000;
constexpr uint32_t kDisplayInput = 0x8000;

void DefaultFrameFinish() {
  // Nothing shows the menus' primitives without a title's frame.
  if (CSpriteMng* sprites = CSpriteMng::Existing()) sprites->ClearPrimBuffer();
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
}
// Never null, since SetModalFrameFinish turns null into the default; the other three hooks may be
// null and are checked before the call.
void (*g_frame_finish)() = DefaultFrameFinish;
void (*g_modal_begin)() = nullptr;
void (*g_modal_end)() = nullptr;
void (*g_open_observer)(int32_t id) = nullptr;

// Ids of one kind share a slot, so no two of them can be open together. Any id not covered falls
// to the save message kind, so the id's range has to be checked beforehand.
CInGameMenu::Kind KindOf(int32_t id) {
  switch (id) {
    case kRequestPauseMenu: return CInGameMenu::kPauseMenu;
    case kRequestButtonConfig: return CInGameMenu::kButtonConfig;
    case kRequestSoundConfig: return CInGameMenu::kSoundConfig;
    case kRequestDisplayConfig: return CInGameMenu::kDisplayConfig;
    case kRequestGameOver: return CInGameMenu::kGameOver;
    case kRequestResults: return CInGameMenu::kResults;
    case kRequestWirelessEntry: return CInGameMenu::kWirelessEntry;
    case kRequestCheckpointError: return CInGameMenu::kCheckpointError;
    case kRequestSharingThanks: return CInGameMenu::kSharingThanks;
    default: break;
  }
  if (id >= kRequestConfirmFirst && id <= kRequestConfirmLast) return CInGameMenu::kConfirm;
  if (id >= kRequestSystemDataSave && id <= kRequestSaveDataLast) return CInGameMenu::kSaveData;
  return CInGameMenu::kSaveMessage;
}

// Whether a request may open its screen now.
bool MayOpen(int32_t id) {
  SingletonUse<CSystemData> sd;
  if (id >= kRequestConfirmFirst && id <= kRequestConfirmLast) {
    // Only before a game: no play state yet and, unless the title opens
    // them on the play state alone, no game's score record left.
    if (!sd || sd->play_state != CSystemData::kNoGame) return false;
    CPlayStats* stats = CPlayStats::Existing();
    return kTitleConfig.confirm_on_play_state_alone || stats == nullptr || stats->scoreRecord == nullptr;
  }
  // Missing system data allows a save data screen, while it refuses a confirmation above.
  if (id >= kRequestSystemDataSave && id <= kRequestSaveDataLast) return !sd || sd->play_word4 != 1;
  return true;
}

// Makes a request's screen; Open sets it up once it stands on the stack.
CMenuScreen* MakeScreen(int32_t id) {
  switch (KindOf(id)) {
    case CInGameMenu::kPauseMenu: return new (std::nothrow) CPauseMenuScreen();
    case CInGameMenu::kButtonConfig: return new (std::nothrow) CButtonConfigScreen();
    case CInGameMenu::kSoundConfig: return new (std::nothrow) CSoundConfigScreen();
    case CInGameMenu::kDisplayConfig: return new (std::nothrow) CDisplayConfigScreen();
    case CInGameMenu::kConfirm: return new (std::nothrow) CConfirmScreen(id - kRequestConfirmFirst);
    case CInGameMenu::kGameOver: return new (std::nothrow) CGameOverScreen();
    case CInGameMenu::kResults: return new (std::nothrow) CResultSequenceScreen();
    case CInGameMenu::kWirelessEntry: return new (std::nothrow) CWirelessEntryScreen();
    case CInGameMenu::kSaveData: return new (std::nothrow) CSaveDataScreen();
    case CInGameMenu::kCheckpointError: return new (std::nothrow) CSaveSelectScreen();
    case CInGameMenu::kSaveMessage: return new (std::nothrow) CSaveMessageScreen();
    case CInGameMenu::kSharingThanks: return new (std::nothrow) CSharingThanksScreen();
    default: return nullptr;
  }
}

// The casts rely on MakeScreen having used the same KindOf for the id. Kinds left to the default
// get no call here; the confirmation, for one, sets itself up in its first Update.
void OpenScreen(int32_t id, CMenuScreen* screen) {
  switch (KindOf(id)) {
    case CInGameMenu::kButtonConfig: static_cast<CButtonConfigScreen*>(screen)->Open(); break;
    case CInGameMenu::kGameOver: static_cast<CGameOverScreen*>(screen)->Open(); break;
    case CInGameMenu::kResults: static_cast<CResultSequenceScreen*>(screen)->Open(); break;
    case CInGameMenu::kWirelessEntry: static_cast<CWirelessEntryScreen*>(screen)->Open(); break;
    case CInGameMenu::kSaveData: static_cast<CSaveDataScreen*>(screen)->Open(id); break;
    case CInGameMenu::kSaveMessage: static_cast<CSaveMessageScreen*>(screen)->Open(id); break;
    default: break;
  }
}

}  // namespace

// ---- The queue ---------------------------------------------------------------------------

CInGameMenu::CInGameMenu() {
  for (int32_t& id : requestQueue) id = kFreeSlot;
}

CInGameMenu::~CInGameMenu() { ReleaseResources(); }

// Used slots stay packed at the front, so the first free one is the end of the queue. When all are
// taken the request is dropped without notice.
void CInGameMenu::QueueScreenRequest(const int32_t& id) {
  for (int32_t& slot : requestQueue) {
    if (slot == kFreeSlot) {
      slot = id;
      return;
    }
  }
}

void CInGameMenu::PopScreenRequest() {
  for (int i = 0; i + 1 < kQueueSlots; ++i) requestQueue[i] = requestQueue[i + 1];
  requestQueue[kQueueSlots - 1] = kFreeSlot;
}

// Returns 0 with an empty queue, -1 with a full stack, where the request stays queued, and 1 once
// a request has been consumed, whether or not a screen came of it.
int32_t CInGameMenu::OpenNextScreen() {
  {
    SingletonUse<CSystemData> sd;
    if (sd && sd->exit_request) ExitGame();
  }
  const int32_t id = requestQueue[0];
  if (id == kFreeSlot) return 0;
  if (topLevel == kStackSlots - 1) return -1;
  // The single-player form has no wireless entry screen: its request is one
  // without a screen.
  const bool has_screen = id != kRequestWirelessEntry || !SinglePlayerShell();
  if (id >= 0 && id <= kLastRequest && has_screen) {
    // Raised before the screen exists and taken back if none is made. topLevel is -1 while the
    // stack is empty.
    ++topLevel;
    const Kind kind = KindOf(id);
    CMenuScreen* screen = nullptr;
    if (screens[kind] == nullptr && MayOpen(id)) {
      if (id == kRequestResults) {
        BgmStop();
        SeStopAll();
      }
      // Every screen draws from the menu system's texts and pictures: a
      // title that never opened it has it loaded with its first screen
      // after the loading screen (whose frames the load would draw).
      if (GetLoadingScreenState().finished != 0) LoadMenuSystem();
      screen = MakeScreen(id);
    }
    if (screen == nullptr) {
      --topLevel;
    } else {
      screens[kind] = screen;
      screenStack[topLevel] = StackEntry{id, screen};
      if (g_open_observer != nullptr) g_open_observer(id);
      OpenScreen(id, screen);
    }
  }
  // Popped after Open, so a request that Open posts lines up behind this one. A refused request
  // goes too and is not tried again.
  PopScreenRequest();
  return 1;
}

void CInGameMenu::CloseTopScreen() {
  if (topLevel < 0) return;
  StackEntry& top = screenStack[topLevel];
  if (top.screen != nullptr) top.screen->Close();
  if (top.id >= kRequestSaveMessageFirst && top.id <= kRequestSaveMessageLast) {
    const auto* box = static_cast<const CSaveMessageScreen*>(top.screen);
    // Read before the delete below: selection 0 gives 1, anything else 0. TakeMenuAnswer hands it
    // to the screen that asked.
    answer = box != nullptr && box->selection == 0 ? 1 : 0;
  }
  const Kind kind = KindOf(top.id);
  delete screens[kind];
  screens[kind] = nullptr;
  top = StackEntry{};
  --topLevel;
}

// ---- The frame ------------------------------------------------------------------------------

void CInGameMenu::Update() {
  // Renews a hold until its count runs out: 30 lasts 30 passes, and the last one lifts it. The
  // modal loop does not come through here, so the count stands still while screens run.
  for (int32_t p = 0; p < 3; ++p) {
    if (holdFrames[p] == 0) continue;
    HoldInputUntilReleased(0xFFFF, p);
    if (--holdFrames[p] == 0) ClearInputHold(p);
  }
  CycleDisplayMode();
  // Comes before OpenNextScreen, so a pause pressed in this frame can open its menu in this frame.
  CheckPauseEntry();
  {
    SingletonUse<CSaveController> sc;
    if (sc) sc->Update();
  }
  OpenNextScreen();
  if (topLevel >= 0) RunModalLoop();
}

void CInGameMenu::RunModalLoop() {
  // The wireless entry plays its own music.
  if (screenStack[topLevel].id != kRequestWirelessEntry) SoundPause();
  SingletonUse<CPlayStats> stats;
  SingletonUse<CMenuSystem> menu;
  if (stats) stats->PauseTimer();
  if (menu) menu->BeginModal();
  if (g_modal_begin != nullptr) g_modal_begin();
  // An answer left from earlier must not be taken for the reply to a new question.
  answer = -1;
  while (topLevel >= 0) {
    CMenuScreen* screen = screenStack[topLevel].screen;
    const int32_t r = screen->Update();
    if (r == 0) {
      // The screen below, or the next request's screen, runs in this frame.
      CloseTopScreen();
      OpenNextScreen();
      continue;
    }
    // A result other than 0 and 1 keeps the screen open without its own Draw; the shared parts are
    // still drawn.
    if (r == 1) screen->Draw();
    if (menu) menu->DrawParts();
    g_frame_finish();
    {
      SingletonUse<CSaveController> sc;
      // CInGameMenu::Update does not return while this loop runs, so the save controller has to be
      // moved on from here. A confirmation waiting for a resume to finish depends on it.
      if (sc) sc->Update();
    }
    OpenNextScreen();
  }
  if (g_modal_end != nullptr) g_modal_end();
  if (menu) menu->EndModal();
  if (stats) stats->ResumeTimer();
  SoundResume();
}

void CInGameMenu::CheckPauseEntry() {
  // Skips players who are blocked and those whose block changed since the last check. After a
  // release for player 1, bit 1 is gone from pauseBlock but still set here, so a press in this
  // check is ignored and the next check accepts one.
  pauseChanged |= pauseBlock;
  int32_t state = CSystemData::kNoGame, own = 0, own_word = 0;
  {
    SingletonUse<CSystemData> sd;
    if (sd) {
      state = sd->play_state;
      own = sd->local_player;
      own_word = own >= 0 && own < 3 ? sd->play_words[own] : 0;
    }
  }
  // A title's form may look at the own console's player alone: another
  // player's pause button never opens the menu here.
  const bool own_only = NetForm().pause_entry_own_player_only;
  for (int32_t p = 0; p < 3; ++p) {
    if (own_only && p != own) continue;
    if ((pauseChanged >> p & 1) != 0) continue;
    if ((PlayerInput(p).pressed & kPauseInput) == 0) continue;
    // A network game opens the menu only once it has ended and the own player's word is 1. Without
    // system data state stays kNoGame and nothing opens.
    if (state == CSystemData::kSinglePlayer || (state == CSystemData::kNetEnded && own_word == 1)) {
      QueueScreenRequest(kRequestPauseMenu);
    }
  }
  pauseChanged = 0;
}

// Player -1 means both 0 and 1; player 2 has no block bit. A value of -1 blocks and 0 releases, so
// (-1, -1) sets bits 0 and 1. Any other value just suppresses the next check.
void CInGameMenu::SetPauseBlock(int32_t value, int32_t player) {
  for (int32_t p = 0; p < 2; ++p) {
    if (player != -1 && player != p) continue;
    if (value == -1) pauseBlock |= 1u << p;
    if (value == 0) pauseBlock &= ~(1u << p);
    pauseChanged |= 1u << p;
  }
}

void CInGameMenu::SetInputHold(int32_t frames, int32_t player) {
  if (player < 0 || player > 2) return;
  holdFrames[player] = frames;
  if (frames != 0) {
    HoldInputUntilReleased(0xFFFF, player);
  } else {
    ClearInputHold(player);
  }
}

// Answers for the wireless entry alone; other ids give 0 even while their screen is open.
int32_t CInGameMenu::IsRequestOpen(int32_t id) {
  if (SinglePlayerShell()) return 0;
  return id == kRequestWirelessEntry && screens[kWirelessEntry] != nullptr ? 1 : 0;
}

void CInGameMenu::LoadMenuSystem() {
  // Loads once; ReleaseResources clears the flag, so a later call loads again.
  if (menuLoaded != 0) return;
  SingletonUse<CMenuSystem> menu;
  if (menu) menu->Load();
  menuLoaded = 1;
}

void CInGameMenu::OpenMenuSystem() {
  LoadMenuSystem();
  SetInputHold(30, 0);
}

void CInGameMenu::ReleaseResources() {
  // The screens go before Unload, because destructors such as the confirmation's still take their
  // parts out of the menu system.
  for (CMenuScreen*& s : screens) {
    delete s;
    s = nullptr;
  }
  // At the program's end the menu system may be gone already.
  if (CMenuSystem* menu = CMenuSystem::Existing()) menu->Unload();
  menuLoaded = 0;
}

// ---- Free functions ---------------------------------------------------------------------------

void PostScreenRequest(int32_t id) {
  SingletonUse<CInGameMenu> menu;
  if (menu) menu->QueueScreenRequest(id);
}

// Codes 1 and 3 and unknown ones post nothing. Codes and request ids differ: code 4 posts request
// 3, code 0 posts request 5.
void PostScreenRequestByMenuCode(int32_t code) {
  switch (code) {
    case 0: PostScreenRequest(5); break;
    case 2: PostScreenRequest(0); break;
    case 4: PostScreenRequest(3); break;
    case 5: PostScreenRequest(1); break;
    case 6: PostScreenRequest(6); break;
    case 7: PostScreenRequest(2); break;
    default: break;
  }
}

void RunInGameMenu() {
  SingletonUse<CInGameMenu> menu;
  if (menu) menu->Update();
}

int32_t IsWirelessEntryOpen(int32_t id) {
  SingletonUse<CInGameMenu> menu;
  return menu ? menu->IsRequestOpen(id) : 0;
}

void OpenMenuSystem() {
  SingletonUse<CInGameMenu> menu;
  if (menu) menu->OpenMenuSystem();
}

// Clears what it reads, so a second call gives -1 until another question closes.
int32_t TakeMenuAnswer() {
  SingletonUse<CInGameMenu> menu;
  if (!menu) return -1;
  const int32_t a = menu->answer;
  menu->answer = -1;
  return a;
}

// Takes its arguments in the opposite order to SetPauseBlock.
void SetMenuBlock(int32_t player, int32_t value) {
  SingletonUse<CInGameMenu> menu;
  if (menu) menu->SetPauseBlock(value, player);
}

void HoldPlayerInput(int32_t frames, int32_t player) {
  SingletonUse<CInGameMenu> menu;
  if (menu) menu->SetInputHold(frames, player);
}

void ReleasePlayerInput() { HoldPlayerInput(0, 0); }

void CycleDisplayMode() {
  SingletonUse<CSystemData> sd;
  if (!sd || sd->play_state == CSystemData::kNetRunning) return;
  if ((PlayerInput(0).pressed & kDisplayInput) == 0) return;
  const int32_t before = sd->GetScreenMode();
  int32_t o = before, s = sd->GetScreenSubMode();
  // The sub mode remembers the place in the cycle. From (0, 0) the switch gives (1, 1), (0, 1),
  // (2, 2), (2, 0), (2, 1), (1, 0) and then (0, 0) again. No case leads into mode 3, which only
  // turns its own sub mode through 0, 1, 2.
  switch (o) {
    case 0:
      if (s == 1) {
        o = 2, s = 2;
      } else {
        o = 1, s = 1;
      }
      break;
    case 1: o = 0; break;
    case 2:
      if (s == 1) {
        o = 1, s = 0;
      } else {
        s = (s + 1) % 3;
      }
      break;
    case 3: s = (s + 1) % 3; break;
    default: break;
  }
  sd->SetScreenMode(o);
  sd->SetScreenSubMode(s);
  // Also called when only the sub mode changed; both arguments are then equal.
  NotifyDisplayChange(before, o);
  const int32_t own = sd->local_player;
  SetButtonAssignment(o == 2 && GetPlayerControlType(own) == 1 ? 1 : 0);
  ApplyButtonAssignment(own);
}

void SetModalFrameFinish(void (*finish)()) { g_frame_finish = finish ? finish : DefaultFrameFinish; }

void SetModalLoopHooks(void (*begin)(), void (*end)()) {
  g_modal_begin = begin;
  g_modal_end = end;
}

// The observer runs when the screen is already on the stack but before its Open; null turns it
// off.
void SetScreenOpenObserver(void (*observer)(int32_t id)) { g_open_observer = observer; }

int32_t GetResetRequest() { return GameResetRequest; }
void SetResetRequest() { GameResetRequest = 1; }
void ClearResetRequest() { GameResetRequest = 0; }
