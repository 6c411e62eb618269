/*
 * Marks the owning object as persistent as soon as the component awakes.
 */
#include "framework/foundation/DontDestroy.h"

#include "engine/core/GameObject.h"

void DontDestroy::Awake() { eng::Object::DontDestroyOnLoad(gameObject()); }
