// Stream files of the music thread and the port layer.
//
// Minimal form until music streaming is built: nothing is open to close.
#pragma once

void StreamFileShutdown();
