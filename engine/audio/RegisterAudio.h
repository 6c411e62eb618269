#pragma once

namespace eng {
class Registry;

// The audio components, the clip loader and the audio device's backend.
void RegisterAudio(Registry& registry);

}  // namespace eng
