/*
 * Stores shader values in a flat list searched by name; setting an existing name overwrites it in
 * place, so names stay unique.
 */
#include "engine/ui/UiMaterial.h"

namespace engine {

void UiMaterial::SetFloat(std::string_view name, float value) {
    for (auto& [key, v] : floats_)
        if (key == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float UiMaterial::GetFloat(std::string_view name, float fallback) const {
    for (auto& [key, v] : floats_)
        if (key == name) return v;
    // HasFloat tells a missing value from one equal to the fallback.
    return fallback;
}

bool UiMaterial::HasFloat(std::string_view name) const {
    for (auto& [key, v] : floats_)
        if (key == name) return true;
    return false;
}

}  // namespace engine
