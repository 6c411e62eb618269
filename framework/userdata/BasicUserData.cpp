/*
 * Gets the record from the store, which loads it on first use.
 */
#include "framework/userdata/BasicUserData.h"

#include "framework/userdata/LocalData.h"

BasicUserData* BasicUserData::Ins() { return LocalData::Get<BasicUserData>(); }
