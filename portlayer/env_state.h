// The current draw and display environments, as the layer's own code
// changes them (the draw's packets, the environment calls).
#pragma once

#include "portlayer/display.h"

DrawEnv& MutableDrawEnv();
DispEnv& MutableDispEnv();
