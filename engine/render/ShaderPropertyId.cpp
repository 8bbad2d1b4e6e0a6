/*
 * Interns names in one process-wide table: a hash map leads from name to id, and a deque indexed
 * by id leads back.
 */
#include "engine/render/ShaderPropertyId.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {
struct NameTable {
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;  // deque: references stay valid as it grows
};
NameTable& Names() {
    static NameTable table;
    return table;
}
}  // namespace

int ShaderPropertyId::Get(std::string_view name) {
    NameTable& t = Names();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // The id is the count of names so far (the first gets 0), so it doubles as the index into
    // `names`.
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& ShaderPropertyId::Name(int id) {
    return Names().names.at(static_cast<size_t>(id));
}

}  // namespace engine
