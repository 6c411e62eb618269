#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/userdata/Currency.h"
#include "framework/userdata/UserData.h"

// The player's balances by currency name.
class UserCurrency : public UserData {
public:
    static constexpr const char* kIdentifier = "UserCurrency";
    const char* Identifier() const override { return kIdentifier; }
    static UserCurrency* Ins();

    std::map<std::string, std::unique_ptr<Currency>> list;

    void Reflect(eng::Fields& f) override;
    // Adds the balances of newly configured currencies.
    void OnLoad() override;

    // The balance under that name, or null.
    Currency* Get(const std::string& name) const;
    // The diamonds.
    static Currency* Gold();
};
