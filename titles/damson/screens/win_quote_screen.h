// The win-quote screen after a one-player match: both sides' faces and
// quote frames, the winner's quote typed out and held, then the fade and the
// post-match request. Steps 2-6 of the local post-match table.
#pragma once

// Loads the two sides' faces and spawns the screen's works; after a bonus
// stage (the skip flag) goes straight to the leaving step.
void winquote_setup();
// The six face and quote data pointers, three by side: the side's loaded
// face data and its two attribute tables.
void winquote_face_pointers();
// The screen's 528 colours from the loaded select data into the working
// palette from bank 6 on (banks 6 and 7, the first palette of bank 8); the
// continue screen's set-up takes the same block.
void winquote_screen_colours();
// Types the quote; once typed and not fading, holds it 300 frames.
void winquote_type();
// Types on, checks the skip once typed, counts the hold down, then fades.
void winquote_hold();
// Waits for the fade, then 5 frames to leave.
void winquote_skip();
// Counts down and leaves (the post-match request in the arcade mode); the
// skip is applied each frame before that.
void winquote_leave();
