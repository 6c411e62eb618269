#pragma once

namespace eng {
class Registry;
}

// The dev and test tools the game links but ships none of: the --script runner with the
// language's words and the game's, and the bot that loses on purpose.
void RegisterDevtools(eng::Registry& registry);
