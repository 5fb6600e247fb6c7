// What the shell's start-up and exit paths call of wireless play.
//
// STAND-IN until wireless play is built: no matching context, ad hoc link or
// net protocol ever runs, so stopping them only settles the play state.
#pragma once

// Ends a running net protocol: play state 1 (wireless running) becomes 2.
// Safe when no net game ran.
void StopNetProtocol();
// Stops an ad hoc matching context when one runs.
void StopMatching();
// Disconnects ad hoc control when it is connected.
void AdhocctlDisconnect();
