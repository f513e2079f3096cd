#pragma once

namespace Brevane::UI {

// Gives the perk dialog's and the level-up screen's answers to the perk rules' requests
// (presentation/perk_view_requests.h). Called when the registry fills its tables.
void AnswerPerkViewRequests();

} // namespace Brevane::UI
