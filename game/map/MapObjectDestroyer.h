#pragma once
#include "engine/core/Behaviour.h"

// A trigger volume kept for old map content; touching it does nothing.
class MapObjectDestroyer : public eng::Behaviour {};
