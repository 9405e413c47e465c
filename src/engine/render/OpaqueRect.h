#pragma once
// The largest axis-aligned rectangle of fully opaque pixels in a picture:
// whatever is drawn below such a picture does not show there, so a frame
// can leave it out inside that rectangle (a panel's body over a dimmed
// scene, a wheel's disc over its light).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Engine {

// `alphaAt(x, y)` gives a pixel's alpha (0 to 255); an empty rectangle when
// no pixel is opaque.
template <class AlphaAt>
SDL_Rect LargestOpaqueRect(int width, int height, AlphaAt alphaAt) {
    SDL_Rect best{0, 0, 0, 0};
    long bestArea = 0;
    // For each column, how many opaque pixels end at the current row; each
    // row's histogram of those is searched for its largest rectangle with a
    // stack of rising bars.
    std::vector<int> run(static_cast<size_t>(width) + 1, 0);
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(width) + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) run[static_cast<size_t>(x)] = alphaAt(x, y) == 255 ? run[static_cast<size_t>(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = run[static_cast<size_t>(x)];  // run[width] stays 0 and empties the stack
            while (!stack.empty() && run[static_cast<size_t>(stack.back())] >= h) {
                const int barHeight = run[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(barHeight) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = SDL_Rect{left, y - barHeight + 1, x - left, barHeight};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace Engine
