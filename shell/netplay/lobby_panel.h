// What every lobby panel is made of: the abstract panel with its input rule,
// the row frame, the word picture, the name tab, the yes/no choice, the
// nickname preparation for the system font, and the curtain that runs while
// the lobby waits for the other consoles.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"

// AIM entries the lobby draws with (loaded by the menu system).
inline constexpr int32_t kLobbyWindowImage = 2;
inline constexpr int32_t kLobbyWordImage = 5;

// The input fields every lobby panel and net window has. The result equals
// the count while no answer is pending; a row after decide, -2 after cancel.
struct LobbyInputFields {
  int32_t cursor = 0;
  int32_t result = 1;
  int32_t count = 1;
  uint32_t confirm = 0x10000;
  uint32_t cancel = 0x20000;
  uint32_t previous = 1;
  uint32_t next = 2;

  // The input rule on player 0's newly pressed and repeating buttons; only
  // while no answer is pending.
  void InputStep();
  void InputStep(uint32_t pressed, uint32_t repeat);
  void Rearm() { result = count; }
  // `n` rows, no answer, the cursor on the first, decide and cancel, and
  // the previous and next buttons.
  void Arm(int32_t n, uint32_t previous_mask, uint32_t next_mask) {
    count = result = n;
    cursor = 0;
    confirm = 0x10000;
    cancel = 0x20000;
    previous = previous_mask;
    next = next_mask;
  }
};

class CLobbyScreen : public CListObject, public LobbyInputFields {
 public:
  void Update() override { InputStep(); }
  void Draw() override {}
  virtual void Open() { flags |= kListActive; }
  virtual void Close() { flags &= ~kListActive; }
  // -1: no button guide.
  virtual int32_t GetGuideKind() { return -1; }
  // Non-zero runs the curtain.
  virtual int32_t IsWaiting() { return 0; }
  // Fully open and taking input.
  virtual int32_t IsOpened() const = 0;
  bool IsActive() const { return (flags & kListActive) != 0; }
};

// A row frame of three pieces of the window image: style 0-4, or -1 for
// style 1 while highlighted and 0 otherwise.
class CLobbyRow : public CListObject {
 public:
  CLobbyRow(int32_t layer_, int32_t x_, int32_t y_, int32_t width_, int32_t style_)
      : x(x_), y(y_), width(width_), layer(layer_), style(style_) {}
  void SetHighlight(int32_t on) { highlighted = on; }
  void Update() override {}
  void Draw() override;

  int32_t x, y, width;
  int32_t highlighted = 0;
  int32_t layer;
  int32_t style;
};

// One strip of the word picture.
class CLobbyLabel {
 public:
  static constexpr int32_t kStrips = 19;
  CLobbyLabel();
  virtual ~CLobbyLabel();
  CLobbyLabel(const CLobbyLabel&) = delete;
  CLobbyLabel& operator=(const CLobbyLabel&) = delete;

  void Init(int32_t strip, int32_t layer, int32_t centre_x, int32_t y);
  void DrawLabel() const;

  int32_t layer = 0;
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 10;
  int32_t u = 0, v = 0;
  int32_t visible = 0;
};

// The name tab on a window's lower edge; all tabs share one image.
class CLobbyFrame {
 public:
  CLobbyFrame() = default;
  virtual ~CLobbyFrame();
  CLobbyFrame(const CLobbyFrame&) = delete;
  CLobbyFrame& operator=(const CLobbyFrame&) = delete;

  void Create(int32_t layer, int32_t window_x, int32_t window_y, int32_t window_height);
  void Draw() const;

  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  int32_t window_height = 0;
  int32_t layer = 0;
  bool created = false;
};

class CLobbyYesNo {
 public:
  CLobbyYesNo() = default;
  virtual ~CLobbyYesNo();
  CLobbyYesNo(const CLobbyYesNo&) = delete;
  CLobbyYesNo& operator=(const CLobbyYesNo&) = delete;

  void Create(int32_t layer, int32_t y);
  // 0: the first word lit; any other: the second.
  void Select(int32_t n);
  void Draw() const;

  uint8_t selection = 1;
  CLobbyLabel* labels[4] = {};  // strips 14, 16 (left), 15, 17 (right)
};

// The animated picture of a waiting lobby: a base image and five frames.
class CLobbyCurtain {
 public:
  CLobbyCurtain() = default;
  virtual ~CLobbyCurtain() { Release(); }
  CLobbyCurtain(const CLobbyCurtain&) = delete;
  CLobbyCurtain& operator=(const CLobbyCurtain&) = delete;

  void Load(int32_t layer);
  void Animate();
  void Show(int32_t on);
  void Release();

  int32_t frame = 1;
  float countdown = 0;
  float speed = 0;
  int32_t slots[6] = {-1, -1, -1, -1, -1, -1};
  float reload = 60.0f;
  uint8_t shown = 0;

 private:
  void SetFrameVisibility();
};

// The nickname (UTF-8, at most 128 bytes read, invalid sequences replaced)
// as 16-bit text for the system font, cut with "..." where its width at
// size 12 first reaches 116 pixels. A static buffer, valid until the next
// call.
const uint16_t* PrepareNicknameText(const char* nickname);
