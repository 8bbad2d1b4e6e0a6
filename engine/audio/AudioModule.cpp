#include "engine/audio/AudioModule.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LoadedLibraries.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

AudioModule* g_audio = nullptr;

constexpr int kMusicChannels = 2;
constexpr int kFirstLoop = kMusicChannels;
constexpr int kFirstEffect = kFirstLoop + AudioModule::kLoopSlots;
constexpr int kChannels = kFirstEffect + AudioModule::kEffectVoices;
constexpr int kEffectGroup = 1;
constexpr int kBufferFrames = 512;
constexpr int kBytesPerFrame = 4;       // 16-bit stereo
constexpr double kMaxLagSeconds = 0.5;  // the game waits when the mixer falls further behind
constexpr float kDuckSeconds = 0.15f;   // music to its ducked gain and back
constexpr int kLoopFadeOutMs = 150;

// Headless runs open a device only when a real driver is asked for by name.
bool HeadlessWantsAudio() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && *driver && std::strcmp(driver, "dummy") != 0;
}

// Drivers that write nowhere audible; only taken when asked for by name.
bool IsSilentDriver(const char* name) {
    return std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0;
}

// ALSA (and sndio, which plays through it here) without a single sound card fails, but
// prints a page of errors on the way.
bool DriverMayWork(const char* name) {
    if (std::strcmp(name, "alsa") != 0 && std::strcmp(name, "sndio") != 0) return true;
    std::error_code ec;
    return std::filesystem::exists("/proc/asound/cards", ec) &&
           std::filesystem::file_size("/proc/asound/cards", ec) != 0;
}

// Opens the mixer on the driver asked for by name, else on the first of the system's that
// opens. False when none does (SDL's audio is then shut again).
bool OpenMixer() {
    auto open = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudioDevice(AudioModule::kFrequency, AUDIO_S16SYS, 2, kBufferFrames, nullptr,
                                0) == 0)
            return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    const char* requested = SDL_getenv("SDL_AUDIODRIVER");
    if (requested && *requested) return open();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* name = SDL_GetAudioDriver(i);
        if (IsSilentDriver(name) || !DriverMayWork(name)) continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
        const bool ok = open();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (ok) return true;
    }
    return false;
}

// The largest sample magnitude of a 16-bit clip, as a fraction of full scale.
float PeakOf(const Mix_Chunk& chunk) {
    const auto* s = reinterpret_cast<const int16_t*>(chunk.abuf);
    const size_t n = chunk.alen / sizeof(int16_t);
    int peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return static_cast<float>(peak) / 32767.0f;
}

int VolumeOf(float gain) {
    return std::clamp(static_cast<int>(std::floor(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

struct AudioModule::Clip {
    Mix_Chunk* chunk = nullptr;
    float peak = 1;
    std::string bytes;  // kept: the chunk was decoded from it
    ~Clip() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioModule::AudioModule(App& app) {
    g_audio = this;
    channelClip_.fill(-1);
    channelGain_.fill(0);
    const bool headless = app.config().headless;
    if (headless && !HeadlessWantsAudio()) return;
    // The disk driver otherwise sleeps a buffer's length per buffer; in lockstep the game
    // sets the pace.
    if (headless) SDL_setenv("SDL_DISKAUDIODELAY", "0", 0);
    lockstep_ = headless;
    // Set before the device starts, so that every buffer is counted.
    if (lockstep_) Mix_SetPostMix(&AudioModule::PostMix, this);
    if (!OpenMixer()) {
        if (lockstep_) Mix_SetPostMix(nullptr, nullptr);
        lockstep_ = false;
        return;
    }
    open_ = true;
    PinLoadedLibraries();  // the driver and the decoders stay loaded after the mixer closes
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kFirstEffect);
    Mix_GroupChannels(kFirstEffect, kChannels - 1, kEffectGroup);
    for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, 0);
    if (lockstep_) {
        // From here on the mixer waits for the game; what it mixed so far is lead-in.
        std::lock_guard lock(mutex_);
        armed_ = true;
        leadIn_ = mixedSamples_;
        gameSamples_ = leadIn_;
    }
}

AudioModule::~AudioModule() {
    if (open_) {
        if (lockstep_) {
            // Let the mixer reach the end of the game's time, then release it.
            std::unique_lock lock(mutex_);
            handed_.insert(handed_.end(), frameCommands_.begin(), frameCommands_.end());
            cv_.notify_all();
            // The mixer stops at the last buffer that ends within the game's time.
            cv_.wait_for(lock, std::chrono::seconds(5),
                         [&] { return mixedSamples_ + kBufferFrames > gameSamples_; });
            stopping_ = true;
            cv_.notify_all();
        }
        Mix_CloseAudio();
        // The mixer keeps its hook across a close: the next App's device would call it here.
        if (lockstep_) Mix_SetPostMix(nullptr, nullptr);
        clips_.clear();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (g_audio == this) g_audio = nullptr;
}

AudioModule* AudioModule::Current() {
    return g_audio;
}

const char* AudioModule::DriverName() const {
    return open_ ? SDL_GetCurrentAudioDriver() : nullptr;
}

SoundId AudioModule::Load(const std::string& path) {
    for (size_t i = 0; i < clipPaths_.size(); ++i)
        if (clipPaths_[i] == path) return clipIds_[i];
    const std::string file = Resources::FilePath(path, ".wav");
    std::unique_ptr<Clip> clip;
    bool found = false;
    if (!open_) {
        found = FileSystem::Exists(file);  // the same ids as with a device; nothing decoded
    } else if (std::optional<std::string> bytes = FileSystem::ReadFile(file); !bytes) {
        std::fprintf(stderr, "sinkhole: warning: sound %s cannot be read\n", file.c_str());
    } else {
        clip = std::make_unique<Clip>();
        clip->bytes = std::move(*bytes);
        SDL_RWops* rw =
            SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
        clip->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (clip->chunk) {
            clip->peak = std::max(PeakOf(*clip->chunk), 1e-3f);
            found = true;
        } else {
            std::fprintf(stderr, "sinkhole: warning: sound %s cannot be decoded: %s\n",
                         file.c_str(), SDL_GetError());
            clip.reset();
        }
    }
    std::lock_guard lock(mutex_);  // the audio thread reads clips_ while it executes
    const SoundId id = found ? static_cast<SoundId>(clips_.size()) : -1;
    clips_.push_back(std::move(clip));
    clipPaths_.push_back(path);
    clipIds_.push_back(id);
    return id;
}

void AudioModule::Play(SoundId id, float gain) {
    ++stats_.effectsRequested;
    if (id < 0 || muted_ || paused_) return;
    Submit({Command::Kind::Play, id, gain});
}

void AudioModule::SetLoop(int slot, SoundId id, float gain) {
    if (slot < 0 || slot >= kLoopSlots) return;
    Command c{Command::Kind::Loop, id, gain};
    c.slot = slot;
    Submit(c);
}

void AudioModule::PlayMusic(SoundId id, float fadeSeconds) {
    stats_.music = id;
    Command c{Command::Kind::Music, id};
    c.seconds = fadeSeconds;
    Submit(c);
}

void AudioModule::SetMuted(bool muted) {
    muted_ = muted;
    Command c{Command::Kind::Mute};
    c.flag = muted;
    Submit(c);
}

void AudioModule::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Command c{Command::Kind::Pause};
    c.flag = paused;
    Submit(c);
}

void AudioModule::Submit(const Command& c) {
    if (!open_) {
        // Keep the bookkeeping a device would give, so a closed module reads the same.
        if (c.kind == Command::Kind::Loop) {
            channelClip_[static_cast<size_t>(kFirstLoop + c.slot)] = c.id;
            stats_.loopsRunning = static_cast<int>(std::count_if(
                channelClip_.begin() + kFirstLoop, channelClip_.begin() + kFirstEffect,
                [](SoundId s) { return s >= 0; }));
        }
        return;
    }
    frameCommands_.push_back(c);
}

void AudioModule::EndFrame() {
    if (!open_) return;
    if (!lockstep_) {
        for (const Command& c : frameCommands_) Execute(c);
        frameCommands_.clear();
        Rebalance();
        return;
    }
    std::unique_lock lock(mutex_);
    gameSeconds_ += Time::UnscaledDeltaTime();
    gameSamples_ = leadIn_ + std::llround(gameSeconds_ * kFrequency);
    for (Command& c : frameCommands_) {
        c.stamp = gameSamples_;
        handed_.push_back(c);
    }
    frameCommands_.clear();
    cv_.notify_all();
    const auto lag = static_cast<int64_t>(kMaxLagSeconds * kFrequency);
    cv_.wait(lock, [&] { return stopping_ || mixedSamples_ >= gameSamples_ - lag; });
}

// Audio thread, inside SDL_mixer's callback, once a buffer is mixed: waits until the game
// has run past the end of the next buffer, then applies the requests due before it.
void AudioModule::PostMix(void* self, uint8_t*, int len) {
    static_cast<AudioModule*>(self)->OnMixed(len);
}

void AudioModule::OnMixed(int bytes) {
    const int64_t frames = bytes / kBytesPerFrame;
    std::unique_lock lock(mutex_);
    mixedSamples_ += frames;
    if (!armed_) return;  // the module is still setting up (and holds the device's lock)
    cv_.notify_all();
    cv_.wait(lock, [&] { return stopping_ || gameSamples_ >= mixedSamples_ + frames; });
    if (stopping_) return;
    ExecuteDue(mixedSamples_ + frames);
    Rebalance();
}

void AudioModule::ExecuteDue(int64_t bufferEnd) {
    size_t done = 0;
    while (done < handed_.size() && handed_[done].stamp < bufferEnd) Execute(handed_[done++]);
    handed_.erase(handed_.begin(), handed_.begin() + static_cast<std::ptrdiff_t>(done));
}

int AudioModule::FreeEffectChannel() {
    for (int ch = kFirstEffect; ch < kChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    const int oldest = Mix_GroupOldest(kEffectGroup);
    if (oldest < 0) return kFirstEffect;
    Mix_HaltChannel(oldest);
    ++stats_.voicesStolen;
    return oldest;
}

void AudioModule::Execute(const Command& c) {
    auto clipAt = [&](SoundId id) -> Clip* {
        return id >= 0 && static_cast<size_t>(id) < clips_.size()
                   ? clips_[static_cast<size_t>(id)].get()
                   : nullptr;
    };
    switch (c.kind) {
        case Command::Kind::Play: {
            Clip* clip = clipAt(c.id);
            if (!clip || mixMuted_) return;
            const int ch = FreeEffectChannel();
            channelClip_[static_cast<size_t>(ch)] = c.id;
            channelGain_[static_cast<size_t>(ch)] = std::clamp(c.gain, 0.0f, 1.0f);
            Rebalance(ch);  // lowers the others before the new voice sounds
            Mix_PlayChannel(ch, clip->chunk, 0);
            ++stats_.effectsStarted;
            return;
        }
        case Command::Kind::Loop: {
            const int ch = kFirstLoop + c.slot;
            const auto i = static_cast<size_t>(ch);
            if (channelClip_[i] == c.id && c.id >= 0) {
                channelGain_[i] = std::clamp(c.gain, 0.0f, 1.0f);
                return;
            }
            if (channelClip_[i] >= 0) Mix_FadeOutChannel(ch, kLoopFadeOutMs);
            channelClip_[i] = -1;
            if (Clip* clip = clipAt(c.id)) {
                Mix_HaltChannel(ch);
                channelClip_[i] = c.id;
                channelGain_[i] = std::clamp(c.gain, 0.0f, 1.0f);
                Rebalance();
                Mix_PlayChannel(ch, clip->chunk, -1);
                if (mixPaused_) Mix_Pause(ch);
            }
            stats_.loopsRunning = static_cast<int>(std::count_if(
                channelClip_.begin() + kFirstLoop, channelClip_.begin() + kFirstEffect,
                [](SoundId s) { return s >= 0; }));
            return;
        }
        case Command::Kind::Music: {
            if (channelClip_[static_cast<size_t>(musicChannel_)] == c.id) return;
            const int old = musicChannel_;
            if (channelClip_[static_cast<size_t>(old)] >= 0)
                Mix_FadeOutChannel(old, static_cast<int>(c.seconds * 1000));
            channelClip_[static_cast<size_t>(old)] = -1;
            musicChannel_ = 1 - old;
            musicGain_ = 0;
            Clip* clip = clipAt(c.id);
            if (!clip) return;
            Mix_HaltChannel(musicChannel_);
            channelClip_[static_cast<size_t>(musicChannel_)] = c.id;
            musicFadeSeconds_ = std::max(c.seconds, 0.01f);
            Mix_Volume(musicChannel_, 0);
            Mix_PlayChannel(musicChannel_, clip->chunk, -1);
            if (mixPaused_) Mix_Pause(musicChannel_);
            return;
        }
        case Command::Kind::Mute:
            mixMuted_ = c.flag;
            if (c.flag) Mix_HaltGroup(kEffectGroup);
            Rebalance();
            return;
        case Command::Kind::Pause:
            mixPaused_ = c.flag;
            if (c.flag)
                Mix_Pause(-1);
            else
                Mix_Resume(-1);
            return;
    }
}

void AudioModule::Rebalance(int starting) {
    // Effects and loops: scaled together under the budget by their clips' peaks.
    float sum = 0;
    bool effects = false;
    for (int ch = kFirstLoop; ch < kChannels; ++ch) {
        const auto i = static_cast<size_t>(ch);
        if (channelClip_[i] < 0) continue;
        if (ch >= kFirstEffect && ch != starting && !Mix_Playing(ch)) {
            channelClip_[i] = -1;
            continue;
        }
        sum += clips_[static_cast<size_t>(channelClip_[i])]->peak * channelGain_[i];
        effects = effects || ch >= kFirstEffect;
    }
    const float k = sum > kEffectBudget ? kEffectBudget / sum : 1.0f;
    for (int ch = kFirstLoop; ch < kChannels; ++ch) {
        const auto i = static_cast<size_t>(ch);
        if (channelClip_[i] >= 0) Mix_Volume(ch, mixMuted_ ? 0 : VolumeOf(channelGain_[i] * k));
    }
    // Music: toward its full or ducked gain; the first rise is the fade-in.
    const auto m = static_cast<size_t>(musicChannel_);
    if (channelClip_[m] < 0 || mixPaused_) return;
    const float target = effects ? kDuckedMusicVolume : kMusicVolume;
    const float dt = lockstep_ ? static_cast<float>(kBufferFrames) / kFrequency
                               : static_cast<float>(Time::UnscaledDeltaTime());
    const float fade = musicGain_ < kDuckedMusicVolume ? musicFadeSeconds_ : kDuckSeconds;
    const float step = dt * kMusicVolume / fade;
    musicGain_ = musicGain_ < target ? std::min(target, musicGain_ + step)
                                     : std::max(target, musicGain_ - step);
    Mix_Volume(musicChannel_, mixMuted_ ? 0 : VolumeOf(musicGain_));
}

ENGINE_REGISTER_MODULE(AudioModule)

}  // namespace engine
