#pragma once
#include "engine/core/Behaviour.h"

// Where the player character is placed when the map is built or reset.
class StartPoint : public eng::Behaviour {};
