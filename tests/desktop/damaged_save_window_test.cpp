/*
 * Spoils one byte of an encoded settings file, loads it through the real file backend and follows
 * the result through the entrance window. The store sets the damaged file aside at load, the guest
 * sign-in then brings up the error dialog, and closing the dialog asks for a restart. The backend
 * has to be in place before the sign-in, since that is what leads to the failed load. URLs and
 * restarts are read back from the application's recording.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/application.h"
#include "platform/settings_store.h"
#include "services/progress/client_game_progress_loader.h"
#include "tests/desktop/entrance_window_fixture.h"

namespace DesktopTest {
namespace {

// A settings file damaged on disk, as the player meets it in the window.
class DamagedSaveWindowTest : public EntranceWindowFixture {
protected:
    // A fatal failure in the base SetUp returns from that function alone, so it is checked here
    // before going on. The process id keeps parallel runs in separate directories, and remove_all
    // clears what an earlier run with the same id left.
    void SetUp() override {
        EntranceWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        dir = std::filesystem::temp_directory_path() / ("brevane-damaged-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "settings.dat";
    }
    // The store lets go of its file backend before the directory under it is deleted, and the base
    // fixture is taken down last.
    void TearDown() override {
        Platform::SettingsStore::Reset();
        std::filesystem::remove_all(dir);
        EntranceWindowFixture::TearDown();
    }
    std::filesystem::path dir, file;
};

TEST_F(DamagedSaveWindowTest, ShowsTheFailLoadMessageAndAClickOnCloseAsksForTheRestart) {
    Platform::SettingsMap values{{"UserLevel", 9}, {"UserExperience", std::string("4000")},
                                 {"SelectedHero", std::string("heroes/novice/hero")}};
    std::string damaged = Platform::FileSettingsBackend::Encode(values);
    // XOR with a non-zero mask always changes the byte, here flipping four of its bits, and the
    // length stays the same. The damage is thus inside the contents and not a cut-off file.
    damaged[damaged.size() / 2] ^= 0x5a;
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged; }
    // The stream above was closed at the end of its block, so the bytes are on disk before the
    // backend opens the file.
    Platform::SettingsStore::UseBackend(std::make_shared<Platform::FileSettingsBackend>(file));
    // Holds a value when the load rejected the file, and its keptAs path is where the damaged
    // bytes are looked for at the end.
    const auto aside = Platform::SettingsStore::SetAsideAtLoad();
    ASSERT_TRUE(aside);

    ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::WaitingForChoice; }));
    scene.guestSignInButton->Click();
    ASSERT_TRUE(FramesUntil([&] { return scene.errorUI->IsOpen(); }));
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.fail-load");
    // Advance stands in for Frame here, with Present called by hand below, after the pixels have
    // been read and the picture kept.
    window.Advance(kDt);

    // The message is written in the text colour across its rectangle, over the dialog.
    const Platform::Text& message = *scene.errorUI->errorText.Get();
    EXPECT_EQ(message.GetText(), "Your saved progress could not be loaded. The game will restart.");
    const Platform::Color text = Brevane::EntranceScene::Layout{}.textColor;
    int left = 0, right = 0;
    // Samples a grid of about 200 by 50 points over the message. Each half needs its own hits, so
    // a text cut short or squeezed to one side fails.
    for (float u = 0.0f; u <= 1.0f; u += 0.005f)
        for (float v = 0.0f; v <= 1.0f; v += 0.02f)
            if (Near(Pixel(At(message.Rect(), u, v)), text, 40.0f / 255.0f)) (u < 0.5f ? left : right) += 1;
    EXPECT_GT(left, 30) << "the message's first half is drawn";
    EXPECT_GT(right, 30) << "the message runs on into its second half";
    Keep(::testing::UnitTest::GetInstance()->current_test_info()->name());
    window.Present();

    // Its contact button opens the studio's server and leaves the message up.
    ASSERT_TRUE(scene.errorUI->contactButton.Get());
    ASSERT_TRUE(scene.errorUI->contactButton->GetSceneObject()->ActiveInHierarchy());
    const Platform::Vector2 contact = scene.errorUI->contactButton->Rect().Position();
    // SDL counts y from the top and the rectangle from the bottom, hence the subtraction: in a
    // window 720 high, a button at y 100 is pressed at 620. Press and release are both queued
    // before the one frame that handles them.
    PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(contact.x), kHeight - static_cast<int>(contact.y));
    PushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(contact.x), kHeight - static_cast<int>(contact.y));
    window.Frame(kDt);
    EXPECT_EQ(Platform::Application::Recording()->openedUrls,
              std::vector<std::string>{Brevane::EntranceScene::Layout{}.contactLink});
    EXPECT_TRUE(scene.errorUI->IsOpen());

    // Closing it with the mouse asks for the restart, which saves the cleared store beside the
    // damaged file kept as it was.
    const Platform::Vector2 middle = scene.errorUI->closeButton->Rect().Position();
    const int x = static_cast<int>(middle.x), y = kHeight - static_cast<int>(middle.y);
    // Still zero here, so the single restart counted below comes from closing the dialog and not
    // from the failed load or the contact button.
    EXPECT_EQ(Platform::Application::Recording()->restartCount, 0);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    window.Frame(kDt);
    EXPECT_FALSE(scene.errorUI->IsOpen());
    EXPECT_EQ(Platform::Application::Recording()->restartCount, 1);
    EXPECT_TRUE(std::filesystem::exists(file));
    // Opened as binary and compared whole, so the kept copy must match the damaged bytes exactly.
    std::ifstream kept(aside->keptAs, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), damaged);
    // The restart is recorded and not carried out, so the one load is the sign-in's.
    EXPECT_EQ(Brevane::ClientGameProgressLoader::LoadCount(), 1);
}

} // namespace
} // namespace DesktopTest
