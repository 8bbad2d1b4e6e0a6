#pragma once
// JSON forms of the math types in resource files: vectors as arrays ([x, y, z]),
// quaternions as Euler angles in degrees ([x, y, z]) or as [x, y, z, w], colours as
// [r, g, b] / [r, g, b, a] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

using Json = nlohmann::json;

void from_json(const Json& j, Vector2& v);
void to_json(Json& j, const Vector2& v);
void from_json(const Json& j, Vector2Int& v);
void to_json(Json& j, const Vector2Int& v);
void from_json(const Json& j, Vector3& v);
void to_json(Json& j, const Vector3& v);
void from_json(const Json& j, Vector4& v);
void to_json(Json& j, const Vector4& v);
void from_json(const Json& j, Quaternion& q);
void to_json(Json& j, const Quaternion& q);
void from_json(const Json& j, Color& c);
void to_json(Json& j, const Color& c);

}  // namespace engine
