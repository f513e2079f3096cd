#pragma once

namespace Brevane::Tutorial {

// Whether every active party member on the field stands at its full health, by the engine's
// approximate comparison (a heal that fills a unit up to a rounding error counts as full). An empty
// party passes. The lessons that ask the player to heal everybody up wait for this.
bool WholePartyAtFullHealth();

} // namespace Brevane::Tutorial
