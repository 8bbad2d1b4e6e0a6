#include "engine/resources/JsonMath.h"

#include <stdexcept>

namespace engine {
namespace {
void NeedArray(const Json& j, size_t minSize, size_t maxSize, const char* what) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize)
        throw Json::type_error::create(302, std::string("expected ") + what + ", got " + j.dump(), &j);
}
}  // namespace

void from_json(const Json& j, Vector2& v) {
    NeedArray(j, 2, 2, "[x, y]");
    v = Vector2(j[0].get<float>(), j[1].get<float>());
}
void to_json(Json& j, const Vector2& v) { j = Json::array({v.x, v.y}); }

void from_json(const Json& j, Vector2Int& v) {
    NeedArray(j, 2, 2, "[x, y]");
    v = Vector2Int(j[0].get<int>(), j[1].get<int>());
}
void to_json(Json& j, const Vector2Int& v) { j = Json::array({v.x, v.y}); }

void from_json(const Json& j, Vector3& v) {
    NeedArray(j, 3, 3, "[x, y, z]");
    v = Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}
void to_json(Json& j, const Vector3& v) { j = Json::array({v.x, v.y, v.z}); }

void from_json(const Json& j, Vector4& v) {
    NeedArray(j, 4, 4, "[x, y, z, w]");
    v = Vector4(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
}
void to_json(Json& j, const Vector4& v) { j = Json::array({v.x, v.y, v.z, v.w}); }

void from_json(const Json& j, Quaternion& q) {
    NeedArray(j, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    if (j.size() == 3)
        q = Quaternion::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    else
        q = Quaternion(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
}
void to_json(Json& j, const Quaternion& q) { j = Json::array({q.x, q.y, q.z, q.w}); }

void from_json(const Json& j, Color& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            throw Json::type_error::create(302, "expected a colour \"#RRGGBB\", got " + j.dump(), &j);
        auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        c = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return;
    }
    NeedArray(j, 3, 4, "a colour [r, g, b(, a)]");
    c = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
}
void to_json(Json& j, const Color& c) { j = Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace engine
