#pragma once

namespace Brevane::UI {

// Gives the effect views' answers to the chain heal's beam requests
// (presentation/chain_beam_requests.h). Called when the registry fills its tables; calling it
// again changes nothing.
void AnswerChainBeamRequests();

} // namespace Brevane::UI
