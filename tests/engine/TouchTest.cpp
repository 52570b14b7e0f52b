// The order in which touches are offered, claimed and swallowed.
#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using Heard = std::vector<std::string>;

/// Claims or declines each touch as told, and writes down what it hears.
class Finger : public TouchHandler {
public:
    Finger(std::string name, Heard& heard, bool claims = true)
        : mName(std::move(name)), mHeard(heard), mClaims(claims) {}

    std::function<void()> whenAsked;

    bool onTouchBegan(const Touch&) override {
        mHeard.push_back(mName);
        if (whenAsked) whenAsked();
        return mClaims;
    }
    void onTouchMoved(const Touch&) override { mHeard.push_back(mName + " moved"); }
    void onTouchEnded(const Touch&) override { mHeard.push_back(mName + " ended"); }

private:
    std::string mName;
    Heard& mHeard;
    bool mClaims;
};

TEST(Touches, ALowerPriorityIsAskedFirstAndAmongEqualsTheLastRegistered) {
    Heard heard;
    Finger backdrop("backdrop", heard, false), early("early", heard, false), late("late", heard, false),
        popup("popup", heard, false);
    auto& dispatcher = touchDispatcher();
    dispatcher.add(&backdrop, 2, true);
    dispatcher.add(&early, 0, true);
    dispatcher.add(&late, 0, true);
    dispatcher.add(&popup, -128, true);
    dispatcher.began(1, {});
    EXPECT_EQ(heard, (Heard{"popup", "late", "early", "backdrop"}));

    // Registering again at the same priority puts it first among its equals; twice is one entry; removing what isn't
    // there does nothing.
    heard.clear();
    dispatcher.add(&early, 0, true);
    dispatcher.add(&early, 0, true);
    dispatcher.remove(&popup);
    dispatcher.remove(&popup);
    EXPECT_EQ(dispatcher.handlerCount(), 3u);
    dispatcher.began(2, {});
    EXPECT_EQ(heard, (Heard{"early", "late", "backdrop"}));
}

TEST(Touches, ClaimingAndSwallowingAreApartAndADecliningHandlerThatLeftLetsDispatchGoOn) {
    Heard heard;
    Finger sharing("sharing", heard), leaving("leaving", heard, false), swallowing("swallowing", heard),
        behind("behind", heard);
    leaving.whenAsked = [&] { touchDispatcher().remove(&leaving); };
    auto& dispatcher = touchDispatcher();
    dispatcher.add(&sharing, -3, false);
    dispatcher.add(&leaving, -2, true);
    dispatcher.add(&swallowing, -1, true);
    dispatcher.add(&behind, 0, false);  // behind the one that swallows

    dispatcher.began(1, {});
    dispatcher.moved(1, {5, 5});
    dispatcher.ended(1, {5, 5});
    EXPECT_EQ(heard, (Heard{"sharing", "leaving", "swallowing", "sharing moved", "swallowing moved", "sharing ended",
                            "swallowing ended"}));
    EXPECT_EQ(dispatcher.handlerCount(), 3u);
}

/// A touch node that claims every touch.
class Claimer : public TouchNode {
public:
    bool onTouchBegan(const Touch&) override {
        ++mAsked;
        return true;
    }
    int mAsked = 0;
};

TEST(Touches, APrioritySetOffStageIsKeptAndSettingItRegistersAnew) {
    auto scene = make<Scene>();
    director().pushScene(scene);
    director().step(0.05f);

    auto first = make<Claimer>(), second = make<Claimer>();
    first->setTouchEnabled(true);
    second->setTouchEnabled(true);
    first->setTouchPriority(-5);
    EXPECT_EQ(touchDispatcher().handlerCount(), 0u);  // off stage
    scene->addChild(second);
    scene->addChild(first);
    touchDispatcher().began(1, {});
    EXPECT_EQ(first->mAsked, 1);
    EXPECT_EQ(second->mAsked, 0);

    second->setTouchPriority(-5);
    touchDispatcher().began(2, {});
    EXPECT_EQ(second->mAsked, 1);
    first->setTouchPriority(-5);  // the same value, registered anew
    touchDispatcher().began(3, {});
    EXPECT_EQ(first->mAsked, 2);
    EXPECT_EQ(second->mAsked, 1);
    touchDispatcher().cancelAll();
}

/// A touch node that starts taking touches, claiming and swallowing them, only in its enter code, after its children.
class LateClaimer : public Claimer {
protected:
    void onEnter() override {
        setTouchPriority(10);
        setTouchEnabled(true);
    }
};

TEST(Touches, AmongEqualsWhatLiesInsideATouchNodeIsAskedBeforeItWhicheverRegisteredFirst) {
    auto scene = make<Scene>();
    director().pushScene(scene);
    director().step(0.05f);

    // A host and the map inside it, at one priority: the map enters and registers first, the host after it.
    auto host = make<LateClaimer>();
    auto map = host->addChild(make<LateClaimer>());
    scene->addChild(host);
    touchDispatcher().began(1, {});
    EXPECT_EQ(map->mAsked, 1);
    EXPECT_EQ(host->mAsked, 0);

    // Registering the host anew keeps the map first; a node beside it that registers later is still asked first.
    host->setTouchPriority(10);
    touchDispatcher().began(2, {});
    EXPECT_EQ(map->mAsked, 2);
    auto popup = scene->addChild(make<LateClaimer>());
    touchDispatcher().began(3, {});
    EXPECT_EQ(popup->mAsked, 1);
    EXPECT_EQ(map->mAsked, 2);
    EXPECT_EQ(host->mAsked, 0);
    touchDispatcher().cancelAll();
    director().shutDown();
}

}  // namespace
}  // namespace engine
