/*
 * Finds one device that can rumble and routes short pulses to it. When the module is constructed
 * for a windowed run, it tries haptic devices, then game controllers, and hands the result to
 * Haptics, which owns it through a static pointer. Pulse clamps and filters its arguments, so the
 * device classes pass them to SDL unchecked.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/App.h"

namespace engine {
namespace {

// SDL's haptic device (Android exposes the vibrator as one) with its simple rumble.
class SdlHapticDevice final : public HapticsDevice {
public:
    explicit SdlHapticDevice(SDL_Haptic* haptic) : haptic_(haptic) {}
    ~SdlHapticDevice() override { SDL_HapticClose(haptic_); }
    void Rumble(float strength, uint32_t ms) override {
        SDL_HapticRumblePlay(haptic_, strength, ms);
    }

private:
    SDL_Haptic* haptic_;
};

// A game controller's rumble motors.
class SdlControllerDevice final : public HapticsDevice {
public:
    explicit SdlControllerDevice(SDL_GameController* pad) : pad_(pad) {}
    ~SdlControllerDevice() override { SDL_GameControllerClose(pad_); }
    void Rumble(float strength, uint32_t ms) override {
        // Scales 0..1 to SDL's 16-bit range: 0.5 gives 32767.5, cut to 32767. A strength above 1
        // would not fit in Uint16, so this relies on the clamp in Haptics::Pulse.
        const auto level = static_cast<Uint16>(strength * 0xFFFF);
        SDL_GameControllerRumble(pad_, level, level, ms);
    }

private:
    SDL_GameController* pad_;
};

// The returned object takes over the opened handle and closes it in its destructor; null means
// that nothing can rumble.
std::unique_ptr<HapticsDevice> OpenSystemDevice() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            // SDL needs the rumble initialised before SDL_HapticRumblePlay can be used.
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
                return std::make_unique<SdlHapticDevice>(h);
            if (h) SDL_HapticClose(h);
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            // Controllers are opened by joystick index, so the loop runs over all joysticks and
            // skips those that SDL has no controller mapping for.
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* pad = SDL_GameControllerOpen(i);
            if (pad && SDL_GameControllerHasRumble(pad) == SDL_TRUE)
                return std::make_unique<SdlControllerDevice>(pad);
            if (pad) SDL_GameControllerClose(pad);
        }
    }
    return nullptr;
}

// Opens the system's device for windowed runs and drops whatever device is set at the end.
class HapticsModule final : public AppModule {
public:
    explicit HapticsModule(App& app) : opened_(!app.config().headless) {
        if (opened_) Haptics::SetDevice(OpenSystemDevice());
    }
    ~HapticsModule() override {
        // Must come before the subsystems quit, because the device's destructor still calls SDL to
        // close its handle.
        Haptics::SetDevice(nullptr);
        if (opened_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    }

private:
    bool opened_;
};

}  // namespace

void Haptics::Pulse(float strength, uint32_t milliseconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (device_ && strength > 0 && milliseconds > 0) device_->Rumble(strength, milliseconds);
}

ENGINE_REGISTER_MODULE(HapticsModule)

}  // namespace engine
