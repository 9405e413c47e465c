/*
 * Resolves an image's sprite by name and works out which part of its rect is shown. VisibleShape
 * starts from DrawRect, which asks for the sprite only when its aspect must be kept, then cuts the
 * rect by the fill settings. GetSprite caches its result, found or not, and SetSprite and
 * SpriteName keep that cache in step with the name. All images share one resolver, which must be
 * installed before a sprite is first needed, because a lookup made without it also counts as done.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/media/Sprite.h"
#include "engine/ui/EnumJson.h"

namespace Engine {
namespace {

// Every enumerator needs an entry here: a missing one would be written as "", which reading
// rejects.
constexpr EnumName<Image::FillMethod> kMethodNames[] = {
    {Image::FillMethod::None, "none"},
    {Image::FillMethod::Horizontal, "horizontal"},
    {Image::FillMethod::Vertical, "vertical"},
    {Image::FillMethod::Radial360, "radial360"},
};

constexpr EnumName<Image::FillOrigin> kOriginNames[] = {
    {Image::FillOrigin::Bottom, "bottom"},
    {Image::FillOrigin::Right, "right"},
    {Image::FillOrigin::Top, "top"},
    {Image::FillOrigin::Left, "left"},
};

Image::SpriteResolver& Resolver() {
    static Image::SpriteResolver resolver;
    return resolver;
}

constexpr float kTwoPi = 2 * kPi;

// std::fmod keeps the sign of its input, so negative angles are lifted by a full turn: -π/2
// becomes 3π/2.
float WrapRadians(float a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

// Where the ray from the centre at `angle` leaves a box of half size `half`.
Vec2 BoundaryPoint(Vec2 centre, Vec2 half, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float inf = std::numeric_limits<float>::infinity();
    // Distances along the ray to the vertical and horizontal sides; the nearer one is the exit. A
    // ray parallel to a side never meets it, hence infinity. For half size (50, 20) at angle 0, tx
    // is 50 and ty infinite, so the point lies 50 right of the centre.
    const float tx = std::fabs(c) > 1e-6f ? half.x / std::fabs(c) : inf;
    const float ty = std::fabs(s) > 1e-6f ? half.y / std::fabs(s) : inf;
    const float t = std::min(tx, ty);
    return {centre.x + c * t, centre.y + s * t};
}

std::vector<Vec2> RectPolygon(const Rect& r) {
    return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

std::vector<Vec2> RadialPolygon(const Rect& r, Image::FillOrigin origin, bool clockwise, float amount) {
    const Vec2 centre = r.Center();
    const Vec2 half{r.width / 2, r.height / 2};
    float start = 0;
    // Angles are counter-clockwise from the right with y up, so the bottom edge's middle is at
    // -π/2.
    switch (origin) {
        case Image::FillOrigin::Bottom: start = -kPi / 2; break;
        case Image::FillOrigin::Right: start = 0; break;
        case Image::FillOrigin::Top: start = kPi / 2; break;
        case Image::FillOrigin::Left: start = kPi; break;
    }
    const float sweep = amount * kTwoPi;
    const float dir = clockwise ? -1.0f : 1.0f;

    // Boundary points in sweep order: the start, the corners passed, the end.
    struct Along { float offset; Vec2 point; };
    std::vector<Along> boundary{{0, BoundaryPoint(centre, half, start)}};
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (const Vec2& corner : corners) {
        const float angle = std::atan2(corner.y - centre.y, corner.x - centre.x);
        // How far along the sweep the corner lies, in either direction. For a square filled
        // clockwise from the bottom by 0.5, the sweep is π: bottom left is at π/4 and top left at
        // 3π/4, both kept, while the right corners, at 5π/4 and 7π/4, are dropped. The left half
        // shows.
        const float offset = WrapRadians(dir * (angle - start));
        // The margins leave out corners that coincide with the start or end point, which would be
        // listed twice.
        if (offset > 1e-6f && offset < sweep - 1e-6f) boundary.push_back({offset, corner});
    }
    std::sort(boundary.begin() + 1, boundary.end(), [](const Along& a, const Along& b) { return a.offset < b.offset; });
    boundary.push_back({sweep, BoundaryPoint(centre, half, start + dir * sweep)});

    // The centre comes first so that a fan from it covers the shape even past half a turn, when
    // the polygon is no longer convex.
    std::vector<Vec2> polygon{centre};
    // Counter-clockwise output: a clockwise sweep is listed from its end.
    if (clockwise) {
        for (auto it = boundary.rbegin(); it != boundary.rend(); ++it) polygon.push_back(it->point);
    } else {
        for (const Along& a : boundary) polygon.push_back(a.point);
    }
    return polygon;
}

}  // namespace

// The JSON library finds these four by argument-dependent lookup, so they must stay in the enums'
// namespace.
void to_json(nlohmann::json& j, const Image::FillMethod& m) { EnumToJson<Image::FillMethod>(j, m, kMethodNames); }
void from_json(const nlohmann::json& j, Image::FillMethod& m) { EnumFromJson<Image::FillMethod>(j, m, kMethodNames); }
void to_json(nlohmann::json& j, const Image::FillOrigin& o) { EnumToJson<Image::FillOrigin>(j, o, kOriginNames); }
void from_json(const nlohmann::json& j, Image::FillOrigin& o) { EnumFromJson<Image::FillOrigin>(j, o, kOriginNames); }

void Image::SetSpriteResolver(SpriteResolver resolver) { Resolver() = std::move(resolver); }

std::shared_ptr<Sprite> Image::ResolveSprite(const std::string& name) {
    return Resolver() && !name.empty() ? Resolver()(name) : nullptr;
}

std::shared_ptr<Sprite> Image::GetSprite() const {
    // Looked up once per name, so a missing sprite is not searched for every frame.
    if (!spriteLookedUp_) {
        spriteLookedUp_ = true;
        if (Resolver()) sprite_ = Resolver()(spriteName_);
    }
    return sprite_;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // The name is read before the move below empties the pointer.
    spriteName_ = sprite ? sprite->Name() : std::string();
    sprite_ = std::move(sprite);
    // Marked as looked up so the resolver cannot replace the sprite given here.
    spriteLookedUp_ = true;
}

void Image::SpriteName(std::string name) {
    // The same name changes nothing while its sprite is loaded or still to be looked up. After a
    // failed lookup, setting it again falls through and allows another try.
    if (name == spriteName_ && (sprite_ || !spriteLookedUp_)) return;
    spriteName_ = std::move(name);
    sprite_.reset();
    // An empty name has nothing to find, so the resolver is not called for it.
    spriteLookedUp_ = spriteName_.empty();
}

void Image::SetNativeSize() {
    std::shared_ptr<Sprite> sprite = GetSprite();
    RectTransform* rect = GetEntity().GetRect();
    if (!sprite || !rect) return;
    rect->SetSizeWithCurrentAnchors(0, sprite->Size().x);
    rect->SetSizeWithCurrentAnchors(1, sprite->Size().y);
}

// NaN is handled first because std::clamp would let it through.
void Image::FillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

Rect Image::DrawRect() const {
    const RectTransform* rect = GetEntity().GetRect();
    Rect r = rect ? rect->GetRect() : Rect{};
    std::shared_ptr<Sprite> sprite = preserveAspect_ ? GetSprite() : nullptr;
    // Ruling out zero sizes here keeps the divisions below valid.
    if (!sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = sprite->Size().x / sprite->Size().y;
    // The wider shape keeps the full width, the other the full height. A 200 x 100 sprite in a 100
    // x 100 rect is drawn 50 high, moved up by 25.
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) / 2;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) / 2;
        r.width = w;
    }
    return r;
}

std::vector<Vec2> Image::VisibleShape() const {
    Rect r = DrawRect();
    // Tested before the empty case, so FillMethod::None shows the whole image even at amount 0.
    if (fillMethod_ == FillMethod::None || fillAmount_ >= 1) return RectPolygon(r);
    if (fillAmount_ <= 0) return {};
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            const float w = r.width * fillAmount_;
            // Any origin but Right, including the default Bottom, fills from the left. From the
            // right, a width of 100 at 0.25 gives a strip of 25 starting at 75.
            if (fillOrigin_ == FillOrigin::Right) r.x += r.width - w;
            r.width = w;
            return RectPolygon(r);
        }
        case FillMethod::Vertical: {
            const float h = r.height * fillAmount_;
            // Likewise, any origin but Top fills from the bottom.
            if (fillOrigin_ == FillOrigin::Top) r.y += r.height - h;
            r.height = h;
            return RectPolygon(r);
        }
        case FillMethod::Radial360:
            return RadialPolygon(r, fillOrigin_, fillClockwise_, fillAmount_);
        case FillMethod::None:
            break;
    }
    return RectPolygon(r);
}

void Image::SerializeFields(Fields& f) {
    Graphic::SerializeFields(f);
    // Read into a copy and passed through SpriteName: reading straight into spriteName_ would
    // leave the old sprite cached under the new name.
    std::string name = spriteName_;
    f("sprite", name);
    if (f.Reading()) SpriteName(name);
    f("preserveAspect", preserveAspect_);
    f("fillMethod", fillMethod_);
    f("fillOrigin", fillOrigin_);
    f("fillClockwise", fillClockwise_);
    f("fillAmount", fillAmount_);
    // The value was read directly into the field, so it is passed through the setter to be
    // clamped.
    if (f.Reading()) FillAmount(fillAmount_);
}

}  // namespace Engine
