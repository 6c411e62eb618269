/*
 * Maps the authoring tables to content fields of the same names and finds an item kind by name
 * through BaseData's linear search.
 */
#include "framework/features/ConstantDefine.h"

void ConstantDefine::Reflect(eng::Fields& f) {
    f("shows", shows);
    f("actions", actions);
    f("itemDefines", itemDefines);
    f("requireTypes", requireTypes);
    f("rewardTypes", rewardTypes);
    f("constantPath", constantPath);
    f("userCurrencyPath", userCurrencyPath);
}

ItemDefine* ConstantDefine::FindItemByName(const std::string& n) { return BaseData::FindByName(itemDefines, n); }
