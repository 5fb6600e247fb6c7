// The works of the screens between fights: the select's face tiles (44, and
// 98 on the second select screen), each side's cursor and portrait (31), the
// map's character markers (30), the versus screen's name plates (57) and side
// markers (146), and the world map's plane (46), with the select state they
// read and their per-character tables.
#pragma once

#include <cstdint>

// The select state the works read and signal through (besides the stage
// state's effects_signal and the game state's freeze flag).
struct SelectWorksState {
  int16_t colour_list[16];      // the characters shown in colour (when present)
  uint8_t colour_list_present;
  uint8_t palette_hold;         // the face tiles leave their palettes as they are
  uint8_t marker_flags[12];     // a character's marker moves on to its still step
  uint8_t reserved[12];         // a character's marker shows its reserved state
  uint8_t special_marker;       // character 8's marker is shown
  uint8_t marker_done;          // character 8's marker has glowed its 180 frames
  uint8_t visited[12];          // the map's locations the plane has reached
  uint8_t demo_step;            // the second select screen's demonstration step
};
extern SelectWorksState select_works;

void eff_routine30_run();
void eff_routine31_run();
void eff_routine44_run();
void eff_routine46_run();
void eff_routine57_run();
void eff_routine98_run();
void eff_routine146_run();
// Row 31's state routines on the side's PlayerWork: type 0 side 0's, the
// others side 1's; variant 0 the cursor, 1-3 the portrait's parts.
void eff_state_run_by_side();
void eff_state_run_by_side_b();

// Per-character tables (null or 0 outside 0-11).
inline constexpr int kWorldLocations = 12;
struct MapPoint {
  int16_t x, y;
};
extern const MapPoint kWorldMap[kWorldLocations];
extern const uint8_t kPlaneSprites[16];
extern const uint8_t kArrivalSounds[kWorldLocations];
extern const uint8_t kFacePaletteNumbers[12];
extern const MapPoint kCursorPlaces[12];
// A character's face palette (16 colours), in colour or grey.
const uint16_t* face_tile_palette(int32_t c, bool grey);
// A character's portrait palette: 48 colours for its colour choice (0, 1).
const uint16_t* portrait_palette(int32_t c, int32_t choice);
