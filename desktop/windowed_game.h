#pragma once
#include <string>
#include <vector>

namespace Brevane::Desktop {

// The game in its window: start-up with the sign-in question answered by the player, then "Main".
// Without a display it prints a message naming --headless and answers 1.
int RunWindowed(const std::vector<std::string>& args);

// "Main" until the menus exist: the main scene with its name, and the campaign's menu stand-in,
// which plays forest runs one after another for the hero start-up selected.
void BuildMainSceneStandIn();

} // namespace Brevane::Desktop
