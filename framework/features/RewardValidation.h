#pragma once
#include <string>

#include "framework/features/RewardConfig.h"

// Load-time checks that configuration records name things that exist; they throw
// eng::ContentError with the file and the JSON path.
class RewardValidation {
public:
    static void CheckReward(const RewardConfig& reward, const std::string& file, const std::string& path);
    static void CheckCurrencyName(const std::string& name, const std::string& file, const std::string& path);
};
