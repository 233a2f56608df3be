#pragma once
// UIImage: a sprite (or a flat colour) in the rectangle. Simple stretches it, Sliced keeps the
// sprite's borders at their size (9-slice panels and buttons), Filled shows a fraction of it:
// horizontal or vertical bars and radial fills for cooldowns and timers.
#include <memory>

#include "engine/ui/graphic.hpp"

namespace engine {

class Sprite;

class UIImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return _type; }
    void SetType(Type t);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v);
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool v);
    float pixelsPerUnitMultiplier() const { return _ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float m);

    // Resizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();

protected:
    void PopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

private:
    void Simple(UIMesh& mesh, Rect r);
    void Sliced(UIMesh& mesh, Rect r);
    void Filled(UIMesh& mesh, Rect r);
    Vector2 UVAt(const Rect& r, Vector2 p) const;
    float SpriteToUnits() const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    float _ppuMultiplier = 1;
};

}  // namespace engine
