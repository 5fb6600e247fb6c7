// What a test player of ours presses on the shell's screen on top of a
// module's game: a question's first choice (yes), by moving there and
// deciding; on any other screen the decision. The title's bots share it.
#pragma once

#include <cstdint>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/save_data_screen.h"
#include "shell/menus/save_select_screen.h"
#include "shell/netplay/save_question_screen.h"

namespace testsupport {

// `pulse` gives its bits on the frames a press is new; `left` moves a
// choice's cursor to the first choice and `decide` decides. None without a
// screen on top.
template <typename Pulse>
uint32_t AnswerShellScreen(CInGameMenu& menu, uint32_t left, uint32_t decide, Pulse pulse) {
  if (menu.topLevel < 0) return 0;
  CMenuScreen* top = menu.screenStack[menu.topLevel].screen;
  if (top == nullptr) return 0;
  auto first_choice = [&](bool shown, int32_t cursor) -> uint32_t {
    if (!shown) return 0;
    return pulse(cursor != 0 ? left : decide);
  };
  if (top == menu.screens[CInGameMenu::kSaveMessage]) {
    const auto* q = static_cast<const CSaveMessageScreen*>(top);
    return first_choice(q->choices != nullptr, q->selection);
  }
  // Why the checkpoint could not be saved and what to do: the first choice
  // saves.
  if (top == menu.screens[CInGameMenu::kCheckpointError]) {
    const auto* q = static_cast<const CSaveSelectScreen*>(top);
    return first_choice(q->ShownChoice() != 0, q->cursor.cursor);
  }
  if (top == menu.screens[CInGameMenu::kSaveData]) {
    const auto* q = static_cast<const CSaveDataScreen*>(top);
    if (q->cursor != nullptr) return first_choice(q->ShownChoice() != 0, q->cursor->cursor);
  }
  return pulse(decide);
}

}  // namespace testsupport
