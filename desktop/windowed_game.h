#pragma once
#include <string>
#include <vector>

namespace Brevane::Desktop {

// The game in its window: start-up with the sign-in question answered by the player, then "Main".
// Without a display it prints a message naming --headless and answers 1.
int RunWindowed(const std::vector<std::string>& args);

// "Main" until the menus exist: its name, the battle essentials, and a stand-in that loads the
// shipped training battle as the battle harness does (the hero made from its record and selected,
// then LoadSimpleBattleEvent).
void BuildMainSceneStandIn();

} // namespace Brevane::Desktop
