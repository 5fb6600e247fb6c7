// Ad hoc control and ad hoc matching, as the wireless layer uses them.
#pragma once

#include "shell/netplay/adhoc_control.h"
#include "shell/netplay/matching.h"
