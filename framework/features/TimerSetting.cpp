/*
 * Finds a configured timer by id or name with BaseData's list searches.
 */
#include "framework/features/TimerSetting.h"

#include "framework/features/BaseData.h"

TimerConfig* TimerSetting::Find(int id) { return BaseData::FindById(timers, id); }

TimerConfig* TimerSetting::FindByName(const std::string& n) { return BaseData::FindByName(timers, n); }
