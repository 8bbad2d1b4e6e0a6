/*
 * Collects feature factories in one list and hands out sorted copies of it.
 */
#include "engine/render/RenderFeature.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<RenderFeatureRegistry::Entry>& Registered() {
    // Created at first use, so registrations that run during static initialisation find it ready
    // whichever source file is initialised first.
    static std::vector<RenderFeatureRegistry::Entry> entries;
    return entries;
}
}  // namespace

bool RenderFeatureRegistry::Register(std::string name, int order, Factory factory) {
    Registered().push_back({std::move(name), order, std::move(factory)});
    return true;
}

std::vector<RenderFeatureRegistry::Entry> RenderFeatureRegistry::Entries() {
    auto out = Registered();
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return out;
}

}  // namespace engine
