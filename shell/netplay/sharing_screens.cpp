/*
 * Shows one full-screen picture for a fixed number of Update calls, then releases it and reports
 * the end on the following call.
 */
#include "shell/netplay/sharing_screens.h"

#include "shell/graphics/aim.h"
#include "shell/graphics/window_parts.h"

namespace {
// The sharing's own end and done test: nothing to wait for here.
void SharingEnd() {}
bool SharingDone() { return true; }
}  // namespace

int32_t CSharingThanksScreen::Update() {
  if (step == 0) {
    // A failed load is tried again on the next call, while the count below runs on regardless.
    if (image < 0) {
      SingletonUse<CAimManager> aim;
      if (aim) image = aim->Load("DATA/SHARING/USA/COM_THANKYOU.AIM");
    }
    // Compared before the increment: the 300th call sees 299 and ends the picture.
    if (frames++ == kFrames - 1) {
      ReleasePlayerInput();
      Close();
      SharingEnd();
      step = 1;
    }
    return 1;
  }
  return SharingDone() ? 0 : 1;
}

void CSharingThanksScreen::Draw() {
  SingletonUse<CAimManager> aim;
  if (aim) aim->ForgetBound();
  MenuPieceWriter out(1, false, -1);
  if (step == 0) {
    if (image >= 0) out.Textured(image, 0, 0, 480, 272, 0, 0, 480, 272);
  } else {
    out.Flat(0, 0, 480, 272, 0xFF000000u);
  }
  out.Commit(2);
}

void CSharingThanksScreen::Close() {
  if (image < 0) return;
  SingletonUse<CAimManager> aim;
  if (aim) aim->Release(image);
  image = -1;
}
