#pragma once
#include <string>
#include <vector>

namespace eng {

// A step-grid note string such as "C4 . E4 G4 | A4:2 - C5+E5@0.6 x o".
//   C4, F#3, Bb2   a note (octave -1..9, A4 = 440 Hz); join notes with + for a chord
//   :N             the note lasts N steps (default 1)
//   @V             velocity in [0, 1] (default 1)
//   x / o          a hit at the instrument's own pitch, full / soft (0.5) velocity
//   .              a rest of one step
//   -              holds the previous note one step longer (a rest after a rest)
//   |              a bar line, ignored
class SynthPattern {
public:
    struct Note {
        int step = 0;
        int length = 1;
        float velocity = 1.0f;
        std::vector<double> midi;  // empty: the instrument's own pitch
    };

    // Throws std::invalid_argument naming the offending token.
    explicit SynthPattern(const std::string& text);

    const std::vector<Note>& Notes() const { return notes_; }
    int Steps() const { return steps_; }

    // "A4" -> 69. Throws std::invalid_argument for anything but a note name.
    static double MidiFromName(const std::string& name);
    static double Frequency(double midi);

private:
    std::vector<Note> notes_;
    int steps_ = 0;
};

}  // namespace eng
