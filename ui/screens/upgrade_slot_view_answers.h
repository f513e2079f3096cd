#pragma once

namespace Brevane::UI {

// Gives the slot upgrade panel's answers to the slot upgrade rules' requests
// (presentation/upgrade_slot_view_requests.h). Called when the registry fills its tables.
void AnswerUpgradeSlotViewRequests();

} // namespace Brevane::UI
