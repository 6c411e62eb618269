/*
 * Switches the banner's object off when OnEndAnim is called, directly or by name through the
 * method table.
 */
#include "game/map/BonusStateAnim.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

REGISTER_COMPONENT(BonusStateAnim)

void BonusStateAnim::OnEndAnim() { gameObject()->SetActive(false); }

// Callers by name depend on this exact string.
void BonusStateAnim::RegisterMethods(eng::MethodTable& t) { t.Add("OnEndAnim", &BonusStateAnim::OnEndAnim); }
