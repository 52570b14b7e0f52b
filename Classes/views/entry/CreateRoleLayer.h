#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

struct SCmd102;
struct SCmd103;

/// The first step of a new role: the figure's gender and a name, with random names that the server proposes. The
/// create request's answer continues with "needArms", which opens the weapon step on top of this layer.
class CreateRoleLayer : public Screen<engine::Layer> {
public:
    static constexpr int kNameBoxTag = 10000;
    static constexpr int kArmsZOrder = 1010;
    static constexpr int kMale = 1;
    static constexpr int kFemale = 2;
    static constexpr int kNameLength = 16;
    static constexpr int kTouchPriority = 2;

    static engine::Ref<CreateRoleLayer> createSelf(engine::Node* parent, bool add, bool withOpening);

    const std::string& getAccout() const { return mAccount; }
    void setAccout(std::string account) { mAccount = std::move(account); }
    const std::string& getDeviceUUID() const { return mDeviceUuid; }
    void setDeviceUUID(std::string uuid) { mDeviceUuid = std::move(uuid); }
    uint8_t getAccoutType() const { return mAccountType; }
    void setAccoutType(uint8_t type) { mAccountType = type; }
    int getNpcId() const { return mNpcId; }
    void setNpcId(int id) { mNpcId = id; }

    engine::EditBox* nameBox() const;

    // The layout's handlers.
    void rand(engine::Node* sender);
    void select(engine::Node* sender);
    void enter(engine::Node* sender);

    /// Opens the weapon step.
    void createArmsLayer();
    /// "needArms": the role exists and waits for its weapon.
    void arms() { createArmsLayer(); }
    /// The opened maps: the role is in the game, and the home screen follows.
    void onBack190();
    /// The create request's answer changes nothing here: a refusal is shown by the server-error box, and an accepted
    /// role goes on with "needArms".
    void onBack102(const SCmd102&) {}
    void onBack103(const SCmd103& reply);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void choose(int npcId, const char* timeline);

    std::string mAccount;
    std::string mDeviceUuid;
    uint8_t mAccountType = 0;
    int mNpcId = kMale;
    std::string mMaleName;
    std::string mFemaleName;
    std::string mEnteredName;
    bool mWithOpening = false;

    engine::Ref<engine::ControlButton> mButton1;
    engine::Ref<engine::ControlButton> mButton2;
    engine::Ref<engine::Menu> mEnterButton;
    engine::Ref<engine::ControlButton> mRandButton;
    engine::Ref<engine::LayerColor> mColorLayer;
    engine::Ref<engine::Node> mIcon1Node;
    engine::Ref<engine::Node> mIcon2Node;
    engine::Ref<engine::Node> mTextInputNode;
    engine::Ref<engine::Sprite> mNameBgSprite;
};
