#include <memory>

#include "platform/audio.h"
#include "platform/awake_behaviours.h"
#include "platform_fixture.h"

using namespace Platform;
using namespace PlatformTest;

namespace {

class AudioSourceTest : public PlatformFixture {
protected:
    // A clip of one second at 64 samples a second: one frame of kDt is one sample.
    static AudioSource* Source(bool loop) {
        auto clip = std::make_shared<AudioClip>();
        clip->samples = 64;
        clip->frequency = 64;
        auto* source = SceneObject::Create("source")->AddBehaviour<AudioSource>();
        source->clip = clip;
        source->loop = loop;
        return source;
    }
};

} // namespace

// A source that is not playing leaves the frame loop; playing again brings it back, and its
// playback follows the frames from where it starts.
TEST_F(AudioSourceTest, ASilentSourceRestsAndPlayingFollowsTheFramesAgain) {
    AudioSource* source = Source(false);
    Engine::Step(kDt);
    EXPECT_FALSE(Listed(source)) << "never played";

    source->Play();
    EXPECT_TRUE(Listed(source));
    for (int i = 0; i < 4; ++i) Engine::Step(kDt);
    EXPECT_EQ(source->TimeSamples(), 4);

    source->Stop();
    Engine::Step(kDt);
    EXPECT_FALSE(Listed(source)) << "stopped";
    EXPECT_EQ(source->TimeSamples(), 0);

    source->SetTimeSamples(10);
    source->Play();
    for (int i = 0; i < 3; ++i) Engine::Step(kDt);
    EXPECT_EQ(source->TimeSamples(), 13) << "from the samples it was set to";

    // Played to its end, it stops and rests; a later play starts over.
    for (int i = 0; i < 60 && source->IsPlaying(); ++i) Engine::Step(kDt);
    EXPECT_FALSE(source->IsPlaying());
    Engine::Step(kDt);
    EXPECT_FALSE(Listed(source));
    source->Play();
    Engine::Step(kDt);
    EXPECT_EQ(source->TimeSamples(), 1);
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsFollowingAndOneWithoutAClipWaitsForIt) {
    AudioSource* looping = Source(true);
    looping->Play();
    for (int i = 0; i < 64 + 5; ++i) Engine::Step(kDt);
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_EQ(looping->TimeSamples(), 5);

    // Its clip taken away while it plays, it keeps its place and goes on once a clip is back.
    const AudioClipPtr clip = looping->clip;
    looping->clip = nullptr;
    for (int i = 0; i < 3; ++i) Engine::Step(kDt);
    looping->clip = clip;
    Engine::Step(kDt);
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_EQ(looping->TimeSamples(), 6);
}
