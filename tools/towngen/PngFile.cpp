/*
 * Holds a picture as rows of three bytes per pixel and encodes it as PNG in memory. Colours go in
 * as 0 to 1 and are rounded to bytes by Set, through which all the drawing passes.
 */
#include "PngFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace towngen {

namespace {
unsigned char Byte(double v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}
}  // namespace

Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Set(x, y, fill);
}

void Image::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
    rgb_[i] = Byte(c.r);
    rgb_[i + 1] = Byte(c.g);
    rgb_[i + 2] = Byte(c.b);
}

// Unlike Set, this does not check the range: the pixel must be inside the picture.
Rgb Image::Get(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
    return {rgb_[i] / 255.0, rgb_[i + 1] / 255.0, rgb_[i + 2] / 255.0};
}

void Image::FillRect(double x0, double y0, double x1, double y1, Rgb c) {
    int ix0 = static_cast<int>(std::floor(std::min(x0, x1))),
        ix1 = static_cast<int>(std::ceil(std::max(x0, x1)));
    int iy0 = static_cast<int>(std::floor(std::min(y0, y1))),
        iy1 = static_cast<int>(std::ceil(std::max(y0, y1)));
    for (int y = std::max(iy0, 0); y < std::min(iy1, height_); ++y)
        for (int x = std::max(ix0, 0); x < std::min(ix1, width_); ++x) Set(x, y, c);
}

void Image::FillDisc(double cx, double cy, double r, Rgb c) {
    // No point is farther than 0.71 from the nearest pixel centre, so a radius of 0.75 lets even a
    // tiny disc mark a pixel.
    r = std::max(r, 0.75);
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) Set(x, y, c);
        }
}

// The bands lie inside the rectangle, which needs x0 <= x1 and y0 <= y1.
void Image::StrokeRect(double x0, double y0, double x1, double y1, Rgb c, int t) {
    FillRect(x0, y0, x1, y0 + t, c);
    FillRect(x0, y1 - t, x1, y1, c);
    FillRect(x0, y0, x0 + t, y1, c);
    FillRect(x1 - t, y0, x1, y1, c);
}

std::string Image::Png() const {
    std::string out;
    // The encoder hands its output to the callback, which appends it to `out`; an empty result
    // means failure.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, width_, height_, 3, rgb_.data(), width_ * 3);
    if (out.empty()) throw std::runtime_error("PNG encoding failed");
    return out;
}

}  // namespace towngen
