#pragma once

namespace Brevane {

// Gives the battle views' answers to the requests the battle rules send them
// (presentation/battle_view_requests.h). Called when the registry fills its tables; calling it
// again changes nothing.
void AnswerBattleViewRequests();

} // namespace Brevane
