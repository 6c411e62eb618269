/*
 * Exposes OnEndAnim by name; calling it switches the banner's whole game object off.
 */
#include "game/map/BonusStateAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

void BonusStateAnim::OnEndAnim() { gameObject()->SetActive(false); }

void BonusStateAnim::RegisterMethods(eng::MethodTable& t) { t.Add("OnEndAnim", &BonusStateAnim::OnEndAnim); }
