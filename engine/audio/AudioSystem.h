#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/core/PlayerLoop.h"

namespace eng {

class AudioClip;
class AudioSource;

// Plays the voices of every AudioSource through the sound device: SDL at 48 kHz float stereo
// (from the clips' 16-bit samples),
// mixed in SDL's callback thread under a short lock (no allocation there), or the null device,
// which produces nothing but moves playback on by the frame time so that isPlaying, time and
// clip lengths behave as with a sound card.
// It is a backend of the Application ("audio"); code that plays sound before (or without) the
// Application's loop gets one with the null device, added to the frame loop on first use.
class AudioSystem {
public:
    static constexpr size_t kMaxVoices = 256;
    enum class Device { Null, Sdl };

    static AudioSystem& Get();
    // Exists already (never creates one).
    static AudioSystem* Existing();
    // The backend factory: opens the sound device unless the run is headless or --no-audio.
    static std::unique_ptr<Subsystem> CreateBackend();
    // A clip going away: voices playing it stop.
    static void ForgetClip(const AudioClip* clip);

    Device device() const { return device_; }
    // Opens the SDL device; on failure logs one warning and keeps the null device.
    bool OpenDevice();
    void CloseDevice();

    // Voice table. Allocate returns -1 when every voice is busy.
    int Allocate(int owner, bool oneShot);
    void Release(int voice);
    void ReleaseOwned(int owner);
    // Runs fn on a voice under the table's lock.
    template <class F>
    auto With(int voice, F&& fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        return fn(voices_[static_cast<size_t>(voice)]);
    }
    template <class F>
    void ForOwned(int owner, F&& fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (AudioVoice& v : voices_)
            if (v.state != AudioVoice::State::Free && v.owner == owner) fn(v);
    }
    size_t PlayingVoices() const;

    // A clip about to be played: with a sound device its samples are made now (on the render
    // queue; its voice waits for them). Clips that can make their samples again are remembered
    // and freed once nothing has played them for kIdleSeconds; those played from a cache file
    // keep only the blocks around their voices in memory.
    void Prepare(AudioClip* clip);
    static constexpr double kIdleSeconds = 30.0;
    // Frees the samples of remembered clips that no voice has played for `idleSeconds`.
    size_t ReleaseIdleClips(double idleSeconds);

    void AddSource(AudioSource* s);
    void RemoveSource(AudioSource* s);

    // Mixes `frames` stereo frames into `out`, moving the voices on (the device's callback).
    void Mix(float* out, size_t frames);
    // Moves the voices on by `seconds` without making sound (the null device).
    void Advance(double seconds);
    // Once per frame: copies the sources' settings into their voices, follows the application's
    // pause, and on the null device advances playback by the frame's real time.
    void Update();

    // Makes sure a driver for Update() is in the frame loop.
    void EnsureInLoop();

    ~AudioSystem();

private:
    class Driver;
    AudioSystem();
    bool Step(AudioVoice& v, double frames, size_t clipFrames);
    void StreamResidentClips();

    mutable std::mutex mutex_;
    std::array<AudioVoice, kMaxVoices> voices_{};
    std::vector<AudioSource*> sources_;
    struct Resident {
        AudioClip* clip;
        double lastHeard;
    };
    std::vector<Resident> resident_;
    Device device_ = Device::Null;
    uint32_t sdlDevice_ = 0;
    bool devicePaused_ = false;
    std::unique_ptr<Driver> autoDriver_;
    Subsystem* driver_ = nullptr;
};

}  // namespace eng
