#pragma once
#include <string>
#include <vector>

namespace Brevane::Desktop {

// The game in its window: start-up with the sign-in question answered by the player, then "Main".
// Without a display it prints a message naming --headless and answers 1.
int RunWindowed(const std::vector<std::string>& args);

} // namespace Brevane::Desktop
