#include "framework/userdata/PendingRewards.h"

#include <algorithm>

#include "framework/userdata/LocalData.h"

PendingRewards* PendingRewards::Ins() { return LocalData::Get<PendingRewards>(); }

void PendingRewards::OnLoad() {
    // Tickets count up from the highest one in use; a hand-edited count can't make them overflow.
    constexpr int kMaxTicket = 1'000'000'000;
    lastTicket = std::clamp(lastTicket, 0, kMaxTicket);
    for (Entry& e : pending) {
        e.ticket = std::clamp(e.ticket, 0, kMaxTicket);
        lastTicket = std::max(lastTicket, e.ticket);
        e.fromEarlierRun = true;
    }
    if (lastTicket == kMaxTicket) lastTicket = 0;
}
