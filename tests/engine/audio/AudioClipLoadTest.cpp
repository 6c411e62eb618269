/*
 * Follows a sound from its source to samples: WAV and Ogg bytes through the decoder, deferred
 * renders through the shared queue, and recipes or sound files loaded by resource path with a
 * render cache on disk. Ramp supplies known samples, which WavWriter turns into bytes for the
 * decoder tests to compare or patch. The ClipLoading fixture points the resource roots and the
 * cache at a temporary folder; its tests write files there, load, unload everything and load again
 * to see what the cache gives back. Those settings and the queue are shared by the whole process,
 * so the fixture puts the roots back afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioRenderQueue.h"
#include "engine/audio/PcmData.h"
#include "engine/audio/SynthNormaliser.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace {

namespace fs = std::filesystem;
using eng::AudioBuffer;
using eng::AudioDecoder;

// Interleaved stereo with the left side rising from -0.5 towards 0.5 and the right side its
// negative, so swapped sides would show. Four frames give -0.5, -0.25, 0 and 0.25 on the left.
AudioBuffer Ramp(size_t frames) {
    AudioBuffer b;
    b.Resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        b.samples[2 * i] = static_cast<float>(i) / static_cast<float>(frames) - 0.5f;
        b.samples[2 * i + 1] = -b.samples[2 * i];
    }
    return b;
}

TEST(AudioDecoder, WavRoundTripsInBothFormats) {
    const AudioBuffer ramp = Ramp(480);
    for (auto format : {eng::WavWriter::Format::Pcm16, eng::WavWriter::Format::Float32}) {
        const AudioBuffer back = AudioDecoder::DecodeWav(eng::WavWriter::Encode(ramp, format), "ramp.wav");
        ASSERT_EQ(back.frames(), ramp.frames());
        // 16-bit samples are rounded to steps of about 1/32768, so an error of one step is let
        // through; floats have to come back exactly.
        const float tolerance = format == eng::WavWriter::Format::Pcm16 ? 1.0f / 32000.0f : 0.0f;
        for (size_t i = 0; i < ramp.samples.size(); ++i) ASSERT_NEAR(back.samples[i], ramp.samples[i], tolerance) << i;
    }
    // Compares whole files, so header and samples both have to agree byte for byte.
    EXPECT_EQ(eng::WavWriter::Encode(eng::PcmData(ramp)), eng::WavWriter::Encode(ramp, eng::WavWriter::Format::Pcm16))
        << "held samples are written as the floats they came from";
}

// A render dropped at shutdown before it started leaves its clip loadable: the next load posts
// it again and it is made.
TEST(AudioRenderQueue, ADroppedRenderIsPostedAgainByTheNextLoad) {
    // Keeps the worker busy with a job that ends on request, so the clip's render stays queued
    // behind it and has not started when Stop is called.
    std::atomic<bool> release{false};
    eng::AudioRenderQueue::Post([&release] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    std::atomic<int> makes{0};
    // The 0 means that no length is known up front. The counter tells a dropped render (0) from
    // one made once (1) or twice (2).
    auto clip = eng::AudioClip::CreateDeferred("queued", 0, [&makes] {
        ++makes;
        return eng::PcmData(Ramp(480));
    });
    ASSERT_TRUE(clip->LoadAudioData(true));
    EXPECT_EQ(clip->loadState(), eng::AudioDataLoadState::Loading);
    // The blocking job counts as pending until it ends, hence 2 and not 1.
    ASSERT_EQ(eng::AudioRenderQueue::Pending(), 2u);
    // The blocking job ends once Stop has dropped the one behind it.
    std::thread releaser([&release] {
        while (eng::AudioRenderQueue::Pending() > 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The count falls from 2 to 1 when the clip's job is dropped; releasing earlier would let
        // the worker go on to that job.
        release = true;
    });
    // The blocking job is still running at this point, so its release has to come from another
    // thread.
    eng::AudioRenderQueue::Stop();
    releaser.join();
    EXPECT_EQ(makes, 0);
    EXPECT_EQ(clip->loadState(), eng::AudioDataLoadState::Unloaded);

    // The dropped clip went back to Unloaded, which lets this call post it a second time; the
    // queue takes work again after Stop.
    ASSERT_TRUE(clip->LoadAudioData(true));
    while (eng::AudioRenderQueue::Pending() > 0) {
        eng::AudioRenderQueue::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(clip->loadState(), eng::AudioDataLoadState::Loaded);
    EXPECT_EQ(clip->samples(), 480u);
    EXPECT_EQ(makes, 1);
}

// 8-bit mono at 24 kHz: spread to both sides and resampled to twice the frames.
TEST(AudioDecoder, MonoAtAnotherRateBecomesStereoAt48k) {
    // Only the header of this file is kept: its fields are overwritten below to describe other
    // samples.
    std::vector<uint8_t> wav = eng::WavWriter::Encode(Ramp(4), eng::WavWriter::Format::Pcm16);
    // 8-bit WAV samples are unsigned with silence at 128, so 192 reads as (192 - 128) / 128 = 0.5
    // and 64 as -0.5.
    const std::vector<uint8_t> pcm8 = {128, 192, 255, 64, 128, 128, 128, 128, 128, 128};
    // Stores the low byte first, as WAV headers do: 24000 is 0x5DC0 and goes in as C0 5D 00 00.
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    // Drops the 16-bit samples after the 44-byte header, so that the new ones can be appended in
    // their place.
    wav.resize(44);
    put(22, 1, 2);          // channels
    put(24, 24000, 4);      // rate
    put(28, 24000, 4);      // bytes per second
    put(32, 1, 2);          // block align
    put(34, 8, 2);          // bits
    put(40, static_cast<uint32_t>(pcm8.size()), 4);
    wav.insert(wav.end(), pcm8.begin(), pcm8.end());
    const AudioBuffer b = AudioDecoder::DecodeWav(wav, "mono.wav");
    // Ten frames at 24 kHz last as long as twenty at 48 kHz. Output frame 2 is input frame 1, and
    // output frame 1 lies between inputs 0 and 1.
    ASSERT_EQ(b.frames(), 20u);
    EXPECT_FLOAT_EQ(b.samples[0], 0.0f);
    EXPECT_FLOAT_EQ(b.samples[2], 0.25f) << "halfway between 0 and 0.5";
    EXPECT_FLOAT_EQ(b.samples[4], 0.5f);
    EXPECT_FLOAT_EQ(b.samples[5], 0.5f) << "the right side is the mono channel too";
}

TEST(AudioDecoder, DamagedFilesAreContentErrors) {
    std::vector<uint8_t> good = eng::WavWriter::Encode(Ramp(16), eng::WavWriter::Format::Pcm16);
    // 36 bytes hold the RIFF header and the format chunk, and end just before the data chunk.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<uint8_t> badBits = good;
    // Offset 34 is the low byte of the bits per sample.
    badBits[34] = 12;
    std::vector<uint8_t> notRiff = good;
    notRiff[0] = 'X';
    for (const auto* bytes : {&noData, &badBits, &notRiff}) EXPECT_THROW(AudioDecoder::DecodeWav(*bytes, "x.wav"), eng::ContentError);
    // 16 stereo frames of 16 bits take 64 bytes. With 10 gone, 54 are left, which is 13 frames of
    // 4 bytes and half of another.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
    EXPECT_EQ(AudioDecoder::DecodeWav(truncated, "t.wav").frames(), 13u) << "a cut file keeps its whole frames";
    EXPECT_THROW(AudioDecoder::DecodeOgg(good, "x.ogg"), eng::ContentError);
}

TEST(AudioDecoder, OggVorbisDecodes) {
    // The sample file is found beside this source file, so the test needs the source tree when it
    // runs.
    const fs::path file = fs::path(__FILE__).parent_path() / "data" / "tone.ogg";
    const AudioBuffer b = AudioDecoder::DecodeOgg(AudioDecoder::ReadFile(file.string()), file.string());
    EXPECT_NEAR(b.seconds(), 0.25, 0.01);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354 or -9 dB. The codec is
    // lossy, so the level is compared within 1 dB.
    EXPECT_NEAR(eng::SynthNormaliser::RmsDb(b), 20.0 * std::log10(0.5 / std::sqrt(2.0)), 1.0);
}

// Clips by resource path from a folder of our own: recipe, wav and ogg, and the render cache.
class ClipLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        root_ = fs::temp_directory_path() / ("od-audio-test-" + std::to_string(::getpid()));
        // Ids are reused, so a run that ended early may have left a folder of the same name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Audio");
        saved_ = eng::Resources::Roots();
        eng::Resources::SetRoots({root_});
        eng::AudioClipLoader::SetCacheFolder(root_ / "cache");
    }
    void TearDown() override {
        // Clips go before their files do, since a streamed clip reads its samples back from the
        // cache folder.
        eng::Resources::UnloadAll();
        eng::Resources::SetRoots(saved_);
        eng::AudioClipLoader::SetCacheFolder({});
        fs::remove_all(root_);
    }
    // The stream is a temporary, so the file is closed and complete when the call returns. A file
    // of the same name is replaced.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "Audio" / name) << text; }

    fs::path root_;
    std::vector<fs::path> saved_;
};

TEST_F(ClipLoading, EachKindOfFileLoadsByPath) {
    Write("blip.json", R"({"instruments": {"t": {"osc": {"wave": "sine"}}}, "events": [{"instrument": "t", "length": 0.1}]})");
    const std::vector<uint8_t> wav = eng::WavWriter::Encode(Ramp(4800), eng::WavWriter::Format::Pcm16);
    std::ofstream(root_ / "Audio" / "ramp.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    fs::copy_file(fs::path(__FILE__).parent_path() / "data" / "tone.ogg", root_ / "Audio" / "tone.ogg");

    // Paths carry no extension; the loader finds the recipe, the WAV or the Ogg file behind each.
    auto* blip = eng::Resources::Load<eng::AudioClip>("Audio/blip");
    auto* ramp = eng::Resources::Load<eng::AudioClip>("Audio/ramp");
    auto* tone = eng::Resources::Load<eng::AudioClip>("Audio/tone");
    ASSERT_TRUE(blip && ramp && tone);
    // The worker may or may not have finished by now, so Loading and Loaded both pass.
    EXPECT_NE(blip->loadState(), eng::AudioDataLoadState::Unloaded) << "short recipes are made at once, off the load";
    EXPECT_FALSE(blip->GetData().empty());
    // The sound runs on past its 0.1 s event, so the clip is longer than the event.
    EXPECT_NEAR(blip->length(), 0.15f, 0.03f);
    EXPECT_FLOAT_EQ(ramp->length(), 0.1f);
    EXPECT_NEAR(tone->length(), 0.25f, 0.01f);
    EXPECT_EQ(blip->name(), "blip");
    EXPECT_EQ(eng::Resources::Load<eng::AudioClip>("Audio/blip"), blip) << "cached";

    EXPECT_THROW(eng::Resources::LoadChecked<eng::AudioClip>("Audio/none"), eng::ContentError);
    // Valid JSON without an instrument or an event: parsing succeeds and the recipe itself is
    // refused.
    Write("broken.json", R"({"instruments": {}})");
    EXPECT_THROW(eng::Resources::LoadChecked<eng::AudioClip>("Audio/broken"), eng::ContentError);
}

TEST_F(ClipLoading, LongRecipesRenderOnDemandThroughTheCache) {
    const std::string recipe = R"({"tempo": 120, "loop": true,
        "instruments": {"t": {"osc": {"wave": "triangle"}, "gain": 0.5}},
        "patterns": {"p": {"instrument": "t", "stepsPerBeat": 1, "notes": "C4 E4 G4 E4"}},
        "sections": {"A": {"bars": 1, "tracks": ["p"]}}, "arrangement": ["A", "A"]})";
    Write("song.json", recipe);
    auto* song = eng::Resources::Load<eng::AudioClip>("Audio/song");
    ASSERT_NE(song, nullptr);
    // A beat at 120 bpm is 0.5 s and a bar of four beats 2 s; section A twice is 4 s, and 4 *
    // 48000 = 192000.
    EXPECT_EQ(song->samples(), 192000u) << "two bars at 120 bpm, known before rendering";
    EXPECT_EQ(song->loadState(), eng::AudioDataLoadState::Unloaded);
    ASSERT_TRUE(song->LoadAudioData(true));
    // Taken as a copy, because the clip it comes from is unloaded before the comparisons below.
    const std::vector<float> first = song->GetData();
    ASSERT_EQ(first.size(), 2 * 192000u);
    EXPECT_EQ(song->loadState(), eng::AudioDataLoadState::Loaded);

    size_t cached = 0;
    // Adds 1 for each .wav file, so other files in the folder would not disturb the count.
    for (const auto& e : fs::directory_iterator(root_ / "cache")) cached += e.path().extension() == ".wav";
    EXPECT_EQ(cached, 1u);

    eng::Resources::UnloadAll();
    auto* again = eng::Resources::Load<eng::AudioClip>("Audio/song");
    const std::vector<float> second = again->GetData();
    EXPECT_TRUE(again->streamed()) << "played from the cache file";
    // Exact equality: going through the cache file may not change a single sample.
    EXPECT_EQ(second, first);
    // Blocks far from the playing position leave memory and come back from the file intact.
    again->KeepAround({0}, false);
    EXPECT_EQ(again->GetData(), first);

    // A changed recipe does not pick up the old render.
    eng::Resources::UnloadAll();
    // The new notes take up the same five characters and steps, so the song keeps its length and
    // only its pitches differ.
    Write("song.json", std::string(recipe).replace(recipe.find("C4 E4"), 5, "D4 F4"));
    auto* changed = eng::Resources::Load<eng::AudioClip>("Audio/song");
    EXPECT_NE(changed->GetData(), first);
}

// Effects are cached too: a later run reads them at load instead of synthesising. An entry that
// is not exactly what was written is rendered again and rewritten; a changed recipe gets a
// new entry and the old one goes.
TEST_F(ClipLoading, EffectsComeBackFromTheCacheAndBadEntriesAreRewritten) {
    const std::string recipe = R"({"instruments": {"t": {"osc": {"wave": "saw"}}}, "events": [{"instrument": "t", "length": 0.1}]})";
    Write("blip.json", recipe);
    const auto entries = [&] {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(root_ / "cache")) out.push_back(e.path());
        return out;
    };
    const auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::vector<float> made = eng::Resources::Load<eng::AudioClip>("Audio/blip")->GetData();
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(entries().size(), 1u);
    // Directory order is unspecified, so taking the first entry relies on the count of one just
    // checked.
    const fs::path entry = entries()[0];
    const std::string written = bytes(entry);

    eng::Resources::UnloadAll();
    auto* again = eng::Resources::Load<eng::AudioClip>("Audio/blip");
    EXPECT_EQ(again->loadState(), eng::AudioDataLoadState::Loaded) << "read back at load";
    EXPECT_EQ(again->GetData(), made);

    // One way to spoil a cache entry. The lambdas capture nothing, which lets them convert to
    // plain function pointers.
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    const Damage damages[] = {
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 6); }},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"not a wave file", [](const fs::path& p) { std::fstream(p, std::ios::in | std::ios::out | std::ios::binary).write("JUNK", 4); }},
        {"another rate", [](const fs::path& p) {
             // Opening for both reading and writing keeps the rest of the file; writing alone
             // would empty it.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(24);
             f.write("\x44\xAC\x00\x00", 4);  // 44.1 kHz
         }},
        {"a link in its place", [](const fs::path& p) {
             // The link leads to the same bytes, so reading through it shows nothing wrong: only
             // the kind of file differs.
             fs::rename(p, p.string() + ".real");
             fs::create_symlink(p.string() + ".real", p);
         }},
    };
    for (const Damage& d : damages) {
        // Without this the clip in memory would answer the load and the damaged entry would never
        // be read. Each pass damages the file that the pass before restored.
        eng::Resources::UnloadAll();
        d.apply(entry);
        EXPECT_EQ(eng::Resources::Load<eng::AudioClip>("Audio/blip")->GetData(), made) << d.what;
        EXPECT_FALSE(fs::is_symlink(entry)) << d.what;
        EXPECT_EQ(bytes(entry), written) << d.what << ": rewritten";
        // Only the link case leaves this file, and removing a missing one does nothing. It has to
        // go for the count of one entry below to hold.
        fs::remove(entry.string() + ".real");
    }

    eng::Resources::UnloadAll();
    Write("blip.json", std::string(recipe).replace(recipe.find("saw"), 3, "sine"));
    EXPECT_NE(eng::Resources::Load<eng::AudioClip>("Audio/blip")->GetData(), made);
    ASSERT_EQ(entries().size(), 1u) << "the old render is gone";
    EXPECT_NE(entries()[0], entry);
}

}  // namespace
