/*
 * Implements the parts the lobby's panels are assembled from: the cursor and answer rule, the
 * three-piece row frame, word labels, the name tab, the yes/no pair, the waiting curtain and the
 * nickname converter. Init, Create or Load fills in position and image data, and the draw calls do
 * nothing useful before that. The tabs share one image through a user count kept at file scope.
 * The curtain draws nothing itself: it flips hidden flags on pictures held by the sprite manager.
 * Nickname text goes through one static buffer, so a second conversion overwrites the first.
 */
#include "shell/netplay/lobby_panel.h"

#include <cstring>

#include "shell/graphics/aim.h"
#include "shell/graphics/sprite.h"
#include "shell/graphics/window_parts.h"
#include "shell/input/pad.h"
#include "shell/text/system_font.h"

// ---- Input -------------------------------------------------------------------

void LobbyInputFields::InputStep() {
  const CPlayerInput& in = PlayerInput(0);
  InputStep(in.pressed, in.repeat);
}

// Answers stay latched: once result differs from count, input is ignored until Rearm or Arm.
// Confirm wins over cancel, and both win over movement when pressed together. Only movement
// listens to repeat, so holding a button scrolls but cannot answer twice.
void LobbyInputFields::InputStep(uint32_t pressed, uint32_t repeat) {
  if (result != count) return;
  const uint32_t moved = pressed | repeat;
  if (pressed & confirm) {
    result = cursor;
  } else if (pressed & cancel) {
    result = -2;
  } else if (count > 0 && (moved & previous)) {
    // Adding count first keeps the remainder non-negative: with 3 rows, cursor 0 becomes (3 + 0 -
    // 1) % 3 = 2. The count test also keeps an empty panel from dividing by zero.
    cursor = (count + cursor - 1) % count;
  } else if (count > 0 && (moved & next)) {
    cursor = (cursor + 1) % count;
  }
}

// ---- Row ---------------------------------------------------------------------

namespace {

struct Piece {
  int32_t w, h, u, v;
};
// Left, middle and right piece of each style, as source size and position in the window image.
constexpr Piece kRowStyles[5][3] = {
    {{12, 12, 164, 104}, {12, 12, 176, 104}, {12, 12, 188, 104}},
    {{12, 12, 200, 104}, {12, 12, 212, 104}, {12, 12, 224, 104}},
    {{12, 12, 164, 116}, {12, 12, 176, 116}, {12, 12, 188, 116}},
    {{12, 12, 200, 116}, {12, 12, 212, 116}, {12, 12, 224, 116}},
    {{14, 14, 164, 128}, {14, 14, 176, 128}, {14, 14, 188, 128}},
};

// Indexed by strip number; the strips are stacked 10 pixels apart in the word picture, so the
// order must match it.
constexpr int32_t kStripWidths[CLobbyLabel::kStrips] = {100, 70, 62, 46, 77, 68, 43, 76, 62, 44,
                                                          18, 24, 36, 40, 24, 20, 24, 20, 128};

int32_t g_label_users = 0;

// The tab image is loaded by the first Create that finds it missing and released with the last
// created tab.
int32_t g_frame_users = 0;
int32_t g_frame_image = -1;

}  // namespace

// The end pieces keep 12 pixels each and the middle takes the rest. At x 157 and width 168 the
// pieces start at 157, 169 and 313, the middle being 144 wide. A width under 24 would leave the
// middle negative.
void CLobbyRow::Draw() {
  const int32_t s = style == -1 ? (highlighted ? 1 : 0) : style;
  if (s < 0 || s > 4) return;
  const Piece* p = kRowStyles[s];
  MenuPieceWriter out(3, false, -1);
  out.Textured(kLobbyWindowImage, x, y, 12, 12, p[0].u, p[0].v, p[0].w, p[0].h);
  out.Textured(kLobbyWindowImage, x + 12, y, width - 24, 12, p[1].u, p[1].v, p[1].w, p[1].h);
  out.Textured(kLobbyWindowImage, x + width - 12, y, 12, 12, p[2].u, p[2].v, p[2].w, p[2].h);
  out.Commit(layer);
}

// ---- Label -------------------------------------------------------------------

CLobbyLabel::CLobbyLabel() { ++g_label_users; }
CLobbyLabel::~CLobbyLabel() { --g_label_users; }

// An unknown strip leaves the label as it was, so a fresh one stays invisible. Strip 0 centred on
// 240 is 100 wide and starts at x 190; strip 2 reads from v 20.
void CLobbyLabel::Init(int32_t strip, int32_t l, int32_t centre_x, int32_t top) {
  if (strip < 0 || strip >= kStrips) return;
  layer = l;
  width = kStripWidths[strip];
  height = 10;
  u = 0;
  v = 10 * strip;
  x = centre_x - width / 2;
  y = top;
  visible = 1;
}

void CLobbyLabel::DrawLabel() const {
  if (!visible) return;
  MenuPieceWriter out(1, false, -1);
  out.Piece(kLobbyWordImage, x, y, u, v, width, height);
  out.Commit(layer);
}

// ---- Name tab ----------------------------------------------------------------

CLobbyFrame::~CLobbyFrame() {
  if (!created) return;
  // The decrement stands first so that it happens even when no image was loaded.
  if (--g_frame_users == 0 && g_frame_image >= 0) {
    SingletonUse<CAimManager> aim;
    if (aim) aim->Release(g_frame_image);
    g_frame_image = -1;
  }
}

// May be called again to move the tab: created keeps the tab from being counted twice. If the
// image could not be loaded, the size is 0 and Draw skips the tab; a later Create tries again.
void CLobbyFrame::Create(int32_t l, int32_t window_x, int32_t window_y, int32_t wh) {
  SingletonUse<CAimManager> aim;
  if (!created) {
    created = true;
    ++g_frame_users;
  }
  if (g_frame_image < 0 && aim) g_frame_image = aim->Load("DATA/WINDOW/COM_WINDOW.AIM");
  int w = 0, h = 0;
  if (aim && g_frame_image >= 0) aim->GetSize(g_frame_image, &w, &h);
  width = w;
  height = h;
  x = window_x + 12;
  // Centres the tab on the window's lower edge: a window at 45 of height 144 ends at 189, so an
  // image 32 high would start at 173.
  y = window_y + wh - h / 2;
  window_height = wh;
  layer = l;
}

void CLobbyFrame::Draw() const {
  if (g_frame_image < 0) return;
  MenuPieceWriter out(1, false, -1);
  out.Piece(g_frame_image, x, y, 0, 0, width, height);
  out.Commit(layer);
}

// ---- Yes / no ----------------------------------------------------------------

CLobbyYesNo::~CLobbyYesNo() {
  for (CLobbyLabel*& l : labels) {
    delete l;
    l = nullptr;
  }
}

void CLobbyYesNo::Create(int32_t layer, int32_t y) {
  static constexpr int32_t kStrip[4] = {14, 16, 15, 17};
  static constexpr int32_t kCentre[4] = {218, 218, 262, 262};
  for (int i = 0; i < 4; ++i) {
    delete labels[i];
    labels[i] = new CLobbyLabel();
    labels[i]->Init(kStrip[i], layer, kCentre[i], y);
  }
  labels[1]->visible = 0;
  labels[3]->visible = 0;
}

// Shows one strip on each side, 14 with 17 or 16 with 15. Before Create only the selection is
// stored.
void CLobbyYesNo::Select(int32_t n) {
  selection = uint8_t(n);
  if (labels[0] == nullptr) return;
  const bool first = n == 0;
  labels[0]->visible = first;  // strip 14
  labels[3]->visible = first;  // strip 17
  labels[1]->visible = !first;  // strip 16
  labels[2]->visible = !first;  // strip 15
}

void CLobbyYesNo::Draw() const {
  for (const CLobbyLabel* l : labels) {
    if (l) l->DrawLabel();
  }
}

// ---- Curtain -----------------------------------------------------------------

void CLobbyCurtain::Load(int32_t layer) {
  static const char* const kImages[6] = {
      "DATA/WIRELESS/COM_TUSINMAKU.BG",    "DATA/WIRELESS/COM_TUSINMAKU_01.BG", "DATA/WIRELESS/COM_TUSINMAKU_02.BG",
      "DATA/WIRELESS/COM_TUSINMAKU_03.BG", "DATA/WIRELESS/COM_TUSINMAKU_04.BG", "DATA/WIRELESS/COM_TUSINMAKU_05.BG",
  };
  // Frees the slots of an earlier Load, which would otherwise be overwritten and lost.
  Release();
  SingletonUse<CSpriteMng> sprites;
  if (!sprites) return;
  for (int i = 0; i < 6; ++i) {
    slots[i] = sprites->LoadBg(kImages[i], 0);
    if (slots[i] >= 0) sprites->placed[slots[i]].layer = layer;
  }
  if (slots[0] >= 0) sprites->placed[slots[0]].hidden = 0;
  frame = 1;
  countdown = reload;
  // Animate stands still until the owner sets a positive speed after loading.
  speed = 0;
  shown = 1;
  SetFrameVisibility();
}

void CLobbyCurtain::SetFrameVisibility() {
  SingletonUse<CSpriteMng> sprites;
  if (!sprites) return;
  for (int i = 1; i < 6; ++i) {
    if (slots[i] >= 0) sprites->placed[slots[i]].hidden = shown && i == frame ? 0 : 1;
  }
}

void CLobbyCurtain::Animate() {
  if (!(speed > 0) || !shown) return;
  countdown -= speed;
  // With reload 60 and speed 1 the picture changes on the 61st call, since a countdown of exactly
  // 0 is not yet below 0.
  if (countdown < 0) {
    countdown = reload;
    // The frame counts 1 to 6, but the slots end at 5, so during step 6 the base picture shows
    // alone.
    frame = frame < 6 ? frame + 1 : 1;
    SetFrameVisibility();
  }
}

// Leaves frame and countdown alone, so the animation resumes where it was hidden.
void CLobbyCurtain::Show(int32_t on) {
  shown = on ? 1 : 0;
  SingletonUse<CSpriteMng> sprites;
  if (sprites && slots[0] >= 0) sprites->placed[slots[0]].hidden = shown ? 0 : 1;
  SetFrameVisibility();
}

void CLobbyCurtain::Release() {
  SingletonUse<CSpriteMng> sprites;
  for (int32_t& s : slots) {
    if (s >= 0 && sprites) sprites->ReleaseBg(s);
    // Resetting the slot makes a second Release, such as the destructor's, harmless.
    s = -1;
  }
}

// ---- Nickname ----------------------------------------------------------------

namespace {

constexpr size_t kNicknameBytes = 128;
constexpr uint16_t kReplacement = '?';
uint16_t g_nickname_text[kNicknameBytes + 4];

// Decodes at most `len` bytes of UTF-8 into `out` (room for len units);
// a malformed, overlong or surrogate sequence becomes one replacement unit
// per byte it spoils, and characters past 16 bits are replaced too.
size_t DecodeUtf8(const uint8_t* s, size_t len, uint16_t* out) {
  size_t n = 0;
  for (size_t i = 0; i < len;) {
    const uint8_t b = s[i];
    int extra = 0;
    uint32_t c = 0, min = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, min = 0x10000;
    } else {
      out[n++] = kReplacement;
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      // A sequence cut off by the end of the input, for instance at the 128-byte limit, counts as
      // malformed.
      if (i + size_t(k) >= len || (s[i + size_t(k)] & 0xC0) != 0x80) {
        ok = false;
      } else {
        c = c << 6 | (s[i + size_t(k)] & 0x3F);
      }
    }
    if (!ok || c < min || (c >= 0xD800 && c <= 0xDFFF) || c > 0xFFFF) {
      out[n++] = kReplacement;
      ++i;
      continue;
    }
    out[n++] = uint16_t(c);
    i += size_t(extra) + 1;
  }
  return n;
}

}  // namespace

const uint16_t* PrepareNicknameText(const char* nickname) {
  uint16_t* out = g_nickname_text;
  std::memset(g_nickname_text, 0, sizeof g_nickname_text);
  if (nickname == nullptr) return out;
  const size_t len = strnlen(nickname, kNicknameBytes);
  const size_t n = DecodeUtf8(reinterpret_cast<const uint8_t*>(nickname), len, out);
  SingletonUse<CSystemFont> font;
  int32_t width = 0;
  for (size_t i = 0; i < n; ++i) {
    // Without the font the width stays 0 and the text is never cut.
    width += font ? font->MeasureChar(out[i], 12) : 0;
    if (width >= 116) {
      // The character that reaches the limit is kept and the dots follow it. At the last possible
      // i, 127, the terminator lands at 131, the final element of the buffer; this is why it has 4
      // spare units.
      out[i + 1] = '.';
      out[i + 2] = '.';
      out[i + 3] = '.';
      out[i + 4] = 0;
      return out;
    }
  }
  out[n] = 0;
  return out;
}
