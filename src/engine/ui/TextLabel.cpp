#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/EnumJson.h"
#include "engine/ui/ShortNumber.h"

namespace Engine {
namespace {

constexpr EnumName<TextAlign> kAlignNames[] = {
    {TextAlign::TopLeft, "topLeft"},       {TextAlign::TopCenter, "topCenter"},
    {TextAlign::TopRight, "topRight"},     {TextAlign::MiddleLeft, "middleLeft"},
    {TextAlign::MiddleCenter, "middleCenter"}, {TextAlign::MiddleRight, "middleRight"},
    {TextAlign::BottomLeft, "bottomLeft"}, {TextAlign::BottomCenter, "bottomCenter"},
    {TextAlign::BottomRight, "bottomRight"},
};

constexpr EnumName<FontStyle> kStyleNames[] = {
    {FontStyle::Normal, "normal"},
    {FontStyle::Bold, "bold"},
    {FontStyle::Italic, "italic"},
    {FontStyle::BoldItalic, "boldItalic"},
};

TextLabel::FontResolver& Resolver() {
    static TextLabel::FontResolver resolver;
    return resolver;
}

}  // namespace

void to_json(nlohmann::json& j, const TextAlign& align) { EnumToJson<TextAlign>(j, align, kAlignNames); }
void from_json(const nlohmann::json& j, TextAlign& align) { EnumFromJson<TextAlign>(j, align, kAlignNames); }
void to_json(nlohmann::json& j, const FontStyle& style) { EnumToJson<FontStyle>(j, style, kStyleNames); }
void from_json(const nlohmann::json& j, FontStyle& style) { EnumFromJson<FontStyle>(j, style, kStyleNames); }

void TextLabel::SetFontResolver(FontResolver resolver) { Resolver() = std::move(resolver); }

void TextLabel::FontName(std::string name) {
    if (name == fontName_ && fontLookedUp_) return;
    fontName_ = std::move(name);
    font_.reset();
    fontLookedUp_ = false;
}

std::shared_ptr<Font> TextLabel::GetFont() const {
    // Looked up once per name: a missing font is not searched for on every
    // measure. No name asks the resolver for its default font.
    if (!fontLookedUp_) {
        fontLookedUp_ = true;
        if (Resolver()) font_ = Resolver()(fontName_);
    }
    return font_;
}

void TextLabel::SetFont(std::shared_ptr<Font> font, std::string name) {
    font_ = std::move(font);
    fontName_ = std::move(name);
    fontLookedUp_ = true;
}

TextStyle TextLabel::MeasureStyle() const { return StyleAt(ShownFontSize()); }

TextStyle TextLabel::StyleAt(float size) const {
    TextStyle style;
    style.font = GetFont();
    style.size = size;
    style.bold = style_ == FontStyle::Bold || style_ == FontStyle::BoldItalic;
    style.italic = style_ == FontStyle::Italic || style_ == FontStyle::BoldItalic;
    style.characterSpacing = CharacterSpacing();
    return style;
}

RichTextResult TextLabel::Runs() const { return RunsOf(ShownText()); }

RichTextResult TextLabel::RunsOf(const std::string& text) const {
    if (RichTextEnabled()) return RichText::Parse(text, GetColor());
    RichTextResult plain;
    plain.plain = text;
    if (!text.empty()) plain.runs.push_back({0, text.size(), GetColor()});
    return plain;
}

float TextLabel::ShownFontSize() const { return CurrentFit().shownSize; }

const std::string& TextLabel::ShownText() const { return CurrentFit().shown; }

const TextLabel::Fit& TextLabel::CurrentFit() const {
    const RectTransform* rect = GetEntity().GetRect();
    const Vec2 box = bestFit_ && rect ? rect->Size() : Vec2{0, 0};
    const Font* font = GetFont().get();
    // Asked for several times a frame by the renderer: compared in place, rebuilt only on a change.
    if (fit_.valid && fit_.text == text_ && fit_.fontSize == fontSize_ && fit_.width == box.x &&
        fit_.height == box.y && fit_.minSize == minFontSize_ && fit_.lineSpacing == lineSpacing_ &&
        fit_.spacing == CharacterSpacing() && fit_.font == font && fit_.style == style_ && fit_.wrap == wrap_ &&
        fit_.rich == RichTextEnabled()) {
        return fit_;
    }
    Fit key;
    key.text = text_;
    key.fontSize = fontSize_;
    key.width = box.x;
    key.height = box.y;
    key.minSize = minFontSize_;
    key.lineSpacing = lineSpacing_;
    key.spacing = CharacterSpacing();
    key.font = font;
    key.style = style_;
    key.wrap = wrap_;
    key.rich = RichTextEnabled();
    key.valid = true;
    key.shown = text_;
    key.shownSize = fontSize_;
    fit_ = std::move(key);
    // Nothing to fit into: a rect not laid out yet, or best fit off.
    if (fit_.width <= 0 || text_.empty()) return fit_;

    const float width = fit_.width, height = fit_.height;
    auto fits = [&](const std::string& text, float size) {
        const TextLayoutResult layout =
            TextLayout::Break(RunsOf(text).plain, StyleAt(size), wrap_ ? width : 0, lineSpacing_);
        // Half a unit of slack: a text measured exactly as wide as its rect fits.
        if (layout.width > width + 0.5f) return false;
        // One line always fits its height; wrapped lines must stay inside it.
        return layout.lines.size() <= 1 || !wrap_ || layout.height <= height + 0.5f;
    };
    if (fits(text_, fontSize_)) return fit_;

    // The sizes to try, largest first: steps of a tenth of the set size down
    // to the minimum, which is always the last.
    const float minimum = minFontSize_ > 0 ? std::min(minFontSize_, fontSize_) : fontSize_ * kMinFitScale;
    std::vector<float> sizes;
    for (int k = 1;; ++k) {
        const float size = std::round(fontSize_ * (1 - kFitStep * static_cast<float>(k)));
        if (size <= minimum + 0.5f) break;
        sizes.push_back(size);
    }
    sizes.push_back(minimum);
    // A single line's width scales with the size: skip sizes that cannot fit.
    auto firstThatMayFit = [&](const std::string& text) {
        size_t first = 0;
        if (!wrap_) {
            const float natural = TextLayout::Break(RunsOf(text).plain, StyleAt(fontSize_), 0, lineSpacing_).width;
            const float largest = natural > 0 ? fontSize_ * width / natural : fontSize_;
            while (first + 1 < sizes.size() && sizes[first] > largest + 0.5f) ++first;
        }
        return first;
    };
    for (size_t i = firstThatMayFit(text_); i < sizes.size(); ++i) {
        if (fits(text_, sizes[i])) {
            fit_.shownSize = sizes[i];
            return fit_;
        }
    }
    // Too wide even at the smallest size: a number is shortened, at the
    // largest size its short form fits.
    for (int digits : {3, 2}) {
        const std::optional<std::string> shortForm = ShortNumber::Abbreviate(text_, digits);
        if (!shortForm) break;
        if (fits(*shortForm, fontSize_)) {
            fit_.shown = *shortForm;
            return fit_;
        }
        for (size_t i = firstThatMayFit(*shortForm); i < sizes.size(); ++i) {
            if (fits(*shortForm, sizes[i])) {
                fit_.shown = *shortForm;
                fit_.shownSize = sizes[i];
                return fit_;
            }
        }
    }
    fit_.shownSize = minimum;
    return fit_;
}

TextLayoutResult TextLabel::Layout() const {
    const RectTransform* rect = GetEntity().GetRect();
    const float width = wrap_ && rect ? rect->Size().x : 0.0f;
    // A rect of no width (not laid out yet) does not wrap every word apart.
    return TextLayout::Break(Runs().plain, MeasureStyle(), width > 0 ? width : 0.0f, lineSpacing_);
}

float TextLabel::PreferredWidth() const {
    return TextLayout::Break(RunsOf(text_).plain, StyleAt(fontSize_), 0, lineSpacing_).width;
}

float TextLabel::PreferredHeight() const { return Layout().height; }

void TextLabel::SerializeFields(Fields& f) {
    Graphic::SerializeFields(f);
    f("text", text_);
    std::string font = fontName_;
    f("font", font);
    if (f.Reading()) FontName(font);
    f("fontSize", fontSize_);
    f("alignment", alignment_);
    f("fontStyle", style_);
    f("lineSpacing", lineSpacing_);
    f("wrap", wrap_);
    f("richText", richText_);
    f("bestFit", bestFit_);
    f("minFontSize", minFontSize_);
    if (f.Reading() && minFontSize_ < 0) minFontSize_ = 0;
    if (f.Reading() && fontSize_ <= 0) fontSize_ = 36;
}

void StyledText::SerializeFields(Fields& f) {
    TextLabel::SerializeFields(f);
    f("characterSpacing", characterSpacing_);
}

}  // namespace Engine
