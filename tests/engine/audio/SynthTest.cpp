/*
 * Checks the synthesiser that turns JSON recipes into samples, and the note text those recipes
 * contain. Song recipes, built from patterns and sections, have a length known before rendering;
 * event recipes last until their sound has faded. The tests compare whole renders, measure
 * loudness and peak, and make sure that a faulty recipe raises an error naming the file and the
 * place. The last test works on SynthPattern alone, without rendering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthNormaliser.h"
#include "engine/audio/SynthPattern.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/ContentError.h"

namespace {

using eng::AudioBuffer;
using eng::Synth;
using Json = nlohmann::json;

// A short beat with every kind of voice: tones with filter and vibrato, noise, each drum, both effects.
Json ShortSong() {
    // The length comes from the arrangement, not from the notes: one bar of four beats. The tune
    // takes six steps at two per beat, which is three beats, so it ends inside the bar.
    return Json::parse(R"({
      "tempo": 120, "loop": true,
      "instruments": {
        "lead": { "osc": [ { "wave": "saw", "unison": 2, "spread": 10, "stereo": 0.5 }, { "wave": "pulse", "width": 0.3 } ],
                  "filter": { "type": "lowpass", "cutoff": 1200, "envOctaves": 1, "env": { "decay": 0.1, "sustain": 0 } },
                  "vibrato": { "rate": 5, "depth": 0.2 }, "delay": 0.3, "reverb": 0.3 },
        "air": { "osc": { "wave": "noise" }, "filter": { "type": "bandpass", "cutoff": 3000, "q": 2 }, "gain": 0.2 },
        "kick": { "drum": "kick" }, "snare": { "drum": "snare" }, "hat": { "drum": "hat" },
        "open": { "drum": "openhat" }, "clap": { "drum": "clap" }
      },
      "patterns": {
        "tune": { "instrument": "lead", "stepsPerBeat": 2, "notes": "C4 E4 G4+B4:2 . x" },
        "wind": { "instrument": "air", "stepsPerBeat": 1, "notes": "x:2" },
        "beat": { "lanes": { "kick": "x . . .", "snare": ". . x .", "hat": "x o x o", "open": ". x . .", "clap": ". . . x" } }
      },
      "sections": { "A": { "bars": 1, "tracks": [ "tune", "wind", "beat" ] } },
      "arrangement": [ "A" ],
      "effects": { "delay": { "beats": 0.5, "feedback": 0.4 }, "reverb": { "decay": 0.8 } },
      "master": { "targetRms": -16, "ceiling": -1 }
    })");
}

TEST(Synth, RenderingIsDeterministicAndLoopsAreExactlyTheirLength) {
    const AudioBuffer a = Synth::Render(ShortSong());
    const AudioBuffer b = Synth::Render(ShortSong());
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(a.samples, b.samples) << "same recipe, same samples, noise included";
    // Four beats of 0.5 s at 48000 Hz. The delay and reverb tails do not make a loop longer; extra
    // frames would leave a gap at each repeat.
    EXPECT_EQ(a.frames(), 96000u) << "one bar of 4/4 at 120 bpm is 2 s";
    // The planned length is worked out from the parsed recipe alone. It has to equal the rendered
    // one, since a music clip reports its length before any samples exist.
    const auto planned = Synth::PlannedFrames(eng::SynthRecipe::Parse(ShortSong(), "song"));
    // An ASSERT, because reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(planned.has_value());
    EXPECT_EQ(*planned, a.frames());

    Json changed = ShortSong();
    // The last hit turns from x into the softer o. The samples have to differ, which shows that
    // the equality above does not come from output that ignores the recipe.
    changed["patterns"]["tune"]["notes"] = "C4 E4 G4+B4:2 . o";
    EXPECT_NE(Synth::Render(changed).samples, a.samples);
}

TEST(Synth, MasterLevelsHoldTheirTargetAndCeiling) {
    const AudioBuffer a = Synth::Render(ShortSong());
    // The recipe asks for an RMS of -16 dB and a ceiling of -1 dB; the loudness may be off by 0.1
    // dB, but the peak has to stay under the ceiling.
    EXPECT_NEAR(eng::SynthNormaliser::RmsDb(a), -16.0, 0.1);
    EXPECT_LT(eng::SynthNormaliser::PeakDb(a), -1.0);
    for (float s : a.samples) ASSERT_TRUE(std::isfinite(s));
}

TEST(Synth, OneShotEndsWhenItHasRungOut) {
    const Json blip = Json::parse(R"({
      "instruments": { "tone": { "osc": { "wave": "sine" }, "env": { "attack": 0.001, "decay": 0.05, "sustain": 0, "release": 0.02 } } },
      "events": [ { "at": 0, "instrument": "tone", "note": "A5", "length": 0.05 },
                  { "at": 0.1, "instrument": "tone", "notes": "C6 E6", "step": 0.05 } ] })");
    const AudioBuffer a = Synth::Render(blip);
    // The second event starts at 0.1 s with steps of 0.05 s, so E6 begins at 0.15 s and the sound
    // has to last longer than that.
    EXPECT_GT(a.seconds(), 0.15);
    EXPECT_LT(a.seconds(), 0.3);
    // No length can be planned for an event recipe, so the optional is empty.
    EXPECT_FALSE(Synth::PlannedFrames(eng::SynthRecipe::Parse(blip, "blip")).has_value());
    const size_t last = a.samples.size() - 1;
    EXPECT_EQ(a.samples[last], 0.0f) << "faded to silence, no click at the end";
}

// The cases cover missing parts, a misspelt wave name, an unknown key, a negative time, an
// undefined instrument, a bad note name and an undefined pattern. Paths use slashes with indexes
// from 0, and a recipe with neither events nor an arrangement is reported at the root, "/".
TEST(Synth, BadRecipesNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"events": []})", "/instruments"},
        {R"({"instruments": {"a": {"osc": {"wave": "sine"}}}})", "/"},
        {R"({"instruments": {"a": {"osc": {"wave": "sqare"}}}, "events": []})", "/instruments/a/osc/wave"},
        {R"({"instruments": {"a": {"osc": {"wave": "sine"}, "gian": 1}}, "events": []})", "/instruments/a/gian"},
        {R"({"instruments": {"a": {"osc": {"wave": "sine"}, "env": {"attack": -1}}}, "events": []})", "/instruments/a/env/attack"},
        {R"({"instruments": {"a": {"osc": {"wave": "sine"}}}, "events": [{"instrument": "b"}]})", "/events/0/instrument"},
        {R"({"instruments": {"a": {"osc": {"wave": "sine"}}}, "events": [{"instrument": "a", "note": "H4"}]})", "/events/0/note"},
        {R"({"tempo": 100, "instruments": {"a": {"drum": "kick"}}, "patterns": {"p": {"instrument": "a", "notes": "x"}},
             "sections": {"S": {"bars": 1, "tracks": ["q"]}}, "arrangement": ["S"]})", "/sections/S/tracks/0"},
    };
    for (const Case& c : cases) {
        try {
            // The second argument is the name the error has to report as its file.
            Synth::Render(Json::parse(c.json), "bad.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.jsonPath(), c.path) << c.json << " -> " << e.what();
        }
    }
}

TEST(SynthPattern, NotesRestsHoldsAndChords) {
    struct Name {
        const char* name;
        double midi;
    } names[] = {{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"B-1", 11}, {"G9", 127}};
    // The number is 12 * (octave + 1) plus the semitone above C: A4 is 12 * 5 + 9 = 69, and B-1,
    // in octave -1, is 0 + 11 = 11. G9 gives 127, the highest MIDI note.
    for (const Name& n : names) EXPECT_EQ(eng::SynthPattern::MidiFromName(n.name), n.midi) << n.name;
    EXPECT_NEAR(eng::SynthPattern::Frequency(69), 440.0, 1e-9);
    // In turn: a letter outside A to G, no octave, a number above 127 (C10 would be 132), a
    // lower-case letter, and a sharp without an octave.
    for (const char* bad : {"H4", "C", "C10", "c4", "C#"}) EXPECT_THROW(eng::SynthPattern::MidiFromName(bad), std::invalid_argument) << bad;

    // C4 takes steps 0 and 1, the rest step 2, the chord steps 3 and 4, x step 5, and o steps 6
    // and 7, which makes 8. The bar line takes no step.
    const eng::SynthPattern p("C4 - . E4+G4:2@0.5 | x o -");
    ASSERT_EQ(p.Notes().size(), 4u);
    EXPECT_EQ(p.Steps(), 8);
    EXPECT_EQ(p.Notes()[0].length, 2) << "'-' holds the note";
    EXPECT_EQ(p.Notes()[1].step, 3);
    EXPECT_EQ(p.Notes()[1].midi.size(), 2u);
    EXPECT_FLOAT_EQ(p.Notes()[1].velocity, 0.5f);
    // x and o are hits without a pitch, so their list of MIDI numbers is empty.
    EXPECT_TRUE(p.Notes()[2].midi.empty());
    EXPECT_FLOAT_EQ(p.Notes()[3].velocity, 0.5f) << "'o' is a soft hit";
    EXPECT_EQ(p.Notes()[3].length, 2);
    // A length of zero, a velocity above 1, a length that is not a number, and an unknown token.
    for (const char* bad : {"C4:0", "C4@2", "C4:x", "Q"}) EXPECT_THROW(eng::SynthPattern{bad}, std::invalid_argument) << bad;
}

}  // namespace
