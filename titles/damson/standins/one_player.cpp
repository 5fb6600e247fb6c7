// Stand-in for DAMSON's one-player task and flow steps, which replaces this
// file.
#include "titles/damson/standins/one_player.h"

FlowState flow_state;
