// sRGB pixels and the CIE measures of them that the grey conversion and
// its measurements judge by: relative luminance and CIELAB (D65 white).
#ifndef ROVIVAR_PICTURES_SRGB_COLOUR_H_
#define ROVIVAR_PICTURES_SRGB_COLOUR_H_

#include <cstdint>

namespace rovivar {

// One pixel on the sRGB scale.
struct Rgb {
  uint8_t r, g, b;
};
static_assert(sizeof(Rgb) == 3, "a picture's pixels lie as R, G, B bytes");

// L* from 0 (black) to 100 (white); a* green to red, b* blue to yellow.
struct Lab {
  float l, a, b;
};

// An sRGB byte as linear light, 0 to 1.
float LinearLight(uint8_t value);

// Linear light, 0 to 1, as the nearest sRGB byte.
uint8_t SrgbByte(float linear);

// Relative luminance: the linear light a grey of the same brightness has.
float Luminance(const Rgb& pixel);

Lab LabOf(const Rgb& pixel);

// The CIE76 colour difference: the distance of two colours in CIELAB.
float ColourDifference(const Lab& p, const Lab& q);

// L* of a relative luminance, and back.
float Lightness(float luminance);
float LuminanceOf(float lightness);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_SRGB_COLOUR_H_
