// cloudgen: writes the clouds' textures and their volume profile under a resource root.
//
//   cloudgen [--out DIR] [--quiet]
//
// Textures/Clouds/CloudNoise3D   64^3, slices stacked top to bottom: r Perlin-Worley base,
//                                g and b Worley detail at 4x and 8x the frequency
// Textures/Clouds/CloudNoise2D   256^2: r coverage, g cloud-top height variation, b the
//                                largest coverage within 12 pixels
// Textures/Clouds/CloudMask      256^2 over the cloud box's x-z: r the mask value from which
//                                each spot is clear (low near the play areas, high far out)
// Textures/Clouds/CloudJitter    64^2 blue noise (farthest-point order), per-pixel jitter
// Volumes/VolumeCloud            the profile of the main scene's cloud volume
//
// Deterministic; files whose content is unchanged are left alone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "Noise.h"

namespace {

using cloudgen::Noise;
using cloudgen::P3;

// The cloud box and clear circle, world units. The layer lies above every camera of a turn
// (the area rigs reach 75 units up, the hole's camera less) and below the map's camera
// (177.5 up at (50, -92.5), looking 60 degrees down), so only the map looks through it.
// The circle is where the map camera's rays to the play areas (around (50, 0, 10), within
// 45 units) cross the layer's middle: the areas stay clear, the clouds frame them, and the
// mask opens the sky outward from there as turns are played.
constexpr double kBoxMin[3] = {-150, 95, -200};
constexpr double kBoxMax[3] = {250, 120, 160};
constexpr double kCircle[2] = {50, -52};
constexpr double kCircleRadius[2] = {24, 34};
// Mask: 0 at the circle's rim, 1 this far from its centre.
constexpr double kMaskNear = 24, kMaskFar = 46;

struct Output {
    std::filesystem::path root;
    bool quiet = false;
    int written = 0, unchanged = 0;

    void Write(const std::string& rel, const std::string& bytes) {
        const auto path = root / rel;
        std::filesystem::create_directories(path.parent_path());
        {
            std::ifstream in(path, std::ios::binary);
            std::stringstream old;
            old << in.rdbuf();
            if (in && old.str() == bytes) {
                ++unchanged;
                return;
            }
        }
        std::ofstream(path, std::ios::binary) << bytes;
        ++written;
        if (!quiet) std::printf("wrote %s\n", rel.c_str());
    }
};

// RGB rows top to bottom.
std::string Png(int width, int height, const std::vector<unsigned char>& rgb) {
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &out, width, height, 3, rgb.data(), width * 3);
    return out;
}

unsigned char Byte(double v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// Stretches a channel to 0..1 over its own range, then applies `curve`.
void Normalise(std::vector<double>& v, const std::function<double(double)>& curve) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const double a = *lo, span = std::max(*hi - *lo, 1e-9);
    for (double& x : v) x = curve((x - a) / span);
}

double Remap(double v, double lo, double hi) {
    return std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
}

void Noise3D(Output& out, const Noise& noise) {
    constexpr int n = 64;
    std::vector<double> base(n * n * n), detailA(base.size()), detailB(base.size());
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const P3 p{(x + 0.5) / n, (y + 0.5) / n, (z + 0.5) / n};
                const size_t i = (static_cast<size_t>(z) * n + y) * n + x;
                const double perlin =
                    0.5 + 0.5 * noise.PerlinFbm3({p.x * 4, p.y * 4, p.z * 4}, 4, 4);
                const double worley = noise.WorleyFbm3({p.x * 4, p.y * 4, p.z * 4}, 4, 3);
                // Perlin-Worley: the billows of Worley cells with Perlin's connectedness.
                base[i] = Remap(perlin, worley - 1.0, 1.0);
                detailA[i] = noise.WorleyFbm3({p.x * 8, p.y * 8, p.z * 8}, 8, 3);
                detailB[i] = noise.WorleyFbm3({p.x * 16, p.y * 16, p.z * 16}, 16, 2);
            }
    Normalise(base, [](double v) { return v; });
    Normalise(detailA, [](double v) { return v; });
    Normalise(detailB, [](double v) { return v; });
    // Slice z is the z-th band from the top of the image; each band is n rows.
    std::vector<unsigned char> rgb(base.size() * 3);
    for (size_t i = 0; i < base.size(); ++i) {
        rgb[i * 3] = Byte(base[i]);
        rgb[i * 3 + 1] = Byte(detailA[i]);
        rgb[i * 3 + 2] = Byte(detailB[i]);
    }
    out.Write("Textures/Clouds/CloudNoise3D.png", Png(n, n * n, rgb));
    out.Write("Textures/Clouds/CloudNoise3D.texture.json",
              "{\"depth\": 64, \"filter\": \"bilinear\", \"wrap\": \"repeat\"}\n");
}

void Noise2D(Output& out, const Noise& noise) {
    constexpr int n = 256;
    std::vector<double> cover(n * n), height(cover.size());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double u = (x + 0.5) / n, v = (y + 0.5) / n;
            const size_t i = static_cast<size_t>(y) * n + x;
            const double perlin = 0.5 + 0.5 * noise.PerlinFbm2(u * 4, v * 4, 4, 5, 0.55);
            const double cells = noise.WorleyFbm2(u * 6, v * 6, 6, 2);
            cover[i] = perlin * 0.7 + cells * 0.3;
            height[i] = 0.5 + 0.5 * noise.PerlinFbm2(u * 3 + 7.3, v * 3 + 1.9, 3, 3);
        }
    Normalise(cover, [](double v) { return v; });
    Normalise(height, [](double v) { return v; });
    // b: the largest coverage within kReach pixels (wrapping), so a few samples along a ray
    // tell for sure that it meets no cloud.
    constexpr int kReach = 12;
    std::vector<double> reach(cover.size(), 0.0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double best = 0;
            for (int dy = -kReach; dy <= kReach; ++dy)
                for (int dx = -kReach; dx <= kReach; ++dx) {
                    if (dx * dx + dy * dy > kReach * kReach) continue;
                    const int sx = (x + dx + n) % n, sy = (y + dy + n) % n;
                    best = std::max(best, cover[static_cast<size_t>(sy) * n + sx]);
                }
            reach[static_cast<size_t>(y) * n + x] = best;
        }
    std::vector<unsigned char> rgb(cover.size() * 3);
    for (size_t i = 0; i < cover.size(); ++i) {
        rgb[i * 3] = Byte(cover[i]);
        rgb[i * 3 + 1] = Byte(height[i]);
        // Rounded up, so the stored value never falls below a coverage it stands for.
        rgb[i * 3 + 2] = static_cast<unsigned char>(std::min(255.0, std::ceil(reach[i] * 255 + 1)));
    }
    out.Write("Textures/Clouds/CloudNoise2D.png", Png(n, n, rgb));
    out.Write("Textures/Clouds/CloudNoise2D.texture.json",
              "{\"filter\": \"bilinear\", \"wrap\": \"repeat\"}\n");
}

void Mask(Output& out, const Noise& noise) {
    constexpr int n = 256;
    std::vector<unsigned char> rgb(n * n * 3, 0);
    for (int row = 0; row < n; ++row)
        for (int x = 0; x < n; ++x) {
            // Texture v runs up the image's rows from the bottom: v = 0 is the box's min z.
            const double u = (x + 0.5) / n, v = 1.0 - (row + 0.5) / n;
            const double wx = kBoxMin[0] + u * (kBoxMax[0] - kBoxMin[0]);
            const double wz = kBoxMin[2] + v * (kBoxMax[2] - kBoxMin[2]);
            const double d = std::hypot(wx - kCircle[0], wz - kCircle[1]);
            const double ring = Remap(d, kMaskNear, kMaskFar);
            const double wobble = noise.PerlinFbm2(u * 8, v * 8, 8, 3);
            const double m = std::clamp(0.05 + 0.95 * ring + 0.1 * wobble, 0.0, 1.0);
            rgb[(static_cast<size_t>(row) * n + x) * 3] = Byte(m);
        }
    out.Write("Textures/Clouds/CloudMask.png", Png(n, n, rgb));
    out.Write("Textures/Clouds/CloudMask.texture.json",
              "{\"filter\": \"bilinear\", \"wrap\": \"clamp\"}\n");
}

// Blue noise by farthest-point order on the torus: each pixel's value is the order in
// which it was chosen, so any threshold gives evenly spread pixels.
void Jitter(Output& out, const Noise& noise) {
    constexpr int n = 64;
    constexpr int count = n * n;
    std::vector<double> nearest(count, 1e9);
    std::vector<int> order(count, -1);
    for (int k = 0; k < count; ++k) {
        int pick = 0;
        double best = -1;
        for (int i = 0; i < count; ++i) {
            if (order[i] >= 0) continue;
            // Ties broken by a hash, so the pattern has no grid.
            const double score = nearest[i] + noise.Hash(i % n, i / n, k, 8) * 1e-3;
            if (score > best) {
                best = score;
                pick = i;
            }
        }
        order[pick] = k;
        const int px = pick % n, py = pick / n;
        for (int i = 0; i < count; ++i) {
            int dx = std::abs(i % n - px), dy = std::abs(i / n - py);
            dx = std::min(dx, n - dx);
            dy = std::min(dy, n - dy);
            nearest[i] = std::min(nearest[i], static_cast<double>(dx * dx + dy * dy));
        }
    }
    std::vector<unsigned char> rgb(count * 3);
    for (int i = 0; i < count; ++i) {
        const unsigned char b = Byte((order[i] + 0.5) / count);
        rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = b;
    }
    out.Write("Textures/Clouds/CloudJitter.png", Png(n, n, rgb));
    out.Write("Textures/Clouds/CloudJitter.texture.json",
              "{\"filter\": \"point\", \"wrap\": \"repeat\"}\n");
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

void Profile(Output& out) {
    auto vec = [](std::initializer_list<double> v) {
        std::string s = "[";
        for (double x : v) s += (s.size() > 1 ? ", " : "") + Num(x);
        return s + "]";
    };
    std::string j = "{\n  \"components\": [\n    {\n      \"type\": \"VolumeCloud\",\n";
    auto field = [&](const char* name, const std::string& value, bool last = false) {
        j += std::string("      \"") + name + "\": " + value + (last ? "\n" : ",\n");
    };
    field("intensity", "0.0");
    field("noise3D", "\"Textures/Clouds/CloudNoise3D\"");
    field("noise2D", "\"Textures/Clouds/CloudNoise2D\"");
    field("cloudMask2D", "\"Textures/Clouds/CloudMask\"");
    field("noise2Dhg", "\"Textures/Clouds/CloudJitter\"");
    field("boundsMin", vec({kBoxMin[0], kBoxMin[1], kBoxMin[2]}));
    field("boundsMax", vec({kBoxMax[0], kBoxMax[1], kBoxMax[2]}));
    field("circlePos", vec({kCircle[0], 0, kCircle[1]}));
    field("circleRadius", vec({kCircleRadius[0], kCircleRadius[1]}));
    // Wind 0.6 and 0.25 units a second; the 3D noise tiles every 30 units, the 2D every 80
    // (the map camera sees about 50 units of the layer across).
    field("cloudOffsetAndScale", vec({0.6, 0.25, 1.0 / 30, 1.0 / 80}));
    field("cloudDense", vec({0.9, 0.52}));
    field("lightAbsorptionThroughCloud", "0.45");
    field("phaseG", "0.35");
    field("highConCol", vec({1.0, 0.97, 0.92, 1.0}));
    field("cloudMask_value", "0.0");
    field("limiltCloudMask", "0.12");
    field("effect", "1.0", true);
    j += "    }\n  ]\n}\n";
    out.Write("Volumes/VolumeCloud.volume.json", j);
}

}  // namespace

int main(int argc, char** argv) {
    Output out;
#ifdef CLOUDGEN_RESOURCE_ROOT
    out.root = CLOUDGEN_RESOURCE_ROOT;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out.root = argv[++i];
        } else if (a == "--quiet") {
            out.quiet = true;
        } else {
            std::fprintf(stderr, "usage: cloudgen [--out DIR] [--quiet]\n");
            return 2;
        }
    }
    if (out.root.empty()) {
        std::fprintf(stderr, "cloudgen: no --out DIR given\n");
        return 2;
    }
    const Noise noise(0xC10D5EEDu);
    Noise3D(out, noise);
    Noise2D(out, noise);
    Mask(out, noise);
    Jitter(out, noise);
    Profile(out);
    if (!out.quiet) std::printf("cloudgen: %d written, %d unchanged\n", out.written, out.unchanged);
    return 0;
}
