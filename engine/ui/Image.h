#pragma once
// A picture of the UI by sprite name, tinted, optionally drawn only in part (a filling bar,
// a draining ring).
#include "engine/reflect/Codec.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace strata {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // empty: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // radial fills 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Kept within 0..1; a value that is not a number leaves the fill as it was.
    void SetFillAmount(float value);

    static void Reflect();

private:
    float _fillAmount = 1.0f;
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::ImageType, "Simple", "Sliced", "Tiled", "Filled");
STRATA_ENUM_NAMES(strata::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
