/*
 * Compares two command lists to find the pixels that must be drawn again, and picks the command
 * from which an animated layer is worth drawing over a kept picture. Damage pairs commands by
 * (owner, part), adds the bounds of those that differ, and lets Grow widen the result around
 * commands that cannot be cut. The full comparison also keeps changedFrames, which
 * AnimatedLayerStart reads, so it has to run on a list first.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameVerts(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
            a[i].tex_coord.x != b[i].tex_coord.x || a[i].tex_coord.y != b[i].tex_coord.y ||
            !SameColor(a[i].color, b[i].color)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DrawCommand::SameLook(const DrawCommand& o) const {
    if (kind != o.kind || blend != o.blend || textureId != o.textureId || !SameColor(color, o.color) ||
        !SameRect(clip, o.clip) || !SameRect(bounds, o.bounds)) {
        return false;
    }
    switch (kind) {
        case Kind::Fill:
        case Kind::BlendFill: return SameRect(dst, o.dst);
        case Kind::Copy: return SameRect(src, o.src) && SameRect(dst, o.dst);
        // src is not compared, because a turned copy always draws the whole texture.
        case Kind::CopyTurned:
            return degrees == o.degrees && turnedDst.x == o.turnedDst.x && turnedDst.y == o.turnedDst.y &&
                   turnedDst.w == o.turnedDst.w && turnedDst.h == o.turnedDst.h;
        case Kind::Geometry: return scanline == o.scanline && indices == o.indices && SameVerts(verts, o.verts);
    }
    return false;
}

bool DrawCommand::ExactWhenClipped() const {
    switch (kind) {
        case Kind::Fill:
        case Kind::BlendFill: return true;
        case Kind::Copy: return src.w == dst.w && src.h == dst.h;
        case Kind::Geometry: return scanline;
        default: return false;
    }
}

bool DrawCommand::Covers(const SDL_Rect& r) const {
    auto inside = [&r](const SDL_Rect& box) {
        return r.x >= box.x && r.y >= box.y && r.x + r.w <= box.x + box.w && r.y + r.h <= box.y + box.h;
    };
    const bool overwrites = (kind == Kind::Fill && (blend == SDL_BLENDMODE_NONE || color.a == 255)) ||
                            (kind == Kind::Copy && blend == SDL_BLENDMODE_NONE && ExactWhenClipped());
    // Tests bounds rather than dst, since dst may reach past the clip, where nothing is drawn.
    return (overwrites && inside(bounds)) || (opaque.w > 0 && opaque.h > 0 && inside(opaque));
}

void DrawList::DamageSince(const DrawList& before, const SDL_Rect& area, DamageRegion& out) {
    Damage(before, commands_.size(), before.commands_.size(), area, out, true);
}

void DrawList::DamageSince(const DrawList& before, size_t count, size_t beforeCount, const SDL_Rect& area,
                           DamageRegion& out) {
    // Changes are not counted here: a command whose pair lies past beforeCount would look new and
    // have its count set back to 1.
    Damage(before, std::min(count, commands_.size()), std::min(beforeCount, before.commands_.size()), area, out, false);
}

void DrawList::Damage(const DrawList& before, size_t count, size_t beforeCount, const SDL_Rect& area,
                      DamageRegion& out, bool countChanges) {
    const std::vector<DrawCommand>& old = before.commands_;
    index_.clear();
    // emplace keeps the first index when a key repeats; later duplicates stay unmatched, so their
    // old bounds are added as damage at the end.
    for (size_t i = 0; i < beforeCount; ++i) index_.emplace(Key{old[i].owner, old[i].part}, i);
    matched_.assign(beforeCount, false);
    // Unchanged commands must also keep their order: one drawn out of turn
    // changes the pixels where it overlaps the others.
    long last = -1;
    for (size_t n = 0; n < count; ++n) {
        DrawCommand& c = commands_[n];
        auto it = index_.find(Key{c.owner, c.part});
        if (it == index_.end() || matched_[it->second]) {
            if (countChanges) c.changedFrames = 1;
            out.Add(c.bounds);
            continue;
        }
        const size_t i = it->second;
        matched_[i] = true;
        // If the old order A, B, C becomes C, A, B, then C matches index 2 and sets last to 2. A
        // and B, at 0 and 1, now count as changed although they look the same, which damages every
        // place where C changed its order with them.
        if (static_cast<long>(i) > last && old[i].SameLook(c)) {
            if (countChanges) c.changedFrames = 0;
            last = static_cast<long>(i);
            continue;
        }
        if (countChanges) c.changedFrames = old[i].changedFrames + 1;
        out.Add(c.bounds);
        // The old bounds are needed too: a command that moved uncovers pixels where it used to be.
        out.Add(old[i].bounds);
    }
    for (size_t i = 0; i < beforeCount; ++i) {
        if (!matched_[i]) out.Add(old[i].bounds);
    }
    // Clipping comes before Grow, because clipping afterwards could cut through a command that
    // must be drawn whole. The final damage may therefore reach past area.
    out.ClipTo(area);
    Grow(out, count);
}

void DrawList::Grow(DamageRegion& out, size_t count) const {
    count = std::min(count, commands_.size());
    // A command that cannot be cut exactly is drawn whole wherever it is
    // drawn at all.
    for (bool grown = true; grown && !out.Empty();) {
        grown = false;
        for (size_t n = 0; n < count; ++n) {
            const DrawCommand& c = commands_[n];
            if (c.ExactWhenClipped() || !out.Intersects(c.bounds) || out.Contains(c.bounds)) continue;
            out.Add(c.bounds);
            grown = true;
        }
    }
}

bool DrawList::CutsExactly(const SDL_Rect& rect, size_t begin, size_t end) const {
    end = std::min(end, commands_.size());
    for (size_t i = begin; i < end; ++i) {
        if (!commands_[i].ExactWhenClipped() && SDL_HasIntersection(&commands_[i].bounds, &rect)) return false;
    }
    return true;
}

std::optional<size_t> DrawList::AnimatedLayerStart(const SDL_Rect& area, uint32_t frames, float share,
                                                   float layers) const {
    const double minPixels = static_cast<double>(share) * area.w * area.h;
    auto pixels = [](const SDL_Rect& r) { return static_cast<double>(r.w) * r.h; };
    for (size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        if (c.changedFrames < frames || pixels(c.bounds) < minPixels) continue;
        // Only the lowest such command can start the layer: anything above
        // it has it below, changing every frame.
        size_t first = 0;
        // Searches downwards for the nearest command that hides everything beneath this one's
        // bounds; drawing can start there, so cheaper layers further down are not counted. Without
        // one, the cost is summed from command 0.
        for (size_t k = i; k-- > 0;) {
            if (commands_[k].Covers(c.bounds)) {
                first = k;
                break;
            }
        }
        // What drawing the commands below again within its bounds costs, in
        // copies of those pixels: a blend reads as well as writes.
        double cost = 0;
        for (size_t k = first; k < i; ++k) {
            const DrawCommand& below = commands_[k];
            SDL_Rect overlap{};
            if (!SDL_IntersectRect(&below.bounds, &c.bounds, &overlap)) continue;
            // For bounds of 100 by 100, an unblended copy and a blended fill that both span them
            // cost 10000 + 20000 = 30000. That passes with layers at 3, but not at 4.
            cost += pixels(overlap) * (below.blend == SDL_BLENDMODE_NONE ? 1.0 : 2.0);
        }
        if (cost >= static_cast<double>(layers) * pixels(c.bounds)) return i;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<size_t> DrawList::Find(const void* owner, uint32_t part) const {
    for (size_t i = 0; i < commands_.size(); ++i) {
        // If a key repeats, the lowest command wins, as it does in the index Damage builds.
        if (commands_[i].owner == owner && commands_[i].part == part) return i;
    }
    return std::nullopt;
}

}  // namespace Engine
