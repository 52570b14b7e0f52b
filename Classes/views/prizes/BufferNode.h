// The buff panel on the home screen: the three kinds of buff with what each has left, a "use" button per kind that
// opens the prop chooser, and a toggle that folds the panel open and shut.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "views/components/Screen.h"

class BufferNode : public Screen<engine::Node> {
public:
    /// The child holding a countdown label per buff type (tags 1 to 3) and the state nodes 10·i + 1 to 10·i + 3.
    static constexpr int kTimesTag = 2;
    /// The chooser opens at the panel's child tagged 10 + buff type.
    static constexpr int kChooserPlaceTag = 10;
    static constexpr int kBuffTypes = 3;
    static constexpr char kMenuIcon[] = "icon/buffer_menu_icon.png";
    static constexpr char kCloseIcon[] = "icon/buffer_close_icon.png";

    static engine::Ref<BufferNode> createSelf(engine::Node* parent, bool add);

    void onShowBufferDetail(engine::Node* sender);
    /// The sender's tag is the buff type.
    void use(engine::Node* sender);
    /// Plays a timeline; "hide" first puts the prop chooser away.
    void run(std::string_view name);

    /// Redraws the countdowns from the model; every frame while on the stage.
    void refresh();

    int chosenBuffType() const { return mBuffType; }
    engine::Node* propChooser() const { return mSelectPropNode; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;
    void onTimelineFinished(const std::string& name) override;

private:
    int mBuffType = 0;
    engine::Ref<engine::Label> mTimeLabelTTF1;
    engine::Ref<engine::Label> mTimeLabelTTF2;
    engine::Ref<engine::Label> mTimeLabelTTF3;
    engine::Ref<engine::MenuItemImage> mMenuImageItem;
    engine::Ref<engine::Menu> mMenuImage;
    engine::Ref<engine::Node> mNoBuffNode;
    engine::Ref<engine::Sprite> mSprite1;
    engine::Ref<engine::Sprite> mSprite2;
    engine::Ref<engine::Sprite> mSprite3;
    /// Where the prop chooser of the character screens opens.
    engine::Ref<engine::Node> mSelectPropNode;
};
