#pragma once
// Haptics: short vibration pulses (on phones the vibrator, on desktops a game controller
// that can rumble). Windowed runs open the first device that can rumble when the App
// starts; without one (and in headless runs) a pulse does nothing, silently. Tests put a
// recording device in place with SetDevice. Main thread only.
#include <cstdint>
#include <memory>

namespace engine {

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    // strength: 0..1; milliseconds: length of the pulse.
    virtual void Rumble(float strength, uint32_t milliseconds) = 0;
};

class Haptics {
public:
    static bool Available() { return device_ != nullptr; }
    // A pulse of `strength` (clamped to 0..1) for `milliseconds`; nothing without a device
    // or at strength 0.
    static void Pulse(float strength, uint32_t milliseconds);
    // Replaces the device (null: none). The App's haptics module sets the system's one.
    static void SetDevice(std::unique_ptr<HapticsDevice> device) { device_ = std::move(device); }

private:
    static inline std::unique_ptr<HapticsDevice> device_;
};

}  // namespace engine
