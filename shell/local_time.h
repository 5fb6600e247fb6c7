// The console's local date and time, for the play date of the system data.
#pragma once

struct PlayDateTime;

void ReadLocalTime(PlayDateTime& out);
