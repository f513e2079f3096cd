#pragma once

namespace Brevane::UI {

// Gives the hero screen's answers to the equipment rules' requests
// (presentation/equipment_view_requests.h). Called when the registry fills its tables.
void AnswerEquipmentViewRequests();

} // namespace Brevane::UI
