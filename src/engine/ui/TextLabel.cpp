#include "engine/ui/TextLabel.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/EnumJson.h"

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
    // Looked up once per name: a missing font is not searched for on every measure.
    if (!fontLookedUp_) {
        fontLookedUp_ = true;
        if (!fontName_.empty() && Resolver()) font_ = Resolver()(fontName_);
    }
    return font_;
}

void TextLabel::SetFont(std::shared_ptr<Font> font, std::string name) {
    font_ = std::move(font);
    fontName_ = std::move(name);
    fontLookedUp_ = true;
}

TextStyle TextLabel::MeasureStyle() const {
    TextStyle style;
    style.font = GetFont();
    style.size = fontSize_;
    style.bold = style_ == FontStyle::Bold || style_ == FontStyle::BoldItalic;
    style.italic = style_ == FontStyle::Italic || style_ == FontStyle::BoldItalic;
    style.characterSpacing = CharacterSpacing();
    return style;
}

RichTextResult TextLabel::Runs() const {
    if (RichTextEnabled()) return RichText::Parse(text_, GetColor());
    RichTextResult plain;
    plain.plain = text_;
    if (!text_.empty()) plain.runs.push_back({0, text_.size(), GetColor()});
    return plain;
}

TextLayoutResult TextLabel::Layout() const {
    const RectTransform* rect = GetEntity().GetRect();
    const float width = wrap_ && rect ? rect->Size().x : 0.0f;
    // A rect of no width (not laid out yet) does not wrap every word apart.
    return TextLayout::Break(Runs().plain, MeasureStyle(), width > 0 ? width : 0.0f, lineSpacing_);
}

float TextLabel::PreferredWidth() const {
    return TextLayout::Break(Runs().plain, MeasureStyle(), 0, lineSpacing_).width;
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
    if (f.Reading() && fontSize_ <= 0) fontSize_ = 36;
}

void StyledText::SerializeFields(Fields& f) {
    TextLabel::SerializeFields(f);
    f("characterSpacing", characterSpacing_);
}

}  // namespace Engine
