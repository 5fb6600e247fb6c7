// The console version's option menu and memory-card screens, still carried
// by the program: the option menu's ten rows over the live settings, a
// yes/no question before a card operation, and the card steps (save, load,
// format) whose result is shown as a picture until a button is pressed or
// 240 frames have passed. The program's task body that runs them is never
// created with a task: the shell's save data took their place.
#pragma once

#include <cstdint>

// The option menu's rows, by the screen state's row index; the screen
// shows them in the order of kCedarMenuOrder.
enum : int32_t {
  kRowDifficulty = 0,
  kRowSoundTest = 1,
  kRowLives = 2,
  kRowKeyFirst = 3,  // 3-5: the three functions of the key configuration
  kRowKeyLast = 5,
  kRowVibration = 6,
  kRowCard = 7,
  kRowMusicVolume = 8,
  kRowEffectVolume = 9,
  kCedarMenuRows = 10,
};
inline constexpr int32_t kCedarMenuOrder[kCedarMenuRows] = {0, 1, 8, 9, 2, 3, 4, 5, 6, 7};

// The pad bits the screens read (each pad's half of the pad word).
enum : uint32_t {
  kCardPadTriangle = 0x0010,
  kCardPadCircle = 0x0020,
  kCardPadCross = 0x0040,  // confirms
  kCardPadSquare = 0x0080,
  kCardPadStart = 0x0800,
  kCardPadUp = 0x1000,
  kCardPadRight = 0x2000,
  kCardPadDown = 0x4000,
  kCardPadLeft = 0x8000,
};

enum : int32_t { kCardSave = 0, kCardLoad = 1, kCardFormat = 2 };
// The card steps' answers, from the card library's four events.
enum : int32_t { kCardDone = 0, kCardError = 1, kCardTimeOut = 2, kCardNew = 3 };
// The pictures of the card steps' results.
enum : int32_t { kMessageNoCard = 0, kMessageNewCard = 1, kMessageError = 2, kMessageSuccess = 3 };
inline constexpr int32_t kCedarMessageFrames = 240;
// Frames a card step waits for one of the events before it takes the card
// as absent (no card answers at all).
inline constexpr int32_t kCedarCardWaitFrames = 60;
// Sound-test tracks.
inline constexpr int32_t kCedarSoundTestTracks = 25;

enum : int32_t {
  kMenuFadeIn = 0,
  kMenuOptions,
  kMenuQuestion,
  kMenuCard,
  kMenuMessage,
  kMenuFadeOut,
  kMenuDone,
};

// The screens' state.
struct CedarCardMenuState {
  int32_t phase;
  int32_t brightness;  // 0-128
  int32_t row;         // the row index
  int32_t track;       // 1-25
  int32_t action;      // the card row's operation
  int32_t yes;         // the question's cursor: 1 on YES
  int32_t step;        // the card step
  int32_t wait;        // frames the step has waited
  int32_t message;     // the picture shown
  int32_t shown;       // frames it has been shown
  int32_t images;      // the images were read and uploaded
};
extern CedarCardMenuState cedar_card_menu;

// One frame of the menu; reset 1 starts it (its images read from the disc
// and uploaded, then the fade-in). 1 once it has faded out and ended.
int32_t cedar_card_menu_step(int32_t reset);
// The program's task body that would run the menu: a step a frame, and the
// end of the pass when it is over.
void cedar_card_menu_task();

// The value cedar_request_exit puts in the game-state word (a new pass,
// unless the program set another).
extern uint16_t cedar_exit_pending;
// Sets the game-state word from the pending value and ends the scheduler.
void cedar_request_exit();

// The menu's images on the disc (a TIM under PSX_DATA, 4-bit): the 8 x 8
// font (characters 0x20-0x5F, sixteen a row from the top left), then the
// pictures of the question and the four card results, each 256 x 32 from
// row kCedarMenuPictureV + 32 x n (n: the message, then 4 the question).
inline constexpr const char* kCedarMenuImageFile = "OPTION.TIM";
inline constexpr int16_t kCedarMenuImageX = 512, kCedarMenuImageY = 256;  // video-memory pixels
inline constexpr int16_t kCedarMenuImageW = 64, kCedarMenuImageH = 224;   // 256 x 224 texels
inline constexpr int16_t kCedarMenuClutX = 64, kCedarMenuClutY = 500;
inline constexpr int32_t kCedarMenuPictureV = 32;
inline constexpr int32_t kCedarMenuQuestionPicture = 4;
