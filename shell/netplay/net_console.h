// The wireless layer's state of one console, and the frame the layer draws
// while it holds the game.
//
// A module is one console and has one of these. Tests run several consoles
// in one process (each kernel thread belongs to a node of the host
// platform): every console then has its own, and its own system data.
#pragma once

#include <atomic>
#include <cstdint>

#include "shell/netplay/adhoc.h"
#include "shell/netplay/net_types.h"
#include "shell/netplay/net_windows.h"
#include "shell/title/title_config.h"

class CSystemData;
class CTitleInfo;

struct NetConsole {
  // The frame protocol and its queues.
  NetProtocolState proto;
  NetInputQueue local_input;
  NetInputQueue local_control;
  NetInputQueue player_queues[4];
  // The peer links.
  NetPeerEntry peers[4];
  NetBuffer send_buffer;
  NetBuffer receive_buffers[4];
  NetErrorRecord error;
  std::atomic<int32_t> receive_run{0};
  std::atomic<int32_t> receive_interval{500};
  int32_t receive_thread = -1;
  uint8_t own_mac[6] = {};
  int32_t listen_socket = -1;
  int32_t open_socket = -1;
  // The words the game programs poll.
  WirelessSessionState session;
  // The title interface kept around the wireless entry, and the screen mode
  // the entry started with.
  CTitleInfo* title = nullptr;
  int32_t kept_screen_mode = 0;
  // The lobby group's name.
  char lobby_group[8] = {'L', 'O', 'B', 'B', 'Y', 0, 0, 0};
  // The windows and the notice's owner.
  CNetNoticeWindow notice;
  CLobbyMessageBox error_box;
  int32_t notice_owner = -1;
  // Ad hoc control and matching.
  AdhocctlState adhocctl;
  MatchingState matching;
  // The system data this console plays with.
  CSystemData* system_data = nullptr;
  // The title's form of wireless play (tests give a console another).
  const NetPlayForm* form = &kTitleConfig.net_play;
};

// The calling thread's console, made on first use; the module's system data
// singleton unless a test gives the console its own.
NetConsole& Net();
CSystemData& NetSystemData();
// Tests: this thread's console plays with `data` (null: the singleton).
void BindNetSystemData(CSystemData* data);
const NetPlayForm& NetForm();

// What the layer calls of the title's frame while it holds the game: the
// input step, the render of one frame (which steps and draws the net windows
// and waits for the vertical blank) and the wallpaper's reset. The board
// glue or port layer gives them; without them a held frame only steps the
// windows and waits for the vertical blank.
struct NetFrameHooks {
  void (*update_input)() = nullptr;
  void (*render_frame)() = nullptr;
  void (*reset_wallpaper)() = nullptr;
};
void SetNetFrameHooks(const NetFrameHooks& hooks);
// One held frame: the sound step, the input step and the frame's render,
// or the title's frame finish alone where its form says so.
void DrawNetHeldFrame();
void NetUpdateInput();
void NetResetWallpaper();
