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

// Per-character tables (null or 0 outside 0-11). Places are the works'
// (screen-fixed: y upward from the screen's foot at 256).
inline constexpr int kWorldLocations = 12;
struct MapPoint {
  int16_t x, y;
};
// The world map's places of the twelve stages (the characters' homes).
inline constexpr MapPoint kWorldMap[kWorldLocations] = {{190, 187}, {196, 195}, {300, 156}, {279, 188},
                                                        {274, 203}, {174, 198}, {136, 207}, {146, 179},
                                                        {160, 176}, {164, 180}, {259, 192}, {78, 198}};
// The face tiles' places (a character's cursor stands on its tile) and the
// characters' markers' places on the map.
inline constexpr MapPoint kCursorPlaces[12] = {{112, 64}, {144, 64}, {176, 64}, {208, 64}, {112, 32}, {144, 32},
                                               {176, 32}, {208, 32}, {272, 32}, {240, 32}, {240, 64}, {272, 64}};
inline constexpr MapPoint kMarkerPlaces[12] = {{200, 156}, {216, 192}, {280, 136}, {296, 172}, {292, 206}, {172, 196},
                                               {118, 196}, {125, 160}, {164, 142}, {164, 142}, {256, 196}, {62, 201}};
extern const uint8_t kPlaneSprites[16];
extern const uint8_t kArrivalSounds[kWorldLocations];
extern const uint8_t kFacePaletteNumbers[12];
// A character's face palette (16 colours), in colour or grey.
const uint16_t* face_tile_palette(int32_t c, bool grey);
// A character's portrait palette: 48 colours for its colour choice (0, 1).
const uint16_t* portrait_palette(int32_t c, int32_t choice);
