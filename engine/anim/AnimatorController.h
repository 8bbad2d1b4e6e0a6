#pragma once
// AnimatorController: the data of an animator's state machine, shared by every copy of
// the object: integer and trigger parameters, states (each playing one clip of the
// Animation beside the Animator, or none), and transitions.
//
// A transition is taken when all of its conditions hold and, if it has an exit time, the
// current state has played at least that fraction of its clip (1: the whole clip once).
// Each frame at most one transition is taken: those from "Any" first, then those of the
// current state, each group in file order. A transition from "Any" does not re-enter the
// state it leads to unless "canTransitionToSelf" is set. Triggers stay set until a taken
// transition consumes them.
//
// JSON form (the Animator's prefab fields):
//   "parameters": [{"name": "stateID", "type": "int", "default": 0},
//                  {"name": "triggerOne", "type": "trigger"}],
//   "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}],
//   "defaultState": "Idle",                           // default: the first state
//   "transitions": [
//     {"from": "Any", "to": "Walk",
//      "conditions": [{"parameter": "stateID", "mode": "equals", "value": 1}]},
//     {"from": "Walk", "to": "Hop", "conditions": [{"parameter": "triggerOne"}]},
//     {"from": "Hop", "to": "Idle", "exitTime": 1}]
// Condition modes for integers: "equals", "notEqual", "greater", "less"; a trigger
// condition names only the parameter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AnimatorParameter {
    std::string name;
    int id;  // Animator::StringToHash(name)
    bool trigger;
    int defaultValue;
};

struct AnimatorCondition {
    enum class Mode : uint8_t { Equals, NotEqual, Greater, Less, Trigger };
    int parameter;  // index into the parameters
    Mode mode;
    int value;
};

struct AnimatorState {
    std::string name;
    int id;            // Animator::StringToHash(name)
    std::string clip;  // empty: the state plays nothing
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from;  // state index, or kAnyState
    int to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;  // < 0: none
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    // Parses the JSON form from the Animator's prefab entry; throws std::invalid_argument.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& entry);
    int FindState(const std::string& name) const;
    int FindParameter(int id) const;
};

}  // namespace engine
