#pragma once
#include "engine/core/Behaviour.h"

// Marks the child object the player character shows when it is initialised.
class MainCharacterHint : public eng::Behaviour {};
