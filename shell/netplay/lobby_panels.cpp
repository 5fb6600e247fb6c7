/*
 * Implements the lobby's windows: the mode menu, the list of hosts, the list of entered players
 * and the strip with a message. A panel is built or reset first, then opened, updated and drawn,
 * and released at the end. Update advances the window animation and feeds the input rule, whose
 * answer the owner reads from result. Contents are drawn only once the window stands fully open.
 * Closing merely starts the animation; the panel drops its own active flag when that has run out.
 * Nicknames are held as prepared font texts, where a null string means there is none.
 */
#include "shell/netplay/lobby_panels.h"

#include <cstdio>
#include <new>

#include "console/sysparam.h"
#include "shell/graphics/window.h"
#include "shell/menus/menu_parts.h"
#include "shell/netplay/net_session.h"
#include "shell/system/debug_print.h"
#include "shell/text/message.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Without the font the text is left untouched, so an empty one stays empty and DrawText and Clear
// pass over it.
void Prepare(SystemFontText& t, const uint16_t* s, int32_t layer, int32_t x, int32_t y, int32_t alignment,
             int32_t span, int32_t size) {
  SingletonUse<CSystemFont> font;
  if (!font) return;
  font->PrepareText(&t, s, layer, x, y);
  font->LayoutText(&t, alignment, span, size);
}

void Clear(SystemFontText& t) {
  if (t.string == nullptr) return;
  SingletonUse<CSystemFont> font;
  if (font) font->ClearText(&t);
  // Cleared even when the font is gone, because HasHost and HasEntry read this pointer as their
  // occupied mark.
  t.string = nullptr;
}

void DrawText(SystemFontText& t) {
  if (t.string == nullptr) return;
  SingletonUse<CSystemFont> font;
  if (font) font->DrawText(&t);
}

int32_t MessageWidth(int32_t message) {
  SingletonUse<CMessageManager> mes;
  if (!mes) return 0;
  int w = 0, h = 0;
  mes->Measure(0, message, &w, &h, -1);
  return w;
}

void DrawMessage(int32_t message, int32_t x, int32_t y, uint32_t colour) {
  SingletonUse<CMessageManager> mes;
  if (mes) mes->Draw(0, message, x, y, 5, colour, -1, 0);
}

void SetScale(int level) {
  SingletonUse<CMessageManager> mes;
  if (mes) mes->SetScaleLevel(level);
}

void OwnNickname(char (&out)[128]) {
  // Gives an empty name if the system call fails without writing; the last byte is forced to 0
  // below so that the string always ends.
  out[0] = 0;
  sceUtilityGetSystemParamString(PSP_SYSTEMPARAM_ID_STRING_NICKNAME, out, sizeof out);
  out[127] = 0;
}

}  // namespace

// ---- Window panels ----------------------------------------------------------

CWindowPanel::~CWindowPanel() { ReleaseParts(); }

void CWindowPanel::MakeWindow(int32_t x, int32_t y, int32_t height) {
  delete window;
  window = new CNormalWindow();
  window->Create(x, y, height, 2, 1);
  // The panel's label is the heading: the window's plate carries no word.
  if (window->title) window->title->caption = -1;
}

// The panel owns the row through rows and deletes it in ReleaseParts; members only draws it. The
// index must fit the rows array, and row_count becomes the highest index plus one.
void CWindowPanel::AddRow(int32_t i, CLobbyRow* row) {
  row->flags |= kListDraw | kListActive;
  members.Append(row);
  rows[i] = row;
  if (i + 1 > row_count) row_count = i + 1;
}

// Looks at the target only, so it holds during the opening animation as well as afterwards;
// IsOpened also waits for the frames to run out.
bool CWindowPanel::WindowOpening() const { return window != nullptr && window->opening.target == 1.0f; }

void CWindowPanel::Open() {
  if (window == nullptr || WindowOpening()) return;
  window->Open();
  flags |= kListActive;
  for (int32_t i = 0; i < row_count; ++i) rows[i]->flags |= kListActive;
}

// The rows go inactive at once, but the panel keeps kListActive so that its updates can play the
// closing animation; StepWindow clears it at the end.
void CWindowPanel::Close() {
  if (!WindowOpening()) return;
  window->Close();
  for (int32_t i = 0; i < row_count; ++i) rows[i]->flags &= ~kListActive;
}

int32_t CWindowPanel::IsOpened() const { return WindowOpening() && window->opening.frames == 0 ? 1 : 0; }

void CWindowPanel::StepWindow(bool input, bool highlight) {
  if (window == nullptr) return;
  window->Update();
  if (WindowOpening()) {
    // Input counts as soon as the window starts to open, before IsOpened holds.
    if (input) InputStep();
    if (highlight) {
      for (int32_t i = 0; i < row_count; ++i) rows[i]->SetHighlight(i == cursor);
    }
  } else if (window->opening.frames == 0) {
    flags &= ~kListActive;
  }
}

void CWindowPanel::ReleaseParts() {
  delete window;
  window = nullptr;
  // The member list does not own the rows; they stay in it, inactive, until
  // the panel goes.
  for (CLobbyRow*& r : rows) {
    if (r) r->flags &= ~kListActive;
    delete r;
    r = nullptr;
  }
  row_count = 0;
}

// ---- Mode panel --------------------------------------------------------------

CLobbyModePanel::CLobbyModePanel() {
  // With count and result both 0 no answer is pending, and the movement buttons have no effect
  // until Build arms the three rows.
  count = result = cursor = 0;
}

void CLobbyModePanel::Build() {
  Arm(3, 1, 2);
  for (int32_t i = 0; i < 3; ++i) AddRow(i, new CLobbyRow(4, 157, 87 + 32 * i, 167, -1));
  MakeWindow(120, 45, 144);
  label.Init(0, 5, 240, 52);
}

void CLobbyModePanel::Release() {
  ReleaseParts();
}

void CLobbyModePanel::Draw() {
  if (window == nullptr) return;
  window->Draw();
  if (!IsOpened()) return;
  label.DrawLabel();
  SetScale(1);
  // Centres the word on the row: 157 + 83 is 240, the middle of the 167-pixel frame, so a word 100
  // wide starts at 190.
  for (int32_t i = 0; i < 3; ++i) DrawMessage(69 + i, 157 - MessageWidth(69 + i) / 2 + 83, 87 + 32 * i, kBlack);
  members.DrawAll();
}

// ---- Host list ---------------------------------------------------------------

void CHostListPanel::Build() {
  Arm(3, 1, 2);
  for (int32_t i = 0; i < 3; ++i) AddRow(i, new CLobbyRow(4, 157, 87 + 27 * i, 168, -1));
  MakeWindow(120, 45, 144);
  tab = new CLobbyFrame();
  tab->Create(3, 120, 45, 144);
  char name[128];
  OwnNickname(name);
  Prepare(own_name, PrepareNicknameText(name), 5, tab->x + 4, tab->y + 16, 0x102, 162, 12);
  label.Init(2, 5, 240, 52);
}

void CHostListPanel::Release() {
  for (SystemFontText& t : hosts) Clear(t);
  Clear(own_name);
  ReleaseParts();
  delete tab;
  tab = nullptr;
}

void CHostListPanel::AddHost(int32_t row, const char* nickname) {
  if (row < 0 || row >= 3) {
    DebugPrint("HOST is max.\n");
    return;
  }
  const uint16_t* text = PrepareNicknameText(nickname);
  // Frees the previous name in this row before its text is replaced.
  ClearHost(row);
  Prepare(hosts[row], text, 5, 157, 87 + 27 * row, 0x102, 168, 12);
}

void CHostListPanel::ClearHost(int32_t row) {
  if (row >= 0 && row < 3) Clear(hosts[row]);
}

int32_t CHostListPanel::HasHost(int32_t row) const { return row >= 0 && row < 3 && hosts[row].string != nullptr; }

void CHostListPanel::Draw() {
  if (window == nullptr) return;
  window->Draw();
  if (!IsOpened()) return;
  if (tab) tab->Draw();
  label.DrawLabel();
  members.DrawAll();
  for (SystemFontText& t : hosts) DrawText(t);
  DrawText(own_name);
  SetScale(1);
  if (tab) DrawMessage(72, tab->x - MessageWidth(72) / 2 + 42, tab->y + 2, kBlack);
}

// ---- Entry list --------------------------------------------------------------

void CEntryListPanel::Build() {
  player_rows = GetWirelessPlayMode();
  // Any play mode other than 2 or 3 is treated as two players.
  if (player_rows < 2 || player_rows > 3) player_rows = 2;
  Arm(player_rows, 1, 2);
  for (int32_t i = 0; i < player_rows; ++i) AddRow(i, new CLobbyRow(4, 157, 87 + 27 * i, 168, 3));
  // Kept out of rows, so row_count stays the number of players and Release has to delete the
  // button itself.
  start_button = new CLobbyRow(4, 225, 169, 91, 4);
  start_button->flags |= kListDraw | kListActive;
  members.Append(start_button);
  MakeWindow(120, 45, 144);
  tab = new CLobbyFrame();
  tab->Create(3, 120, 45, 144);
  char name[128];
  OwnNickname(name);
  Prepare(own_on_tab, PrepareNicknameText(name), 5, tab->x + 4, tab->y + 16, 258, 162, 12);
  // The row's copy draws the same glyphs elsewhere; the tab's frees them.
  own_in_row = own_on_tab;
  own_in_row.anchor_x = 157;
  own_in_row.anchor_y = 87;
  SingletonUse<CSystemFont> font;
  if (font && own_in_row.string) font->LayoutText(&own_in_row, 258, 168, 12);
  label.Init(1, 5, 240, 52);
}

void CEntryListPanel::Release() {
  Clear(own_on_tab);
  // Only the pointer is dropped: the glyphs belonged to own_on_tab, and clearing both would free
  // them twice.
  own_in_row.string = nullptr;
  for (SystemFontText& t : entries) Clear(t);
  ReleaseParts();
  delete start_button;
  start_button = nullptr;
  delete tab;
  tab = nullptr;
}

int32_t CEntryListPanel::HasEntry(int32_t slot) const { return slot >= 0 && slot < 2 && entries[slot].string != nullptr; }

// The own player takes one row, leaving player_rows - 1 for guests. With 2 rows the list is full
// when one slot is still free (1 + 2 = 3); with 3 rows both must be taken (0 + 3 = 3).
int32_t CEntryListPanel::IsEntryListFull() const {
  const int32_t free_slots = !HasEntry(0) + !HasEntry(1);
  return free_slots + player_rows == 3 ? 1 : 0;
}

void CEntryListPanel::AddEntry(int32_t slot, const char* nickname) {
  if (IsEntryListFull() || slot < 0 || slot > 1) return;
  // Guests start below the own name, which sits at 87: slot 0 at 114, slot 1 at 141.
  Prepare(entries[slot], PrepareNicknameText(nickname), 5, 157, 27 * slot + 114, 258, 168, 12);
}

void CEntryListPanel::ClearEntry(int32_t slot) {
  if (slot >= 0 && slot < 2) Clear(entries[slot]);
}

// Does not use StepWindow: input waits until the window is fully open, and no highlight is set
// because the rows have the fixed style 3. The start button follows the list on each pass, so a
// guest who leaves makes it inactive again.
void CEntryListPanel::Update() {
  if (window == nullptr) return;
  window->Update();
  if (start_button) {
    if (IsEntryListFull()) {
      start_button->flags |= kListActive;
    } else {
      start_button->flags &= ~kListActive;
    }
  }
  if (IsOpened()) {
    InputStep();
  } else if (!WindowOpening() && window->opening.frames == 0) {
    flags &= ~kListActive;
  }
}

int32_t CEntryListPanel::GetGuideKind() { return HasEntry(0) || HasEntry(1) ? 4 : 2; }

void CEntryListPanel::Draw() {
  if (window == nullptr) return;
  window->Draw();
  if (!IsOpened()) return;
  if (tab) tab->Draw();
  label.DrawLabel();
  members.DrawAll();
  DrawText(own_on_tab);
  DrawText(own_in_row);
  for (SystemFontText& t : entries) DrawText(t);
  SetScale(1);
  if (tab) DrawMessage(73, tab->x + 42 - MessageWidth(73) / 2, tab->y + 2, kBlack);
  if (IsEntryListFull()) DrawMessage(74, 235, 169, kWhite);
}

// ---- Text panel --------------------------------------------------------------

void CLobbyTextPanel::Reset(uint32_t c) {
  Arm(1, 4, 8);
  colour = c;
  x = 240;
  y = -1;
  delete choice;
  choice = nullptr;
  delete window;
  window = new CStripWindow();
  window->Create(2, 0);
  Clear(nickname);
}

void CLobbyTextPanel::SetMessage(int32_t m, int32_t top) {
  message = m;
  int32_t lines = 1;
  {
    SingletonUse<CMessageManager> mes;
    if (mes) lines = mes->CountLines(0, m);
  }
  // Messages of 1 to 3 lines have a place; others take the one-line place.
  static constexpr int32_t kShift[4] = {16, 16, 0, -16};
  // Each further line moves the text up by 16 so that the block stays centred: with top 120, one
  // line starts at 136, two at 120 and three at 104.
  y = top + kShift[lines >= 1 && lines <= 3 ? lines : 1];
}

void CLobbyTextPanel::SetChoice(int32_t top) {
  delete choice;
  choice = new CLobbyYesNo();
  choice->Create(5, top);
  // The cursor starts on the second answer, so confirming at once returns 1, not 0.
  count = 2, result = 2, cursor = 1;
  choice->Select(0);
}

void CLobbyTextPanel::SetCursor(int32_t index) {
  cursor = index;
  // Select takes the opposite sense of the cursor: cursor 0 is Select(1) and cursor 1 is
  // Select(0). Update and SetChoice follow the same mapping.
  if (choice) choice->Select(index == 0 ? 1 : 0);
}

void CLobbyTextPanel::SetNickname(const char* name, int32_t top) {
  Prepare(nickname, PrepareNicknameText(name), 5, 0, top, 0x202, 480, 18);
}

// Moves the window alone; unlike Open it neither sets kListActive nor checks whether the strip is
// already opening.
void CLobbyTextPanel::OpenWindow() {
  if (window) window->Open();
}

void CLobbyTextPanel::CloseWindow() {
  if (window) window->Close();
}

namespace {
// A strip window's target is its extent, not 1.0 as in CWindowPanel. A null window counts as not
// full.
bool StripFull(const CStripWindow* w) { return w != nullptr && w->opening.target == w->extent; }
}  // namespace

int32_t CLobbyTextPanel::IsAnimating() const { return window != nullptr && window->opening.frames > 0 ? 1 : 0; }

int32_t CLobbyTextPanel::IsOpened() const { return StripFull(window) && window->opening.frames == 0 ? 1 : 0; }

void CLobbyTextPanel::Open() {
  if (window == nullptr || StripFull(window)) return;
  window->Open();
  flags |= kListActive;
}

void CLobbyTextPanel::Close() {
  if (StripFull(window)) window->Close();
}

void CLobbyTextPanel::Update() {
  if (window == nullptr) return;
  window->Update();
  if (StripFull(window)) {
    // Select runs before the input, so a cursor move shows on the next pass.
    if (choice) choice->Select(cursor == 0 ? 1 : 0);
    InputStep();
  } else if (window->opening.frames == 0) {
    flags &= ~kListActive;
  }
}

void CLobbyTextPanel::Draw() {
  if (window == nullptr) return;
  window->Draw();
  if (!IsOpened()) return;
  if (y > 0) {
    SingletonUse<CMessageManager> mes;
    if (mes) {
      if (nickname.string) mes->SetSystemFontText(&nickname);
      mes->SetScaleLevel(0);
      mes->SetLineSpacing(line_spacing);
      mes->Draw(0, message, x, y, 5, colour, -1, 1);
      // The message manager is shared, so the spacing and the nickname are taken back here;
      // otherwise later messages would inherit them. The scale is not restored, which is why the
      // other panels set theirs before drawing messages.
      mes->SetLineSpacing(0);
      mes->SetSystemFontText(nullptr);
    }
  }
  if (choice) choice->Draw();
}

// Chosen by message number. A new message falls to 0, which is not the -1 that means no guide, so
// add it here if it needs another kind.
int32_t CLobbyTextPanel::GetGuideKind() {
  switch (message) {
    case 78: case 104: case 106: case 109: return 3;
    case 79: case 80: return 2;
    case 90: case 92: case 94: case 99: case 101: case 112: return 16;
    default: return 0;
  }
}

// With the window gone, Open, Update and Draw return at once until the next Reset.
void CLobbyTextPanel::Release() {
  Clear(nickname);
  delete window;
  window = nullptr;
  delete choice;
  choice = nullptr;
}
