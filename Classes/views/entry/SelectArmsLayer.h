#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/controls/Menu.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

/// The weapon step of a new role: a carousel of three starting weapons, turned by a tap on either side or a drag, and
/// the confirm button that sends the front weapon. Once the server has it, the client asks to enter the game.
class SelectArmsLayer : public Screen<engine::Layer> {
public:
    static constexpr int kFrontMarker = 11;
    static constexpr int kLeftMarker = 12;
    static constexpr int kRightMarker = 13;
    static constexpr int kTurnLeftArea = 101;
    static constexpr int kTurnRightArea = 102;
    static constexpr float kSideScale = 0.6f;
    static constexpr int kTouchPriority = -128;
    /// The confirm button's tag: the introduction shows it when it ends.
    static constexpr int kConfirmTag = 100;
    static constexpr int kStoryZOrder = 100000;

    static engine::Ref<SelectArmsLayer> createSelf(engine::Node* parent, bool add);

    void setSex(int sex) { mSex = sex; }
    void setName(std::string name) { mName = std::move(name); }

    /// The item id of the weapon with this tag; 0 for any other tag.
    static uint16_t itemIdOf(int tag);
    /// The tag of the item standing in slot 1 (front), 2 (left) or 3 (right).
    int itemAt(int slot) const;
    bool isMoving() const { return mMoving; }

    void select(engine::Node* sender);
    /// The answer to the weapon, whatever it says: the next frame asks to enter the game.
    void onBack113();
    /// Turns the carousel: the right item comes to the front, or the left one.
    void turnRightToFront(float duration);
    void turnLeftToFront(float duration);
    /// Puts the three items back on their markers at their sizes, the map unchanged.
    void snapBack(float duration);
    void actionOver();
    /// The introduction has ended: the confirm button shows.
    void storyOver();

    bool onTouchBegan(const engine::Touch& touch) override;
    /// A drag carries the items part of the way towards the next markers, by how far it went of half the window.
    void onTouchMoved(const engine::Touch& touch) override;
    /// A release turns the carousel once the side item has grown past the front one, else puts it back.
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Node* item(int slot) const { return childByTag(itemAt(slot)); }
    engine::Vec2 marker(int tag) const;
    void place(engine::Node* node, int markerTag, float scale, int z, float duration);
    void turnToFront(bool fromRight, float duration);
    void bob();

    int mSex = 1;
    std::string mName;
    std::map<int, int> mSlots;
    bool mMoving = false;
    bool mSendEnter = false;
    engine::Ref<engine::Menu> mButton;
};
