#pragma once
// AnimalStateBase: one state of an animal's state machine (Animal::allState). Entering
// writes the state's animator id to the animator's "stateID"; leaving stops every timed
// routine of the owner, so a state's routines never outlive it. Durations and next states
// are set by a state when it is entered; `state_canSwitch` lists the states it may pick
// its next one from (filled by the spawner for sparrows, empty for geckos).
//
// States are owned by their animal (allState) and live as long as it; main thread only.
#include <vector>

#include "engine/core/Routine.h"
#include "game/Scripts/Animals/AnimalStateEnum.h"

namespace game {

class Animal;

class AnimalStateBase {
public:
    Animal* animal;               // the owner; outlives the state
    int animatorStateID = 0;      // written to the animator's "stateID" on entry
    float toNextStateTime = 0;    // seconds left, counted down by Timer
    AnimalStateEnum nextState = AnimalStateEnum::None;
    std::vector<AnimalStateEnum> state_canSwitch;

    explicit AnimalStateBase(Animal* animal) : animal(animal) {}
    virtual ~AnimalStateBase() = default;
    AnimalStateBase(const AnimalStateBase&) = delete;
    AnimalStateBase& operator=(const AnimalStateBase&) = delete;

    // Every entry gets the same two times (seconds); the states that use them say so.
    virtual void EnterState(float toNextTimeMin, float toNextTimeMax);
    virtual void ExitState();

    // Counts toNextStateTime down by the frame time, one frame per step, and switches to
    // nextState on the first frame it has gone below zero (a time of 0 still waits a frame).
    // Start it on the owner (animal->StartRoutine).
    engine::Routine Timer();

protected:
    // A uniformly chosen entry of state_canSwitch; None when the list is empty.
    AnimalStateEnum PickNext() const;
};

}  // namespace game
