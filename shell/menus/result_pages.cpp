/*
 * Keeps one row of the result column per page object: a placed label image, a value text and a
 * counter that runs up to the bonus. The constructor loads the label and sets up the run, and the
 * destructor releases the label. The counters stand still until `shown` is set; then Update
 * advances them and Draw picks grey or black from the state it finds. Texts take their height from
 * the placed label, and the message manager's mode and scale are shared, so a Draw sets them
 * before it prints.
 */
#include "shell/menus/result_pages.h"

#include <cstdio>

#include "shell/graphics/window_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

constexpr int32_t kCountFrames = 15;
constexpr const char* kDashes = "--------";

// The placed image of a slot, or null.
PlacedBg* Placed(int32_t slot) {
  CSpriteMng* sprites = CSpriteMng::Existing();
  return sprites != nullptr && slot >= 0 && slot < CSpriteMng::kBgSlots ? &sprites->placed[slot] : nullptr;
}

// A label image in the rotated placement, grey on layer 4; -1 when it did
// not load.
int32_t LoadLabel(const char* path) {
  SingletonUse<CSpriteMng> sprites;
  const int32_t slot = sprites ? sprites->LoadBg(path, 1) : -1;
  if (PlacedBg* p = Placed(slot)) {
    p->prim.color = kResultGrey;
    p->layer = 4;
  }
  return slot;
}

void ReleaseLabel(int32_t slot) {
  if (slot < 0 || slot >= CSpriteMng::kBgSlots) return;
  if (CSpriteMng* sprites = CSpriteMng::Existing()) sprites->ReleaseBg(slot);
}

// Decimal digits of a value, from 1 up to `most`.
int32_t Digits(uint64_t v, int32_t most) {
  // Starts at 1 so that 0 still takes one digit. 12345 gives 5, and a longer value is held to
  // `most`.
  int32_t d = 1;
  while (v >= 10 && d < most) {
    v /= 10;
    ++d;
  }
  return d;
}

}  // namespace

uint32_t ResultBlinkColour(int32_t blink) {
  static constexpr uint32_t kColours[3] = {0xfffd5f45u, 0xffedae32u, 0xff58d22bu};
  // Each colour lasts two steps: 0 and 1 give the first, 2 and 3 the second, 4 and 5 the third,
  // and 6 the first again.
  return kColours[(blink / 2) % 3];
}

// ---- The base -------------------------------------------------------------------------

CResultPage::CResultPage(const char* labelPath) : labelSlot(LoadLabel(labelPath)) { flags = 0; }

CResultPage::~CResultPage() { ReleaseLabel(labelSlot); }

int32_t CResultPage::LabelY() const {
  const PlacedBg* p = HasLabel() ? Placed(labelSlot) : nullptr;
  return p != nullptr ? p->y : 0;
}

void CResultPage::SetLabelColour(uint32_t colour) {
  if (PlacedBg* p = HasLabel() ? Placed(labelSlot) : nullptr) p->prim.color = colour;
}

void CResultPage::SetCounter(int32_t bonus, int32_t start) {
  counter.current = counter.target = double(start);
  counter.flags |= kListUpdate;
  counter.Set(kCountFrames, double(bonus));
}

// `ticking` is 0 before the start sound and 1 after it; any other value silences both sounds, as
// the start needs 0 and the landing needs 1. A bonus of 0 makes no sound.
void CResultPage::CountUp() {
  if (!shown) return;
  if (counter.target != 0.0 && counter.current >= double(0.8f) && ticking == 0) {
    ticking = 1;
    tickCount = int32_t(counter.target);
    PlayMenuSound(22, 1);
  }
  counter.Update();
  if (ticking == 1) {
    --tickCount;
    if (counter.target != 0.0 && (counter.current == counter.target || tickCount == 0)) PlayMenuSound(24, 1);
  }
  if (counter.frames == 0) flags &= ~kListUpdate;
}

// Text, CounterText and NameText print in whatever mode and scale the shared manager holds, so a
// Draw calls this first.
void CResultPage::BeginText() {
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  mes->display_mode = 1;
  mes->SetScaleLevel(1);
}

void CResultPage::Text(int32_t x, uint32_t colour, const char* text) const {
  SingletonUse<CMessageManager> mes;
  if (mes) mes->DrawFormat(x, LabelY() - 1, 8, 4, colour, "%s", text);
}

void CResultPage::CounterText() const {
  char text[16];
  // The cast drops the fraction, so 12.9 on the way up shows as 12.
  std::snprintf(text, sizeof text, "%8d", int32_t(uint32_t(counter.current)));
  Text(190, kResultBlack, text);
}

void CResultPage::NameText(const char* name) const {
  SingletonUse<CMessageManager> mes;
  if (mes) mes->DrawFormat(164 - mes->MeasureFormat("%s", name), LabelY() - 1, 0, 4, kResultBlack, "%s", name);
}

// ---- Item pages ------------------------------------------------------------------------

CResultNumberPage::CResultNumberPage(const char* labelPath, int32_t n, int32_t bonus)
    : CResultPage(labelPath), number(n) {
  SetCounter(bonus, 0);
}

void CResultNumberPage::Draw() {
  BeginText();
  // A value of 0 counts as nothing to show: the row keeps its grey label and dashes even once it
  // is shown.
  if (shown && number != 0) {
    SetLabelColour(kResultBlack);
    char text[16];
    std::snprintf(text, sizeof text, "%8d", number);
    Text(100, kResultBlack, text);
    CounterText();
  } else {
    Text(100, kResultGrey, kDashes);
    Text(190, kResultGrey, kDashes);
  }
}

CResultRankPage::CResultRankPage(const char* labelPath, int32_t r, int32_t bonus) : CResultPage(labelPath), rank(r) {
  SetCounter(bonus, 0);
}

void CResultRankPage::Draw() {
  static constexpr const char* kPlaces[5] = {"1st", "2nd", "3rd", "4th", "5th"};
  BeginText();
  if (shown && rank != 0) {
    SetLabelColour(kResultBlack);
    if (rank >= 1 && rank <= 5) NameText(kPlaces[rank - 1]);
    CounterText();
  } else {
    Text(100, kResultGrey, kDashes);
    Text(190, kResultGrey, kDashes);
  }
}

CResultCheckPage::CResultCheckPage(const char* labelPath, uint8_t a, int32_t bonus)
    : CResultPage(labelPath), achieved(a) {
  SetCounter(bonus, 0);
}

void CResultCheckPage::Draw() {
  BeginText();
  const bool lit = shown && achieved != 0;
  if (lit) {
    SetLabelColour(kResultBlack);
    CounterText();
  } else {
    Text(190, kResultGrey, kDashes);
  }
  // The achieved or not-achieved mark, 42 x 12 on the page.
  MenuPieceWriter out(1, true, -1);
  // The two marks lie side by side in the caption image: source x 42 is the achieved one, 0 the
  // other.
  out.Piece(kMenuCaptionImage, 122, LabelY() + 11, lit ? 42 : 0, 130, 42, 12);
  out.Commit(4);
}

CResultLevelPage::CResultLevelPage(const char* labelPath, int32_t l, int32_t bonus) : CResultPage(labelPath), level(l) {
  SetCounter(bonus, 0);
}

void CResultLevelPage::Draw() {
  static constexpr const char* kLevels[3] = {"NORMAL", "HARD", "CUSTOM"};
  BeginText();
  // Level 0 is a real level, NORMAL, so the bonus decides whether the row is filled. The target is
  // tested and not the current value, so the name appears before the counter leaves 0.
  if (shown && counter.target > 0.0) {
    SetLabelColour(kResultBlack);
    if (level >= 0 && level <= 2) NameText(kLevels[level]);
    CounterText();
  } else {
    Text(100, kResultGrey, kDashes);
    Text(190, kResultGrey, kDashes);
  }
}

CResultTimePage::CResultTimePage(const char* labelPath, int32_t h, int32_t m, int32_t s, int32_t bonus)
    : CResultPage(labelPath), hours(h), minutes(m), seconds(s) {
  SetCounter(bonus, 0);
}

void CResultTimePage::Draw() {
  BeginText();
  if (!shown) {
    Text(100, kResultGrey, "--:--:--");
    Text(190, kResultGrey, kDashes);
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%2d:%02d:%02d", hours, minutes, seconds);
  // The time appears in grey as soon as the page is shown. It turns black when the counter leaves
  // 0, and stays grey when the bonus is 0.
  if (counter.current != 0.0) {
    SetLabelColour(kResultBlack);
    Text(100, kResultBlack, text);
    CounterText();
  } else {
    Text(100, kResultGrey, text);
    Text(190, kResultGrey, kDashes);
  }
}

CResultTimeOfDayPage::CResultTimeOfDayPage(const char* labelPath, const char* bandPath, int32_t bonus)
    : CResultPage(labelPath), bandSlot(LoadLabel(bandPath)) {
  // LoadLabel places the band at once, so it is hidden until Draw first runs with the page shown.
  if (PlacedBg* p = Placed(bandSlot)) p->hidden = 1;
  SetCounter(bonus, 0);
}

CResultTimeOfDayPage::~CResultTimeOfDayPage() { ReleaseLabel(bandSlot); }

void CResultTimeOfDayPage::Draw() {
  BeginText();
  PlacedBg* band = Placed(bandSlot);
  if (!shown) {
    Text(100, kResultGrey, kDashes);
    Text(190, kResultGrey, kDashes);
    return;
  }
  if (band != nullptr) band->hidden = 0;
  if (counter.current != 0.0) {
    SetLabelColour(kResultBlack);
    if (band != nullptr) band->prim.color = kResultBlack;
    CounterText();
  } else {
    Text(190, kResultGrey, kDashes);
  }
}

CResultAllRecordPage::CResultAllRecordPage(const char* labelPath, int32_t bonus) : CResultPage(labelPath) {
  SetLabelColour(kResultWhite);
  SetCounter(bonus, 0);
}

// `shown` needs no test here, since CountUp holds the counter at 0 until it is set.
void CResultAllRecordPage::Draw() {
  BeginText();
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  // One line lower than the other pages' texts.
  if (counter.current != 0.0) {
    mes->DrawFormat(190, LabelY() + 2, 8, 4, kResultBlack, "%8d", int32_t(uint32_t(counter.current)));
  } else {
    mes->DrawFormat(190, LabelY() + 2, 8, 4, kResultGrey, "%s", kDashes);
  }
}

// ---- Coins earned ---------------------------------------------------------------------

CResultCoinsEarnedPage::CResultCoinsEarnedPage(const char* labelPath, int32_t total) : CResultPage(labelPath) {
  counter.current = counter.target = double(total);
  scale.current = 3.0f;
  scale.Set(20, 0.7f);
  alpha.current = 0;
  alpha.Set(20, 255);
}

void CResultCoinsEarnedPage::Update() {
  if (!shown) return;
  if (alpha.current == 0) PlayMenuSound(17, 1);
  // Read before the step, so the frame that ends the zoom still returns below and the blinking
  // starts on the next one.
  const bool zooming = scale.frames > 0;
  scale.Update();
  alpha.Update();
  counter.Update();
  if (zooming) return;
  // It blinks for 8 frames, then stays black; 30 frames later it is done.
  if ((blink & 8) != 0) {
    colour = kResultBlack;
    if (settle < 30) ++settle;
  } else {
    colour = ResultBlinkColour(blink);
    ++blink;
  }
}

void CResultCoinsEarnedPage::Draw() {
  SetLabelColour(kResultBlack);
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  mes->display_mode = 1;
  const int32_t y = LabelY() - 2;
  if (!shown) {
    mes->SetScaleLevel(1);
    mes->DrawFormat(190, y, 8, 4, kResultBlack, "%8d", 0);
    return;
  }
  const uint32_t value = uint32_t(counter.current);
  if (scale.frames > 0) {
    const float s = scale.current;
    const int32_t d = Digits(value, 8);
    const int32_t p = int32_t((s + 0.3f) * 8.0f);
    mes->SetScale(s);
    // Keeps the digits centred while they shrink. The pitch p is 26 at scale 3.0 and 8 at 0.7.
    // With 4 digits at pitch 26, x is 254 + 36 - 208 = 82 and the text is raised by 18. At pitch
    // 8, x is 190 and the rise 0, the resting place used below, so the zoom ends without a jump.
    mes->DrawFormat(254 + ((d * p - d * 8) >> 1) - 8 * p, y - int32_t((s * 16.0f - 11.2f) * 0.5f), p, 4,
                    uint32_t(alpha.current) << 24, "%8d", int32_t(value));
    return;
  }
  mes->SetScaleLevel(1);
  mes->DrawFormat(190, y, 8, 4, colour, "%8d", int32_t(value));
}

// ---- Coins held ---------------------------------------------------------------------------

CResultCoinsHeldPage::CResultCoinsHeldPage(const char* labelPath, int64_t oldBalance, int64_t newBalance)
    : CResultPage(labelPath) {
  const Vec3 at{174.0f, float(LabelY() - 2), 0.0f};
  position.current = position.target = at;
  alpha.current = alpha.target = 255;
  static constexpr uint8_t kCopyAlpha[3] = {255, 191, 127};
  for (int i = 0; i < 3; ++i) {
    copies[i].position.current = copies[i].position.target = at;
    copies[i].alpha.current = copies[i].alpha.target = kCopyAlpha[i];
  }
  scale.current = scale.target = 0.7f;
  balance.current = oldBalance;
  balance.Set(30, newBalance);
  // Taken from the final balance, so the centring does not shift while the number gains digits. A
  // negative balance counts as 0.
  digits = Digits(uint64_t(newBalance < 0 ? 0 : newBalance), 10);
}

void CResultCoinsHeldPage::Update() {
  // The flag gates only the counting. The motions below run on after it is cleared, which
  // StartExit and FadeOut rely on.
  if ((flags & kListUpdate) != 0 && shown) {
    if (balance.frames == 30 && balance.target != 0) PlayMenuSound(22, 1);
    balance.Update();
    if (balance.frames == 0) {
      if (balance.target != 0) PlayMenuSound(24, 1);
      colour = kResultBlack;
      flags &= ~kListUpdate;
    } else {
      colour = ResultBlinkColour(blink);
      ++blink;
    }
  }
  position.Update();
  angle.Update();
  for (Copy& c : copies) {
    c.position.Update();
    c.angle.Update();
    c.alpha.Update();
  }
  alpha.Update();
  scale.Update();
}

void CResultCoinsHeldPage::DrawBalance(const CLinear<Vec3>& at, const CLinear<float>& turn, uint8_t a) const {
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  const float s = scale.current;
  const int32_t p = int32_t((s + 0.3f) * 8.0f);
  const int32_t t = (digits * (p - 8)) >> 1;
  const int32_t u = int32_t((s * 16.0f - 11.2f) * 0.5f);
  const int64_t value = balance.current;
  // Printed in two int32_t parts, as the largest balances do not fit one: 9876543210 splits into
  // 987 and 6543210. The padding keeps inner zeros, so 10000005 prints as 1 and 0000005.
  const int32_t high = int32_t(value / 10000000), low = int32_t(value % 10000000);
  const uint32_t c = uint32_t(a) << 24 | (colour & 0xffffffu);
  const int32_t x = int32_t(at.current.x) - t, y = int32_t(at.current.y) - u;
  if (high != 0) {
    mes->DrawFormatRotated(x, y, p, 6, c, turn.current, "%3d%07d", high, low);
  } else {
    mes->DrawFormatRotated(x, y, p, 6, c, turn.current, "%10d", low);
  }
}

void CResultCoinsHeldPage::Draw() {
  SetLabelColour(kResultBlack);
  {
    SingletonUse<CMessageManager> mes;
    if (!mes) return;
    mes->display_mode = 1;
    mes->SetScale(scale.current);
  }
  DrawBalance(position, angle, alpha.current);
  for (const Copy& c : copies) {
    // At rest the copies lie on the balance itself, so they are drawn only while they move.
    if (c.position.frames > 0) DrawBalance(c.position, c.angle, c.alpha.current);
  }
}

void CResultCoinsHeldPage::StartExit() {
  bool stays_turned = false;
  {
    SingletonUse<CSystemData> sd;
    // Only with screen mode 2 and no return pending does the balance keep its direction; otherwise
    // it turns by 90 degrees on the way.
    stays_turned = sd && sd->GetScreenMode() == 2 && sd->return_flag == 0;
  }
  const int32_t h = digits;
  // The target shifts by 4 pixels a digit, half the 8-pixel pitch: 5 digits go to (76, 290)
  // without the turn and to (146, 260) with it.
  const Vec3 to = stays_turned ? Vec3{float(56 + 4 * h), 290.0f, 0.0f} : Vec3{146.0f, float(280 - 4 * h), 0.0f};
  position.Set(20, to);
  if (!stays_turned) angle.Set(20, 90.0f);
  for (int i = 0; i < 3; ++i) {
    // The copies take 23, 26 and 29 frames against the balance's 20, so they trail behind it and
    // fade out as they arrive.
    const int frames = 23 + 3 * i;
    copies[i].position.Set(frames, to);
    if (!stays_turned) copies[i].angle.Set(frames, 90.0f);
    copies[i].alpha.Set(frames, 0);
  }
}

void CResultCoinsHeldPage::FadeOut() { alpha.Set(20, 0); }
