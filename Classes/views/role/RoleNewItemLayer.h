// The popup of new equipment that the home screen opens, leading to the role screen where the items fly into their
// slots; and the skill box that any layout may hold.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class RoleNewItemLayer : public Screen<engine::Layer> {
public:
    /// Cells 1 to 6 show the new items in turn; child 7 is the popup's menu.
    static constexpr int kCells = 6;
    static constexpr int kMenuTag = 7;
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -129;
    /// The menu that opens the role screen.
    static constexpr int kRoleMenu = 71;

    static engine::Ref<RoleNewItemLayer> createSelf(engine::Node* parent, bool add);

    void initData();
    void onEnterBtn(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
};

class SkillBoxLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -128;

    static engine::Ref<SkillBoxLayer> createSelf(engine::Node* parent, bool add);

    void onClose(engine::Node* sender);
    void onBackRemove(engine::Node* sender);

    // A box of a layout may be a class of its own that serves these differently.
    virtual engine::Sprite* getSkillSprite() const { return mSkillSprite; }
    virtual void setSkillSprite(engine::Ref<engine::Sprite> sprite) { mSkillSprite = std::move(sprite); }
    virtual engine::Label* getSkillDescLabelTTF() const { return mSkillDescLabelTTF; }
    virtual void setSkillDescLabelTTF(engine::Ref<engine::Label> label) { mSkillDescLabelTTF = std::move(label); }
    virtual engine::Label* getSkillNameLabelTTF() const { return mSkillNameLabelTTF; }
    virtual void setSkillNameLabelTTF(engine::Ref<engine::Label> label) { mSkillNameLabelTTF = std::move(label); }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Menu> mConfirmButton;
    engine::Ref<engine::Label> mSkillNameLabelTTF;
    engine::Ref<engine::Label> mSkillDescLabelTTF;
    engine::Ref<engine::Sprite> mSkillSprite;
    engine::Ref<engine::Node> mSkillNode;
    engine::Ref<engine::Label> mRate;
};
