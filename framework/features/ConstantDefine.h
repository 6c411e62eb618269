/*
 * Stores the lists of names and the paths that authoring works from, with built-in defaults for
 * the type names and paths. Reflect binds every member, so loaded content can replace a default.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/features/ItemDefine.h"
#include "framework/foundation/SingletonScriptObject.h"

// Authoring data behind the progression enumerations.
class ConstantDefine : public SingletonScriptObject<ConstantDefine> {
public:
    static const char* ClassName() { return "ConstantDefine"; }

    std::map<std::string, bool> shows;
    std::vector<std::string> actions;
    // A kind's name must match an ItemType name, or ItemConfig's authoring constructor throws.
    std::vector<ItemDefine> itemDefines;
    std::vector<std::string> requireTypes{"UserCurrency", "UserItem", "Action"};
    std::vector<std::string> rewardTypes{"Currency", "Item"};
    std::string constantPath = "/Plugins/_Core/Scripts/Features/Constants/";
    std::string userCurrencyPath = "/Plugins/_Core/Scripts/UserData/UserCurrency";

    void Reflect(eng::Fields& f) override;
    // The first kind with exactly that name, or null.
    ItemDefine* FindItemByName(const std::string& name);
};
