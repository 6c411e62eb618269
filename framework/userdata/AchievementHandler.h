#pragma once
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/foundation/IObserver.h"
#include "framework/foundation/SingletonMono.h"

class Currency;
class Item;

// Keeps balance- and amount-based achievement progress up to date by watching the
// currency and inventory records. Works where a scene holds one.
class AchievementHandler : public SingletonMono<AchievementHandler>, public IObserver {
public:
    std::map<std::type_index, std::function<void(const std::vector<std::string>&)>> handlers;

    void Awake() override { Init(); }
    void Init() override;
    void OnDestroy() override;
    void OnNotify(IObservable* data, const std::vector<std::string>& scopes) override;
    void HandleUserCurrencyChanged(const std::vector<std::string>& scopes);
    void HandleUserInventoryChanged(const std::vector<std::string>& scopes);

    static void UpdateValueProgress(const Currency& currency);
    static void UpdateValueProgress(const Item& item);
};
