/*
 * Packs a mesh into one binary buffer and wraps it in glTF JSON. GltfText appends positions,
 * normals, colours and indices in that order, noting the offset where each block starts, then
 * describes the blocks with buffer views and accessors and embeds the bytes through Base64. The
 * numbers 0 to 3 tie attributes, accessors and views together, so a change to the block order has
 * to be made in all of them.
 */
#include "GltfWriter.h"

#include <cstring>
#include <stdexcept>

#include "JsonText.h"

namespace towngen {

// Turns each three bytes into four characters of six bits, padding the last group with '='. "Man"
// gives "TWFu", "Ma" gives "TWE=" and "M" gives "TQ==".
std::string Base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    // The uint8_t casts keep bytes above 127 from spreading their sign into the higher bits.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v =
            (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i + 1 == bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

namespace {

void PutFloat(std::string& buf, double v) {
    float f = static_cast<float>(v);
    char b[4];
    std::memcpy(b, &f, 4);  // glTF buffers are little-endian, as is every target we build for
    buf.append(b, 4);
}

void Align4(std::string& buf) {
    while (buf.size() % 4) buf.push_back('\0');
}

}  // namespace

// Normals and colours must have one entry per position, because all three accessors give n as
// their count. Throws if there are no vertices or no indices.
std::string GltfText(const MeshData& mesh, const std::string& name, const std::string& generator) {
    size_t n = mesh.positions.size();
    if (n == 0 || mesh.indices.empty()) throw std::runtime_error("mesh " + name + " is empty");
    // At n = 65535 the highest index is 65534, so 16 bits still do and 65535, the primitive
    // restart value, stays unused.
    bool wide = n > 65535;

    std::string buf;
    size_t posOffset = buf.size();
    for (const Vec3& p : mesh.positions) {
        PutFloat(buf, p.x);
        PutFloat(buf, p.y);
        PutFloat(buf, p.z);
    }
    size_t normOffset = buf.size();
    for (const Vec3& p : mesh.normals) {
        PutFloat(buf, p.x);
        PutFloat(buf, p.y);
        PutFloat(buf, p.z);
    }
    size_t colOffset = buf.size();
    for (const Rgb& c : mesh.colors) {
        PutFloat(buf, c.r);
        PutFloat(buf, c.g);
        PutFloat(buf, c.b);
        PutFloat(buf, 1.0);
    }
    // Only 4-byte floats come before this point, so the indices start on a multiple of 4 at either
    // width.
    size_t idxOffset = buf.size();
    for (uint32_t i : mesh.indices) {
        if (wide) {
            char b[4];
            std::memcpy(b, &i, 4);
            buf.append(b, 4);
        } else {
            uint16_t s = static_cast<uint16_t>(i);
            char b[2];
            std::memcpy(b, &s, 2);
            buf.append(b, 2);
        }
    }
    // Measured before the padding, so the view covers the indices alone: three 16-bit indices give
    // 6 bytes, though the buffer grows by 8.
    size_t idxLength = buf.size() - idxOffset;
    Align4(buf);

    // Bounds as the float values actually stored, so that min/max match the data exactly.
    Vec3 lo = mesh.Min(), hi = mesh.Max();
    auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };

    Json j;
    j["asset"] = {{"version", "2.0"}, {"generator", generator}};
    j["scene"] = 0;
    j["scenes"] = Json::array({{{"nodes", {0}}}});
    j["nodes"] = Json::array({{{"name", name}, {"mesh", 0}}});
    j["meshes"] = Json::array(
        {{{"name", name},
          {"primitives",
           Json::array({{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}},
                         {"indices", 3},
                         {"mode", 4}}})}}});
    j["accessors"] = Json::array({
        {{"bufferView", 0},
         {"componentType", 5126},
         {"count", n},
         {"type", "VEC3"},
         {"min", {f(lo.x), f(lo.y), f(lo.z)}},
         {"max", {f(hi.x), f(hi.y), f(hi.z)}}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", n}, {"type", "VEC3"}},
        {{"bufferView", 2}, {"componentType", 5126}, {"count", n}, {"type", "VEC4"}},
        {{"bufferView", 3},
         {"componentType", wide ? 5125 : 5123},
         {"count", mesh.indices.size()},
         {"type", "SCALAR"}},
    });
    // Each length is the distance to the next block's offset. The data is tightly packed, so no
    // stride is given.
    j["bufferViews"] = Json::array({
        {{"buffer", 0},
         {"byteOffset", posOffset},
         {"byteLength", normOffset - posOffset},
         {"target", 34962}},
        {{"buffer", 0},
         {"byteOffset", normOffset},
         {"byteLength", colOffset - normOffset},
         {"target", 34962}},
        {{"buffer", 0},
         {"byteOffset", colOffset},
         {"byteLength", idxOffset - colOffset},
         {"target", 34962}},
        {{"buffer", 0}, {"byteOffset", idxOffset}, {"byteLength", idxLength}, {"target", 34963}},
    });
    // The length is that of the raw bytes with padding, not of the longer base64 text.
    j["buffers"] = Json::array({{{"byteLength", buf.size()},
                                 {"uri", "data:application/octet-stream;base64," + Base64(buf)}}});
    return PrettyJson(j);
}

}  // namespace towngen
