/*
 * Converts vectors, quaternions and colours to and from JSON through overloads that nlohmann's
 * library finds by argument-dependent lookup. Each reader checks the shape first, then reads the
 * elements strictly, and assigns its target only once they have all been read, so an exception on
 * the way leaves the old value in place. Writers emit arrays only, so a colour read from hex text
 * is written as four numbers and Euler angles as a quaternion.
 */
#include "engine/resources/JsonMath.h"

#include "engine/resources/JsonRecord.h"

namespace engine {
namespace {
// Both bounds are inclusive; `what` describes the expected form for the error.
void NeedArray(const Json& j, size_t minSize, size_t maxSize, const char* what) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize) json_strict::Fail(what, j);
}

// Element i of an array already checked by NeedArray, read strictly.
template <class T>
T At(const Json& j, size_t i) {
    T v{};
    try {
        json_strict::Read(j[i], v);
    } catch (const JsonFieldError& e) {
        // Prefixes the element's index, so a bad z in a Vector3 is reported under "[2]".
        throw e.Within("[" + std::to_string(i) + "]");
    }
    return v;
}

// Returns -1 for a non-digit, which the colour reader uses as its validity test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void from_json(const Json& j, Vector2& v) {
    NeedArray(j, 2, 2, "[x, y]");
    v = Vector2(At<float>(j, 0), At<float>(j, 1));
}
void to_json(Json& j, const Vector2& v) {
    j = Json::array({v.x, v.y});
}

void from_json(const Json& j, Vector2Int& v) {
    NeedArray(j, 2, 2, "[x, y]");
    v = Vector2Int(At<int32_t>(j, 0), At<int32_t>(j, 1));
}
void to_json(Json& j, const Vector2Int& v) {
    j = Json::array({v.x, v.y});
}

void from_json(const Json& j, Vector3& v) {
    NeedArray(j, 3, 3, "[x, y, z]");
    v = Vector3(At<float>(j, 0), At<float>(j, 1), At<float>(j, 2));
}
void to_json(Json& j, const Vector3& v) {
    j = Json::array({v.x, v.y, v.z});
}

void from_json(const Json& j, Vector4& v) {
    NeedArray(j, 4, 4, "[x, y, z, w]");
    v = Vector4(At<float>(j, 0), At<float>(j, 1), At<float>(j, 2), At<float>(j, 3));
}
void to_json(Json& j, const Vector4& v) {
    j = Json::array({v.x, v.y, v.z, v.w});
}

void from_json(const Json& j, Quaternion& q) {
    NeedArray(j, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    // Length alone picks the form: [0, 90, 0] is read as angles, [0, 0, 0, 1] as raw components,
    // which are not normalised here.
    if (j.size() == 3)
        q = Quaternion::Euler(At<float>(j, 0), At<float>(j, 1), At<float>(j, 2));
    else
        q = Quaternion(At<float>(j, 0), At<float>(j, 1), At<float>(j, 2), At<float>(j, 3));
}
void to_json(Json& j, const Quaternion& q) {
    j = Json::array({q.x, q.y, q.z, q.w});
}

void from_json(const Json& j, Color& c) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; ok && i < s.size(); ++i) ok = HexDigit(s[i]) >= 0;
        if (!ok) json_strict::Fail("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
        // Needs the digit check above, since a -1 from HexDigit would corrupt the sum. "#FF8000"
        // gives 255, 128 and 0, so about (1, 0.502, 0) with alpha 1.
        auto byte = [&](size_t at) {
            return static_cast<float>(HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.0f;
        };
        c = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return;
    }
    NeedArray(j, 3, 4, "a colour [r, g, b(, a)]");
    c = Color(At<float>(j, 0), At<float>(j, 1), At<float>(j, 2),
              j.size() == 4 ? At<float>(j, 3) : 1.0f);
}
void to_json(Json& j, const Color& c) {
    j = Json::array({c.r, c.g, c.b, c.a});
}

}  // namespace engine
