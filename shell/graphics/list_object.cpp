/*
 * Runs per-frame objects from linked lists and builds a choice cursor and one global screen fade
 * on them. A list visits its members in the order they were appended and calls those whose flags
 * allow it. The fade sits in its own list ahead of its alpha, so an update first sets the volumes
 * from the present alpha and counts down the delay, then steps the alpha. Drawing only queues a
 * rectangle with the sprite manager. CreateScreenFade has to come first; until then the other fade
 * calls have no effect.
 */
#include "shell/graphics/list_object.h"

#include <cstring>

#include "shell/system/debug_print.h"
#include "shell/input/pad.h"
#include "shell/sound/sound.h"

// ---- Object lists -------------------------------------------------------------------

CObjectList::CObjectList() : sentinel_(new Node{nullptr, nullptr, nullptr}) {
  // An empty list is the sentinel linked to itself, so Append and the walks need no null checks.
  sentinel_->next = sentinel_->prev = sentinel_;
}

CObjectList::~CObjectList() {
  Node* n = sentinel_->next;
  while (n != sentinel_) {
    Node* next = n->next;
    delete n;
    n = next;
  }
  delete sentinel_;
}

void CObjectList::Append(CListObject* object) {
  Node* n = new Node{sentinel_, sentinel_->prev, object};
  sentinel_->prev->next = n;
  sentinel_->prev = n;
}

void CObjectList::UpdateAll() {
  for (Node* n = sentinel_->next; n != sentinel_;) {
    CListObject* o = n->object;
    if ((o->flags & kListActive) && (o->flags & kListUpdate)) o->Update();
    n = n->next;  // taken after the call: an update may append members
  }
}

void CObjectList::DrawAll() {
  for (Node* n = sentinel_->next; n != sentinel_;) {
    CListObject* o = n->object;
    if ((o->flags & kListActive) && (o->flags & kListDraw)) o->Draw();
    n = n->next;
  }
}

void ReportLinearFrameZero() { DebugPrint("CLinear::Set() frame==0"); }

// ---- Cursor -------------------------------------------------------------------------

void CListCursor::Update() {
  // A choice runs only while result equals count, so result must be set to count to start one;
  // deciding or cancelling ends it.
  if (result != count || count <= 0) return;
  const CPlayerInput& in = PlayerInput(0);
  const uint32_t held = in.pressed | in.repeat;
  if (in.pressed & decide_mask) {
    result = cursor;
  } else if (in.pressed & cancel_mask) {
    result = -2;
  } else if (held & up_mask) {
    // Adding count first keeps the sum from going negative: with 5 entries, up from 0 gives (0 + 5
    // - 1) % 5 = 4.
    cursor = (cursor + count - 1) % count;
  } else if (held & down_mask) {
    cursor = (cursor + 1) % count;
  }
}

// ---- Screen fade --------------------------------------------------------------------

void CScreenFade::Bind(CObjectList* l) {
  list = l;
  alpha.flags |= kListUpdate;
  alpha.current = alpha.target = 0;
  l->Append(&alpha);
  alpha.flags &= ~kListActive;
  color = 0xff000000u;
  delay = 0;
  x = y = width = height = 0;
}

void CScreenFade::Set(int delay_, int frames, uint32_t word) {
  delay = delay_;
  // The alpha sets out from its present value, but stays inactive until the delay runs out. The
  // word 0x80ff0000 gives the target 128 and the colour 0xff0000.
  alpha.Set(frames, int(word >> 24));
  alpha.flags &= ~kListActive;
  color = word & 0xffffffu;
}

void CScreenFade::SetRect(int x_, int y_, int w, int h) {
  x = x_, y = y_, width = w, height = h;
}

void CScreenFade::Update() {
  if (alpha.frames != 0) {
    SeSetVolume(127 - alpha.current / 2);
    BgmSetFadeFactor(1.0f - float(alpha.current) / 255.0f);
    // The alpha comes after the fade in the list, so it takes its first step in this same pass:
    // delay 1 with frames 1 reaches the target in one update.
    if (delay != 0 && --delay == 0) alpha.flags = kListActive | kListUpdate;
    return;
  }
  if (alpha.flags & kListActive) {
    SeSetVolume(128);
    BgmSetFadeFactor(1.0f);
    alpha.flags &= ~kListActive;
  }
}

void CScreenFade::Draw() {
  if (alpha.current == 0) return;
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), sizeof(SpriteRectFlat));
  SpriteRectFlat p;
  SetStandardHeader(p, kPrimRectFlat);
  p.x = x, p.y = y, p.width = width, p.height = height;
  p.color = uint32_t(alpha.current) << 24 | color;
  block.Put(p);
  block.Commit(10);
}

namespace {
CObjectList* g_fade_list = nullptr;
CScreenFade* g_fade = nullptr;
}  // namespace

void CreateScreenFade() {
  if (g_fade != nullptr) return;
  g_fade_list = new CObjectList;
  g_fade = new CScreenFade;
  g_fade_list->Append(g_fade);
  g_fade->Bind(g_fade_list);
  g_fade->flags |= kListUpdate | kListDraw;
  g_fade->flags |= kListActive;
}

void DeleteScreenFade() {
  // The list's destructor frees its nodes without following their object pointers, so the fade can
  // go first.
  delete g_fade;
  g_fade = nullptr;
  delete g_fade_list;
  g_fade_list = nullptr;
}

void UpdateScreenFade() {
  if (g_fade_list) g_fade_list->UpdateAll();
}

void DrawScreenFade() {
  if (g_fade_list) g_fade_list->DrawAll();
}

void StartScreenFade(int delay, uint32_t word, int frames) {
  if (g_fade) g_fade->Set(delay, frames, word);
}

void FadeToColor(uint32_t word) { StartScreenFade(1, word, 1); }

void SetScreenFadeRect(int x, int y, int width, int height) {
  if (g_fade) g_fade->SetRect(x, y, width, height);
}

// Already 1 during the delay, since Set fills frames at once.
int IsScreenFading() { return g_fade != nullptr && g_fade->alpha.frames != 0 ? 1 : 0; }

CScreenFade* GetScreenFade() { return g_fade; }
