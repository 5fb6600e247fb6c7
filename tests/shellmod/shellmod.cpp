// A small module that runs the shell's start-up and hand-over: it starts
// the shell as a title's main does, prints a digest of what it restored,
// changes its system data a little, prints a digest of what it hands over,
// and relaunches the menu program.
//
// When the disc holds PSP_GAME/USRDIR/SHELLMOD.TXT, the module instead runs
// the steps of that file, one a line, playing frames between them, and then
// relaunches the menu program:
//   play            a game is running (play state 0)
//   state V         the game's state block (its checkpoint) filled with byte V
//   sysdata V       system data and title area changed after V
//   post ID         posts screen request ID and plays until the saving is done
//   check           the checkpoint start-up check, and plays until it is done
//   answer A        the player's next answer to a save screen's question (0 the
//                   first choice, 1 the second, 2 OK), given on the pad; with
//                   none left a question is answered with its first choice
//   resume          resumes the checkpoint: the game's state block comes back
//   print           prints "data sys=... area=... state=... err=..."
// The module's title number is SHELLMOD_TITLE (ALDER's; shellmod_t5 is built
// with NUTMEG's, a second title of the set).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "console/display.h"
#include "console/io.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "shell/system/handover.h"
#include "shell/menus/ingame_menu.h"
#include "shell/graphics/sprite.h"
#include "shell/input/pad.h"
#include "shell/menus/game_over_screen.h"
#include "shell/menus/save_data_screen.h"
#include "shell/menus/save_select_screen.h"
#include "shell/save/memory_stick.h"
#include "shell/files/pack_file.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"
#include "tests/support/plain_title_settings.h"

#ifndef SHELLMOD_TITLE
#define SHELLMOD_TITLE kTitleAlder
#define SHELLMOD_NAME "shellmod"
#endif

namespace {

// ALDER's place in the record area (shellmod_t5 keeps its block there too).
using ShellModSettings = testsupport::PlainSettingsSlot<kRecordAreaAlder.offset>;

StaticSingletonUser<CSystemData> g_system_data_user;

// The game's state that its checkpoint captures.
uint8_t g_game_state[48];

class ShellModCheckpoint : public CCheckpointState {
 public:
  void InitBuffer() override {
    state_size = sizeof g_game_state;
    state_buffer = new uint8_t[sizeof g_game_state]();
  }
  int32_t Capture() override {
    std::memcpy(state_buffer, g_game_state, sizeof g_game_state);
    return 1;
  }
  // 0: the state is taken back (a refusal counts as damaged data).
  int32_t Restore() override {
    std::memcpy(g_game_state, state_buffer, sizeof g_game_state);
    return 0;
  }
};

CCheckpointState* CreateState() {
  CCheckpointState* s = new ShellModCheckpoint();
  s->InitBuffer();
  return s;
}

struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Add(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
};

// Everything the hand-over carries.
uint64_t HandedOverState(CSystemData& sd) {
  Digest d;
  CMemoryStream s;
  s.WriteObject(sd);
  d.Add(s.GetBuffer().data(), s.GetBuffer().size());
  d.Add(&sd.stats_header, sizeof sd.stats_header);
  d.Add(sd.title_words, sizeof sd.title_words);
  d.Add(TitleArea(), kTitleAreaBytes);
  d.Add(CheckpointImage(), kCheckpointImageBytes);
  return d.h;
}

// The player's answers to the save screens' questions.
std::deque<int> g_answers;

// The choice the top save screen asks for (0 none) and its cursor.
int32_t ShownChoice(int32_t& cursor) {
  CInGameMenu* menu = CInGameMenu::Existing();
  if (menu == nullptr || menu->topLevel < 0) return 0;
  const CInGameMenu::StackEntry& top = menu->screenStack[menu->topLevel];
  if (top.id == kRequestGameOver) {
    const auto* s = static_cast<const CGameOverScreen*>(top.screen);
    cursor = s->cursor.cursor;
    return s->ShownChoice();
  }
  if (top.id == kRequestCheckpointError) {
    const auto* s = static_cast<const CSaveSelectScreen*>(top.screen);
    cursor = s->cursor.cursor;
    return s->ShownChoice();
  }
  if (top.id == kRequestSystemDataSave) {
    const auto* s = static_cast<const CSaveDataScreen*>(top.screen);
    cursor = s->cursor != nullptr ? s->cursor->cursor : 0;
    return s->ShownChoice();
  }
  return 0;
}

// A frame of the screens: the frame's end as by default, then the pad as
// the player answers: a press, a release, the next press.
void AnswerFrame() {
  if (CSpriteMng* sprites = CSpriteMng::Existing()) sprites->ClearPrimBuffer();
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
  CPlayerInput& in = PlayerInput(0);
  uint32_t bits = 0;
  int32_t cursor = 0;
  const int32_t kind = in.current == 0 ? ShownChoice(cursor) : 0;
  if (kind != 0) {
    const int answer = g_answers.empty() ? (kind == 1 ? 0 : 2) : g_answers.front();
    if (kind == 1 && answer == 0 && cursor != 0) {
      bits = 0xC;  // left and right: either moves onto the first choice
    } else {
      bits = 0x10000;
      if (!g_answers.empty()) g_answers.pop_front();
    }
  }
  in.previous = in.current;
  in.current = bits;
  in.pressed = bits & ~in.previous;
  in.released = in.previous & ~bits;
  in.repeat = 0;
}

void GameFrame() {
  RunInGameMenu();
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
}

// Plays frames until the save side has nothing left to do.
void PlayUntilSettled() {
  int idle = 0;
  for (int frame = 0; frame < 5000 && idle < 8; ++frame) {
    GameFrame();
    SingletonUse<CSaveController> sc;
    SingletonUse<CInGameMenu> menu;
    bool busy = sc->state != 0 || sc->busy || sc->error != 0 || menu->requestQueue[0] != -1 || GetUtilityDialogKind() != 0;
    idle = busy ? 0 : idle + 1;
  }
}

uint64_t DigestOf(const void* p, size_t n) {
  Digest d;
  d.Add(p, n);
  return d.h;
}

void PrintData(CSystemData& sd) {
  CMemoryStream s;
  s.WriteObject(sd);
  char state[2 * sizeof g_game_state + 1];
  for (size_t i = 0; i < sizeof g_game_state; ++i) std::snprintf(state + 2 * i, 3, "%02x", g_game_state[i]);
  std::printf("data sys=%016llx area=%016llx state=%s err=%d\n",
              static_cast<unsigned long long>(DigestOf(s.GetBuffer().data(), s.GetBuffer().size())),
              static_cast<unsigned long long>(DigestOf(TitleArea(), kTitleAreaBytes)), state,
              int(SavedataGetError()));
}

// The steps of SHELLMOD.TXT; false when there is no such file.
bool RunSteps(CSystemData& sd) {
  SceUID fd = sceIoOpen("disc0:/PSP_GAME/USRDIR/SHELLMOD.TXT", PSP_O_RDONLY, 0);
  if (fd < 0) return false;
  static char text[4096];
  int n = sceIoRead(fd, text, sizeof text - 1);
  sceIoClose(fd);
  text[n > 0 ? n : 0] = 0;
  for (char* line = std::strtok(text, "\n"); line; line = std::strtok(nullptr, "\n")) {
    char word[16] = {};
    int v = 0;
    std::sscanf(line, "%15s %i", word, &v);
    std::string step = word;
    if (step == "play") {
      sd.play_state = CSystemData::kSinglePlayer;
    } else if (step == "state") {
      std::memset(g_game_state, v, sizeof g_game_state);
    } else if (step == "sysdata") {
      sd.raw.total = uint64_t(v);
      sd.collectibles.art[1 + v % 400] = 1;
      sd.collectibles.switches.data()[v % 53] = 1;
      sd.title_options[5][2] = v;
      TitleArea()[300] = uint8_t(v);
    } else if (step == "post") {
      PostScreenRequest(v);
      PlayUntilSettled();
    } else if (step == "check") {
      PostScreenRequest11();
      PlayUntilSettled();
    } else if (step == "answer") {
      g_answers.push_back(v);
    } else if (step == "resume") {
      RequestCheckpointResume();
      if (IsCheckpointResumePending()) RestoreCheckpointState();
      ClearCheckpointResume();
    } else if (step == "print") {
      PrintData(sd);
    }
    std::fflush(stdout);
  }
  return true;
}

int shellmod_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  SetModalFrameFinish(AnswerFrame);
  SingletonUse<CSystemData> sd;
  if (RunSteps(*sd)) {
    std::fflush(stdout);
    RelaunchMenuProgram();
    return 0;
  }
  std::printf("start launched=%d total=%llu state=%016llx\n", sd->launched_by_menu,
              static_cast<unsigned long long>(sd->raw.total),
              static_cast<unsigned long long>(HandedOverState(*sd)));
  char text[32] = {};
  ForgetPackEntry();
  int n = ReadPackFile("DATA/SHELLMOD/HELLO.TXT", text, sizeof text - 1);
  std::printf("pack %d %s\n", n, text);

  // A little play: every part of the hand-over changes.
  uint64_t t = ++sd->raw.total;
  sd->collectibles.art[1 + t % 400] = 1;
  sd->collectibles.switches.data()[t % 53] = 1;
  sd->title_options[3][1] = int32_t(t);
  sd->stats_header.first += 1;
  sd->title_words[2] += 1;
  TitleArea()[100] += 1;
  CheckpointImage()[4000] += 1;  // past the blocks, where the image keeps what it holds
  std::printf("handover state=%016llx\n", static_cast<unsigned long long>(HandedOverState(*sd)));
  std::fflush(stdout);
  RelaunchMenuProgram();
  return 0;
}

}  // namespace

const TitleConfig kTitleConfig = {SHELLMOD_TITLE, testsupport::kTestSystemModules, 3, ShellModSettings::Get,
                                  ShellModSettings::Delete, CreateState};
// No music or effects of its own.
const TitleSoundConfig kTitleSoundConfig = {};
const pf::ModuleInfo pf::kModuleInfo = {SHELLMOD_NAME, shellmod_main};
