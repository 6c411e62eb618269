#include "engine/sdk/RegisterSdk.h"

#include "engine/core/Registry.h"
#include "engine/sdk/AdOverlayPresenter.h"
#include "engine/sdk/AnalyticsUploader.h"
#include "engine/sdk/SdkServicesBackend.h"

namespace eng {

void RegisterSdk(Registry& registry) {
    registry.Backend("ads-overlay", &AdOverlayPresenter::CreateBackend);
    registry.Backend("analytics-upload", &AnalyticsUploader::CreateBackend);
    registry.Backend("sdk-services", &SdkServicesBackend::CreateBackend);
}

}  // namespace eng
