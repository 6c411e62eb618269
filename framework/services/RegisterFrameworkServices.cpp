/*
 * Registers the eight service managers with the engine's registry, each as a component type paired
 * with a text name. The names are plain strings that match the class names today, so renaming a
 * class does not change its registered name, and a new manager needs both its include and a line
 * here.
 */
#include "framework/services/RegisterFrameworkServices.h"

#include "engine/core/Registry.h"
#include "framework/services/AppsFlyerTracking.h"
#include "framework/services/FBManager.h"
#include "framework/services/FirebaseManager.h"
#include "framework/services/InternetConntectionWatcher.h"
#include "framework/services/PushNotificationManager.h"
#include "framework/services/RatingManager.h"
#include "framework/services/RemoteConfigManager.h"
#include "framework/services/TrackingManager.h"

void RegisterFrameworkServices(eng::Registry& registry) {
    registry.Component<AppsFlyerTracking>("AppsFlyerTracking");
    registry.Component<FBManager>("FBManager");
    registry.Component<FirebaseManager>("FirebaseManager");
    registry.Component<InternetConntectionWatcher>("InternetConntectionWatcher");
    registry.Component<PushNotificationManager>("PushNotificationManager");
    registry.Component<RatingManager>("RatingManager");
    registry.Component<RemoteConfigManager>("RemoteConfigManager");
    registry.Component<TrackingManager>("TrackingManager");
}
