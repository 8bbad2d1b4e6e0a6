/*
 * Turns glTF 2.x text or .glb containers into engine meshes and a node tree, and that tree into
 * prefab JSON. Parse splits a .glb, lifts long buffer uris out of the text, parses the rest and
 * hands it to Reader, whose LoadBuffers must run before any mesh is read, because accessors point
 * into the loaded bytes. Meshes come before nodes, which are checked against the mesh count, and
 * nodes before scenes, whose roots are checked against the parent links. Load caches finished
 * models by file name, and a static initialiser registers both extensions with PrefabLoader.
 */
#include "engine/resources/GltfModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/platform/FileSystem.h"
#include "engine/resources/JsonRecord.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedShort = 5123, kUnsignedInt = 5125,
              kByte = 5120, kShort = 5122;
constexpr int kTriangles = 4;
// Deeper node trees are refused: a model's hierarchy is a handful of levels, and the
// prefab built from it is walked recursively.
constexpr int kMaxNodeDepth = 200;

// Linear to display (sRGB) encoding of one colour channel.
float EncodeSrgb(float c) {
    // Products of vertex colour and material factor can leave [0, 1], and pow of a negative base
    // would give NaN.
    c = std::clamp(c, 0.0f, 1.0f);
    // Linear near black and a power curve above: 0.001 becomes 0.0129, and 0.5 becomes about
    // 0.735.
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// EncodeSrgb, remembering recent channels: a model's vertices share a few colours.
class SrgbEncoder {
public:
    float operator()(float c) {
        uint32_t bits;
        std::memcpy(&bits, &c, 4);
        // The top 6 bits of the product select one of the 64 entries. Two colours that land on the
        // same entry simply replace each other, which costs time but not correctness, since the
        // full bit pattern is compared before a value is reused.
        Entry& e = entries_[(bits * 0x9E3779B1u) >> 26];
        if (!e.used || e.bits != bits) e = {true, bits, EncodeSrgb(c)};
        return e.value;
    }

private:
    struct Entry {
        bool used = false;
        uint32_t bits = 0;
        float value = 0;
    };
    std::array<Entry, 64> entries_;
};

// A buffer's "uri" holds its whole payload as base64 when it is a data URI: nearly all of
// the file. The JSON parser would read it one character at a time and copy it twice, so the
// buffers' uris are lifted out of the text first, and the parser sees a short stand-in
// ("\u0000" and the uri's number) in their place.
//
// Lifted are the "uri" members of the objects in the root's "buffers" array, when written
// in printable ASCII without escapes: such a string is valid JSON and its own value, as the
// stand-in is. The scan follows only the text's strings and brackets and checks nothing; the
// parser does. Where the text is valid JSON up to a lifted uri, the scan has read it as the
// parser does, so the text with stand-ins parses exactly when the original does, into the
// same values; a parse error is reported from the original text, word for word. No value of
// the original can pass for a stand-in: only the escape "\u0000" puts a NUL in a string, and
// a text holding it is parsed as it is.
struct LiftedUris {
    std::string json;                    // the text with the stand-ins
    std::vector<std::string_view> uris;  // the lifted uris, views into the original text
};

// Printable ASCII but '"' and '\\': characters that stand for themselves in a JSON string.
constexpr auto kPlainChars = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

// The first position at or after `at` whose character is not plain; eight at a time.
size_t SkipPlain(std::string_view text, size_t at) {
    constexpr uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    // Non-zero exactly when some byte of w is zero. A borrow may also mark bytes above a true
    // zero, so the result says whether there is one, not where.
    auto hasZero = [](uint64_t w) { return (w - kOnes) & ~w & kHigh; };
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + at, 8);
        // Collects every reason to stop: a byte outside ASCII, one below 0x20, a quote, a
        // backslash or 0x7F. XOR with a repeated character turns each match into a zero byte for
        // hasZero to find.
        const uint64_t odd = (w & kHigh) | ((w - kOnes * 0x20) & ~w & kHigh) |
                             hasZero(w ^ (kOnes * '"')) | hasZero(w ^ (kOnes * '\\')) |
                             hasZero(w ^ (kOnes * 0x7F));
        // The block is left unconsumed; the byte loop below finds the exact position in it, and
        // also handles a tail of fewer than eight characters.
        if (odd) break;
    }
    while (at < text.size() && kPlainChars[static_cast<unsigned char>(text[at])]) ++at;
    return at;
}

std::optional<LiftedUris> LiftBufferUris(std::string_view text) {
    if (text.find("\\u0000") != std::string_view::npos) return std::nullopt;
    // The open objects that matter (the root, the buffer list, a buffer); every bracket
    // inside anything else is only counted, so the scan's memory stays small.
    enum Role : uint8_t { kRoot, kBufferList, kBuffer };
    struct Frame {
        Role role;
        // True after '{' or ',' and false once a string is read, which is how a member's name is
        // told from a string value.
        bool expectKey;
        std::string_view key;  // the object's current member, raw
    };
    // Three frames are enough, because a frame is pushed only for the root, for the list inside
    // the root and for a buffer inside the list.
    std::array<Frame, 3> stack;
    size_t depth = 0;      // frames in `stack`
    size_t untracked = 0;  // brackets open above them
    LiftedUris out;
    size_t copied = 0;  // the text before this is in out.json already
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            // The string's extent, and whether it is plain (no escapes, printable ASCII).
            size_t end = SkipPlain(text, i + 1);
            const bool plain = end < n && text[end] == '"';
            if (!plain) {
                while (end < n && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
                if (end >= n) break;  // not closed: the parser reports it
            }
            if (untracked == 0 && depth > 0 && stack[depth - 1].role != kBufferList) {
                Frame& f = stack[depth - 1];
                const std::string_view content = text.substr(i + 1, end - i - 1);
                if (f.expectKey) {
                    // A name with escapes is stored as empty and matches neither "buffers" nor
                    // "uri". Its value then stays in the text and is parsed the ordinary way.
                    f.key = plain ? content : std::string_view();
                    f.expectKey = false;
                } else if (plain && f.role == kBuffer && f.key == "uri") {
                    out.json.append(text, copied, i + 1 - copied);
                    out.json += "\\u0000" + std::to_string(out.uris.size());
                    out.uris.push_back(content);
                    copied = end;
                }
            }
            i = end + 1;
            continue;
        }
        if (c == '{' || c == '[') {
            const Frame* top = untracked == 0 && depth > 0 ? &stack[depth - 1] : nullptr;
            if (depth == 0 && untracked == 0 && c == '{')
                stack[depth++] = {kRoot, true, {}};
            else if (top && top->role == kRoot && c == '[' && top->key == "buffers")
                stack[depth++] = {kBufferList, false, {}};
            else if (top && top->role == kBufferList && c == '{')
                stack[depth++] = {kBuffer, true, {}};
            else
                ++untracked;
        } else if (c == '}' || c == ']') {
            // The kind of bracket is not compared with the one that opened it; a mismatch is left
            // for the parser to reject.
            if (untracked > 0)
                --untracked;
            else if (depth > 0)
                --depth;
            if (untracked == 0 && depth == 0) break;  // the root value ends
        } else if (c == ',') {
            // Harmless for the buffer list, whose own strings are passed over by the role test
            // above.
            if (untracked == 0 && depth > 0) stack[depth - 1].expectKey = true;
        }
        ++i;
    }
    // With nothing lifted the caller parses the original text, so no rebuilt copy is needed.
    if (out.uris.empty()) return std::nullopt;
    out.json.append(text, copied);
    return out;
}

// Checked access to the parsed JSON and the buffer bytes behind it. It refers to the JSON and the
// lifted uris without owning them, so both, and the text the uris look into, must outlive it.
class Reader {
public:
    // `lifted`: the buffer uris taken out of the text (LiftBufferUris), or nullptr.
    Reader(std::string file, const Json& j, const std::vector<std::string_view>* lifted)
        : file_(std::move(file)), j_(j), lifted_(lifted) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ResourceError(file_, problem);
    }

    // A missing member reads as an empty array, so callers can loop without a special case. The
    // static makes the returned reference outlive the call.
    const Json& Array(const char* key) const {
        static const Json empty = Json::array();
        auto it = j_.find(key);
        if (it == j_.end()) return empty;
        if (!it->is_array()) Fail(std::string("\"") + key + "\" must be an array");
        return *it;
    }
    // The one gate for indices taken from the file: negative, too large, or naming something other
    // than an object all fail alike. A caller's fallback of -1 for a missing field therefore ends
    // here as an error too.
    const Json& Item(const char* key, int index) const {
        const Json& a = Array(key);
        if (index < 0 || static_cast<size_t>(index) >= a.size() || !a[index].is_object())
            Fail(std::string(key) + "[" + std::to_string(index) + "] does not exist");
        return a[index];
    }
    template <class T>
    T Get(const Json& obj, const char* key, T fallback, const std::string& where) const {
        // The fallback covers only an absent member. A member that is present with the wrong type
        // is an error, and the message gains the place and the field name.
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        try {
            T value{};
            json_strict::Read(*it, value);
            return value;
        } catch (const Json::exception& e) {
            Fail(where + ": field \"" + key + "\": " + e.what());
        }
    }

    // `binary`: the BIN chunk of a .glb, which a buffer without "uri" refers to.
    void LoadBuffers(const std::optional<std::string_view>& binary) {
        // Each pass either appends one buffer or throws, so positions in buffers_ match the buffer
        // numbers used in the file.
        const Json& list = Array("buffers");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "buffers[" + std::to_string(i) + "]";
            const Json& b = list[i];
            if (!b.is_object()) Fail(where + " must be an object");
            size_t length = Get<size_t>(b, "byteLength", 0, where);
            const std::string written = Get<std::string>(b, "uri", "", where);
            // The view may look into `written`, which therefore has to live until the end of the
            // pass.
            std::string_view uri = Lifted(written);
            std::string data;
            // An empty "uri" is treated like a missing one.
            if (uri.empty()) {
                if (i != 0 || !binary)
                    Fail(where + ": no \"uri\" (only the first buffer of a .glb may have none)");
                data.assign(binary->data(), binary->size());
            } else if (uri.rfind("data:", 0) == 0) {
                // Everything before the comma is the header, which must contain ";base64";
                // everything after it is the payload.
                size_t comma = uri.find(',');
                if (comma == std::string::npos ||
                    uri.substr(0, comma).find(";base64") == std::string::npos)
                    Fail(where + ": only base64 data URIs are supported");
                if (!DecodeBase64(uri.substr(comma + 1), data))
                    Fail(where + ": malformed base64 data");
            } else {
                // Decoded before the checks, so they judge the name that will be opened:
                // "%2E%2E/a.bin" is seen as "../a.bin".
                std::string name = PercentDecode(uri);
                if (name.empty() || name[0] == '/' || name.find(':') != std::string::npos ||
                    HasParentStep(name))
                    Fail(where + ": buffer file \"" + std::string(uri) +
                         "\" must be a relative path inside the model's folder");
                // Keeps the trailing slash. If file_ has no slash, npos + 1 wraps to 0 and the
                // folder is empty.
                std::string folder = file_.substr(0, file_.find_last_of('/') + 1);
                std::string problem;
                auto bytes = FileSystem::ReadFile(folder + name, &problem);
                if (!bytes) Fail(where + ": buffer file \"" + folder + name + "\" " + problem);
                data = std::move(*bytes);
            }
            // More bytes than byteLength are accepted, as when a .glb chunk is padded. The extra
            // bytes are kept, and Resolve measures views against the real size.
            if (data.size() < length)
                Fail(where + ": holds " + std::to_string(data.size()) + " bytes, byteLength says " +
                     std::to_string(length));
            buffers_.push_back(std::move(data));
        }
    }

    // Reads accessor `index` as floats, `components` per element (normalised integers map
    // to [0, 1] or [-1, 1] as glTF defines).
    void ReadFloats(int index, int components, std::vector<float>& out) const {
        Access a = Resolve(index);
        if (a.components != components)
            Fail(a.where + ": expected " + std::to_string(components) + " components, has " +
                 std::to_string(a.components));
        // Existing contents are overwritten, so callers can pass the same vector for one attribute
        // after another.
        out.resize(a.count * components);
        for (size_t e = 0; e < a.count; ++e) {
            const char* p = a.data ? a.data + e * a.stride : nullptr;
            for (int c = 0; c < components; ++c) {
                float v = 0;
                if (p) {
                    const char* q = p + c * a.componentSize;
                    switch (a.componentType) {
                        case kFloat:
                            // memcpy, because nothing guarantees that the address is aligned for a
                            // float.
                            std::memcpy(&v, q, 4);
                            break;
                        case kUnsignedByte:
                            v = static_cast<uint8_t>(*q) / 255.0f;
                            break;
                        case kUnsignedShort: {
                            uint16_t s;
                            std::memcpy(&s, q, 2);
                            v = s / 65535.0f;
                            break;
                        }
                        case kByte:
                            // The signed range has one more step below zero than above: -128 / 127
                            // is about -1.008 and is held at -1.
                            v = std::max(static_cast<int8_t>(*q) / 127.0f, -1.0f);
                            break;
                        case kShort: {
                            int16_t s;
                            std::memcpy(&s, q, 2);
                            v = std::max(s / 32767.0f, -1.0f);
                            break;
                        }
                        default:
                            // Resolve lets unsigned ints through because indices use them, so they
                            // are turned away here.
                            Fail(a.where + ": unsupported component type for vertex data");
                    }
                }
                out[e * components + c] = v;
            }
        }
    }

    void ReadIndices(int index, std::vector<uint32_t>& out) const {
        Access a = Resolve(index);
        if (a.components != 1) Fail(a.where + ": indices must be scalars");
        // Tested before the loop, so a wrong type is reported even for an accessor with no
        // elements or no data.
        if (a.componentType != kUnsignedByte && a.componentType != kUnsignedShort &&
            a.componentType != kUnsignedInt)
            Fail(a.where + ": indices must be unsigned bytes, shorts or ints");
        out.assign(a.count, 0);
        if (!a.data) return;  // no bufferView: all zeros
        for (size_t e = 0; e < a.count; ++e) {
            const char* p = a.data + e * a.stride;
            switch (a.componentType) {
                case kUnsignedByte:
                    out[e] = static_cast<uint8_t>(*p);
                    break;
                case kUnsignedShort: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    out[e] = s;
                    break;
                }
                case kUnsignedInt:
                    std::memcpy(&out[e], p, 4);
                    break;
                default:
                    Fail(a.where + ": indices must be unsigned bytes, shorts or ints");
            }
        }
    }

private:
    // Where an accessor's elements lie: element e starts at data + e * stride. The pointer looks
    // into buffers_ and is good only while that vector is unchanged.
    struct Access {
        std::string where;
        const char* data = nullptr;  // nullptr: all zeros (no bufferView)
        size_t count = 0, stride = 0, componentSize = 0;
        int components = 0, componentType = 0;
    };

    // Follows accessor to buffer view to buffer and checks each step against the one that contains
    // it. The read loops above do no bounds checks of their own and rely on this.
    Access Resolve(int index) const {
        Access a;
        a.where = "accessors[" + std::to_string(index) + "]";
        const Json& acc = Item("accessors", index);
        if (acc.contains("sparse")) Fail(a.where + ": sparse accessors are not supported");
        a.componentType = Get<int>(acc, "componentType", 0, a.where);
        a.count = Get<uint64_t>(acc, "count", 0, a.where);
        std::string type = Get<std::string>(acc, "type", "", a.where);
        static const std::unordered_map<std::string, int> kComponents = {
            {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
            {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
        auto t = kComponents.find(type);
        if (t == kComponents.end()) Fail(a.where + ": unknown type \"" + type + "\"");
        a.components = t->second;
        switch (a.componentType) {
            case kByte:
            case kUnsignedByte:
                a.componentSize = 1;
                break;
            case kShort:
            case kUnsignedShort:
                a.componentSize = 2;
                break;
            case kUnsignedInt:
            case kFloat:
                a.componentSize = 4;
                break;
            default:
                Fail(a.where + ": unknown componentType " + std::to_string(a.componentType));
        }
        // A VEC3 of floats takes 3 * 4 = 12 bytes.
        const size_t elementSize = a.componentSize * a.components;
        if (!acc.contains("bufferView")) {
            // All zeros, made in memory: bounded like a file.
            if (a.count > FileSystem::kMaxReadBytes / elementSize)
                Fail(a.where + ": " + std::to_string(a.count) + " elements without a bufferView");
            // data is still null and stride 0 here, so readers must test data before they compute
            // an address.
            return a;
        }
        int viewIndex = Get<int>(acc, "bufferView", -1, a.where);
        std::string viewWhere = "bufferViews[" + std::to_string(viewIndex) + "]";
        const Json& view = Item("bufferViews", viewIndex);
        int buffer = Get<int>(view, "buffer", -1, viewWhere);
        if (buffer < 0 || static_cast<size_t>(buffer) >= buffers_.size())
            Fail(viewWhere + ": no buffer " + std::to_string(buffer));
        // Every sum below is checked before it is formed, so nothing wraps.
        const uint64_t viewOffset = Get<uint64_t>(view, "byteOffset", 0, viewWhere);
        const uint64_t viewLength = Get<uint64_t>(view, "byteLength", 0, viewWhere);
        const uint64_t stride = Get<uint64_t>(view, "byteStride", 0, viewWhere);
        const uint64_t offset = Get<uint64_t>(acc, "byteOffset", 0, a.where);
        const uint64_t bufferSize = buffers_[buffer].size();
        // Zero, written or by default, means tightly packed. Any other stride must be a multiple
        // of 4 from 4 to 252 and at least one element long, or neighbouring elements would
        // overlap.
        if (stride != 0 && (stride < 4 || stride > 252 || stride % 4 != 0 || stride < elementSize))
            Fail(viewWhere + ": byteStride " + std::to_string(stride) + " is not valid here");
        a.stride = stride ? stride : elementSize;
        // The subtraction cannot wrap, because the first test has already ruled out an offset
        // beyond the buffer.
        if (viewOffset > bufferSize || viewLength > bufferSize - viewOffset)
            Fail(viewWhere + ": runs past the end of its buffer");
        // The last element needs only its own size, not a full stride. With 12-byte elements,
        // stride 16 and 44 bytes available, (44 - 12) / 16 = 2, so three elements fit although 3 *
        // 16 is 48; a fourth fails because 3 > 2.
        if (a.count > 0 && (offset > viewLength || elementSize > viewLength - offset ||
                            a.count - 1 > (viewLength - offset - elementSize) / a.stride))
            Fail(a.where + ": runs past the end of its buffer view");
        a.data = buffers_[buffer].data() + viewOffset + offset;
        return a;
    }

    // Compares whole path segments, split at either slash: "a/../b" has a parent step, "a..b" has
    // none.
    static bool HasParentStep(const std::string& path) {
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find_first_of("/\\", start);
            if (end == std::string::npos) end = path.size();
            if (path.compare(start, end - start, "..") == 0) return true;
            start = end + 1;
        }
        return false;
    }

    // A buffer's uri as the file wrote it: a lifted one's stand-in is NUL and its number.
    std::string_view Lifted(const std::string& uri) const {
        // Real uris cannot start with NUL here, since a text holding that escape is never lifted
        // and then has no list to look in.
        if (!lifted_ || uri.empty() || uri[0] != '\0') return uri;
        size_t k = 0;
        // Reads the decimal number after the NUL: "12" gives 1, then 1 * 10 + 2 = 12.
        for (size_t i = 1; i < uri.size(); ++i) k = k * 10 + static_cast<size_t>(uri[i] - '0');
        return k < lifted_->size() ? (*lifted_)[k] : std::string_view(uri);
    }

    static std::string PercentDecode(std::string_view s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            // Both digits must be present and hexadecimal; otherwise the percent sign is kept as
            // an ordinary character. "a%20b" becomes "a b", while "50%" stays as it is.
            if (s[i] == '%' && i + 2 < s.size() &&
                std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
                out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    // Standard or URL-safe base64, read up to the first '=' (what follows it is ignored).
    static bool DecodeBase64(std::string_view in, std::string& out) {
        static constexpr auto kValue = [] {
            std::array<uint8_t, 256> v{};
            // Valid characters map to 0 to 63, so bit 0x80 is set only for invalid ones. That lets
            // the loop below check four characters with a single OR.
            v.fill(0xFF);
            for (int c = 0; c < 26; ++c) v['A' + c] = static_cast<uint8_t>(c);
            for (int c = 0; c < 26; ++c) v['a' + c] = static_cast<uint8_t>(26 + c);
            for (int c = 0; c < 10; ++c) v['0' + c] = static_cast<uint8_t>(52 + c);
            v['+'] = v['-'] = 62;
            v['/'] = v['_'] = 63;
            return v;
        }();
        in = in.substr(0, in.find('='));
        const auto* p = reinterpret_cast<const unsigned char*>(in.data());
        const size_t n = in.size(), whole = n / 4 * 4;
        // A single leftover character carries 6 bits, too few for a byte, so no valid encoding has
        // this length.
        if (n % 4 == 1) return false;
        // Sized exactly before writing through o: 6 characters give 3 + 1 = 4 bytes, 7 give 3 + 2
        // = 5.
        out.resize(n / 4 * 3 + (n % 4 ? n % 4 - 1 : 0));
        char* o = out.data();
        for (size_t i = 0; i < whole; i += 4, o += 3) {
            const uint32_t a = kValue[p[i]], b = kValue[p[i + 1]], c = kValue[p[i + 2]],
                           d = kValue[p[i + 3]];
            if ((a | b | c | d) & 0x80) return false;
            // Four 6-bit values make 24 bits, or three bytes: "TWFu" is 19, 22, 5, 46, which packs
            // to 0x4D616E, "Man".
            const uint32_t bits = a << 18 | b << 12 | c << 6 | d;
            o[0] = static_cast<char>(bits >> 16);
            o[1] = static_cast<char>(bits >> 8);
            o[2] = static_cast<char>(bits);
        }
        if (n % 4) {  // 2 or 3 characters left: 1 or 2 bytes
            uint32_t bits = 0;
            for (size_t i = whole; i < n; ++i) {
                const uint32_t v = kValue[p[i]];
                if (v & 0x80) return false;
                bits = bits << 6 | v;
            }
            // Two characters hold 12 bits and the low 4 are dropped; three hold 18 and the low 2
            // are dropped. The dropped bits are not checked.
            if (n % 4 == 2) {
                o[0] = static_cast<char>(bits >> 4);
            } else {
                o[0] = static_cast<char>(bits >> 10);
                o[1] = static_cast<char>(bits >> 2);
            }
        }
        return true;
    }

    std::string file_;
    const Json& j_;
    const std::vector<std::string_view>* lifted_;
    std::vector<std::string> buffers_;
};

// glTF (right-handed) to engine (left-handed) by mirroring x.
Vector3 MirrorX(Vector3 v) {
    return {-v.x, v.y, v.z};
}
// A turn about x stays within the y-z plane, which the mirror does not touch, so x and w keep
// their signs. Turns about y or z run the other way in the mirror.
Quaternion MirrorX(Quaternion q) {
    return {q.x, -q.y, -q.z, q.w};
}

// Joins all primitives of a glTF mesh into one engine mesh. Positions, normals, uvs and colours
// grow in step, one entry per vertex, even where a primitive lacks an attribute; triangles are
// shifted to the primitive's place in those arrays.
std::shared_ptr<Mesh> ReadMesh(const Reader& r, const Json& mesh, int index) {
    std::string where = "meshes[" + std::to_string(index) + "]";
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    // One primitive without normals is enough to have them recalculated for the whole mesh,
    // including those that came with normals.
    bool allNormals = true;
    std::vector<float> f;
    std::vector<uint32_t> idx;
    SrgbEncoder srgb;
    auto prims = mesh.find("primitives");
    if (prims == mesh.end() || !prims->is_array() || prims->empty())
        r.Fail(where + ": no primitives");
    for (size_t p = 0; p < prims->size(); ++p) {
        const Json& prim = (*prims)[p];
        std::string pw = where + ".primitives[" + std::to_string(p) + "]";
        if (!prim.is_object()) r.Fail(pw + " must be an object");
        if (r.Get<int>(prim, "mode", kTriangles, pw) != kTriangles)
            r.Fail(pw + ": only triangle lists are supported");
        auto attrs = prim.find("attributes");
        if (attrs == prim.end() || !attrs->is_object() || !attrs->contains("POSITION"))
            r.Fail(pw + ": no POSITION attribute");
        // Taken before this primitive's vertices are appended, so it is the number of its first
        // vertex in the joined mesh.
        const uint32_t base = static_cast<uint32_t>(positions.size());
        r.ReadFloats(r.Get<int>(*attrs, "POSITION", -1, pw), 3, f);
        // f is reused for the other attributes, so the vertex count has to be kept here for
        // comparing with theirs.
        const size_t n = f.size() / 3;
        for (size_t i = 0; i < n; ++i)
            positions.push_back(MirrorX(Vector3(f[i * 3], f[i * 3 + 1], f[i * 3 + 2])));

        if (attrs->contains("NORMAL")) {
            r.ReadFloats(r.Get<int>(*attrs, "NORMAL", -1, pw), 3, f);
            if (f.size() / 3 != n) r.Fail(pw + ": NORMAL count differs from POSITION count");
            for (size_t i = 0; i < n; ++i)
                normals.push_back(MirrorX(Vector3(f[i * 3], f[i * 3 + 1], f[i * 3 + 2])));
        } else {
            allNormals = false;
            // Zero normals as filler, so that a later primitive's normals still line up with its
            // positions.
            normals.resize(positions.size());
        }
        if (attrs->contains("TEXCOORD_0")) {
            r.ReadFloats(r.Get<int>(*attrs, "TEXCOORD_0", -1, pw), 2, f);
            if (f.size() / 2 != n) r.Fail(pw + ": TEXCOORD_0 count differs from POSITION count");
            // glTF's v runs down the image; the engine's up.
            for (size_t i = 0; i < n; ++i) uvs.emplace_back(f[i * 2], 1.0f - f[i * 2 + 1]);
        } else {
            uvs.resize(positions.size());
        }

        // The material's base colour ends up multiplied into the vertex colours; nothing else of
        // the material is read here.
        Color factor = Color::White();
        if (prim.contains("material")) {
            int m = r.Get<int>(prim, "material", -1, pw);
            const Json& mat = r.Item("materials", m);
            auto pbr = mat.find("pbrMetallicRoughness");
            if (pbr != mat.end() && pbr->is_object() && pbr->contains("baseColorFactor")) {
                auto v = r.Get<std::vector<float>>(*pbr, "baseColorFactor", {},
                                                   "materials[" + std::to_string(m) + "]");
                if (v.size() != 4)
                    r.Fail("materials[" + std::to_string(m) + "]: baseColorFactor needs 4 numbers");
                factor = Color(v[0], v[1], v[2], v[3]);
            }
        }
        // Starts at opaque white, so a missing COLOR_0 leaves just the factor, and a VEC3 one
        // leaves alpha at 1.
        std::vector<float> c(n * 4, 1.0f);
        if (attrs->contains("COLOR_0")) {
            int acc = r.Get<int>(*attrs, "COLOR_0", -1, pw);
            const std::string type = r.Get<std::string>(r.Item("accessors", acc), "type", "", pw);
            // Any type other than VEC3 is requested as four components, and ReadFloats reports it
            // if it has a different number.
            int comps = type == "VEC3" ? 3 : 4;
            r.ReadFloats(acc, comps, f);
            if (f.size() / comps != n) r.Fail(pw + ": COLOR_0 count differs from POSITION count");
            for (size_t i = 0; i < n; ++i)
                for (int k = 0; k < comps; ++k) c[i * 4 + k] = f[i * comps + k];
        }
        // Colour is multiplied while still linear and encoded afterwards; encoding first would
        // give a different product. Alpha is not a colour channel and is only clamped.
        for (size_t i = 0; i < n; ++i)
            colors.emplace_back(srgb(c[i * 4] * factor.r), srgb(c[i * 4 + 1] * factor.g),
                                srgb(c[i * 4 + 2] * factor.b),
                                std::clamp(c[i * 4 + 3] * factor.a, 0.0f, 1.0f));

        if (prim.contains("indices")) {
            r.ReadIndices(r.Get<int>(prim, "indices", -1, pw), idx);
        } else {
            // Without indices, every three vertices in a row form a triangle.
            idx.resize(n);
            for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
        }
        if (idx.size() % 3 != 0) r.Fail(pw + ": index count is not a multiple of 3");
        // Compared with this primitive's own count before base is added; otherwise an index too
        // large could land on the vertices of another primitive.
        for (uint32_t i : idx)
            if (i >= n) r.Fail(pw + ": index " + std::to_string(i) + " is past the last vertex");
        // The mirror turns every triangle's winding around; re-wind so front faces stay front.
        for (size_t t = 0; t < idx.size(); t += 3)
            triangles.insert(triangles.end(),
                             {base + idx[t], base + idx[t + 2], base + idx[t + 1]});
    }
    // An unnamed mesh is called "mesh" and its number, such as "mesh0", and FindMesh can find it
    // under that name.
    std::string name = r.Get<std::string>(mesh, "name", "", where);
    auto out = std::make_shared<Mesh>(name.empty() ? "mesh" + std::to_string(index) : name);
    out->SetVertices(positions);
    out->SetTriangles(triangles);
    out->SetUV(uvs);
    out->SetColors(colors);
    if (allNormals)
        out->SetNormals(normals);
    else
        out->RecalculateNormals();
    return out;
}

void ReadNode(const Reader& r, const Json& node, int index, int meshCount, GltfModel::Node& out) {
    std::string where = "nodes[" + std::to_string(index) + "]";
    out.name = r.Get<std::string>(node, "name", "", where);
    if (out.name.empty()) out.name = "Node" + std::to_string(index);
    out.mesh = r.Get<int>(node, "mesh", -1, where);
    // -1 stands for a node without a mesh, but only when the member is absent; a -1 written in the
    // file is an error.
    if (node.contains("mesh") && (out.mesh < 0 || out.mesh >= meshCount))
        r.Fail(where + ": no mesh " + std::to_string(out.mesh));
    out.children = r.Get<std::vector<int>>(node, "children", {}, where);
    // A matrix takes precedence: translation, rotation and scale are not read when one is present.
    if (node.contains("matrix")) {
        auto m = r.Get<std::vector<float>>(node, "matrix", {}, where);
        if (m.size() != 16) r.Fail(where + ": \"matrix\" needs 16 numbers");
        Matrix4x4 mat;
        std::copy(m.begin(), m.end(), mat.m);  // both column-major
        Vector3 c0 = mat.GetColumn(0).XYZ(), c1 = mat.GetColumn(1).XYZ(),
                c2 = mat.GetColumn(2).XYZ();
        // Each column is a rotated axis times its scale, so its length is that scale without the
        // sign.
        Vector3 s(c0.Magnitude(), c1.Magnitude(), c2.Magnitude());
        // A negative determinant means the matrix mirrors. The rotation below uses only the y and
        // z columns, so the sign can be put on x: for a matrix that just flips x, the scale
        // becomes (-1, 1, 1) and the rotation stays identity.
        if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0) s.x = -s.x;
        // With a y or z scale of zero there is no direction to divide out, so the rotation falls
        // back to identity.
        Quaternion q = s.y > 0 && s.z > 0 ? Quaternion::LookRotation(c2 / s.z, c1 / s.y)
                                          : Quaternion::Identity();
        out.position = MirrorX(mat.GetPosition());
        out.rotation = MirrorX(q);
        // Scale is not mirrored: flipping x before and after scaling along the axes cancels out.
        out.scale = s;
    } else {
        auto t = r.Get<std::vector<float>>(node, "translation", {0, 0, 0}, where);
        auto q = r.Get<std::vector<float>>(node, "rotation", {0, 0, 0, 1}, where);
        auto s = r.Get<std::vector<float>>(node, "scale", {1, 1, 1}, where);
        if (t.size() != 3 || q.size() != 4 || s.size() != 3)
            r.Fail(where + ": malformed translation, rotation or scale");
        out.position = MirrorX(Vector3(t[0], t[1], t[2]));
        // Brought to unit length, since rounded numbers in a file may be slightly off.
        out.rotation = MirrorX(Quaternion(q[0], q[1], q[2], q[3]).Normalized());
        out.scale = Vector3(s[0], s[1], s[2]);
    }
}

std::unordered_map<std::string, std::unique_ptr<GltfModel>>& ModelCache() {
    // Never destroyed: cached resources hold engine Objects, whose slot table may be gone
    // by the time static destructors run.
    static auto& cache = *new std::unordered_map<std::string, std::unique_ptr<GltfModel>>();
    return cache;
}

// Runs during static initialisation; the constant is there only to make the lambda run. The prefab
// receives the path that was asked for, without the extension Load settles on.
[[maybe_unused]] const bool registeredSource = [] {
    for (const char* extension : {".gltf", ".glb"})
        PrefabLoader::AddModelSource(extension, [](const std::string& path) {
            return GltfModel::Load(path).ToPrefabNode(path);
        });
    return true;
}();

// The caller must have checked that four bytes exist at `at`. memcpy is used because the view may
// be unaligned.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;  // little-endian, as the format and the targets are
}

// A binary glTF (.glb): a 12-byte header, a JSON chunk, then an optional BIN chunk.
void SplitGlb(const std::string& file, std::string_view bytes, std::string_view& json,
              std::optional<std::string_view>& binary) {
    constexpr uint32_t kJson = 0x4E4F534A, kBin = 0x004E4942;
    // 20 bytes are the 12-byte header and the first chunk's own 8-byte header, so the fixed reads
    // below stay in range.
    if (bytes.size() < 20) throw ResourceError(file, "binary glTF shorter than its header");
    if (ReadU32(bytes, 4) != 2) throw ResourceError(file, "binary glTF container version is not 2");
    if (ReadU32(bytes, 8) > bytes.size()) throw ResourceError(file, "binary glTF cut short");
    // Bytes after the declared length are ignored. A declared length of 12 or less leaves no
    // chunks, and the check after the loop reports that.
    bytes = bytes.substr(0, ReadU32(bytes, 8));
    size_t at = 12;
    bool first = true;
    while (at < bytes.size()) {
        if (bytes.size() - at < 8) throw ResourceError(file, "binary glTF chunk header cut short");
        const uint32_t length = ReadU32(bytes, at), type = ReadU32(bytes, at + 4);
        at += 8;
        if (length > bytes.size() - at)
            throw ResourceError(file, "binary glTF chunk runs past the end");
        std::string_view chunk = bytes.substr(at, length);
        if (first && type != kJson)
            throw ResourceError(file, "binary glTF does not start with a JSON chunk");
        // The first chunk is the JSON and the first BIN chunk after it is the binary; chunks of
        // other types and further BIN chunks are passed over.
        if (first)
            json = chunk;
        else if (type == kBin && !binary)
            binary = chunk;
        first = false;
        // Chunks start at multiples of 4, so a length of 5 advances by 8. A last chunk without its
        // padding may push `at` past the end, which just ends the loop.
        at += (static_cast<size_t>(length) + 3) & ~size_t{3};
    }
    if (first) throw ResourceError(file, "binary glTF without a JSON chunk");
}

}  // namespace

std::unique_ptr<GltfModel> GltfModel::Parse(const std::string& file, const std::string& text) {
    // json, binary and the lifted uris are all views into `text`. They are used only within this
    // call, and what the model keeps is copied out of them.
    std::string_view json = text;
    std::optional<std::string_view> binary;
    if (text.size() >= 4 && text.compare(0, 4, "glTF") == 0) SplitGlb(file, text, json, binary);
    std::optional<LiftedUris> lifted = LiftBufferUris(json);
    Json j;
    if (!lifted) {
        j = ParseJson(std::string(json), file);
    } else {
        try {
            // A failure here would describe the shortened text, so the original is parsed again to
            // get a message with the right position and content.
            j = ParseJson(lifted->json, file);
        } catch (const ResourceError&) {
            j = ParseJson(std::string(json), file);  // throws, with the original's message
            // Reached only if the original parses after all. j then holds the uris themselves, so
            // the lifted list must not be used with it.
            lifted.reset();
        }
    }
    if (!j.is_object()) throw ResourceError(file, "a glTF file must be a JSON object");
    Reader r(file, j, lifted ? &lifted->uris : nullptr);
    auto asset = j.find("asset");
    if (asset == j.end() || !asset->is_object() || !asset->contains("version"))
        r.Fail("missing \"asset\".\"version\"");
    std::string version = r.Get<std::string>(*asset, "version", "", "asset");
    // The dot matters: "2.0" and "2.1" pass, "20.0" does not.
    if (version.rfind("2.", 0) != 0)
        r.Fail("glTF version " + version + " is not supported (2.x only)");

    auto model = std::make_unique<GltfModel>();
    model->file_ = file;
    r.LoadBuffers(binary);
    const Json& meshes = r.Array("meshes");
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (!meshes[i].is_object()) r.Fail("meshes[" + std::to_string(i) + "] must be an object");
        model->meshes_.push_back(ReadMesh(r, meshes[i], static_cast<int>(i)));
    }
    const Json& nodes = r.Array("nodes");
    model->nodes_.resize(nodes.size());
    // -1 marks a node without a parent. The children lists fill this in, and both the depth check
    // and the choice of roots read it.
    std::vector<int> parents(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].is_object()) r.Fail("nodes[" + std::to_string(i) + "] must be an object");
        ReadNode(r, nodes[i], static_cast<int>(i), static_cast<int>(model->meshes_.size()),
                 model->nodes_[i]);
        for (int c : model->nodes_[i].children) {
            if (c < 0 || static_cast<size_t>(c) >= nodes.size() || c == static_cast<int>(i))
                r.Fail("nodes[" + std::to_string(i) + "]: bad child " + std::to_string(c));
            // Also catches a child listed twice by the same node, since its parent is already set
            // the second time.
            if (parents[c] != -1) r.Fail("nodes[" + std::to_string(c) + "] has two parents");
            parents[c] = static_cast<int>(i);
        }
    }
    // Depth of every node, in one pass over the parent links (each node has at most one
    // parent): a chain that loops is found, and so is one nested too deep to walk.
    {
        std::vector<int> depth(nodes.size(), -1);  // -1: not known yet, -2: on the chain
        std::vector<int> chain;
        for (size_t i = 0; i < nodes.size(); ++i) {
            int n = static_cast<int>(i);
            // Climbs until it passes a root or meets a node that is already marked. Every node
            // joins a chain once, so the whole pass takes linear time.
            while (n != -1 && depth[n] == -1) {
                depth[n] = -2;
                chain.push_back(n);
                n = parents[n];
            }
            // Earlier chains have had their depths filled in, so a -2 met here belongs to the
            // current climb, which has come back to itself.
            if (n != -1 && depth[n] == -2)
                r.Fail("nodes[" + std::to_string(n) + "] is part of a cycle");
            // Starts from the depth of the known ancestor, or from -1 above a root, so that the
            // root gets 0.
            int d = n == -1 ? -1 : depth[n];
            // The chain was gathered from the bottom up and is numbered from the top down:
            // climbing from node 2 through 1 to root 0 gives depths 0, 1 and 2 to nodes 0, 1 and
            // 2. Depth 200 is still accepted, 201 is not.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                depth[*it] = ++d;
                if (d > kMaxNodeDepth)
                    r.Fail("nodes[" + std::to_string(*it) + "] is nested more than " +
                           std::to_string(kMaxNodeDepth) + " levels deep");
            }
            chain.clear();
        }
    }
    const Json& scenes = r.Array("scenes");
    if (!scenes.empty()) {
        // Only one scene is used: the one the file names, or the first if it names none.
        int scene = r.Get<int>(j, "scene", 0, "scene");
        const Json& s = r.Item("scenes", scene);
        model->roots_ =
            r.Get<std::vector<int>>(s, "nodes", {}, "scenes[" + std::to_string(scene) + "]");
        // A root that has a parent would appear twice in the prefab, once on its own and once
        // under that parent.
        for (int n : model->roots_)
            if (n < 0 || static_cast<size_t>(n) >= nodes.size() || parents[n] != -1)
                r.Fail("scenes[" + std::to_string(scene) + "]: bad root node " + std::to_string(n));
    } else {
        // A file without scenes shows its whole node forest.
        for (size_t i = 0; i < nodes.size(); ++i)
            if (parents[i] == -1) model->roots_.push_back(static_cast<int>(i));
    }
    return model;
}

bool GltfModel::Exists(const std::string& path) {
    return FileSystem::Exists(Resources::FilePath(path, ".gltf")) ||
           FileSystem::Exists(Resources::FilePath(path, ".glb"));
}

const GltfModel& GltfModel::Load(const std::string& path) {
    // The .gltf file wins when both exist. When neither does, its name is the one passed on to the
    // read.
    std::string file = Resources::FilePath(path, ".gltf");
    if (!FileSystem::Exists(file) && FileSystem::Exists(Resources::FilePath(path, ".glb")))
        file = Resources::FilePath(path, ".glb");
    auto& cache = ModelCache();
    if (auto it = cache.find(file); it != cache.end()) return *it->second;
    // Stored only after a complete parse, so a file that fails is read again on the next call.
    auto model = Parse(file, ReadResourceFile(file));
    // Refers to the model on the heap, which moving the pointer into the map does not disturb.
    // Entries are never removed, so the reference lasts for the run.
    const GltfModel& ref = *model;
    cache[file] = std::move(model);
    return ref;
}

std::shared_ptr<Mesh> GltfModel::FindMesh(std::string_view nameOrIndex) const {
    // Names are tried before numbers, so a mesh named "2" hides the mesh at index 2. Of several
    // meshes with one name, the first is returned.
    for (const auto& m : meshes_)
        if (m->name() == nameOrIndex) return m;
    // all_of is true for an empty range, so the empty string has to be excluded separately.
    if (!nameOrIndex.empty() && std::all_of(nameOrIndex.begin(), nameOrIndex.end(),
                                            [](char c) { return c >= '0' && c <= '9'; })) {
        size_t i = 0;
        for (char c : nameOrIndex) {
            // "12" becomes 1, then 12. More digits can only make the number larger, so stopping at
            // the first value out of range loses nothing.
            i = i * 10 + static_cast<size_t>(c - '0');
            if (i >= meshes_.size()) return nullptr;  // also stops before any overflow
        }
        return meshes_[i];
    }
    return nullptr;
}

nlohmann::json GltfModel::ToPrefabNode(const std::string& path) const {
    // A lambda cannot refer to itself by name here, so it receives itself as an argument. The
    // recursion ends because Parse has refused cycles and limited the depth.
    auto nodeJson = [&](auto&& self, int index) -> Json {
        const Node& n = nodes_[index];
        Json j = {
            {"name", n.name},
            {"position", Json::array({n.position.x, n.position.y, n.position.z})},
            {"rotation", Json::array({n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w})},
            {"scale", Json::array({n.scale.x, n.scale.y, n.scale.z})}};
        // The mesh is given by number, as in "Models/Tree#3", so meshes that share a name stay
        // distinct.
        if (n.mesh >= 0)
            j["components"] = Json::array(
                {{{"type", "MeshFilter"}, {"mesh", path + "#" + std::to_string(n.mesh)}},
                 {{"type", "MeshRenderer"}, {"material", "Materials/Lit"}}});
        if (!n.children.empty()) {
            Json children = Json::array();
            for (int c : n.children) children.push_back(self(self, c));
            j["children"] = std::move(children);
        }
        return j;
    };
    // "Models/Tree" names the root "Tree"; a path without a slash is used whole, as npos + 1 wraps
    // to 0.
    Json root = {{"name", path.substr(path.find_last_of('/') + 1)}};
    Json children = Json::array();
    // The scene's roots hang under this one extra node, so a model with several roots still
    // becomes a single prefab.
    for (int r : roots_) children.push_back(nodeJson(nodeJson, r));
    if (!children.empty()) root["children"] = std::move(children);
    return root;
}

}  // namespace engine
