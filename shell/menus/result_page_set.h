// The column of result pages after a game: built from the play statistics
// and the system data one page a frame, drawn in a frame image with a
// cursor bar under the page whose bonus counts, the pages counting one
// after the other. When it is built the game's bonuses are added to the coin
// balance in the system data.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"

class CResultPage;
class CResultCoinsEarnedPage;
class CResultCoinsHeldPage;

// The bar under the counting page, on the portrait page.
class CResultCursor : public CListObject {
 public:
  void Init(float x, float y, int32_t width, int32_t height, int32_t layer);
  // Moves to (x, y) over 3 frames.
  void MoveTo(float x, float y);
  void SetSize(int32_t width, int32_t height);
  void Update() override;
  void Draw() override;

  float x = 0, y = 0, z = 0;
  int32_t width = 0, height = 0;
  float targetX = 0, targetY = 0, targetZ = 0;
  int32_t frames = 0;
  int32_t layer = 0;
};

class CResultPageSet : public CListObject {
 public:
  static constexpr int kSlots = 21;
  static constexpr int32_t kLastItem = 22;
  static constexpr int32_t kEarnedCap = 99999999;
  static constexpr int64_t kBalanceCap = 9999999999;

  CResultPageSet() = default;
  ~CResultPageSet() override;
  CResultPageSet(const CResultPageSet&) = delete;
  CResultPageSet& operator=(const CResultPageSet&) = delete;

  // One build step: the page of `nextItem`.
  void BuildResultPage();
  void Update() override;
  void Draw() override;
  // All item pages (slots up to 18) count at once, silently.
  void ShowAllPages();
  bool IsBalanceSettled() const;
  void StartBalanceExit();
  void FadeOutBalance();

  // The sum of the game's 19 bonuses, held below 100000000.
  static int32_t EarnedTotal(const int32_t (&bonus)[19]);
  // The balance after adding `earned`: a stored balance below 0 counts as
  // 0, and the sum is held to the cap.
  static int64_t NewBalance(uint64_t stored, int32_t earned);

  int32_t nextItem = 0;
  uint8_t complete = 0;
  CObjectList pages;
  int32_t frameImage = -1;
  CResultCursor* cursor = nullptr;
  CResultPage* page[kSlots] = {};
  int32_t current = 0;

 private:
  void Complete();
  CResultCoinsEarnedPage* Earned() const;
  CResultCoinsHeldPage* Held() const;
};
