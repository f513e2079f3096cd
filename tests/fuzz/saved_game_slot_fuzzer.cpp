// A saved-game slot file as the desktop's saved games read it: a slot that reads gives the played
// time, description and data that, written back, read the same; anything else reads as no slot.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/local_saved_games.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using Platform::LocalSavedGames;

bool Same(const LocalSavedGames::SlotVersion& a, const LocalSavedGames::SlotVersion& b) {
    return a.playedTimeTicks == b.playedTimeTicks && a.description == b.description && a.data == b.data;
}

void Check(const std::string& text) {
    const auto slot = LocalSavedGames::Decode(text);
    if (!slot) return;
    // Nothing of the slot comes from outside the text.
    FUZZ_EXPECT(slot->description.size() + slot->data.size() < text.size());
    const std::string written = LocalSavedGames::Encode(*slot);
    const auto back = LocalSavedGames::Decode(written);
    FUZZ_EXPECT(back.has_value());
    FUZZ_EXPECT(Same(*back, *slot));
    FUZZ_EXPECT(LocalSavedGames::Encode(*back) == written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzCheck::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzCheck::CheckAsItCameAndResealed(data, size, 0, Check);
    return 0;
}
