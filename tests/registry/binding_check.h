#pragma once
#include <string>
#include <vector>

#include "golden.h"

namespace RegistryGolden {

enum class Completeness {
    // Only what is registered is checked: each binding matches its row exactly, and the bindings of
    // every list appear in golden relative order. Holds at every stage of the game's growth.
    RegisteredOnly,
    // Also every golden row is registered, at its exact position.
    Complete,
};

// Compares the handler tables the ECS holds now (after FillEventsIds) with the golden handler rows.
// Answers one line per fault; none when everything matches.
std::vector<std::string> CheckBindings(const Tables& golden, Completeness completeness);

} // namespace RegistryGolden
