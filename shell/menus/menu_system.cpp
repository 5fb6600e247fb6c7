/*
 * Loads the fonts, messages and images that the menu screens share, and keeps the table of parts
 * that a modal loop draws. Parts are not owned here: AddPart stores a pointer and points the part
 * at the shared images block, so later changes to that block reach it. BeginModal fills in the
 * drawing offset and rotated flag for one loop, and EndModal gives the offset back and empties the
 * table.
 */
#include "shell/menus/menu_system.h"

#include <initializer_list>

#include "shell/graphics/aim.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"

namespace {
StaticSingletonUser<CMenuSystem> g_menu_system_user;
StaticSingletonUser<CSystemData> g_system_data_user;
}  // namespace

const int32_t WindowImageRects[kWindowImageRows][4] = {
    {0, 0, 241, 49},     {0, 50, 241, 53},    {0, 54, 241, 104},   {0, 104, 144, 124},
    {164, 104, 175, 115}, {176, 104, 187, 115}, {188, 104, 199, 115}, {200, 104, 211, 115},
    {212, 104, 223, 115}, {224, 104, 235, 115}, {0, 125, 13, 138},   {14, 125, 27, 138},
    {0, 139, 17, 192},   {18, 139, 35, 192},  {36, 125, 59, 148},  {60, 125, 75, 148},
    {76, 125, 99, 148},  {100, 145, 103, 148}, {36, 149, 233, 158}, {7, 22, 10, 25},
    {0, 193, 144, 18},   {164, 116, 175, 127}, {176, 116, 187, 127}, {188, 116, 199, 127},
};

// Both corners of a row lie inside the piece, so a side is the difference plus one: row 0, {0, 0,
// 241, 49}, gives 242 x 50. Row 20 already holds a size, 144 x 18, and is passed on unchanged. A
// row outside the table gives an empty piece.
WindowPiece GetWindowPiece(int row) {
  if (row < 0 || row >= kWindowImageRows) return {0, 0, 0, 0};
  const int32_t* r = WindowImageRects[row];
  if (row == 20) return {r[0], r[1], r[2], r[3]};
  return {r[0], r[1], r[2] - r[0] + 1, r[3] - r[1] + 1};
}

CMenuSystem::CMenuSystem() {
  images.frame = images.button = images.letters = -1;
  images.offset = -1;
  images.rotated = 0;
}

void CMenuSystem::Load() {
  SingletonUse<CMessageManager> mes;
  SingletonUse<CAimManager> aim;
  if (!mes || !aim) return;
  DrawLoadingScreen();
  mes->LoadFonts();
  DrawLoadingScreen();
  mes->display_mode = 0;
  mes->FixLoad(kMenuMessages, "MENU.MES");
  mes->FixLoad(kControlsMessages, "CONTROLS.MES");
  DrawLoadingScreen();
  bool keeps_saves = true;
  {
    // A run with play_word4 at 1 goes without the two save message files; missing system data
    // counts as a run that has them.
    SingletonUse<CSystemData> sd;
    keeps_saves = !sd || sd->play_word4 != 1;
  }
  if (keeps_saves) {
    mes->FixLoad(kSaveMessages, "SAVEMES.MES");
    mes->FixLoad(kSaveMessagesTurned, "SAVEMES_V.MES");
  }
  DrawLoadingScreen();
  images.frame = kMenuWindowImage;
  aim->FixLoad(kMenuWindowImage, "DATA/WINDOW/WINDOW.AIM");
  DrawLoadingScreen();
  images.button = kMenuButtonImage;
  aim->FixLoad(kMenuButtonImage, "DATA/WINDOW/B_PSPBUTTON.AIM");
  DrawLoadingScreen();
  aim->FixLoad(kMenuWhiteImage, "DATA/WINDOW/WHITE.AIM");
  DrawLoadingScreen();
  aim->FixLoad(kMenuFillTileImage, "DATA/WINDOW/PAUSETILE.AIM");
  aim->FixLoad(kMenuTitleTileImage, "DATA/WINDOW/TITLETILE.AIM");
  DrawLoadingScreen();
  images.letters = kMenuCaptionImage;
  aim->FixLoad(kMenuCaptionImage, "DATA/WINDOW/USA/KYARAMOJI.AIM");
  aim->FixLoad(kMenuWirelessCaptionImage, "DATA/WIRELESS/USA/COM_MOJI.AIM");
}

void CMenuSystem::Unload() {
  // The frame entry doubles as the mark of a load. It is back at -1 afterwards, so a second call
  // returns here.
  if (images.frame == -1) return;
  // At the program's end the managers may be gone already.
  CAimManager* aim = CAimManager::Existing();
  for (int32_t* entry : {&images.frame, &images.button, &images.letters}) {
    if (aim != nullptr && *entry != -1) aim->Release(*entry);
    *entry = -1;
  }
  if (CMessageManager* mes = CMessageManager::Existing()) mes->UnloadAll();
}

void CMenuSystem::BeginModal() {
  {
    SingletonUse<CSpriteMng> sprites;
    images.offset = sprites ? sprites->AllocOffset() : -1;
  }
  SingletonUse<CSystemData> sd;
  images.rotated = sd && sd->GetScreenMode() == 2 ? 1 : 0;
}

void CMenuSystem::EndModal() {
  {
    SingletonUse<CSpriteMng> sprites;
    if (sprites && images.offset >= 0) sprites->FreeOffset(images.offset);
  }
  images.offset = -1;
  for (PartEntry& e : parts) e = PartEntry{};
}

// Free entries bear 255 and so block no lower id. The 32 entries can take at most 32 ids, so the
// search ends by id 32; with 0 and 2 taken it gives 1.
uint8_t CMenuSystem::FindFreeId() const {
  for (int id = 0; id < kFreeId; ++id) {
    bool taken = false;
    for (const PartEntry& e : parts) taken = taken || e.id == id;
    if (!taken) return uint8_t(id);
  }
  return kFreeId;
}

int32_t CMenuSystem::AddPart(CMenuPart* part, const uint8_t& id) {
  for (PartEntry& e : parts) {
    // The part pointer decides whether an entry is free. A removed part leaves a gap that the next
    // one fills, so the drawing order need not be the order of registration.
    if (e.part != nullptr) continue;
    e = PartEntry{id, part, kPartShown};
    if (part != nullptr) part->images = &images;
    return 1;
  }
  return 0;
}

void CMenuSystem::RemovePart(const uint8_t& id) {
  for (PartEntry& e : parts) {
    if (e.id == id) e = PartEntry{};
  }
}

void CMenuSystem::SetState(uint8_t id, int32_t state) {
  for (PartEntry& e : parts) {
    if (e.id == id) e.state = state;
  }
}

void CMenuSystem::HidePart(const uint8_t& id) { SetState(id, kPartHidden); }
void CMenuSystem::ShowPart(const uint8_t& id) { SetState(id, kPartShown); }

void CMenuSystem::DrawParts() {
  for (const PartEntry& e : parts) {
    if (e.part != nullptr && e.state == kPartShown) e.part->Draw();
  }
}

void DrawScreenRect(uint32_t colour, int32_t layer) {
  MenuPieceWriter out(1, false, -1);
  out.Flat(0, 0, 480, 272, colour);
  out.Commit(layer);
}

void DrawDimOverlay(int32_t layer) { DrawScreenRect(0xAA000000u, layer); }
