/*
 * Draws small boxed pages of live values over the running game and lets the pad tune some of them.
 * CDebugMenu owns the pages and walks its entries table: it updates and draws each page whose on
 * flag is set, and only while the menu switch is set does it also read pad 0 and draw its own
 * list. A page that was switched on therefore keeps working after the menu is hidden. Pages place
 * their text relative to their own corner and finish with the shared panel, and the tuning pages
 * react only while a shoulder button is held.
 */
#include "shell/system/debug_menu.h"

#include <algorithm>
#include <cstdio>

#include "console/gu.h"
#include "console/kernel.h"
#include "console/rtc.h"
#include "shell/input/pad.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_console.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"


namespace {

// Bits of the words in CPlayerInput. They differ from the console's own PSP_CTRL values (0x100 is
// circle here, the left trigger there), so the two sets must not be mixed.
enum : uint32_t {
  kUp = 0x1,
  kDown = 0x2,
  kLeft = 0x4,
  kRight = 0x8,
  kCircle = 0x100,
  kCross = 0x200,
  kTriangle = 0x400,
  kSquare = 0x800,
  kL = 0x1000,
  kR = 0x2000,
};

// Colours are packed as alpha, blue, green, red from the top byte down.
constexpr uint32_t kLabelColor = 0xc0ffffffu;
constexpr uint32_t kWhite = 0xffffffffu;

// Bit 7 of the console's GPI switches shows the menu.
bool MenuShown() { return (sceKernelGetGPI() & 0x80) != 0; }

// Counts a fresh press and the pad's auto-repeat alike, so a held direction keeps stepping a
// value.
bool UpPressed(const CPlayerInput& in) { return ((in.pressed | in.repeat) & kUp) != 0; }
bool DownPressed(const CPlayerInput& in) { return ((in.pressed | in.repeat) & kDown) != 0; }

// Falls back to player 0 when there is no system data.
int32_t LocalPlayer() {
  SingletonUse<CSystemData> sd;
  return sd ? sd->local_player : 0;
}

}  // namespace

void DebugMenuInit() {}
void DebugMenuHook() {}
void DebugMenuUpdate() {}
void DebugMenuDraw() {}
void DebugMenuEndFrame() {}

// ---- Pages --------------------------------------------------------------------------

void CDebugPage::Print(int dx, int dy, uint32_t color, const char* text) const {
  sceGuDebugPrint(x + dx, y + dy, color, text);
}

// The rim is the page grown by 2 pixels on each side: the clock page at 300,20 sized 160x40 gets a
// rim at 298,18 sized 164x44. The rim is put in first and the inside second. The block is sized
// for exactly two rectangles, so another one needs a larger reservation.
void CDebugPage::DrawPanel() {
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), 2 * sizeof(SpriteRectFlat));
  SpriteRectFlat p;
  SetStandardHeader(p, kPrimRectFlat);
  p.x = x - 2, p.y = y - 2, p.width = width + 4, p.height = height + 4, p.color = 0x80ffffffu;
  block.Put(p);
  p.x = x, p.y = y, p.width = width, p.height = height, p.color = 0x80300000u;
  block.Put(p);
  block.Commit(9);
}

void CDebugClockPage::Draw() {
  ScePspDateTime t{};
  sceRtcGetCurrentClockLocalTime(&t);
  char buf[64];
  Print(2, 2, kLabelColor, "PSP TIME");
  std::snprintf(buf, sizeof buf, "    %02d:%02d:%02d", t.hour, t.minute, t.second);
  Print(2, 10, kWhite, buf);
  Print(2, 22, kLabelColor, "DISPLAY LIST");
  std::snprintf(buf, sizeof buf, "%08xH/%08xH", unsigned(list_usage), unsigned(list_peak));
  Print(2, 30, kWhite, buf);
  DrawPanel();
}

void CDebugPlayTimePage::Draw() {
  uint32_t presses = 0;
  {
    // Without statistics or a score record the time members keep what they last held, while the
    // press count shows 0.
    SingletonUse<CPlayStats> ps;
    if (ps && ps->scoreRecord != nullptr) {
      CPlayStats::GetPlayTime(ps->playTimer.GetTicks(), hours, minutes, seconds);
      presses = ps->buttonPresses;
    }
  }
  char buf[64];
  Print(2, 2, kLabelColor, "PLAY TIME");
  std::snprintf(buf, sizeof buf, "    %02d:%02d:%02d", hours, minutes, seconds);
  Print(2, 10, kWhite, buf);
  Print(2, 22, kLabelColor, "PRESS BUTTON");
  std::snprintf(buf, sizeof buf, "%12u", unsigned(presses));
  Print(2, 30, kWhite, buf);
  DrawPanel();
}

CDebugScorePage::CDebugScorePage() : CDebugPage(300, 120, 160, 20), hook(CreateDebugTitleHook()) {}

// The page owns the hook it created and hands it back through the hook's own DestroyObject; the
// hook may be null, which Draw and Update allow for.
CDebugScorePage::~CDebugScorePage() {
  if (hook != nullptr) hook->DestroyObject(hook);
}

void CDebugScorePage::Draw() {
  char buf[32];
  Print(2, 2, kLabelColor, "1P SCORE");
  std::snprintf(buf, sizeof buf, "%12d", hook != nullptr ? hook->GetScore() : 0);
  Print(2, 10, kWhite, buf);
  DrawPanel();
}

void CDebugScorePage::Update() {
  const int32_t state = GetPlayState();
  if (hook == nullptr || (state != CSystemData::kSinglePlayer && state != CSystemData::kNetEnded)) return;
  const CPlayerInput& local = PlayerInput(LocalPlayer());
  const bool l = (local.current & kL) != 0, r = (local.current & kR) != 0;
  if (!l && !r) return;
  // L alone steps by 1000, R alone by 10 and both together by 100000, each times the title's
  // scale. The sum is kept in 64 bits so that it cannot overflow before the clamp: 99999000 plus
  // 100000 ends at 99999990.
  const int64_t step = int64_t(l && r ? 100000 : (l ? 1000 : 10)) * NetForm().debug_score_step_scale;
  int64_t score = hook->GetScore();
  if (UpPressed(local)) score += step;
  if (DownPressed(PlayerInput(0))) score -= step;
  hook->SetScore(int32_t(std::clamp<int64_t>(score, 0, 99999990)));
}

void CDebugRgbPage::Draw() {
  char buf[64];
  Print(2, 2, kLabelColor, "RGB COLOR");
  std::snprintf(buf, sizeof buf, "A=%d:R=%d:G=%d:B=%d", alpha, red, green, blue);
  Print(2, 10, kWhite, buf);
  DrawPanel();
}

void CDebugRgbPage::Update() {
  const CPlayerInput& in = PlayerInput(0);
  if (!(in.current & kL)) return;
  const int d = UpPressed(in) ? 1 : (DownPressed(in) ? -1 : 0);
  if (d != 0) {
    // The first held button in this order wins, so R with circle still moves all three colours.
    // The channels are bytes and wrap: 255 plus 1 gives 0.
    if (in.current & kR) {
      red = uint8_t(red + d), green = uint8_t(green + d), blue = uint8_t(blue + d);
    } else if (in.current & kSquare) {
      alpha = uint8_t(alpha + d);
    } else if (in.current & kCircle) {
      red = uint8_t(red + d);
    } else if (in.current & kTriangle) {
      green = uint8_t(green + d);
    } else if (in.current & kCross) {
      blue = uint8_t(blue + d);
    }
  }
  // Runs on each update with L held, even when no value changed, so holding L is enough to apply
  // the tint.
  FadeToColor(uint32_t(alpha) << 24 | uint32_t(blue) << 16 | uint32_t(green) << 8 | red);
}

void CDebugRgbFloatPage::Draw() {
  char buf[64];
  Print(2, 2, kLabelColor, "RGB COLOR");
  std::snprintf(buf, sizeof buf, "R=%1.1f:G=%1.1f:B=%1.1f", double(red), double(green), double(blue));
  Print(2, 10, kWhite, buf);
  DrawPanel();
}

void CDebugRgbFloatPage::Update() {
  const CPlayerInput& in = PlayerInput(0);
  if (!(in.current & kL)) return;
  const float d = UpPressed(in) ? 0.1f : (DownPressed(in) ? -0.1f : 0.0f);
  if (d == 0.0f) return;
  // Held at 0 from below but without an upper limit, so values above 1.0 can be reached.
  auto step = [d](float& v) { v = std::max(0.0f, v + d); };
  if (in.current & kR) {
    step(red), step(green), step(blue);
  } else if (in.current & kCircle) {
    step(red);
  } else if (in.current & kTriangle) {
    step(green);
  } else if (in.current & kCross) {
    step(blue);
  }
}

void CDebugGammaPage::Draw() {
  char buf[64];
  Print(2, 2, kLabelColor, "GAMMA");
  std::snprintf(buf, sizeof buf, "Add=%1.5f Gamma=%1.5f", double(step), double(gamma));
  Print(2, 10, kWhite, buf);
  DrawPanel();
}

void CDebugGammaPage::Update() {
  const CPlayerInput& in = PlayerInput(0);
  if (!(in.current & kL)) return;
  // Left and right change the step only on a fresh press, not on repeat: from 0.1, one press of
  // right gives 0.01. Changing gamma itself needs R held as well as L.
  if (in.pressed & kLeft) step *= 10.0f;
  if (in.pressed & kRight) step /= 10.0f;
  if (in.current & kR) {
    if (UpPressed(in)) gamma += step;
    if (DownPressed(in)) gamma = std::max(0.0f, gamma - step);
  }
}

// ---- The menu -----------------------------------------------------------------------

CDebugMenu::CDebugMenu()
    : entries{{"PSP INFO", &clock}, {"RESULT INFO", &play_time}, {"CHEAT", &score}} {
  cursor = 0;
  count = kEntries;
  // A result equal to count means that nothing has been chosen; Update relies on this.
  result = kEntries;
  decide_mask = 0x10000;
  cancel_mask = 0;
  up_mask = kUp;
  down_mask = kDown;
}

CDebugMenu::~CDebugMenu() = default;

void CDebugMenu::Update() {
  for (Entry& e : entries) {
    if (e.page->on) e.page->Update();
  }
  if (!MenuShown()) return;
  const CPlayerInput& in = PlayerInput(0);
  if (in.pressed & (kLeft | kRight)) {
    CDebugPage* page = entries[cursor].page;
    // Pages of kind 1 may be shown together. Switching on a page of another kind first turns off
    // the entries of kind 2, so at most one of those is on. This comes before the toggle, which
    // would otherwise be undone.
    if (!page->on && page->Kind() != 1) {
      for (Entry& e : entries) {
        if (e.page->Kind() == 2) e.page->on = 0;
      }
    }
    page->on ^= 1;
  }
  // Any other result lasts until the next update with the menu shown, which only puts it back to
  // count and leaves the cursor alone.
  if (result == count) {
    CListCursor::Update();
  } else {
    result = count;
  }
}

void CDebugMenu::Draw() {
  for (Entry& e : entries) {
    if (e.page->on) e.page->Draw();
  }
  if (!MenuShown()) return;
  for (int i = 0; i < kEntries; ++i) {
    // Each entry takes 20 pixels: with the panel at y 10 the names are at 22, 42 and 62, and the
    // ON or OFF text 8 below each.
    const int ex = panel.x + 2, ey = panel.y + 12 + 20 * i;
    sceGuDebugPrint(ex, ey, i == cursor ? 0xc00000ffu : kLabelColor, entries[i].name);
    sceGuDebugPrint(ex, ey + 8, kWhite, entries[i].page->on ? "        ON" : "       OFF");
  }
  panel.DrawPanel();
}
