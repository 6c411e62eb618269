/*
 * Parses note text into notes on a step grid, and note names into pitches. The constructor walks
 * the tokens between spaces with steps_ as its running position: rests, holds and notes move it
 * on, bar lines don't. Bad input throws std::invalid_argument quoting the offending text.
 */
#include "engine/audio/SynthPattern.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace eng {
namespace {
double ParseNumber(const std::string& text, const std::string& token) {
    size_t used = 0;
    double v = 0.0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stod stops at the first character it can't use, so "2x" would pass as 2; comparing the
    // used length with the whole text rejects it.
    if (used == 0 || used != text.size()) throw std::invalid_argument("bad number in \"" + token + "\"");
    return v;
}
}  // namespace

double SynthPattern::MidiFromName(const std::string& name) {
    // Indexed from A, although octaves begin at C, which is why A is 9 and C is 0.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const auto fail = [&]() -> double {
        throw std::invalid_argument("\"" + name + "\" is not a note name like C4, F#3 or Bb2");
    };
    // Lower-case letters are refused. The size check also makes name[1] valid to read below.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return fail();
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    const std::string octaveText = name.substr(i);
    // Octave -1 starts at MIDI 0, so the semitone is already the answer.
    if (octaveText == "-1") return semitone;
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9') return fail();
    // C4 is (4 + 1) * 12 + 0 = 60; Bb2 is 3 * 12 + 11 - 1 = 46.
    return (octaveText[0] - '0' + 1) * 12 + semitone;
}

// MIDI 69 is 440 Hz and 12 more doubles it. Fractions give pitches between the semitones.
double SynthPattern::Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

SynthPattern::SynthPattern(const std::string& text) {
    std::istringstream in(text);
    std::string token;
    bool holding = false;  // the last token sounded, so '-' extends it
    while (in >> token) {
        if (token == "|") continue;
        if (token == ".") {
            ++steps_;
            holding = false;
            continue;
        }
        if (token == "-") {
            // "C4 - -" becomes one note of length 3. After a rest, or at the start, '-' is a
            // silent step.
            if (holding) ++notes_.back().length;
            ++steps_;
            continue;
        }
        Note note;
        note.step = steps_;
        std::string body = token;
        const size_t at = body.find('@');
        if (at != std::string::npos) {
            const double v = ParseNumber(body.substr(at + 1), token);
            if (v < 0.0 || v > 1.0) throw std::invalid_argument("velocity outside [0, 1] in \"" + token + "\"");
            note.velocity = static_cast<float>(v);
            body.resize(at);
        }
        const size_t colon = body.find(':');
        if (colon != std::string::npos) {
            const double n = ParseNumber(body.substr(colon + 1), token);
            if (n < 1.0 || n > 4096.0 || n != std::floor(n)) {
                throw std::invalid_argument("length must be a whole number of steps in \"" + token + "\"");
            }
            note.length = static_cast<int>(n);
            body.resize(colon);
        }
        if (body == "x" || body == "o") {
            // An 'o' is a softer hit unless it gives its own velocity. Both hits leave midi empty,
            // since the text names no pitch.
            if (body == "o" && at == std::string::npos) note.velocity = 0.5f;
        } else {
            size_t start = 0;
            while (true) {
                const size_t plus = body.find('+', start);
                // "E4+G4" yields 64 and 67 in one note. A stray '+' leaves an empty name, which
                // MidiFromName rejects.
                note.midi.push_back(MidiFromName(body.substr(start, plus - start)));
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        // Moves past the whole length, so in "C4:2 E4" the E4 starts at step 2.
        steps_ += note.length;
        notes_.push_back(std::move(note));
        holding = true;
    }
}

}  // namespace eng
