// One language switch as the settings make it: the new file read and parsed (2,000 keys), then
// every live text (1,000 text states with a parameter each) rendered again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/process_state.h"
#include "platform/files.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/text/i18n_controller.h"
#include "ui/text/text_state_view.h"

namespace {

constexpr int KEYS = 2000;
// The texts use every second key, from 0 to 1998, so twice this number must not exceed KEYS.
constexpr int TEXTS = 1000;

// Names the file after the code twice, as in en-en.translation.txt. Binary mode keeps the written
// \r\n as it is on every platform, and the doubled backslash puts the two characters \n in the
// file, so each entry stays on one line.
void WriteLanguage(const std::filesystem::path& folder, const std::string& code, const std::string& word) {
    std::ofstream out(folder / (code + "-" + code + ".translation.txt"), std::ios::binary);
    for (int i = 0; i < KEYS; ++i)
        out << "bench.key." << i << "=" << word << " " << i << " has {0} of them\\nand a second line\r\n";
}

void BM_LanguageSwitch(benchmark::State& state) {
    Brevane::ProcessState::TearDown();
    const std::filesystem::path content = std::filesystem::temp_directory_path() / "brevane-language-bench";
    std::filesystem::create_directories(content / "LanguageResources");
    WriteLanguage(content / "LanguageResources", "en", "English");
    WriteLanguage(content / "LanguageResources", "ru", "Русский");
    Platform::Paths::SetContentFolder(content.string());
    // English is in place before the texts are made, so the first timed switch, to Russian, is
    // already a real change.
    MultiLanguage::I18NController::SwitchClientLanguage("en");
    {
        Platform::ScopedSceneBuild build;
        Platform::SceneObject* root = Platform::SceneObject::Create("Texts");
        for (int i = 0; i < TEXTS; ++i) {
            Platform::SceneObject* o = Platform::SceneObject::Create("Text", root);
            auto* text = o->AddBehaviour<MultiLanguage::TextState>();
            text->textMesh = o->AddBehaviour<Platform::Text>();
            // The number fills the {0} of the pattern, so each render has a parameter to
            // substitute.
            text->SetTextKey("bench.key." + std::to_string(i * 2),
                             std::vector<MultiLanguage::TextParameter>{int64_t{i}});
        }
    }
    bool russian = false;
    for (auto _ : state) {
        // Alternates, so each iteration asks for the language that is not current.
        russian = !russian;
        MultiLanguage::I18NController::SwitchClientLanguage(russian ? "ru" : "en");
    }
    // Tears the process down before the folder its language files came from is deleted.
    Brevane::ProcessState::TearDown();
    std::filesystem::remove_all(content);
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

} // namespace
