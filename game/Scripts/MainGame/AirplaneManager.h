#pragma once
// AirplaneManager: sends airplanes over the town while a turn is played. Owned by
// GameFrameWork, which gives it every fixed step and calls GameEnd when a turn is over.
//
// A turn starts quiet: the first airplane comes `firstDelaySeconds` after the hole is
// placed, then one every `intervalSeconds` while fewer than `maxAloft` fly; in stage three
// (the whole town open) they come more often and more at once. Each is taken from the pool
// under its key and goes back by itself once it has left the map; GameEnd returns those
// still flying. Main thread only.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class AirplaneManager {
public:
    struct Rate {
        float intervalSeconds;  // between two airplanes
        int maxAloft;           // no new one while this many fly
    };
    float firstDelaySeconds = 6;  // from the hole's placement to the first airplane
    Rate early{20, 2};            // stages one and two
    Rate stageThree{7, 4};

    // Counts the turn's time on; sends the next airplane when it is due.
    void FixedStep(float seconds);
    // Returns every airplane still flying to the pool; the next turn starts quiet again.
    void GameEnd();

    // Airplanes in the air now.
    int Aloft() const;
    // Airplanes sent since the run began.
    int Sent() const { return sent_; }

private:
    void Prune();

    std::vector<engine::Ref<engine::GameObject>> flying_;
    bool turnRunning_ = false;
    float untilNext_ = 0;
    int sent_ = 0;
};

}  // namespace game
