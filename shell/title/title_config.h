// What each title module gives the shell. The shell's source is the same in
// every module; the values and classes that differ come from here.
//
// Each module defines `kTitleConfig` once (titles/<name>/), next to its
// derived shell classes.
#pragma once

#include <cstdint>

#include "shell/title/title_numbers.h"

class CCheckpointState;
class OptionCategory;
class CScoreRecord;
class CTitleInfo;
class CTitleSettings;

// The form of the wireless lobby a title's build carries: which option rows
// its option panel offers and how its entry screen ends.
enum class LobbyForm : uint8_t {
  kFixedScreen,  // ALDER, BIRCH: the orientation is fixed; cheat and size rows last
  kTurnable,     // SEQUOIA, GINKGO, HAZEL: cheat, orientation and size rows last
  kDamson,       // the level stays Custom; TIME LIMIT changes at every level
                 // (its box never lit); a row the level fixes refuses the
                 // change; the game starts straight after the settings exchange
  kAspen,        // the level stays Custom; the game starts straight after the
                 // settings exchange
};

// How a title's build of wireless play differs from the shell's own (the
// console-port titles take some or all of these), with the pause entry and
// the debug score page that go with it; every default is the shell's
// behaviour.
struct NetPlayForm {
  // A frame the layer holds the game with is the title's frame finish alone
  // (the render hook), which steps sound and input itself; the shell's form
  // runs its sound and input steps before it.
  bool held_frame_is_title_finish = false;
  // The own control word each notice choice 0-4 sends (0: nothing), and the
  // choice that records a lost link of player 0 instead (-1: none).
  uint16_t notice_choice_words[5] = {10, 12, 0, 0, 0};
  int8_t notice_choice_error = -1;
  // The leaver's end of the quit handshake leaves the other players' link
  // words as they are.
  bool quit_keeps_link_words = false;
  // A join request also clears the player's link word.
  bool join_request_clears_link = false;
  // The join check marks the player joined whether or not its frame carries
  // the join bit, and clears the own player's notice instead of asking.
  bool join_mark_without_join_bit = false;
  // The own player's quit request leaves the notice's owner and the input
  // step alone.
  bool quit_request_bare = false;
  // The player whose control word the join window reads as its buttons
  // (-1: the own player's).
  int8_t match_flags_player = 0;
  // The lobby's group name for every version of the title (null:
  // "QRM%dA" with the title number).
  const char* lobby_group = nullptr;
  // The notice's finish of a game also sets the restart marker the pause
  // menu's restart sets (GameRestartMarker).
  bool notice_finish_marks_restart = false;
  // The net step finishes the notice only for a lost link, not for a game
  // the quit handshake ended.
  bool notice_finish_on_lost_link_only = false;
  // A quit request of another player leaves that player's link word as it
  // is (else cleared).
  bool quit_request_keeps_other_links = false;
  // The pause entry looks at the own console's player alone (else at every
  // player that is not blocked).
  bool pause_entry_own_player_only = false;
  // The debug score page's steps are the shell's (10, 1000, 100000) times
  // this.
  int32_t debug_score_step_scale = 1;
};

// The console-port titles' form (DAMSON's and ASPEN's): held frames by the
// title's frame finish, notice choices join, second join and quit with the
// fourth a lost link, the join and quit steps their games expect, and the
// restart marked when the notice finishes a game.
inline constexpr NetPlayForm kPortNetPlay = {
    .held_frame_is_title_finish = true,
    .notice_choice_words = {10, 11, 12, 0, 0},
    .notice_choice_error = 4,
    .quit_keeps_link_words = true,
    .join_request_clears_link = true,
    .join_mark_without_join_bit = true,
    .quit_request_bare = true,
    .match_flags_player = 0,
    .lobby_group = nullptr,
    .notice_finish_marks_restart = true,
};

// The form of the console-port titles that draw held frames through their
// own frame finish and otherwise play the shell's form (SEQUOIA's and
// GINKGO's): notice choices, join, quit and the lobby group as the shell's.
inline constexpr NetPlayForm kHeldFrameNetPlay = {
    .held_frame_is_title_finish = true,
};

// The shell's form a module links: the wireless one (the default), or the
// single-player one of the titles without wireless play (ILEX, JUNIPER,
// KAURI, LARCH), whose menu never opens the wireless entry screen, whose
// end-of-game and menu flows leave the wireless game state alone, whose
// messages are drawn from the glyph pages alone and whose pad step fills the
// port's pad buffers from the local pad only.
enum class ShellForm : uint8_t { kWireless, kSinglePlayer };

// One platform module of the start-up table.
struct SystemModuleRecord {
  char path[256];     // full path on the disc
  int32_t id;         // -1 while not loaded
  int32_t partition;  // 1 kernel-mode modules (KMODULE/), 2 user modules (MODULE/)
};

struct TitleConfig {
  // The title's fixed number among the 19 titles of the shell's tables
  // (shell/title/title_numbers.h).
  int32_t title_number;
  // The platform modules loaded at start-up, in load order. The table is
  // the title's; the shell stores the module ids into it.
  SystemModuleRecord* system_modules;
  int32_t system_module_count;
  // The title's settings adapter: made on the first call (null when it could
  // not be allocated), and destroyed.
  CTitleSettings* (*get_title_settings)();
  void (*delete_title_settings)();
  // The title's checkpoint state: a new object with its buffer made (null:
  // the title keeps no checkpoint, an empty state stands in).
  CCheckpointState* (*create_checkpoint_state)() = nullptr;
  // The title's interface for wireless play (null: the title has none).
  CTitleInfo* (*create_title_info)() = nullptr;
  // The title's score reader, made for each game by the play statistics
  // (null: the title has none).
  CScoreRecord* (*create_score_record)() = nullptr;
  // The title's option set, a new object for each user (null: the title
  // has none).
  OptionCategory* (*create_option_category)() = nullptr;
  // The wireless lobby's form (titles without wireless play keep the first).
  LobbyForm lobby_form = LobbyForm::kFixedScreen;
  // Switches the port display's wallpaper on (1) or off (0) as the lobby
  // starts a game or leaves (null: the title shows no wallpaper there).
  void (*set_port_wallpaper)(int32_t enabled) = nullptr;
  // A console-port module's graphics reset (mode 0 sets the port's display
  // up): the loading screen's first frame runs it in place of the shell's
  // own display set-up (null: the shell's).
  int32_t (*reset_port_graphics)(int32_t mode) = nullptr;
  // The size of each of the two display lists when the title needs more
  // than kDisplayListBytes (0: kDisplayListBytes).
  int32_t display_list_bytes = 0;
  // A title whose number depends on its state (a module carrying several
  // versions of one game): TitleNumber() answers with it (null: the fixed
  // title_number).
  int32_t (*title_number_fn)() = nullptr;
  // The number the hand-over header carries (0: the running title's).
  int32_t handover_title_number = 0;
  // Start-up: called by StartupRestore with the received header's title
  // number after a good restore, and with -1 on a fresh start (after the
  // settings are restored, before the checkpoint image is cleared).
  void (*startup_hook)(int32_t handover_title) = nullptr;
  // The two cleared frames before a relaunch (null: the shell's
  // ClearScreenForRelaunch); the port titles present them on their lists.
  void (*relaunch_clear)() = nullptr;
  // The client's options after the host's record table in the second
  // settings transfer (null: the shell's ResetTitleOptions).
  void (*reset_title_options)() = nullptr;
  // The title's form of wireless play.
  NetPlayForm net_play{};
  // Told when the system data's screen mode enters orientation 1 (1) or
  // leaves it (0) through the display input, the screen display screen or
  // the start and end of a wireless game (null: the title is not told). The
  // console-port titles' game programs rebuild their score panel on it.
  void (*display_changed)(int32_t value) = nullptr;
  // The start confirmations (requests 4-6) open whenever no game is played,
  // whatever score record the play statistics still hold (else they also
  // wait for the record to be gone).
  bool confirm_on_play_state_alone = false;
  // The shell's form.
  ShellForm shell_form = ShellForm::kWireless;
  // A title whose main loop stops the wireless protocol itself once a game
  // has ended (HAZEL, on a request word this sets): the restart hook calls
  // it and clears the players' link words, in place of closing the net
  // notice and running the quit sequence (null: the shell's).
  void (*restart_stops_net)() = nullptr;
};

// The fresh start's argument of TitleConfig::startup_hook.
inline constexpr int32_t kNoHandoverTitle = -1;

extern const TitleConfig kTitleConfig;

// Whether the module links the single-player form of the shell.
inline bool SinglePlayerShell() { return kTitleConfig.shell_form == ShellForm::kSinglePlayer; }
