// The loading screen: a caption and a progress bar cut from one image, shown
// while a title loads its data. Its first frame brings the display up.
#pragma once

inline constexpr int kLoadingImageEntry = 9;

void SetLoadingProgressStep(float step);
// Draws one frame; nothing once the screen has ended.
void DrawLoadingScreen();
// Ends the screen for good (the image stays in the AIM table).
void EndLoadingScreen();

// For tests: the state as it stands.
struct LoadingScreenState {
  int finished;
  bool display_up;
  int image_entry;
  float progress;
  float step;
};
LoadingScreenState GetLoadingScreenState();
// For tests: back to the start, with the display shut down.
void ResetLoadingScreenForTests();
