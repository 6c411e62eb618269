#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace eng {

// Scripted input for end-to-end runs (--script FILE). One command per line, on the frame
// given first (frames count from 1; '#' starts a comment):
//   <frame> tap X Y          press and release the pointer (the first touch) at pixel X, Y
//   <frame> down X Y | move X Y | up
//   <frame> axis H V         the virtual "Horizontal"/"Vertical" axes (the on-screen stick)
//   <frame> key NAME down|up|press    e.g. "key Space press", "key Escape down"
//   <frame> quit [CODE]
// Pixels from the bottom left, as Input reports them.
class InputScript {
public:
    struct Command {
        int64_t frame = 0;
        enum class Kind { Down, Move, Up, Axis, KeyDown, KeyUp, Quit } kind = Kind::Move;
        Vector2 value;
        KeyCode key = KeyCode::None;
        int code = 0;
    };

    // Throws std::invalid_argument naming the line on a bad command.
    static InputScript Parse(const std::string& text);
    static InputScript Load(const std::string& file);
    static KeyCode KeyByName(const std::string& name);

    // Feeds the commands of frame `frame` (call once per frame, after Input::BeginFrame).
    void Feed(int64_t frame);
    bool finished() const { return next_ >= commands_.size(); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;  // sorted by frame
    size_t next_ = 0;
};

}  // namespace eng
