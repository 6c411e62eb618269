/*
 * Fills one registry with the components of the whole framework by calling each library's own
 * registration function in a fixed sequence, foundation first and services last. Nothing is
 * registered directly here, so a new library needs its own call in this list.
 */
#include "framework/RegisterFrameworkComponents.h"

#include "framework/ads/RegisterFrameworkAds.h"
#include "framework/audio/RegisterFrameworkAudio.h"
#include "framework/features/RegisterFrameworkFeatures.h"
#include "framework/foundation/RegisterFrameworkFoundation.h"
#include "framework/services/RegisterFrameworkServices.h"
#include "framework/userdata/RegisterFrameworkUserData.h"
#include "framework/views/RegisterFrameworkViews.h"
#include "framework/widgets/RegisterFrameworkWidgets.h"

void RegisterFrameworkComponents(eng::Registry& registry) {
    RegisterFrameworkFoundation(registry);
    RegisterFrameworkUserData(registry);
    RegisterFrameworkFeatures(registry);
    RegisterFrameworkAudio(registry);
    RegisterFrameworkViews(registry);
    RegisterFrameworkWidgets(registry);
    RegisterFrameworkAds(registry);
    RegisterFrameworkServices(registry);
}
