// CEDAR's native layer as its game program sees it: the machine (registers,
// memory image, I/O area, work-RAM places), the task calls, the frame state
// words (the table in frame.h gives each word's name and values), the
// renderer's calls, the graphics banks and streamed graphics, the objects'
// set-up and retire routines and the sound codes. The program includes this one
// header; what the layer calls of the program is in program.h.
#pragma once

#include "titles/cedar/machine/frame.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/program.h"
#include "titles/cedar/machine/renderer.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/machine/tasks.h"
