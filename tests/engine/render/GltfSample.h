/*
 * Builds a small glTF asset in memory, as a binary buffer and the JSON that describes it. Model
 * packs the vertex streams and indices with Append, then either embeds them in the JSON through
 * Base64 or only refers to them by URI. The packing order and the JSON's offsets, counts and types
 * are written separately, so a change to one has to be matched in the other.
 */
#pragma once
// A small glTF model for tests: one triangle with colours, normals and 16-bit indices, in
// node "Roof" below node "House".
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rendertest {

using Json = nlohmann::json;

inline std::string Base64(const std::string& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Where char is signed, the casts keep bytes of 0x80 and up from sign-extending over their
        // neighbours' bits; 1.0f already contains such a byte.
        uint32_t v =
            (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s : {18, 12, 6, 0}) out += k[(v >> s) & 63];
    }
    if (i + 1 == bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        out += k[(v >> 18) & 63], out += k[(v >> 12) & 63], out += "==";
    } else if (i + 2 == bytes.size()) {
        // Model's 128-byte buffer ends here: 42 full groups leave two bytes, written as three
        // characters and one '='.
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += k[(v >> 18) & 63], out += k[(v >> 12) & 63], out += k[(v >> 6) & 63], out += '=';
    }
    return out;
}

template <class T>
inline void Append(std::string& buf, const std::vector<T>& values) {
    // Copies the values in host byte order; glTF buffers are little-endian, so the host must be
    // too.
    buf.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// One triangle with colours, a normal per vertex and 16-bit indices, in node "Roof" below
// node "House"; the buffer embedded as base64 or named by `bufferUri`.
struct Model {
    // With a bufferUri the JSON holds only that name, and the caller has to supply these bytes
    // under it.
    std::string buffer;
    Json json;

    explicit Model(const std::string& bufferUri = "") {
        std::vector<float> pos = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::vector<float> nrm = {1, 0, 0, 1, 0, 0, 1, 0, 0};
        std::vector<float> col = {0.5f, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0.5f};
        std::vector<uint16_t> idx = {0, 1, 2};
        Append(buffer, pos);
        Append(buffer, nrm);
        Append(buffer, col);
        Append(buffer, idx);
        // Pads 36 + 36 + 48 + 6 = 126 bytes to 128, a multiple of four; the index view still spans
        // 6 bytes.
        buffer.append(2, '\0');
        // Roof is scaled, turned 90 degrees about Y, then moved by House: vertex (1, 0, 0) turns
        // to (0, 0, -1) and ends at (2, 0, 4).
        json = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes",
             {{{"name", "House"}, {"children", {1}}, {"translation", {2, 0, 5}}},
              {{"name", "Roof"},
               {"mesh", 0},
               {"rotation", {0, 0.7071068, 0, 0.7071068}},
               {"scale", {1, 2, 1}}}}},
            {"meshes",
             {{{"name", "RoofMesh"},
               {"primitives",
                {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}},
                  {"indices", 3},
                  {"material", 0}}}}}}},
            {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 1}}}}}}},
            {"buffers",
             {{{"byteLength", buffer.size()},
               {"uri", bufferUri.empty() ? "data:application/octet-stream;base64," + Base64(buffer)
                                         : bufferUri}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 48}},
              {{"buffer", 0}, {"byteOffset", 120}, {"byteLength", 6}}}},
            {"accessors",
             {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
              {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        };
    }
};

}  // namespace rendertest
