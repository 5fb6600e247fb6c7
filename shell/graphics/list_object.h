// List objects: the small per-frame objects the shell's screens are made of,
// object lists that run them, linear interpolations (CLinear), the list
// cursor and the screen fade.
#pragma once

#include <cstdint>
#include <type_traits>

#include "shell/graphics/sprite.h"

// Flag bits of a list object.
enum : uint32_t {
  kListActive = 0x8000,  // the list runs the object
  kListUpdate = 0x1,
  kListDraw = 0x2,
};

class CListObject {
 public:
  virtual ~CListObject() = default;
  virtual void Update() = 0;
  virtual void Draw() = 0;

  uint32_t flags = 0;
};

// A circular doubly-linked list with a sentinel; it does not own its members.
class CObjectList {
 public:
  CObjectList();
  virtual ~CObjectList();
  CObjectList(const CObjectList&) = delete;
  CObjectList& operator=(const CObjectList&) = delete;

  virtual void UpdateAll();
  virtual void DrawAll();
  void Append(CListObject* object);

 private:
  struct Node {
    Node* next;
    Node* prev;
    CListObject* object;
  };
  Node* sentinel_;
};

void ReportLinearFrameZero();

template <class T>
struct LinearStepType {
  using type = T;
};
// The byte form steps by a signed byte.
template <>
struct LinearStepType<uint8_t> {
  using type = int8_t;
};

// A value that moves towards its target over a number of frames and lands on
// it exactly on the last one.
template <class T>
class CLinear : public CListObject {
 public:
  using Step = typename LinearStepType<T>::type;

  void Set(int frames_, const T& target_) {
    if (frames_ == 0) ReportLinearFrameZero();
    frames = frames_;
    target = target_;
    // With no frames the value never moves; the step is left alone.
    if (frames_ == 0) return;
    if constexpr (std::is_same_v<T, Vec3>) {
      const float f = float(frames_);
      step = Vec3{(target_.x - current.x) / f, (target_.y - current.y) / f, (target_.z - current.z) / f};
    } else if constexpr (std::is_floating_point_v<T>) {
      step = (target_ - current) / T(frames_);
    } else if constexpr (sizeof(T) == 8) {
      step = (target_ - current) / T(frames_);
    } else {
      step = Step((int(target_) - int(current)) / frames_);
    }
  }

  void Update() override {
    if (frames == 0) return;
    --frames;
    if (frames == 0) {
      current = target;
    } else if constexpr (std::is_same_v<T, Vec3>) {
      current.x += step.x, current.y += step.y, current.z += step.z;
    } else {
      current = T(current + step);
    }
  }
  void Draw() override {}

  T current{};
  T target{};
  Step step{};
  int32_t frames = 0;
};

// Moves a choice up and down a column of entries with player 0's input.
class CListCursor : public CListObject {
 public:
  void Update() override;
  void Draw() override {}

  int32_t cursor = 0;
  int32_t result = 0;  // count while choosing, the entry chosen, -2 cancelled
  int32_t count = 0;
  uint32_t decide_mask = 0x10000;
  uint32_t cancel_mask = 0x20000;
  uint32_t up_mask = 0x1;
  uint32_t down_mask = 0x2;
};

// Covers a rectangle of the screen with a colour whose alpha moves, and
// lowers the music and effects while it moves.
class CScreenFade : public CListCursor {
 public:
  void Update() override;
  void Draw() override;
  // Binds the fade to the list it runs in; its alpha becomes a member too.
  void Bind(CObjectList* list);
  // `word`: alpha target in the top byte, colour in the low 24 bits.
  void Set(int delay, int frames, uint32_t word);
  void SetRect(int x, int y, int width, int height);

  int32_t x = 0, y = 0, width = 0, height = 0;
  CObjectList* list = nullptr;
  CLinear<int> alpha;
  uint32_t color = 0;
  int32_t delay = 0;
};

void CreateScreenFade();
void DeleteScreenFade();
void UpdateScreenFade();
void DrawScreenFade();
void StartScreenFade(int delay, uint32_t word, int frames);
void FadeToColor(uint32_t word);
void SetScreenFadeRect(int x, int y, int width, int height);
int IsScreenFading();
CScreenFade* GetScreenFade();
