#pragma once
// The image effects an image object can apply to its loaded picture. Each
// effect is known by the type number stored in the object's effect list; the
// operations are written from their usual definitions (lookup tables for
// brightness and contrast, 3 x 3 convolution, morphological minimum and
// range, polar remapping for the circle transforms). The random effects
// (jitter, noise) start from a fixed seed on every call, so replaying a
// stored list gives exactly the picture the user saw.
#include "platform/geometry.h"

class CRasterImage;

namespace imageeffects {

enum EffectType : int {
    MoreContrast = 0,
    LessContrast = 1,
    MoreBrightness = 2,
    LessBrightness = 3,
    FlipHorizontal = 6,
    FlipVertical = 7,
    GrayScale = 8,
    Negative = 9,
    Sepia = 10,
    Outline = 11,
    Edge = 12,
    Erode = 13,
    Blur = 14,
    Soften = 15,
    Sharpen = 16,
    CylinderMirror = 17,
    ConcaveLens = 18,
    ConvexLens = 19,
    Swirl = 20,
    Jitter = 21,
    Median = 22,
    Noise = 23,
    Resample = 24,
    Relief = 25,
    RedShift = 27,
};

// Applies the effect of that type to the picture. objectSize is the owning
// object's rectangle size (width right - left, height bottom - top), the
// target of Resample. True when the picture was changed; types without an
// operation (4, 5, 26 and unknown numbers), an empty picture and a failed
// operation (a resample to a size that is not positive) change nothing.
bool Apply(CRasterImage& picture, int type, CSize objectSize);

} // namespace imageeffects
