#pragma once
// A sprite (or a plain colour block without one) filling its rect, tinted by
// its colour. Templates name the sprite; the name is resolved through a
// resolver the sprite manager installs, when the sprite is first needed.
//
// Filling shows part of the image: horizontally or vertically from one edge,
// or radially around the centre over 360 degrees from a starting edge,
// clockwise or not. VisibleShape() gives the shown part as a polygon in
// local space for the renderer (texture coordinates follow from the draw
// rect).

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

class Sprite;

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Where filling starts: Left / Right for horizontal, Bottom / Top for
    // vertical, any edge's middle for radial.
    enum class FillOrigin { Bottom, Right, Top, Left };

    using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string&)>;
    // How sprite names become sprites (the sprite manager installs it).
    static void SetSpriteResolver(SpriteResolver resolver);
    // A sprite by name through the installed resolver (nullptr without one).
    static std::shared_ptr<Sprite> ResolveSprite(const std::string& name);

    Image() : Graphic(true) {}

    // The sprite, resolved from its name on first use; nullptr: a colour block.
    std::shared_ptr<Sprite> GetSprite() const;
    // Sets the sprite; its name is kept for copies and templates.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const std::string& SpriteName() const { return spriteName_; }
    // Sets the sprite by name; it is looked up when first needed.
    void SpriteName(std::string name);
    // Sizes the rect to the sprite's natural size (nothing without a sprite).
    void SetNativeSize();

    // Keep the sprite's aspect inside the rect (centred), instead of stretching.
    bool PreserveAspect() const { return preserveAspect_; }
    void PreserveAspect(bool value) { preserveAspect_ = value; }

    // How filling cuts the image (None: the whole image, whatever the amount).
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // The edge filling starts from.
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // Radial filling's direction.
    bool FillClockwise() const { return fillClockwise_; }
    void FillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Part shown, 0..1 (clamped; NaN reads as 0).
    float FillAmount() const { return fillAmount_; }
    void FillAmount(float amount);

    // The rect the sprite is drawn in, local space (aspect applied).
    Rect DrawRect() const;
    // The shown part of DrawRect as a polygon, counter-clockwise; a fan from
    // its first point triangulates it. Empty when nothing shows.
    std::vector<Vec2> VisibleShape() const;

    void SerializeFields(Fields& fields) override;

private:
    mutable std::shared_ptr<Sprite> sprite_;
    std::string spriteName_;
    mutable bool spriteLookedUp_ = true;  // nothing to look up yet
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
};

void to_json(nlohmann::json& j, const Image::FillMethod& method);
void from_json(const nlohmann::json& j, Image::FillMethod& method);
void to_json(nlohmann::json& j, const Image::FillOrigin& origin);
void from_json(const nlohmann::json& j, Image::FillOrigin& origin);

}  // namespace Engine
