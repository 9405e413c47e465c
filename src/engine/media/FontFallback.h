#pragma once
// The fonts that draw what a label's own font lacks, tried in order: no one
// font file covers every script the game shows (a Korean text in a Latin
// font, a Thai toast, the Latin digits of a Japanese label). Text is cut
// into runs of the font that has each character (TextMeasure::FontRuns);
// measuring and drawing both follow those runs.
//
// The chain holds loaders, so a font is read only when a text first needs a
// character that the fonts before it lack. Without a chain of its own the
// engine uses its built-in fonts (Font::BuiltInFallbacks' order).

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Font;

class FontFallback {
public:
    using Loader = std::function<std::shared_ptr<Font>()>;

    // Replaces the chain (the config layer installs the language fonts').
    static void SetChain(std::vector<Loader> chain);
    // Back to the built-in fonts (tests).
    static void ResetChain();
    // How many fonts the chain names.
    static size_t Size();
    // Font `index` of the chain, loaded on first need and kept; nullptr when
    // it cannot be loaded (then it is skipped).
    static std::shared_ptr<Font> At(size_t index);
};

}  // namespace Engine
