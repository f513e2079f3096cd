/*
 * Checks stored settings and their events, the frame rate that energy saving picks, the frame-rate
 * text and the loading of translations. SettingsController reads and writes SettingsStore and
 * raises an event on a set, which EnergySafeController turns into a new target frame rate.
 * Behaviours sit on scene objects and work as Engine::Step runs frames, so some checks depend on
 * how many frames have passed.
 */
#include <string>
#include <vector>

#include "app/settings/frame_rate.h"
#include "interfaces/settings/settings_controller.h"
#include "platform/application.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"
#include "ui/text/i18n.h"
#include "ui/text/i18n_controller.h"
#include "tests/app/app_fixture.h"

namespace AppTest {
namespace {

using Platform::SettingsStore;
using Settings::SettingsController;

using SettingsTest = AppFixture;

TEST_F(SettingsTest, DefaultsAreWrittenOnFirstRead) {
    EXPECT_FALSE(SettingsStore::HasKey("Settings_MusicVolume"));
    EXPECT_EQ(SettingsController::MUSIC_VOLUME(), 25.0f);
    // The fallback of -1 differs from the default, so getting 25 shows that the read above stored
    // it.
    EXPECT_EQ(SettingsStore::GetFloat("Settings_MusicVolume", -1.0f), 25.0f);
    EXPECT_EQ(SettingsController::SOUNDS_VOLUME(), 50.0f);
    EXPECT_FALSE(SettingsController::IS_ENERGY_SAFE());
    EXPECT_EQ(SettingsStore::GetInt("Settings_EnergySafe", -1), 0);
    EXPECT_EQ(SettingsController::LANGUAGE(), "");
    EXPECT_TRUE(SettingsStore::HasKey("Settings_Language"));

    // A stored value is the player's: the default does not come back.
    SettingsStore::SetFloat("Settings_SoundsVolume", 80.0f);
    EXPECT_EQ(SettingsController::SOUNDS_VOLUME(), 80.0f);
    // The flag is not compared with 1: a stored 2 also reads as on.
    SettingsStore::SetInt("Settings_EnergySafe", 2);
    EXPECT_TRUE(SettingsController::IS_ENERGY_SAFE());
}

TEST_F(SettingsTest, EverySetRaisesItsEvent) {
    std::vector<std::string> heard;
    SettingsController::OnMusicVolumeChanged().AddListener([&] { heard.push_back("music"); });
    SettingsController::OnSoundsVolumeChanged().AddListener([&] { heard.push_back("sounds"); });
    SettingsController::OnLanguageChanged().AddListener([&](const std::string& code) { heard.push_back(code); });
    SettingsController::OnEnergySafeChanged().AddListener([&](bool on) { heard.push_back(on ? "safe" : "full"); });

    SettingsController::SET_MUSIC_VOLUME(25.0f); // unchanged, still heard
    SettingsController::SET_SOUNDS_VOLUME(10.0f);
    SettingsController::SET_LANGUAGE("en");
    SettingsController::SET_IS_ENERGY_SAFE(true);
    // No frame is stepped before this, so the listeners have run inside the setters, once each and
    // in call order.
    EXPECT_EQ(heard, (std::vector<std::string>{"music", "sounds", "en", "safe"}));
    EXPECT_EQ(SettingsController::SOUNDS_VOLUME(), 10.0f);
}

TEST_F(SettingsTest, EnergySavingSetsTheFrameRateAndOneControllerLives) {
    auto* limiter = Platform::SceneObject::Create("limiter")->AddBehaviour<Settings::FpsLimiter>();
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 60);
    auto* first = Platform::SceneObject::Create("energy")->AddBehaviour<Settings::EnergySafeController>();
    Platform::Engine::Step(kDt);
    EXPECT_EQ(Settings::EnergySafeController::Instance(), first);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 60);

    SettingsController::SET_IS_ENERGY_SAFE(true);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 30);

    Platform::SceneObject* second = Platform::SceneObject::Create("energy again");
    second->AddBehaviour<Settings::EnergySafeController>();
    // The step below destroys the duplicate's object, after which the raw pointer must not be
    // used; the Ref then reads as none.
    Platform::Ref<Platform::SceneObject> secondRef(second);
    Platform::Engine::Step(kDt);
    EXPECT_TRUE(secondRef.IsNone());
    EXPECT_EQ(Settings::EnergySafeController::Instance(), first);

    // The first controller must still be listening after the duplicate has gone.
    SettingsController::SET_IS_ENERGY_SAFE(false);
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 60);
}

TEST_F(SettingsTest, FpsDisplayRoundsHalvesToEvenAndWaitsForGameTime) {
    EXPECT_EQ(Settings::FpsDisplay::Format(59.5f), "FPS :60");
    // Halves go to the even neighbour: 59.5 gives 60, and 60.5 gives 60 too, where rounding up
    // would give 61.
    EXPECT_EQ(Settings::FpsDisplay::Format(60.5f), "FPS :60");
    EXPECT_EQ(Settings::FpsDisplay::Format(29.4f), "FPS :29");

    Platform::SceneObject* o = Platform::SceneObject::Create("fps");
    auto* text = o->AddBehaviour<Platform::Text>();
    text->SetText("scene text");
    auto* display = o->AddBehaviour<Settings::FpsDisplay>();
    display->text = text;
    Platform::Engine::StepFrames(6, kDt); // 0.09 s
    EXPECT_EQ(text->GetText(), "scene text");
    // Eight frames make 0.12 s, so the first refresh comes after 0.09 s and by 0.12 s of game
    // time.
    Platform::Engine::StepFrames(2, kDt);
    EXPECT_EQ(text->GetText(), "FPS :64");

    // At time scale 0 frames still run but game time stands still, so even 100 of them bring no
    // refresh.
    Platform::Time::SetTimeScale(0.0f);
    text->SetText("frozen");
    Platform::Engine::StepFrames(100, kDt);
    EXPECT_EQ(text->GetText(), "frozen");
}

TEST_F(SettingsTest, LanguageFollowsTheSystemWhenUnsetAndFilesReadAsTranslations) {
    Platform::Application::Recording()->language = Platform::SystemLanguage::Ukrainian;
    MultiLanguage::I18NController::LoadLanguage();
    EXPECT_EQ(SettingsController::LANGUAGE(), "ru");
    EXPECT_EQ(Brevane::Translations::GetString("errors.close"), "Закрыть");
    MultiLanguage::I18NController::SwitchClientLanguage("en");
    EXPECT_EQ(Brevane::Translations::GetString("errors.close"), "Close");

    // The first equals sign ends the key, so b keeps x=y, and its backslash and n become a line
    // break. A line without an equals sign is dropped; c, with nothing after its sign, is kept as
    // an empty text.
    MultiLanguage::I18N::LoadFromText("a=one\r\nno equals sign\r\nb=x=y\\nz\r\n=empty key\r\nc=", "a test");
    EXPECT_EQ(Brevane::Translations::GetString("a"), "one");
    EXPECT_EQ(Brevane::Translations::GetString("b"), "x=y\nz");
    EXPECT_EQ(Brevane::Translations::GetString("c"), "");
    EXPECT_EQ(Brevane::Translations::GetString("no equals sign"), std::nullopt);
    // The four are a, b, c and the entry with the empty key. The English texts loaded before are
    // not counted, so a load replaces the table.
    EXPECT_EQ(MultiLanguage::I18N::Count(), 4u);
}

} // namespace
} // namespace AppTest
