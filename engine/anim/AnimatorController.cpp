/*
 * Builds an AnimatorController from a prefab entry, checking it fully so that Animator can run it
 * without further checks. FromJson reads parameters first, then states, the default state and
 * finally transitions, because each transition's names are resolved to indices in the lists
 * already built. The small helpers check the JSON's shape and word the errors.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"

namespace engine {
namespace {
// Animator::Deserialize catches only std::invalid_argument to report a bad controller, so problems
// have to be raised as this type. That is also why JSON types are tested before values are
// fetched: the JSON library's own exceptions would pass that handler by.
[[noreturn]] void BadController(const std::string& problem) {
    throw std::invalid_argument(problem);
}

// A missing list counts as an empty one. The static array gives the returned reference something
// that outlives the call.
const nlohmann::json& Array(const nlohmann::json& entry, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!entry.contains(key)) return empty;
    if (!entry[key].is_array()) BadController(std::string("\"") + key + "\" must be an array");
    return entry[key];
}

std::string TextOf(const nlohmann::json& j, const char* key, const char* what) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string())
        BadController(std::string(what) + " needs a text \"" + key + "\"");
    return j[key].get<std::string>();
}

// Rejects fields outside the given list, so a typo in an optional field such as "exitTime" is
// reported rather than ignored.
void OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const char* what) {
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) BadController(std::string("unknown field \"") + key + "\" in " + what);
    }
}
}  // namespace

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index returned is also the parameter's place in an Animator's values, so the order of this
// list must not change once it is built.
int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

// Throws on the first problem, so a caller gets either a complete controller or none. It comes
// back as a pointer to const because copies of an Animator share it.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(
    const nlohmann::json& entry) {
    auto c = std::make_shared<AnimatorController>();
    for (const auto& pj : Array(entry, "parameters")) {
        OnlyKeys(pj, {"name", "type", "default"}, "a parameter");
        AnimatorParameter p{TextOf(pj, "name", "a parameter"), 0, false, 0};
        p.id = Animator::StringToHash(p.name);
        std::string type = TextOf(pj, "type", "a parameter");
        if (type == "trigger")
            p.trigger = true;
        else if (type != "int")
            BadController("parameter \"" + p.name + "\": type must be \"int\" or \"trigger\"");
        // Only integer parameters may have a default; triggers start unset.
        if (pj.contains("default")) {
            if (p.trigger || !pj["default"].is_number_integer())
                BadController("parameter \"" + p.name +
                              "\": \"default\" must be an integer of an int parameter");
            p.defaultValue = pj["default"].get<int>();
        }
        // Code refers to parameters by hash alone, so two names with the same hash could not be
        // told apart. Checking before the push compares the new one only with earlier entries.
        if (c->FindParameter(p.id) >= 0)
            BadController("parameter \"" + p.name + "\" twice (or two names with one id)");
        c->parameters.push_back(std::move(p));
    }
    for (const auto& sj : Array(entry, "states")) {
        OnlyKeys(sj, {"name", "clip"}, "a state");
        AnimatorState s{TextOf(sj, "name", "a state"), 0, ""};
        s.id = Animator::StringToHash(s.name);
        if (sj.contains("clip")) s.clip = TextOf(sj, "clip", "a state");
        // "Any" is reserved because a transition's "from" uses it to mean every state.
        if (s.name == "Any" || c->FindState(s.name) >= 0)
            BadController("state name \"" + s.name + "\" is taken");
        c->states.push_back(std::move(s));
    }
    if (entry.contains("defaultState")) {
        if (!entry["defaultState"].is_string())
            BadController("\"defaultState\" must be a state name");
        c->defaultState = c->FindState(entry["defaultState"].get<std::string>());
        if (c->defaultState < 0) BadController("\"defaultState\" names no state");
    }
    for (const auto& tj : Array(entry, "transitions")) {
        OnlyKeys(tj, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"},
                 "a transition");
        AnimatorTransition t;
        std::string from = TextOf(tj, "from", "a transition"), to = TextOf(tj, "to", "a transition");
        t.from = from == "Any" ? AnimatorTransition::kAnyState : c->FindState(from);
        t.to = c->FindState(to);
        // The name is tested as well as the index, so "Any" gets through whatever number kAnyState
        // is. As a target "Any" is refused below, since no state can have that name.
        if (t.from == -1 && from != "Any")
            BadController("transition from unknown state \"" + from + "\"");
        if (t.to < 0) BadController("transition to unknown state \"" + to + "\"");
        std::string where = "transition " + from + " -> " + to + ": ";
        // Measured in clip lengths, not seconds: 0.5 on a state with a 2 second clip holds from 1
        // second on. Negative numbers are refused because a negative exit time means there is
        // none.
        if (tj.contains("exitTime")) {
            if (!tj["exitTime"].is_number() || tj["exitTime"].get<float>() < 0)
                BadController(where + "\"exitTime\" must be a number >= 0");
            t.exitTime = tj["exitTime"].get<float>();
        }
        if (tj.contains("canTransitionToSelf")) {
            if (!tj["canTransitionToSelf"].is_boolean())
                BadController(where + "\"canTransitionToSelf\" must be true or false");
            t.canTransitionToSelf = tj["canTransitionToSelf"].get<bool>();
        }
        for (const auto& cj : Array(tj, "conditions")) {
            OnlyKeys(cj, {"parameter", "mode", "value"}, "a condition");
            std::string name = TextOf(cj, "parameter", "a condition");
            // Stores the parameter's index rather than its id, so checking a condition each frame
            // needs no search.
            int index = c->FindParameter(Animator::StringToHash(name));
            if (index < 0) BadController(where + "unknown parameter \"" + name + "\"");
            // Starts out as a trigger condition; an integer parameter must replace both the mode
            // and the value below.
            AnimatorCondition cond{index, AnimatorCondition::Mode::Trigger, 0};
            if (!c->parameters[static_cast<size_t>(index)].trigger) {
                std::string mode = TextOf(cj, "mode", "an integer condition");
                if (mode == "equals")
                    cond.mode = AnimatorCondition::Mode::Equals;
                else if (mode == "notEqual")
                    cond.mode = AnimatorCondition::Mode::NotEqual;
                else if (mode == "greater")
                    cond.mode = AnimatorCondition::Mode::Greater;
                else if (mode == "less")
                    cond.mode = AnimatorCondition::Mode::Less;
                else
                    BadController(where + "mode \"" + mode +
                                  "\" (equals, notEqual, greater, less)");
                if (!cj.contains("value") || !cj["value"].is_number_integer())
                    BadController(where + "an integer condition needs an integer \"value\"");
                cond.value = cj["value"].get<int>();
            } else if (cj.contains("mode") || cj.contains("value")) {
                BadController(where + "a trigger condition names only its parameter");
            }
            t.conditions.push_back(cond);
        }
        // Neither: it would be taken every frame.
        if (t.conditions.empty() && t.exitTime < 0)
            BadController(where + "needs conditions or an exit time");
        // File order is kept, and it matters: Animator::Step takes the first transition that holds
        // within each of its passes.
        c->transitions.push_back(std::move(t));
    }
    if (c->states.empty() && !c->transitions.empty()) BadController("transitions without states");
    return c;
}

}  // namespace engine
