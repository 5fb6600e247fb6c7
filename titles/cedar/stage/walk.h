// The walk of ours: placeholder stage content that runs on the program's
// core beside the families (data/walk_data.h its data). Its placed
// objects' type routines are the cedar_walk_* routines of neighbours.h
// (stage/walk_objects.cpp, the items in stage/walk_stage.cpp); here what
// the trigger action and the tests' scenes take of it.
#pragma once

namespace cedar_walk {

// The walk's old screen of stage n, for the tests' scenes: its palettes
// and the maps of planes 2 and 3 (the title stage's for stage 10).
void StageScreen(int stage);
// The walk's ground in plane 2's collision words, for the camera's height
// given.
void GroundBand(int camera_y);
// The set-ups of the bird and the beetle the walk's trigger action makes
// (a1 the placed object).
void BirdSetup();
void BeetleSetup();

}  // namespace cedar_walk
