// The menu system: what every menu screen shares. The menu message files
// and images (loaded once at start-up), the drawing offset and layout flag
// of a modal loop, and the table of registered parts that each modal frame
// draws after the top screen's own drawing.
#pragma once

#include <cstdint>

#include "shell/graphics/window.h"
#include "shell/graphics/window_parts.h"
#include "shell/system/singleton.h"

// Pieces of WINDOW.AIM, {left, top, right, bottom} with both corners inside
// the piece, except row 20, which is {left, top, width, height}.
inline constexpr int kWindowImageRows = 24;
extern const int32_t WindowImageRects[kWindowImageRows][4];

// A piece's texels: its corner and size.
struct WindowPiece {
  int32_t u, v, w, h;
};
WindowPiece GetWindowPiece(int row);

// Fixed image-manager entries and message slots the menu system loads.
inline constexpr int kMenuWindowImage = 2;
inline constexpr int kMenuButtonImage = 3;
inline constexpr int kMenuCaptionImage = 4;
inline constexpr int kMenuWirelessCaptionImage = 5;
inline constexpr int kMenuWhiteImage = 6;
inline constexpr int kMenuFillTileImage = 7;
inline constexpr int kMenuTitleTileImage = 8;
inline constexpr int kMenuMessages = 0;      // MENU.MES
inline constexpr int kControlsMessages = 1;  // CONTROLS.MES
inline constexpr int kSaveMessages = 2;      // SAVEMES.MES
inline constexpr int kSaveMessagesTurned = 3;

class CMenuSystem : public CSingleton<CMenuSystem> {
 public:
  static constexpr int kParts = 32;
  static constexpr uint8_t kFreeId = 255;
  enum : int32_t { kPartFree = 0, kPartShown = 1, kPartHidden = 2 };

  struct PartEntry {
    uint8_t id = kFreeId;
    CMenuPart* part = nullptr;
    int32_t state = kPartFree;
  };

  CMenuSystem();
  ~CMenuSystem() override = default;  // the parts belong to their screens

  // Loads the fonts, message files and window images, a loading-screen
  // frame between the steps.
  void Load();
  // Releases the window, button and caption images and every message slot;
  // nothing before a load.
  void Unload();
  // The start and end of a modal loop: the modal drawing offset and the
  // layout flag; the end also empties the part table.
  void BeginModal();
  void EndModal();

  // The lowest part id that no entry bears.
  uint8_t FindFreeId() const;
  // Registers the part in the first free entry, shown; 0 when all 32 are
  // taken (the part then stays invisible).
  int32_t AddPart(CMenuPart* part, const uint8_t& id);
  // These act on every entry that bears the id.
  void RemovePart(const uint8_t& id);
  void HidePart(const uint8_t& id);
  void ShowPart(const uint8_t& id);
  int32_t* GetRotatedFlag() { return &images.rotated; }
  // Draws the shown parts in table order.
  void DrawParts();

  // The block every registered part points to: the window, button and
  // caption image entries (-1 when not loaded), the modal drawing offset
  // and the rotated flag.
  WindowTextures images;
  PartEntry parts[kParts];

 private:
  void SetState(uint8_t id, int32_t state);
};

// A full-screen rectangle (480 x 272, no offset, no image) darkening the
// game picture, and the same in the caller's colour.
void DrawDimOverlay(int32_t layer);
void DrawScreenRect(uint32_t colour, int32_t layer);
