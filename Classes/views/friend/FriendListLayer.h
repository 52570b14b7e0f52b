// The friends panel: the friend list and the enemy list, one at a time.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"
#include "views/friend/FriendTableViewDelegate.h"

// The panel keeps two table layers, one for friends and one for enemies, and which tab is chosen
// is read from the enemy list's visibility, not from a flag of its own. Whoever switches tabs must
// therefore keep that visibility right. Both lists stay owned by the panel's references; the
// accessors lend plain pointers that are null until the lists are made.
class FriendListLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 10;
    // One more than the rows' own -2921: the lower number hears a touch first, so a row's buttons
    // win over the panel's.
    static constexpr int kTouchPriority = -2920;
    static constexpr int kFriendsTag = 1;
    static constexpr int kEnemiesTag = 2;

    static engine::Ref<FriendListLayer> createSelf(engine::Node* parent, bool add);

    void changeType(engine::Node* sender);
    void add(engine::Node* sender);
    void close(engine::Node* sender);

    FriendTableViewDelegate* friendList() const { return mFriends; }
    EnemyTableViewDelegate* enemyList() const { return mEnemies; }
    bool showsEnemies() const { return mEnemies && mEnemies->isVisible(); }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void showTips();
    /// The chosen tab is drawn raised, with light text; the other lies flat.
    void showTabs();
    void refresh(FriendTableViewDelegate* list);

    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mListRootNode;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Node> mTip;
    engine::Ref<engine::Node> mETip;
    engine::Ref<engine::Label> mChangeName1LabelTTF;
    engine::Ref<engine::Label> mChangeName2LabelTTF;
    engine::Ref<FriendTableViewDelegate> mFriends;
    engine::Ref<EnemyTableViewDelegate> mEnemies;
};
