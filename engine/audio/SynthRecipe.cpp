/*
 * Turns a JSON recipe into a list of instruments and one flat list of timed note events. Parse
 * reads the instruments first and numbers them, because patterns and events refer to them by name.
 * An "arrangement" is then expanded from sections to tracks to patterns to lanes, "events" are
 * read one by one, and both routes end in EventBuilder::Add, which appends to the recipe's events.
 * Those events come out in reading order, not sorted by start time. Ranges and defaults are given
 * to SynthJsonReader at each read, and the voice code relies on several of these limits.
 */
#include "engine/audio/SynthRecipe.h"

#include "engine/audio/SynthJsonReader.h"
#include "engine/audio/SynthPattern.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace eng {
namespace {
// Bounds the arrangement, an explicit length, and the start and length of single events. The
// arrangement's error message spells out 600, so change the two together.
constexpr double kMaxSeconds = 600.0;

// Keys left out fall back to the caller's defaults: the instrument's own envelope for loudness, a
// fresh SynthEnvelope for a filter.
SynthEnvelope ReadEnvelope(SynthJsonReader r, const SynthEnvelope& defaults) {
    SynthEnvelope e;
    e.attack = r.Number("attack", defaults.attack, 0.0, 30.0);
    e.decay = r.Number("decay", defaults.decay, 0.0, 30.0);
    e.sustain = r.Number("sustain", defaults.sustain, 0.0, 1.0);
    e.release = r.Number("release", defaults.release, 0.0, 30.0);
    r.Finish();
    return e;
}

SynthRecipe::Oscillator ReadOscillator(SynthJsonReader r) {
    SynthRecipe::Oscillator o;
    // The index of the chosen word is cast straight to Wave, so this list must keep the enum's
    // order: "pulse" is index 5, Wave::Pulse.
    o.wave = static_cast<SynthRecipe::Wave>(
        r.Choice("wave", 0, {"sine", "square", "saw", "triangle", "noise", "pulse"}));
    o.semitones = r.Number("semitones", 0.0, -48.0, 48.0);
    o.detune = r.Number("detune", 0.0, -100.0, 100.0);
    o.gain = r.Number("gain", 1.0, 0.0, 4.0);
    // Square shares its branch with pulse in Oscillate, so the width shapes both; 0.5 spends equal
    // time high and low.
    o.width = r.Number("width", 0.5, 0.05, 0.95);
    // At least one voice, because RenderTone divides by this count.
    o.unison = r.Integer("unison", 1, 1, 8);
    o.spread = r.Number("spread", 0.0, 0.0, 100.0);
    o.stereo = r.Number("stereo", 0.0, 0.0, 1.0);
    r.Finish();
    return o;
}

SynthRecipe::Filter ReadFilter(SynthJsonReader r) {
    SynthRecipe::Filter f;
    // Merely having a "filter" object switches the filter on; there is no separate flag in the
    // recipe.
    f.enabled = true;
    f.type = static_cast<SynthFilter::Type>(r.Choice("type", 0, {"lowpass", "highpass", "bandpass"}));
    f.order = r.Integer("order", 2, 1, 2);
    // The default order is 2, so this fires when a recipe asks for a band-pass and sets order 1
    // itself.
    if (f.order == 1 && f.type == SynthFilter::Type::BandPass) r.Child("order").Fail("2 for a band-pass");
    f.cutoff = r.RequiredNumber("cutoff", 10.0, 24000.0);
    f.q = r.Number("q", 0.707, 0.1, 20.0);
    f.envOctaves = r.Number("envOctaves", 0.0, -10.0, 10.0);
    if (r.Has("env")) f.env = ReadEnvelope(r.Child("env"), SynthEnvelope{});
    f.keyTrack = r.Number("keyTrack", 0.0, 0.0, 1.0);
    r.Finish();
    return f;
}

// Converts a note name to hertz, so "A4" becomes MIDI 69 and then 440. The parser's exception is
// turned into a reader failure at this value. The catch branch returns nothing, so it depends on
// Fail not returning.
double ReadNoteFrequency(SynthJsonReader r) {
    try {
        return SynthPattern::Frequency(SynthPattern::MidiFromName(r.AsString()));
    } catch (const std::invalid_argument&) {
        r.Fail("a note name like C4, F#3 or Bb2");
    }
}

// Builds one instrument in two shapes. Keys common to both are read first; a drum then takes just
// tune, decay and tone and returns early, while a melodic instrument needs "osc" and may add
// envelope, filter, sweep, vibrato and note.
SynthRecipe::Instrument ReadInstrument(const std::string& name, SynthJsonReader r) {
    SynthRecipe::Instrument in;
    in.name = name;
    r.ExpectObject();
    // The index is cast to Drum, so the words follow the enum's order. Index 0 is the default and
    // means a melodic instrument.
    in.drum = static_cast<SynthRecipe::Drum>(r.Choice("drum", 0, {"", "kick", "snare", "hat", "openhat", "clap"}));
    in.gain = r.Number("gain", 1.0, 0.0, 8.0);
    in.pan = r.Number("pan", 0.0, -1.0, 1.0);
    in.delaySend = r.Number("delay", 0.0, 0.0, 1.0);
    in.reverbSend = r.Number("reverb", 0.0, 0.0, 1.0);
    if (in.drum != SynthRecipe::Drum::None) {
        // The three tables are indexed by the Drum value, and slot 0 is filler because None does
        // not reach here. A "hat" is index 3 and so defaults to tune 8000, decay 0.05 and tone
        // 0.4. A new drum needs an entry in each table as well as in the enum and the word list.
        static const double kTune[] = {0, 48, 190, 8000, 7000, 1100};
        static const double kDecay[] = {0, 0.45, 0.2, 0.05, 0.35, 0.2};
        static const double kTone[] = {0, 0.3, 0.35, 0.4, 0.4, 0.0};
        const auto d = static_cast<size_t>(in.drum);
        in.frequency = r.Number("tune", kTune[d], 20.0, 16000.0);
        in.decay = r.Number("decay", kDecay[d], 0.01, 4.0);
        in.tone = r.Number("tone", kTone[d], 0.0, 1.0);
        r.Finish();
        return in;
    }
    SynthJsonReader osc = r.Child("osc");
    // "osc" may be a single oscillator object or a list of them; an empty list is refused, since
    // the instrument would have nothing to sound.
    if (osc.Value().is_object()) {
        in.oscillators.push_back(ReadOscillator(osc));
    } else {
        for (SynthJsonReader o : osc.Elements()) in.oscillators.push_back(ReadOscillator(o));
        if (in.oscillators.empty()) osc.Fail("at least one oscillator");
    }
    if (r.Has("env")) in.env = ReadEnvelope(r.Child("env"), in.env);
    if (r.Has("filter")) in.filter = ReadFilter(r.Child("filter"));
    if (r.Has("sweep")) {
        SynthJsonReader s = r.Child("sweep");
        in.sweepSemitones = s.RequiredNumber("semitones", -96.0, 96.0);
        // The lower limit is above zero because RenderTone treats a sweepTime of 0 as no sweep.
        in.sweepTime = s.RequiredNumber("time", 0.001, 30.0);
        s.Finish();
    }
    if (r.Has("vibrato")) {
        SynthJsonReader v = r.Child("vibrato");
        in.vibratoRate = v.RequiredNumber("rate", 0.0, 40.0);
        in.vibratoDepth = v.RequiredNumber("depth", 0.0, 12.0);
        in.vibratoDelay = v.Number("delay", 0.0, 0.0, 10.0);
        v.Finish();
    }
    // Sets the pitch for "x" and "o" hits. Without it the field keeps its default of 261.63 Hz,
    // which RenderTone also uses as the reference for key tracking.
    if (r.Has("note")) in.frequency = ReadNoteFrequency(r.Child("note"));
    in.gate = r.Number("gate", 0.9, 0.05, 1.0);
    r.Finish();
    return in;
}

// Turns parsed note strings into timed events.
class EventBuilder {
public:
    // Keeps references to both arguments, so the recipe and the name map must outlive the builder.
    // The map's indices must match recipe.instruments, which is why Parse fills both before
    // creating it.
    EventBuilder(SynthRecipe& recipe, const std::map<std::string, int>& instruments)
        : recipe_(recipe), instruments_(instruments) {}

    int Instrument(SynthJsonReader r) const { return Instrument(r.AsString(), r); }
    // The name is passed apart from the reader because in "lanes" it is an object key, while the
    // reader stands at that key's value and serves to report the error.
    int Instrument(const std::string& name, const SynthJsonReader& where) const {
        auto it = instruments_.find(name);
        if (it == instruments_.end()) where.Fail("the name of an instrument (\"" + name + "\" is not one)");
        return it->second;
    }

    // Rewraps the parser's message, which names the bad token, as a failure at this place in the
    // JSON. As in ReadNoteFrequency, Fail must not return.
    static SynthPattern Pattern(SynthJsonReader r) {
        try {
            return SynthPattern(r.AsString());
        } catch (const std::invalid_argument& e) {
            r.Fail(std::string("a note string (") + e.what() + ")");
        }
    }

    // Places the pattern's notes from start on, one step every stepSeconds, dropping notes at
    // or after end.
    void Add(const SynthPattern& pattern, int instrument, double start, double stepSeconds, double swing,
             double end, double transpose, double velocity) {
        // This reference stays valid through the loop because Add grows the events and leaves the
        // instruments alone.
        const SynthRecipe::Instrument& in = recipe_.instruments[static_cast<size_t>(instrument)];
        for (const SynthPattern::Note& note : pattern.Notes()) {
            SynthRecipe::Event e;
            e.instrument = instrument;
            // Swing delays odd-numbered steps by a fraction of a step. With 0.125 s steps and
            // swing 0.5, step 3 starts at (3 + 0.5) * 0.125 = 0.4375 s after start, while step 2
            // stays at 0.25 s.
            e.start = start + (note.step + (note.step % 2 ? swing : 0.0)) * stepSeconds;
            // The test looks at the start alone, so a note that begins just before end still keeps
            // its full gate and may ring past it.
            if (e.start >= end) continue;
            // A two-step note on 0.125 s steps with a gate of 0.9 is held for 0.225 s.
            e.gate = note.length * stepSeconds * in.gate;
            e.velocity = note.velocity * velocity;
            if (note.midi.empty()) {
                // Transposing moves melodic hits; drums keep their tuning.
                const bool drum = in.drum != SynthRecipe::Drum::None;
                // Twelve semitones double the frequency: a hit at 261.63 Hz transposed by 12 plays
                // at 523.26 Hz.
                e.frequency = in.frequency * (drum ? 1.0 : std::pow(2.0, transpose / 12.0));
                recipe_.events.push_back(e);
            }
            // A chord yields one event per pitch, with start, gate and velocity shared. The loop
            // does nothing for a note without pitches, so the push above is not repeated. Named
            // pitches are transposed on drums too.
            for (double midi : note.midi) {
                e.frequency = SynthPattern::Frequency(midi + transpose);
                recipe_.events.push_back(e);
            }
        }
    }

private:
    SynthRecipe& recipe_;
    const std::map<std::string, int>& instruments_;
};

// One pattern ready to place: its lanes play together from the same start, and the timing and
// level values apply to each of them.
struct PatternSpec {
    std::vector<std::pair<int, SynthPattern>> lanes;  // instrument, notes
    int steps = 0;
    int stepsPerBeat = 4;
    double swing = 0.0;
    double transpose = 0.0;
    double velocity = 1.0;
};

PatternSpec ReadPattern(SynthJsonReader r, const EventBuilder& builder, int stepsPerBeat, double swing) {
    PatternSpec p;
    r.ExpectObject();
    // "lanes" maps instrument names to note strings; without it the pattern is a single
    // "instrument" with its "notes".
    if (r.Has("lanes")) {
        for (auto& [name, lane] : r.Child("lanes").Members()) {
            p.lanes.emplace_back(builder.Instrument(name, lane), EventBuilder::Pattern(lane));
        }
    } else {
        p.lanes.emplace_back(builder.Instrument(r.Child("instrument")), EventBuilder::Pattern(r.Child("notes")));
    }
    // The longest lane sets the pattern's length. Shorter lanes are not repeated to fill it:
    // beside a 16-step lane, a 12-step lane is silent for the last 4 steps.
    for (const auto& lane : p.lanes) p.steps = std::max(p.steps, lane.second.Steps());
    // ReadMusic moves forward by steps times the step length, so a pattern of zero steps would
    // keep its repeat loop from ending.
    if (p.steps == 0) r.Fail("a pattern of at least one step");
    // The song's stepsPerBeat and swing serve as defaults here, and a pattern may override either.
    p.stepsPerBeat = r.Integer("stepsPerBeat", stepsPerBeat, 1, 32);
    p.swing = r.Number("swing", swing, 0.0, 0.75);
    p.transpose = r.Number("transpose", 0.0, -48.0, 48.0);
    p.velocity = r.Number("velocity", 1.0, 0.0, 4.0);
    r.Finish();
    return p;
}

// Expands the arrangement into events and sets the recipe's length. Patterns are read before
// sections and sections before the arrangement, because each stage looks up names from the one
// before.
void ReadMusic(SynthJsonReader& root, SynthRecipe& recipe, EventBuilder& builder) {
    const double tempo = root.RequiredNumber("tempo", 20.0, 400.0);
    const int beatsPerBar = root.Integer("beatsPerBar", 4, 1, 16);
    const int stepsPerBeat = root.Integer("stepsPerBeat", 4, 1, 32);
    const double swing = root.Number("swing", 0.0, 0.0, 0.75);
    // Seconds per beat: a tempo of 120 gives 0.5.
    const double beat = 60.0 / tempo;

    // Tracks hold pointers to these entries. A std::map does not move its elements on insertion,
    // and this one outlives the sections.
    std::map<std::string, PatternSpec> patterns;
    for (auto& [name, p] : root.Child("patterns").Members()) {
        patterns.emplace(name, ReadPattern(p, builder, stepsPerBeat, swing));
    }
    struct Track {
        const PatternSpec* pattern;
        double transpose;
        double velocity;
    };
    struct Section {
        double seconds;
        std::vector<Track> tracks;
    };
    std::map<std::string, Section> sections;
    for (auto& [name, s] : root.Child("sections").Members()) {
        Section section;
        // At tempo 120 with four beats to the bar, 4 bars last 4 * 4 * 0.5 = 8 seconds. Fractions
        // of a bar are allowed.
        section.seconds = s.RequiredNumber("bars", 0.25, 1000.0) * beatsPerBar * beat;
        for (SynthJsonReader t : s.Child("tracks").Elements()) {
            // A track is either a bare pattern name or an object that adds transpose and velocity.
            // The reader starts at the track itself and moves to its "pattern" child for the
            // object form.
            SynthJsonReader patternName = t;
            double transpose = 0.0, velocity = 1.0;
            if (t.Value().is_object()) {
                patternName = t.Child("pattern");
                transpose = t.Number("transpose", 0.0, -48.0, 48.0);
                velocity = t.Number("velocity", 1.0, 0.0, 4.0);
                t.Finish();
            }
            const auto it = patterns.find(patternName.Value().is_string() ? patternName.AsString() : "");
            if (it == patterns.end()) patternName.Fail("the name of a pattern");
            section.tracks.push_back({&it->second, transpose, velocity});
        }
        s.Finish();
        sections.emplace(name, std::move(section));
    }
    SynthJsonReader arrangement = root.Child("arrangement");
    // Running start time of the next section; after the loop it is the total length.
    double at = 0.0;
    for (SynthJsonReader entry : arrangement.Elements()) {
        const auto it = sections.find(entry.Value().is_string() ? entry.AsString() : "");
        if (it == sections.end()) entry.Fail("the name of a section");
        const Section& section = it->second;
        const double end = at + section.seconds;
        for (const Track& track : section.tracks) {
            const PatternSpec& p = *track.pattern;
            const double step = beat / p.stepsPerBeat;
            // Repeats the pattern from the section's start until the section is full. A 2-second
            // pattern in an 8-second section starts at 0, 2, 4 and 6; the small margin stops
            // rounding in the sum from adding a fifth start at 8.
            for (double rep = at; rep < end - 1e-9; rep += p.steps * step) {
                for (const auto& [instrument, notes] : p.lanes) {
                    // A last repeat that does not fit is cut by Add, which drops notes from end
                    // on. Transposes of pattern and track add up, while their velocities multiply.
                    builder.Add(notes, instrument, rep, step, p.swing, end - 1e-9, p.transpose + track.transpose,
                                p.velocity * track.velocity);
                }
            }
        }
        at = end;
    }
    // Each section lasts longer than zero, so this catches an empty arrangement.
    if (at <= 0.0) arrangement.Fail("at least one section");
    if (at > kMaxSeconds) arrangement.Fail("an arrangement of at most 600 seconds");
    recipe.length = at;
}

void ReadEvents(SynthJsonReader events, EventBuilder& builder) {
    for (SynthJsonReader e : events.Elements()) {
        const int instrument = builder.Instrument(e.Child("instrument"));
        const double at = e.Number("at", 0.0, 0.0, kMaxSeconds);
        const double velocity = e.Number("velocity", 1.0, 0.0, 4.0);
        const double transpose = e.Number("transpose", 0.0, -48.0, 48.0);
        // With "notes" the event is a short sequence on steps given in seconds, independent of any
        // tempo and without swing.
        if (e.Has("notes")) {
            const SynthPattern notes = EventBuilder::Pattern(e.Child("notes"));
            const double step = e.RequiredNumber("step", 0.001, 10.0);
            builder.Add(notes, instrument, at, step, 0.0, kMaxSeconds, transpose, velocity);
        } else {
            // One note or chord held for length seconds; gate scales only stepped notes.
            const double length = e.Number("length", 0.1, 0.001, kMaxSeconds);
            // One full-velocity step with no pitch of its own, so an event without "note" sounds
            // at the instrument's pitch.
            SynthPattern note("x");
            if (e.Has("note")) {
                SynthJsonReader n = e.Child("note");
                note = EventBuilder::Pattern(n);
                // Both checks are needed: "C4 E4" has two notes, and "C4:2" is one note but two
                // steps. "C4+E4" passes, because a chord is a single Note with two pitches.
                if (note.Notes().size() != 1 || note.Steps() != 1) n.Fail("a single note or chord");
            }
            builder.Add(note, instrument, at, length, 0.0, kMaxSeconds, transpose, velocity);
        }
        e.Finish();
    }
}
}  // namespace

SynthRecipe SynthRecipe::Parse(const nlohmann::json& json, const std::string& source) {
    SynthRecipe recipe;
    SynthJsonReader root(json, source, "");
    root.ExpectObject();
    root.String("name", "");

    std::map<std::string, int> names;
    for (auto& [name, instrument] : root.Child("instruments").Members()) {
        // The size before the push is the new instrument's index, which keeps the map and the
        // vector in step.
        names.emplace(name, static_cast<int>(recipe.instruments.size()));
        recipe.instruments.push_back(ReadInstrument(name, instrument));
    }
    if (recipe.instruments.empty()) root.Child("instruments").Fail("at least one instrument");
    EventBuilder builder(recipe, names);

    const bool music = root.Has("arrangement");
    // At least one source of events is required. A recipe may have both, and then the single
    // events are laid over the music.
    if (!music && !root.Has("events")) root.Fail("an \"arrangement\" (music) or \"events\" (a one-shot)");
    if (music) ReadMusic(root, recipe, builder);
    if (root.Has("events")) ReadEvents(root.Child("events"), builder);

    recipe.loop = root.Bool("loop", false);
    if (!music) recipe.length = 0.0;
    // An explicit length overrides the arrangement's. With events alone the default is 0, meaning
    // as long as the sound lasts.
    recipe.length = root.Number("length", recipe.length, 0.0, kMaxSeconds);
    // A loop needs a definite point to return from, so the open-ended 0 is refused.
    if (recipe.loop && recipe.length <= 0.0) root.Fail("a \"length\" or an \"arrangement\" for a loop");

    if (root.Has("effects")) {
        SynthJsonReader fx = root.Child("effects");
        if (fx.Has("delay")) {
            SynthJsonReader d = fx.Child("delay");
            Delay& delay = recipe.delay;
            delay.enabled = true;
            if (d.Has("beats")) {
                // A delay in beats needs the tempo, which makes "tempo" required even in a recipe
                // without an arrangement. At 120, 0.75 beats give 0.375 s.
                delay.time = d.RequiredNumber("beats", 0.01, 16.0) * 60.0 / root.RequiredNumber("tempo", 20.0, 400.0);
            } else {
                delay.time = d.RequiredNumber("time", 0.001, 4.0);
            }
            delay.feedback = d.Number("feedback", delay.feedback, 0.0, 0.95);
            delay.damping = d.Number("damping", delay.damping, 0.0, 1.0);
            delay.level = d.Number("level", delay.level, 0.0, 4.0);
            delay.pingPong = d.Bool("pingPong", delay.pingPong);
            d.Finish();
        }
        if (fx.Has("reverb")) {
            SynthJsonReader v = fx.Child("reverb");
            Reverb& reverb = recipe.reverb;
            reverb.enabled = true;
            reverb.decay = v.Number("decay", reverb.decay, 0.1, 10.0);
            reverb.damping = v.Number("damping", reverb.damping, 0.0, 1.0);
            reverb.preDelay = v.Number("preDelay", reverb.preDelay, 0.0, 0.5);
            reverb.level = v.Number("level", reverb.level, 0.0, 4.0);
            v.Finish();
        }
        fx.Finish();
    }
    if (root.Has("master")) {
        SynthJsonReader m = root.Child("master");
        recipe.master.gain = m.Number("gain", 1.0, 0.0, 16.0);
        recipe.master.normalise = m.Bool("normalise", true);
        recipe.master.targetRmsDb = m.Number("targetRms", recipe.master.targetRmsDb, -60.0, -3.0);
        recipe.master.ceilingDb = m.Number("ceiling", recipe.master.ceilingDb, -30.0, 0.0);
        // Tested against defaults as well: lowering the ceiling to -15 while leaving the target at
        // -16 fails, because -16 is above -18.
        if (recipe.master.targetRmsDb > recipe.master.ceilingDb - 3.0) {
            m.Child("targetRms").Fail("a target at least 3 dB below the ceiling");
        }
        m.Finish();
    }
    root.Finish();
    return recipe;
}

}  // namespace eng
