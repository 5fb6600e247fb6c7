// The port's fade level over the layers, the frame kept around a render,
// and the backup of the arcade's tile layers around the port's title
// picture.
#pragma once

// The fade level (0-128) into the colour bytes of every sprite, text-layer
// and port-text packet (and the panels and border) of both buffers; the
// background level into the background packets; 128 into all of them.
void juniper_apply_brightness();
void juniper_apply_background_brightness();
void juniper_full_brightness();
// One frame rendered with the port-text and panel counts and the buffer
// index kept.
void juniper_render_frame_keep();
// Fades out by 4 a frame (the stream with it in the stream form), then one
// more frame.
void juniper_fade_out();
// +32 up to 128, nothing while quitting or restarting or at 128.
void juniper_fade_in_step();
// The start counter cleared, the pads read once, the fade level 0 applied.
void juniper_fade_reset();
// 0xD000-0xDFFF into the backup, and back (only while the active mode is
// the option), with the top lines posted again and a full rebuild.
void juniper_save_layers();
void juniper_restore_layers();
