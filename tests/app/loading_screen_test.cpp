#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "tests/app/app_fixture.h"
#include "ui/screens/loading_screen.h"

namespace AppTest {
namespace {

using Brevane::UI::LoaderView;

class LoadingScreenTest : public AppFixture {
protected:
    LoaderView* MakeLoader(float speed) {
        Platform::SceneObject* root = Platform::SceneObject::Create("loader");
        auto* bar = Platform::SceneObject::Create("bar", root)->AddBehaviour<Platform::Image>();
        bar->SetFillAmount(0.0f);
        auto* text = Platform::SceneObject::Create("text", root)->AddBehaviour<Platform::Text>();
        auto* loader = root->AddBehaviour<LoaderView>();
        loader->fillableImage = bar;
        loader->loadingPercent = text;
        loader->fillSpeed = speed;
        return loader;
    }
};

TEST_F(LoadingScreenTest, BarWaitsBelowATargetUnder100) {
    LoaderView* loader = MakeLoader(1.28f); // 0.02 per frame
    loader->ResetLoading();
    loader->fillableImage->SetFillAmount(0.39f);
    loader->SetCurrentMaxValue(40);
    loader->loadingPercent->SetText("39%");
    Platform::Engine::StepFrames(5, kDt);
    EXPECT_FLOAT_EQ(loader->Fill(), 0.39f);
    EXPECT_EQ(loader->loadingPercent->GetText(), "39%");
}

TEST_F(LoadingScreenTest, Target100FillsAndRaisesOnLoadOnce) {
    LoaderView* loader = MakeLoader(4.0f);
    int loads = 0;
    loader->OnLoad.AddListener([&] { ++loads; });
    loader->ResetLoading();
    loader->SetCurrentMaxValue(100);
    Platform::Engine::StepFrames(40, kDt);
    EXPECT_EQ(loader->Fill(), 1.0f);
    EXPECT_EQ(loader->loadingPercent->GetText(), "100%");
    EXPECT_EQ(loads, 1);

    loader->ResetLoading();
    EXPECT_EQ(loader->CurrentMaxPercent(), 0);
    loader->SetCurrentMaxValue(100);
    Platform::Engine::StepFrames(40, kDt);
    EXPECT_EQ(loads, 2);
}

TEST_F(LoadingScreenTest, TheFirstLoaderStaysTheOne) {
    LoaderView* first = MakeLoader(1.0f);
    Platform::Engine::Step(kDt);
    MakeLoader(1.0f);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(LoaderView::INSTANCE(), first);
}

} // namespace
} // namespace AppTest
