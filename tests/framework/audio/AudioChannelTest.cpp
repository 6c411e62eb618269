/*
 * Checks that audio sources sharing a named channel do not play over one another. An enabled
 * player registers its source with the channel manager, and Play asks the manager whether any
 * source on that channel is playing before it starts its own. Disabling a player takes its source
 * off the channel. The tests advance real clip time and look into the manager's map to confirm
 * both.
 */
#include "framework/audio/AudioChannelManager.h"
#include "framework/audio/SfxSingleChannelPlayer.h"
#include "tests/framework/audio/SoundTestSupport.h"

namespace {

class AudioChannelTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Players hold a raw pointer to this clip, so the fixture owns it.
        clip = Silence(1.0f);
    }
    // The object stays inactive while it is put together, so the player is first enabled with its
    // channel and source already set and registers under the right name.
    SfxSingleChannelPlayer* Player(const std::string& name, const std::string& channel) {
        auto* go = eng::GameObject::Create(name);
        go->SetActive(false);
        auto* src = go->AddComponent<eng::AudioSource>();
        src->playOnAwake = false;
        src->clip = clip.get();
        auto* p = go->AddComponent<SfxSingleChannelPlayer>();
        p->channel = channel;
        p->audioSource = src;
        go->SetActive(true);
        return p;
    }
    std::unique_ptr<eng::AudioClip> clip;
};

TEST_F(AudioChannelTest, APlayerOnABusyChannelDoesNothing) {
    SfxSingleChannelPlayer* a = Player("A", "voice");
    SfxSingleChannelPlayer* b = Player("B", "voice");
    SfxSingleChannelPlayer* other = Player("C", "steps");

    EXPECT_TRUE(a->Play());
    EXPECT_FALSE(b->Play());
    EXPECT_FALSE(b->audioSource->isPlaying());
    EXPECT_TRUE(other->Play()) << "channels are independent";
    EXPECT_FALSE(a->Play()) << "its own playing source makes the channel busy too";

    // The clip lasts 1 s, so the channel is free again by now.
    RunFor(1.1f);
    EXPECT_TRUE(b->Play());
}

TEST_F(AudioChannelTest, ADisabledPlayerLeavesItsChannel) {
    SfxSingleChannelPlayer* a = Player("A", "voice");
    SfxSingleChannelPlayer* b = Player("B", "voice");
    AudioChannelManager* m = AudioChannelManager::Ins();
    EXPECT_EQ(m->channelMap["voice"].size(), 2u);
    ASSERT_TRUE(a->Play());
    a->SetEnabled(false);  // the source keeps playing, but no longer counts for the channel
    EXPECT_TRUE(a->audioSource->isPlaying());
    EXPECT_EQ(m->channelMap["voice"].size(), 1u);
    EXPECT_TRUE(b->Play());
    a->SetEnabled(true);
    // Enabling twice must not register the source twice; the count goes back to 2, not 3.
    a->SetEnabled(true);
    EXPECT_EQ(m->channelMap["voice"].size(), 2u);
}

TEST_F(AudioChannelTest, RegisteringIsOnceAndUnknownChannelsCountAsBusy) {
    AudioChannelManager* m = AudioChannelManager::Ins();
    auto* src = eng::GameObject::Create("S")->AddComponent<eng::AudioSource>();
    m->RegisterChannel("x", src);
    m->RegisterChannel("x", src);
    EXPECT_EQ(m->channelMap["x"].size(), 1u);
    EXPECT_FALSE(m->IsChannelPlaying("x"));
    // A channel nobody has registered counts as busy, so nothing can play on it. Unregistering
    // from an unknown name creates an empty entry, and that one counts as free.
    EXPECT_TRUE(m->IsChannelPlaying("never"));
    m->UnregisterChannel("empty", src);
    EXPECT_TRUE(m->channelMap.contains("empty"));
    EXPECT_FALSE(m->IsChannelPlaying("empty"));
}

TEST_F(AudioChannelTest, PlayersOutliveTheManagerQuietly) {
    SfxSingleChannelPlayer* a = Player("A", "voice");
    eng::Object::DestroyImmediate(AudioChannelManager::Ins()->gameObject());
    // Drops messages from destroying the manager, so what remains comes from the player leaving.
    logs.clear();
    a->SetEnabled(false);
    EXPECT_TRUE(logs.empty()) << "no manager is made or asked for while leaving";
}

}  // namespace
