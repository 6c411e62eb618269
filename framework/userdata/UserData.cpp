/*
 * Passes a record's saving to LocalData and its subscriptions and notices to its own provider.
 */
#include "framework/userdata/UserData.h"

#include "framework/userdata/LocalData.h"

void UserData::Save() { LocalData::Save(this); }

void UserData::Subcribe(IObserver* observer, const std::vector<std::string>& scopes) {
    provider.Subcribe(observer, scopes);
    // The observer must not be null and must be ready to run before this call returns.
    observer->OnNotify(this, scopes);
}

void UserData::Unsubcribe(IObserver* observer) { provider.Unsubcribe(observer); }

void UserData::Notify(const std::vector<std::string>& scopes) { provider.Notify(this, scopes); }

void UserData::SaveAndNotify(const std::vector<std::string>& scopes) {
    Save();
    Notify(scopes);
}
