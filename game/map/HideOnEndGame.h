#pragma once
#include "engine/core/Behaviour.h"

// Marks an object that is switched off once a run is won.
class HideOnEndGame : public eng::Behaviour {};
