/*
 * Collects a gender and a name for a new role and sends them to the server. The state that ties it
 * together is mNpcId: rand asks for a name of that gender, onBack103 files the answer under it,
 * and enter sends it with the text of the box. The name box is no member; it is built when the
 * layout has loaded and found again by its tag. After enter, the "needArms" notice lays the weapon
 * step over the hidden form, and the "-190" notice leaves for the home scene.
 */
#include "views/entry/CreateRoleLayer.h"

#include "engine/base/Notifications.h"
#include "engine/scene/Timers.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "platform/Device.h"
#include "services/audio/AudioManager.h"
#include "views/components/SceneManager.h"
#include "views/entry/BeginLayer.h"
#include "views/entry/LoginLayer.h"
#include "views/entry/SelectArmsLayer.h"

namespace {

constexpr engine::Scale9Sprite::Insets kNameInsets{8, 8, 8, 8};
constexpr engine::Color kNameInk{35, 27, 22};
constexpr engine::Color kHintInk{140, 120, 96};

constexpr char kLayout[] = "CreateRoleLayer.ccbi";
constexpr char kMaleTimeline[] = "nan";
constexpr char kFemaleTimeline[] = "nv";
constexpr int kHiddenIconTag = 100;
constexpr int kHiddenForArmsTag = 1;
constexpr int kNameFontSize = 10;

}  // namespace

engine::Ref<CreateRoleLayer> CreateRoleLayer::createSelf(engine::Node* parent, bool add, bool withOpening) {
    // The flag is set before the layer is added: a layer added to a running scene enters the stage at once, and the
    // opening is decided as it does.
    auto layer = loadScreen<CreateRoleLayer>(kLayout, parent, false);
    if (!layer) return layer;
    layer->mWithOpening = withOpening;
    if (add && parent) parent->addChild(layer);
    return layer;
}

void CreateRoleLayer::parts(LayoutParts& parts) {
    parts.member("mButton1", mButton1);
    parts.member("mButton2", mButton2);
    parts.member("mEnterButton", mEnterButton);
    parts.member("mRandButton", mRandButton);
    parts.member("mColorLayer", mColorLayer);
    parts.member("mIcon1Node", mIcon1Node);
    parts.member("mIcon2Node", mIcon2Node);
    parts.member("mTextInputNode", mTextInputNode);
    parts.member("mNameBgSprite", mNameBgSprite);
    parts.handler("rand", &CreateRoleLayer::rand);
    parts.handler("select", &CreateRoleLayer::select);
    parts.handler("enter", &CreateRoleLayer::enter);
    parts.timeline(kMaleTimeline);
    parts.timeline(kFemaleTimeline);
}

void CreateRoleLayer::onLayoutLoaded() {
    LoginLayer::addScrollingBackground(*this);
    // The name is written in ink on the parchment.
    auto box = engine::EditBox::create({142, 33}, engine::Scale9Sprite::create("createrole/name.png", kNameInsets));
    box->setReturnKey(engine::ReturnKey::Go);
    box->setMaxLength(kNameLength);
    box->setPlaceholder(" 请输入 ");
    box->setFont("Helvetica", kNameFontSize);
    box->setFontColor(kNameInk);
    box->setPlaceholderFontColor(kHintInk);
    if (mNameBgSprite) box->setPosition(mNameBgSprite->position());
    // nameBox() and createArmsLayer() find the box by this tag alone, so no other child of the
    // layer may carry it.
    box->setTag(kNameBoxTag);
    addChild(box);
    mNpcId = kMale;
}

engine::EditBox* CreateRoleLayer::nameBox() const {
    return dynamic_cast<engine::EditBox*>(childByTag(kNameBoxTag));
}

void CreateRoleLayer::onEnter() {
    stage().observe("-190", [this] { onBack190(); });
    stage().observe(&CreateRoleLayer::onBack102, this);
    stage().observe(&CreateRoleLayer::onBack103, this);
    stage().observe("needArms", [this] { arms(); });
    stage().modal(kTouchPriority, {});
    // Moves the background that onLayoutLoaded added. Both steps use the login screen's static
    // helpers, so a change there shows here too.
    timers().everyFrame("scrollBackground", [this](float) { LoginLayer::scrollBackground(*this); });
}

void CreateRoleLayer::onEnterFinished() {
    Screen::onEnterFinished();
    // Asks for a first name of the starting gender, which onBack103 puts in the box when the
    // answer comes. It also plays the button sound, as a press would.
    rand(nullptr);
    if (mWithOpening) {
        // The opening covers the whole layer, the name box too: it is added after it.
        BeginLayer::createSelf(this, true);
    }
    for (engine::Node* icon : {mIcon1Node.get(), mIcon2Node.get()}) {
        if (!icon) continue;
        if (engine::Node* mark = icon->childByTag(kHiddenIconTag)) mark->setVisible(false);
    }
}

void CreateRoleLayer::onBack190() {
    SceneManager::sharedSceneManager().runScene(scene_id::kHome, true);
}

void CreateRoleLayer::rand(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd103 request;
    request.nameGender = static_cast<uint8_t>(mNpcId);
    request.execute();
}

void CreateRoleLayer::onBack103(const SCmd103& reply) {
    if (engine::EditBox* box = nameBox()) box->setText(reply.roleName);
    // Filing the name by gender lets choose() bring it back without a new request, and tell a
    // proposed name from a typed one.
    if (mNpcId == kMale) mMaleName = reply.roleName;
    if (mNpcId == kFemale) mFemaleName = reply.roleName;
}

void CreateRoleLayer::select(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (sender == mButton1.get()) {
        choose(kMale, kMaleTimeline);
    } else if (sender == mButton2.get()) {
        choose(kFemale, kFemaleTimeline);
    }
}

void CreateRoleLayer::choose(int npcId, const char* timeline) {
    if (mNpcId == npcId) return;
    engine::EditBox* box = nameBox();
    const std::string text = box ? box->text() : std::string();
    // Text is the player's own only if it differs from both remembered proposals. With "A"
    // remembered for male, a box showing "A" is replaced on a switch to female, while a typed "B"
    // stays. An empty box counts as not own, so it gets filled.
    const bool ownName = !text.empty() && text != mMaleName && text != mFemaleName;
    // Must come before rand() below, which reads mNpcId to ask for a name of the new gender.
    mNpcId = npcId;
    run(timeline);
    if (ownName) return;
    const std::string& remembered = npcId == kMale ? mMaleName : mFemaleName;
    // The first switch to a gender has nothing remembered, so the server is asked; until its
    // answer the box keeps the other gender's name.
    if (remembered.empty()) return rand(nullptr);
    if (box) box->setText(remembered);
}

void CreateRoleLayer::enter(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::EditBox* box = nameBox();
    CCmd102 request;
    request.npcGender = static_cast<uint16_t>(mNpcId);
    request.roleName = box ? box->text() : std::string();
    // A guest is known by the device, which is asked itself: the id handed over by the login screen is only kept.
    request.playerAccount = mAccountType != 0 ? mAccount : Device::getInstance()->getUUID();
    request.playerAccountType = mAccountType;
    // Kept as sent, because the weapon step opens only on a later notice and the box could have
    // been edited by then.
    mEnteredName = request.roleName;
    request.execute();
}

void CreateRoleLayer::createArmsLayer() {
    // The box is hidden on its own because onLayoutLoaded added it to the layer itself, not to the
    // form.
    if (engine::Node* box = childByTag(kNameBoxTag)) box->setVisible(false);
    if (engine::Node* form = childByTag(kHiddenForArmsTag)) form->setVisible(false);
    // Created without being added, so that the gender and name are set before addChild can bring
    // it on stage.
    auto arms = SelectArmsLayer::createSelf(this, false);
    if (!arms) return;
    arms->setSex(mNpcId);
    arms->setName(mEnteredName);
    addChild(arms, kArmsZOrder);
}
