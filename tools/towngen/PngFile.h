#pragma once
// An RGB picture and its PNG bytes (stb_image_write, which compresses deterministically:
// the same picture always gives the same file).
#include <string>
#include <vector>

#include "Vec.h"

namespace towngen {

class Image {
public:
    Image(int width, int height, Rgb fill = {0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the top row of the file.
    void Set(int x, int y, Rgb c);
    Rgb Get(int x, int y) const;
    // Filled rectangle / disc in pixel coordinates, clipped to the picture.
    void FillRect(double x0, double y0, double x1, double y1, Rgb c);
    void FillDisc(double cx, double cy, double r, Rgb c);
    void StrokeRect(double x0, double y0, double x1, double y1, Rgb c, int thickness = 1);

    std::string Png() const;

private:
    int width_, height_;
    std::vector<unsigned char> rgb_;
};

}  // namespace towngen
