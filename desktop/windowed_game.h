#pragma once
#include <string>
#include <vector>

namespace Brevane::Desktop {

// The game in its window: start-up with the sign-in question answered by the player, then "Main".
// Without a display it prints a message naming --headless and answers 1.
int RunWindowed(const std::vector<std::string>& args);

// "Main" until the menus exist: the main scene with its name, and a stand-in that loads the shipped
// training battle for the hero start-up selected, as the testers' button does.
void BuildMainSceneStandIn();

} // namespace Brevane::Desktop
