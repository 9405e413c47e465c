#pragma once
// How the program asks its allocator to behave, set once at the start,
// before anything is allocated in earnest.

namespace App {

// Pixel buffers (textures, the offscreen surface) come and go all the time:
// a panel opens, a counter changes its text, a turning light gets a new
// raster. Left to its own heuristics, the allocator raises the size above
// which it maps such buffers directly after the first one is freed, so later
// ones land in the heap, fragment it and keep resident memory growing minute
// by minute. A fixed threshold keeps every buffer of a texture's size mapped
// and returned to the system as soon as it is freed.
void ApplyMemoryPolicy();

}  // namespace App
