// The result pages after a game: one page per result item, each a label
// image, a value of the game just played and a bonus that counts up from 0
// with the menu sounds 22 (start) and 24 (landing); and the two total pages,
// the coins earned (the bonuses' sum, zooming in and blinking) and the coins
// held (the balance counting from the old to the new one, then flying to
// its final place with three fading copies).
//
// The pages lay out on a 272 x 480 portrait page and are turned onto the
// screen: label images in the rotated placement, texts in the message
// manager's rotated display mode.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"

class CResultPage : public CListObject {
 public:
  // Loads the label image (rotated placement, grey, layer 4).
  explicit CResultPage(const char* labelPath);
  ~CResultPage() override;
  CResultPage(const CResultPage&) = delete;
  CResultPage& operator=(const CResultPage&) = delete;

  // The counter shows `start` and runs to `bonus` over 15 frames.
  void SetCounter(int32_t bonus, int32_t start);
  void CountUp();
  void Update() override { CountUp(); }
  void Draw() override {}
  // 1 while the counter still has frames to run.
  virtual int32_t IsCounting() { return counter.frames != 0 ? 1 : 0; }

  // The label's placement y (0 without a label).
  int32_t LabelY() const;
  bool HasLabel() const { return labelSlot >= 0 && labelSlot < 48; }
  // Colour of the placed label.
  void SetLabelColour(uint32_t colour);

  int32_t tickCount = 0;
  int32_t ticking = 0;
  int32_t labelSlot = -1;
  uint8_t shown = 0;
  CLinear<double> counter;

 protected:
  // The common text: rotated, at scale 0.7, 8-pixel pitch, layer 4, at the
  // label's y - 1.
  void Text(int32_t x, uint32_t colour, const char* text) const;
  // "%8d" of the counter in black at x 190.
  void CounterText() const;
  // A name right-aligned to x 164 in proportional spacing.
  void NameText(const char* name) const;
  static void BeginText();
};

// Label colours.
inline constexpr uint32_t kResultGrey = 0xffc0c0c0u, kResultBlack = 0xff000000u, kResultWhite = 0xffffffffu;

class CResultNumberPage : public CResultPage {
 public:
  CResultNumberPage(const char* labelPath, int32_t number, int32_t bonus);
  void Draw() override;
  int32_t number;
};

class CResultRankPage : public CResultPage {
 public:
  CResultRankPage(const char* labelPath, int32_t rank, int32_t bonus);
  void Draw() override;
  int32_t rank;
};

class CResultCheckPage : public CResultPage {
 public:
  CResultCheckPage(const char* labelPath, uint8_t achieved, int32_t bonus);
  void Draw() override;
  uint8_t achieved;
};

class CResultLevelPage : public CResultPage {
 public:
  CResultLevelPage(const char* labelPath, int32_t level, int32_t bonus);
  void Draw() override;
  int32_t level;
};

class CResultTimePage : public CResultPage {
 public:
  CResultTimePage(const char* labelPath, int32_t hours, int32_t minutes, int32_t seconds, int32_t bonus);
  void Draw() override;
  int32_t hours, minutes, seconds;
};

// The time of day: a second label, the band's, shown with the page.
class CResultTimeOfDayPage : public CResultPage {
 public:
  CResultTimeOfDayPage(const char* labelPath, const char* bandPath, int32_t bonus);
  ~CResultTimeOfDayPage() override;
  void Draw() override;
  int32_t bandSlot = -1;
};

// The pages of first place in every title and every title cleared: a white
// label and the bonus.
class CResultAllRecordPage : public CResultPage {
 public:
  CResultAllRecordPage(const char* labelPath, int32_t bonus);
  void Draw() override;
};

// The blink colour of a counter (by (blink / 2) mod 3).
uint32_t ResultBlinkColour(int32_t blink);

class CResultCoinsEarnedPage : public CResultPage {
 public:
  CResultCoinsEarnedPage(const char* labelPath, int32_t total);
  void Update() override;
  void Draw() override;
  int32_t IsCounting() override { return settle < 30 ? 1 : 0; }

  uint32_t colour = 0;
  CLinear<float> scale;
  CLinear<uint8_t> alpha;
  int32_t blink = 0;
  int32_t settle = 0;
};

class CResultCoinsHeldPage : public CResultPage {
 public:
  CResultCoinsHeldPage(const char* labelPath, int64_t oldBalance, int64_t newBalance);
  void Update() override;
  void Draw() override;
  // The player closes the pages: the balance moves to its place for what
  // comes next.
  void StartExit();
  void FadeOut();

  struct Copy {
    CLinear<Vec3> position;
    CLinear<float> angle;
    CLinear<uint8_t> alpha;
  };
  CLinear<Vec3> position;
  CLinear<float> angle;
  CLinear<uint8_t> alpha;
  Copy copies[3];
  CLinear<float> scale;
  CLinear<int64_t> balance;
  uint32_t colour = kResultBlack;
  int32_t blink = 0;
  int32_t digits = 1;

 private:
  void DrawBalance(const CLinear<Vec3>& at, const CLinear<float>& turn, uint8_t a) const;
};
