#pragma once

namespace eng {
class Registry;
}

// The service managers: tracking, remote configuration, notifications, connectivity.
void RegisterFrameworkServices(eng::Registry& registry);
