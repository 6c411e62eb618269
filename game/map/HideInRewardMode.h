#pragma once
#include "engine/core/Behaviour.h"

// Marks an obstacle that is gone during a bonus play.
class HideInRewardMode : public eng::Behaviour {};
