/*
 * Answers the services dependency check from the settings, giving either Available or
 * UnavailableDisabled, and turns status values into text for display or logs.
 */
#include "engine/sdk/FirebaseApp.h"

#include "engine/sdk/ServicesSettings.h"

namespace eng {

const char* ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only when the value lies outside the enum, for example after a cast from an integer.
    return "UnavailableOther";
}

SdkTask<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    SdkTask<DependencyStatus> task;
    // The settings are read during the call, so a change made before the posted task runs does not
    // alter the result.
    const DependencyStatus status =
        ServicesSettings::Current().firebaseDisabled ? DependencyStatus::UnavailableDisabled : DependencyStatus::Available;
    MainThread::Post([task, status]() mutable { task.SetResult(status); });
    return task;
}

}  // namespace eng
