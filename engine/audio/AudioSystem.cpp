/*
 * Plays voices from a fixed table, either through SDL's callback, which runs Mix on its own
 * thread, or silently, by moving positions on in Advance. Each frame the driver named by driver_
 * calls Update, which syncs the sources and then either tends clip memory and pausing or advances
 * the silent device. Mix holds mutex_ while it walks the table, so the frame side takes it to
 * change a voice; sources_ and resident_ are not touched by the mixing. CreateBackend or
 * EnsureInLoop has to put a driver in the loop before the loop reaches Update.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRenderQueue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {
// Kept apart from the static in Get, so Existing can answer without creating the system and gives
// null once it is destroyed.
std::atomic<AudioSystem*> g_system{nullptr};

void SdlCallback(void* user, Uint8* stream, int len) {
    auto* out = reinterpret_cast<float*>(stream);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    static_cast<AudioSystem*>(user)->Mix(out, static_cast<size_t>(len) / (sizeof(float) * 2));
}
}  // namespace

// The part that sits in the frame loop. Only the driver the system names does any work, so the
// Application's backend and the one made on first use never both run.
class AudioSystem::Driver : public Subsystem {
public:
    explicit Driver(bool owned) : owned_(owned) {}
    ~Driver() override {
        // Clears the name so that EnsureInLoop falls back to the automatic driver instead of
        // looking for one that is gone.
        if (AudioSystem* s = Existing(); s && s->driver_ == this) s->driver_ = nullptr;
    }
    void PostUpdate() override {
        if (AudioSystem* s = Existing(); s && s->driver_ == this) s->Update();
    }
    void Shutdown() override {
        AudioSystem* s = Existing();
        // The automatic driver is made with owned_ false, so its shutdown leaves the device and
        // the render queue alone.
        if (s && owned_ && s->driver_ == this) {
            s->CloseDevice();
            AudioRenderQueue::Stop();  // before the systems its jobs use go
        }
    }
    // After tweens and the other backends' updates: volumes set this frame are heard.
    int Order() const override { return 100; }

private:
    bool owned_;
};

AudioSystem::AudioSystem() {
    AudioMixer::Main();  // made first so it outlives the mixing
    g_system.store(this);
}

// Only at exit, when no frame runs any more (the frame loop's own tables may be gone already).
AudioSystem::~AudioSystem() {
    CloseDevice();
    // Members are destroyed after this body, so autoDriver_'s destructor already finds no system
    // and leaves it alone.
    g_system.store(nullptr);
}

AudioSystem& AudioSystem::Get() {
    static std::unique_ptr<AudioSystem> system(new AudioSystem());
    return *system;
}

AudioSystem* AudioSystem::Existing() { return g_system.load(); }

std::unique_ptr<Subsystem> AudioSystem::CreateBackend() {
    AudioSystem& s = Get();
    const auto& opts = Application::options();
    if (!Application::isHeadless() && !opts.Has("no-audio")) s.OpenDevice();
    // The automatic driver leaves the loop but stays allocated, so EnsureInLoop can add it again
    // later.
    if (s.autoDriver_) PlayerLoop::RemoveSubsystem(s.autoDriver_.get());
    auto driver = std::make_unique<Driver>(true);
    s.driver_ = driver.get();
    return driver;
}

void AudioSystem::EnsureInLoop() {
    const auto& subs = PlayerLoop::Subsystems();
    // A driver that is set but no longer in the loop does not count: the automatic one then takes
    // over.
    if (driver_ && std::find(subs.begin(), subs.end(), driver_) != subs.end()) return;
    if (!autoDriver_) autoDriver_ = std::make_unique<Driver>(false);
    driver_ = autoDriver_.get();
    PlayerLoop::AddSubsystem(autoDriver_.get());
}

bool AudioSystem::OpenDevice() {
    if (device_ == Device::Sdl) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound device (") + SDL_GetError() + "): playing silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = SdlCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With 0 for the allowed changes SDL converts to the hardware's format itself, so Mix can rely
    // on float stereo at the rate asked for.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Debug::LogWarning(std::string("The sound device does not open (") + SDL_GetError() + "): playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        // Set before the voices are prepared, because Prepare does nothing unless device_ is Sdl.
        std::lock_guard<std::mutex> lock(mutex_);
        sdlDevice_ = id;
        device_ = Device::Sdl;
        devicePaused_ = false;
    }
    // Clips of voices already playing get their samples made now.
    for (AudioVoice& v : voices_)
        if (v.state == AudioVoice::State::Playing && v.clip) Prepare(v.clip);
    // SDL opens a device paused; callbacks start here, which matches devicePaused_ being false. If
    // the application is paused, the next Update pauses the device again.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioSystem::CloseDevice() {
    if (device_ != Device::Sdl) return;
    // Done before taking the lock: Mix needs mutex_, so closing while holding it could wait
    // forever on a callback that waits for us.
    SDL_CloseAudioDevice(sdlDevice_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard<std::mutex> lock(mutex_);
    sdlDevice_ = 0;
    device_ = Device::Null;
}

int AudioSystem::Allocate(int owner, bool oneShot) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].state != AudioVoice::State::Free) continue;
        voices_[i] = AudioVoice{};
        // Stopped marks the slot as taken while the mixer still passes over it, until the caller
        // sets it playing.
        voices_[i].state = AudioVoice::State::Stopped;
        voices_[i].owner = owner;
        voices_[i].oneShot = oneShot;
        return static_cast<int>(i);
    }
    return -1;
}

void AudioSystem::Release(int voice) {
    // Also lets the -1 of a failed Allocate through as a no-op. A released slot can be handed out
    // again at once, so the old index must not be used afterwards.
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    voices_[static_cast<size_t>(voice)] = AudioVoice{};
}

void AudioSystem::ReleaseOwned(int owner) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioVoice& v : voices_)
        if (v.state != AudioVoice::State::Free && v.owner == owner) v = AudioVoice{};
}

size_t AudioSystem::PlayingVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(),
                                             [](const AudioVoice& v) { return v.state == AudioVoice::State::Playing; }));
}

void AudioSystem::Prepare(AudioClip* clip) {
    if (!clip || device_ != Device::Sdl) return;
    clip->LoadAudioData(true);
    if (!clip->CanUnload()) return;
    // A clip is listed once; preparing it again only renews its time.
    for (Resident& r : resident_)
        if (r.clip == clip) {
            r.lastHeard = Time::realtimeSinceStartup;
            return;
        }
    resident_.push_back({clip, Time::realtimeSinceStartup});
}

size_t AudioSystem::ReleaseIdleClips(double idleSeconds) {
    const double now = Time::realtimeSinceStartup;
    size_t released = 0;
    // Held across the unloading too: Mix keeps the lock from fetching a clip's samples until it
    // has finished with them, so they cannot vanish in between.
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(resident_, [&](Resident& r) {
        for (const AudioVoice& v : voices_) {
            if (v.clip == r.clip && (v.state == AudioVoice::State::Playing || v.state == AudioVoice::State::Paused)) {
                r.lastHeard = now;
                return false;
            }
        }
        // With 30 idle seconds, a clip last heard at 100 s stays at 129 s and goes at 130 s. It
        // leaves the list even if nothing was unloaded; the count covers successful unloads.
        if (now - r.lastHeard < idleSeconds) return false;
        released += r.clip->UnloadAudioData() ? 1 : 0;
        return true;
    });
    return released;
}

void AudioSystem::ForgetClip(const AudioClip* clip) {
    AudioSystem* s = Existing();
    if (!s) return;
    std::erase_if(s->resident_, [clip](const Resident& r) { return r.clip == clip; });
    std::lock_guard<std::mutex> lock(s->mutex_);
    for (AudioVoice& v : s->voices_) {
        if (v.state == AudioVoice::State::Free || v.clip != clip) continue;
        v.Stop();
        // Stop keeps the clip pointer of a source's voice, so it is cleared here before the clip
        // is gone.
        v.clip = nullptr;
    }
}

// Plain pointers that Update walks each frame: a source has to be removed before it is destroyed,
// and the list must not change during that walk.
void AudioSystem::AddSource(AudioSource* s) { sources_.push_back(s); }
void AudioSystem::RemoveSource(AudioSource* s) { std::erase(sources_, s); }

// Moves a voice on by `frames`; false when a clip that does not loop has ended.
bool AudioSystem::Step(AudioVoice& v, double frames, size_t clipFrames) {
    v.position += frames;
    const auto length = static_cast<double>(clipFrames);
    if (v.position < length) return true;
    if (v.loop && length > 0.0) {
        // The remainder, not one subtraction, since a step may cover several rounds: in a
        // 100-frame clip, 90 plus 250 gives 340, which lands on 40. An empty clip never gets here,
        // even when looping.
        v.position = std::fmod(v.position, length);
        return true;
    }
    return false;
}

void AudioSystem::Mix(float* out, size_t frames) {
    // SDL does not clear the buffer, and the voices below add to it.
    std::fill(out, out + frames * 2, 0.0f);
    const bool listenerPaused = AudioListener::pause.load();
    const float listenerVolume = std::clamp(AudioListener::volume.load(), 0.0f, 1.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    const AudioMixerGroup* master = AudioMixer::Main().master();
    for (AudioVoice& v : voices_) {
        if (v.state != AudioVoice::State::Playing || !v.clip) continue;
        if (listenerPaused && !v.ignoreListenerPause) continue;
        const int16_t* data = v.clip->ReadyData();
        if (!data) continue;  // still being made: it plays once it is there
        const size_t clipFrames = v.clip->samples();
        if (clipFrames == 0) {
            v.Stop();
            continue;
        }
        const AudioMixerGroup* group = v.group ? v.group : master;
        const float target = v.mute ? 0.0f : v.volume * (group ? group->EffectiveGain() : 1.0f) * listenerVolume;
        // A negative appliedGain means nothing was mixed yet, so the voice starts at its target.
        // Later changes are spread over the block to avoid clicks: 0.2 to 0.6 over 1000 frames
        // adds 0.0004 per frame.
        const float from = v.appliedGain < 0.0f ? target : v.appliedGain;
        const float rampStep = (target - from) / static_cast<float>(frames);
        float gain = from;
        // A negative pitch counts as 0, so the voice stands still and its position cannot fall
        // below the clip's start.
        const double pitch = std::max(0.0f, v.pitch);
        bool alive = true;
        for (size_t f = 0; f < frames && alive; ++f) {
            const auto i = static_cast<size_t>(v.position);
            constexpr float k = PcmData::kToFloat;
            float l = data[2 * i] * k;
            float r = data[2 * i + 1] * k;
            // Between two frames the value is interpolated: position 10.25 with 0.4 and 0.8 around
            // it gives 0.5. After the last frame a loop blends towards frame 0, while other clips
            // hold the last value.
            if (pitch != 1.0) {
                const auto t = static_cast<float>(v.position - static_cast<double>(i));
                size_t j = i + 1;
                if (j >= clipFrames) j = v.loop ? 0 : i;
                l += (data[2 * j] * k - l) * t;
                r += (data[2 * j + 1] * k - r) * t;
            }
            gain += rampStep;
            out[2 * f] += l * gain;
            out[2 * f + 1] += r * gain;
            alive = Step(v, pitch, clipFrames);
        }
        // Stored before Stop, which resets a one-shot's voice to its defaults, this field
        // included.
        v.appliedGain = target;
        if (!alive) v.Stop();
    }
    // Limited after all voices are summed, so 0.7 plus 0.6 comes out as 1.0.
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioSystem::Advance(double seconds) {
    if (seconds <= 0.0) return;
    const bool listenerPaused = AudioListener::pause.load();
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioVoice& v : voices_) {
        if (v.state != AudioVoice::State::Playing || !v.clip) continue;
        if (listenerPaused && !v.ignoreListenerPause) continue;
        // A 1/60 s frame at 48 kHz and pitch 1.5 moves 1200 frames. Only the clip's length is
        // needed, not its samples.
        const double frames = seconds * AudioClip::kFrequency * std::max(0.0f, v.pitch);
        if (!Step(v, frames, v.clip->samples())) v.Stop();
    }
}

void AudioSystem::StreamResidentClips() {
    for (const Resident& r : resident_) {
        std::vector<size_t> positions;
        bool loop = false;
        {
            // Positions are copied under the lock and the clip is called after it is released, so
            // paging work does not hold up the callback. Paused voices count too, so their
            // surroundings are kept for resuming.
            std::lock_guard<std::mutex> lock(mutex_);
            for (const AudioVoice& v : voices_) {
                if (v.clip != r.clip || (v.state != AudioVoice::State::Playing && v.state != AudioVoice::State::Paused)) continue;
                positions.push_back(static_cast<size_t>(v.position));
                loop = loop || v.loop;
            }
        }
        if (r.clip->streamed()) r.clip->KeepAround(positions, loop);
    }
}

void AudioSystem::Update() {
    AudioRenderQueue::Pump();
    for (AudioSource* s : sources_) s->SyncVoice();
    const bool paused = Application::isPaused();
    if (device_ == Device::Sdl) {
        ReleaseIdleClips(kIdleSeconds);
        StreamResidentClips();
        if (paused != devicePaused_) {
            SDL_PauseAudioDevice(sdlDevice_, paused ? 1 : 0);
            devicePaused_ = paused;
        }
        // The callback moves the voices on here; advancing as well would play them at double pace.
        return;
    }
    if (!paused) Advance(Time::unscaledDeltaTime);
}

}  // namespace eng
