#pragma once
// Text labels, in the two kinds templates name: `Text`, the basic label
// (rich text can be switched off), and `StyledText`, the styled label (rich
// text always on, extra character spacing). Both share this implementation;
// code that takes any label uses TextLabel.
//
// The font is held by name for templates and resolved through a resolver the
// config layer installs (a label without a font name asks it for its
// default, the language's font); without a font the sizes are estimated
// (TextMeasure). Labels are not raycast targets by default, so a caption laid
// over a control never takes its taps.
//
// Best fit (on unless a template turns it off): a text too wide for its rect
// (or, wrapping, too tall) is shown at the largest size that fits, going down
// from the set size in steps of a tenth of it to the label's minimum (0.6 of
// the set size unless given), so a label opens few sizes. A whole number that
// does not fit even then is shortened ("12.3K", then "12K"). Measured once per
// text and rect, not every frame.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Font;

enum class TextAlign {
    TopLeft, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class TextLabel : public Graphic {
public:
    using FontResolver = std::function<std::shared_ptr<Font>(const std::string&)>;

    // How font names become fonts (the font manager installs it).
    static void SetFontResolver(FontResolver resolver);

    // (GetText / SetText: the basic kind's class name would hide a Text().)
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    const std::string& FontName() const { return fontName_; }
    // Sets the font by name; it is looked up when first needed.
    void FontName(std::string name);
    // The font, resolved from its name on first use (nullptr: estimated sizes).
    std::shared_ptr<Font> GetFont() const;
    // Sets the font directly; its name is kept for copies.
    void SetFont(std::shared_ptr<Font> font, std::string name);

    // In layout units; a non-positive size is ignored.
    float FontSize() const { return fontSize_; }
    void FontSize(float size) { fontSize_ = size > 0 ? size : fontSize_; }
    // Where the lines sit in the rect (middle centre by default).
    TextAlign Alignment() const { return alignment_; }
    void Alignment(TextAlign align) { alignment_ = align; }
    // Bold / italic, applied by SDL_ttf.
    FontStyle Style() const { return style_; }
    void Style(FontStyle style) { style_ = style; }
    // Distance between baselines as a multiple of the font's line height.
    float LineSpacing() const { return lineSpacing_; }
    void LineSpacing(float spacing) { lineSpacing_ = spacing; }
    // Break lines at the rect's width (otherwise only at '\n').
    bool Wrap() const { return wrap_; }
    void Wrap(bool wrap) { wrap_ = wrap; }
    // Shrink to fit the rect (see above).
    bool BestFit() const { return bestFit_; }
    void BestFit(bool fit) { bestFit_ = fit; }
    // The smallest best-fit size in layout units; 0: kMinFitScale x the set size.
    float MinFontSize() const { return minFontSize_; }
    void MinFontSize(float size) { minFontSize_ = size > 0 ? size : 0; }
    // The size the text is drawn at: the set size, or smaller to fit.
    float ShownFontSize() const;
    // The text as drawn: the set text, or a whole number shortened to fit.
    const std::string& ShownText() const;

    // Best fit goes down in steps of this fraction of the set size ...
    static constexpr float kFitStep = 0.1f;
    // ... to this fraction of it, unless the label names its own minimum.
    static constexpr float kMinFitScale = 0.6f;
    // Whether colour tags are parsed (always for StyledText).
    virtual bool RichTextEnabled() const { return richText_; }
    void RichTextEnabled(bool enabled) { richText_ = enabled; }
    // Layout units added after each character (StyledText only; 0 for Text).
    virtual float CharacterSpacing() const { return 0; }

    // The text as shown: tags parsed into coloured runs (one run in the
    // label's colour when rich text is off); best fit applied.
    RichTextResult Runs() const;
    // The lines as drawn: broken at the rect's width when Wrap is on.
    TextLayoutResult Layout() const;
    // Width of the widest line without wrapping, at the set size.
    float PreferredWidth() const;
    // Height of the lines as laid out at the rect's current width.
    float PreferredHeight() const;
    // What the measurer gets for this label (at the shown size).
    TextStyle MeasureStyle() const;

    void SerializeFields(Fields& fields) override;

protected:
    TextLabel() : Graphic(false) {}

private:
    // The shown text and size for the current text, rect and style.
    struct Fit {
        std::string text, shown;
        float fontSize = 0, width = 0, height = 0, minSize = 0, lineSpacing = 0, spacing = 0;
        const Font* font = nullptr;
        FontStyle style = FontStyle::Normal;
        bool wrap = false, rich = false, valid = false;
        float shownSize = 0;
    };
    const Fit& CurrentFit() const;
    TextStyle StyleAt(float size) const;
    RichTextResult RunsOf(const std::string& text) const;

    std::string text_;
    std::string fontName_;
    mutable std::shared_ptr<Font> font_;
    mutable bool fontLookedUp_ = false;
    float fontSize_ = 36;
    TextAlign alignment_ = TextAlign::MiddleCenter;
    FontStyle style_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    bool wrap_ = true;
    bool richText_ = true;
    bool bestFit_ = true;
    float minFontSize_ = 0;
    mutable Fit fit_;
};

// The basic label.
class Text final : public TextLabel {};

// The styled label: rich text always on, with character spacing.
class StyledText final : public TextLabel {
public:
    bool RichTextEnabled() const override { return true; }
    // Layout units added after each character.
    float CharacterSpacing() const override { return characterSpacing_; }
    void CharacterSpacing(float spacing) { characterSpacing_ = spacing; }

    void SerializeFields(Fields& fields) override;

private:
    float characterSpacing_ = 0;
};

void to_json(nlohmann::json& j, const TextAlign& align);
void from_json(const nlohmann::json& j, TextAlign& align);
void to_json(nlohmann::json& j, const FontStyle& style);
void from_json(const nlohmann::json& j, FontStyle& style);

}  // namespace Engine
