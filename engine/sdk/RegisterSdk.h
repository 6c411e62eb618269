#pragma once

namespace eng {
class Registry;

// The backends of the stand-in SDKs: the ads overlay, the analytics uploads and the online services.
void RegisterSdk(Registry& registry);

}  // namespace eng
