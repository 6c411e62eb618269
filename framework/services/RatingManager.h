#pragma once
#include <functional>
#include <string>

#include "framework/foundation/SingletonMono.h"

// Opens the game's page in the app store so the player can rate it.
class RatingManager : public SingletonMono<RatingManager> {
public:
    // The configured store page (or the phone store's link) for this game.
    static std::string StoreLink();
    // `gameId` is not used.
    void showRating(const std::string& gameId, std::function<void()> rateCB);
};
