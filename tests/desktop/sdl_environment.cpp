#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// Holds SDL's video subsystem for the whole run, so the display libraries SDL loads stay loaded
// until the leak check at exit: what they keep is then reachable or named by its library in
// lsan.supp, instead of an unknown module.
class KeepDisplayLibrariesLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new KeepDisplayLibrariesLoaded);

} // namespace
