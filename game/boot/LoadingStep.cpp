#include "game/boot/LoadingStep.h"
