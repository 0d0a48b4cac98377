// How alike two pictures of lightness look as a display shows them: their
// structural similarity once both are softened as a screen softens them.
#ifndef ROVIVAR_PICTURES_PICTURE_LIKENESS_H_
#define ROVIVAR_PICTURES_PICTURE_LIKENESS_H_

#include <vector>

namespace rovivar {

// The mean structural similarity (Wang, Bovik, Sheikh and Simoncelli's,
// in its Gaussian window of 1.5 pixels) of two pictures of L*, 0 to 100,
// `width` x `height`, after a blur of one disc pixel; each pixel of the
// two pictures is `pixel` disc pixels wide (2 for the picture at half
// size). 1 when the two look the same.
double Likeness(const std::vector<float>& a, const std::vector<float>& b,
                int width, int height, float pixel);

// The likeness of pictures to one picture, `a` above, whose share of the
// measure is worked out once.
class LikenessTo {
 public:
  LikenessTo(const std::vector<float>& a, int width, int height, float pixel);
  double operator()(const std::vector<float>& b) const;

 private:
  std::vector<float> Blur(const std::vector<float>& p, float sigma) const;

  int width_, height_;
  float pixel_;
  // `a` as the display shows it, its local means and those of its square.
  std::vector<float> x_, mx_, mxx_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_LIKENESS_H_
