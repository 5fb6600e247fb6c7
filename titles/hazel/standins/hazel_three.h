// Stand-ins that HAZEL III replaces: the rows of the routine table that
// the play code gives (the stage flow's, the behaviour routines', the
// spawners' and the movers'), which change nothing yet.
#pragma once

void hazel_row_standin_three();
