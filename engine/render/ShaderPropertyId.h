#pragma once
// Shader property names ("_OffsetX", "_MainTex", "u_ViewProj") interned to small integers,
// so per-instance lookups compare ints instead of strings. Ids are stable for the process.
// Main thread only.
#include <string>
#include <string_view>

namespace engine {

class ShaderPropertyId {
public:
    // The id of `name`, made on first use.
    static int Get(std::string_view name);
    // The name of a valid id.
    static const std::string& Name(int id);
};

}  // namespace engine
