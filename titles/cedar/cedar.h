// CEDAR's native layer as its game program sees it: the machine (registers,
// memory image, I/O area, work-RAM places), the task calls, the frame state
// words (the table in frame.h gives each word's name and values), the
// renderer's calls, the graphics banks and streamed graphics, the objects'
// set-up and retire routines and the sound codes. The program includes this one
// header; what the layer calls of the program is in program.h.
#pragma once

#include "titles/cedar/frame.h"
#include "titles/cedar/gfx_banks.h"
#include "titles/cedar/gfx_stream.h"
#include "titles/cedar/hooks.h"
#include "titles/cedar/machine.h"
#include "titles/cedar/objects.h"
#include "titles/cedar/program.h"
#include "titles/cedar/renderer.h"
#include "titles/cedar/sound_dispatch.h"
#include "titles/cedar/tasks.h"
