/*
 * Checks both music lists after loading and throws at the first track without a clip, naming it by
 * list and zero-based index, such as menuMusics[1].audioClip.
 */
#include "framework/audio/SoundSetting.h"

#include <string>

#include "engine/core/ContentError.h"

void SoundSetting::OnLoaded() {
    const auto check = [this](const std::vector<MusicConfig>& list, const char* field) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i].audioClip)
                throw eng::ContentError(name() + ".json", std::string(field) + "[" + std::to_string(i) + "].audioClip",
                                        "expected {\"asset\": clip path}");
    };
    check(ingameMusics, "ingameMusics");
    check(menuMusics, "menuMusics");
}
