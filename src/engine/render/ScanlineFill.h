#pragma once
// Turned and cut shapes (a fan of triangles from the first point, as images
// give them) filled row by row into 32-bit ARGB pixels, sampling a texture
// (nearest texel) tinted by one colour and blended over what is there.
// SDL's software renderer tests every pixel of each triangle's bounding box,
// which for a thin turned rope or a light ray is mostly empty.
//
// A pixel belongs to a triangle when its centre is inside, measured in
// fixed point with a top-left rule, so the triangles of a fan share their
// edges without gaps or pixels drawn twice. Every pixel's colour depends on
// its own position only, so a fill cut by a clip rectangle draws exactly the
// pixels of the uncut fill inside it.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Engine {

struct ScanlineTexture {
    const uint8_t* pixels = nullptr;  // 32-bit ARGB rows
    int pitch = 0;                    // bytes per row
    int width = 0, height = 0;
};

// Whether it fills this shape: at least three points, all finite and of one
// colour.
bool ScanlineFillable(const std::vector<SDL_Vertex>& verts);
// Fills the fan over `verts` (ScanlineFillable) into `target` (ARGB8888)
// within `clip`, blended; `texture` may be null for a plain colour.
void ScanlineFill(SDL_Surface* target, const SDL_Rect& clip, const std::vector<SDL_Vertex>& verts,
                  const ScanlineTexture* texture);

}  // namespace Engine
