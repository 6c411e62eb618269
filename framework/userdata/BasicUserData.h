/*
 * Defines a saved record whose fields are read and written by the same Reflect().
 */
#pragma once
#include <string>

#include "framework/userdata/UserData.h"

// The player's identity strings and the sound and music switches.
class BasicUserData : public UserData {
public:
    // The store looks records up by this constant but saves under Identifier(), so both must
    // agree.
    static constexpr const char* kIdentifier = "BasicUserData";
    const char* Identifier() const override { return kIdentifier; }
    static BasicUserData* Ins();

    std::string userID;
    std::string userName;
    std::string facebookID;
    bool soundOn = true;
    bool musicOn = true;

    void Reflect(eng::Fields& f) override {
        // These keys are the stored JSON names; renaming one orphans its saved value.
        f("userID", userID);
        f("userName", userName);
        f("facebookID", facebookID);
        f("soundOn", soundOn);
        f("musicOn", musicOn);
    }
};
