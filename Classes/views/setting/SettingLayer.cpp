/*
 * Lets the player set volumes, switch other players on or off, change the account and read the
 * contact details. The sliders are not part of the loaded layout: onLayoutLoaded creates them from
 * the audio manager's volumes, and valueChanged writes each move back to both the settings and the
 * audio manager. The contact labels stay as laid out until the reply to the request made in
 * onEnter reaches onBack220. Feedback, relogin and the player switch are passed on as
 * notifications.
 */
#include "views/setting/SettingLayer.h"

#include "engine/base/Notifications.h"
#include "engine/settings/Settings.h"
#include "platform/PlatformIntergration.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/text/Catalogue.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr char kMusicKey[] = "musicVol";
constexpr char kEffectKey[] = "effectVol";
constexpr char kTrack[] = "components/sliderTrack.png";
constexpr char kProgress[] = "components/sliderProgress.png";
constexpr char kThumb[] = "components/sliderThumb.png";

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

engine::Ref<SettingLayer> SettingLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SettingLayer>("SettingLayer.ccbi", parent, add, kZOrder);
}

void SettingLayer::parts(LayoutParts& parts) {
    parts.member("mAccountButtom", mAccountButtom);
    parts.member("mFanKuiButtom", mFanKuiButtom);
    parts.member("mHomePageLabelTTF", mHomePageLabelTTF);
    parts.member("mPhoneLabelTTF", mPhoneLabelTTF);
    parts.member("mQQLabelTTF", mQQLabelTTF);
    parts.member("mMissionPanelCloseMenu", mMissionPanelCloseMenu);
    parts.member("mCheckedPlayerShowSprite", mCheckedPlayerShowSprite);
    parts.member("mShowOtherPlayerButton", mShowOtherPlayerButton);
    parts.handler("account", &SettingLayer::account);
    parts.handler("fankui", &SettingLayer::fankui);
    parts.handler("showOtherPlayer", &SettingLayer::showOtherPlayer);
    parts.handler("onChangeUser", &SettingLayer::onChangeUser);
    parts.handler("onMissionPanelClose", &SettingLayer::onMissionPanelClose);
}

// Walks child 1 of the layer, its child `row`, then that one's child 1, and gives null if the
// panel or the row is absent. The row number is also the slider's tag, so the effect slider lies
// at 1, 2, 1, 2.
engine::Node* SettingLayer::sliderPlace(int row) const {
    engine::Node* panel = childByTag(1);
    engine::Node* line = panel ? panel->childByTag(row) : nullptr;
    return line ? line->childByTag(1) : nullptr;
}

engine::ControlSlider* SettingLayer::slider(int tag) const {
    engine::Node* place = sliderPlace(tag);
    return place ? place->childByTag<engine::ControlSlider>(tag) : nullptr;
}

void SettingLayer::onLayoutLoaded() {
    AudioManager& audio = AudioManager::sharedAudioManager();
    for (const auto& [tag, volume] : {std::pair{kMusicTag, audio.getMusicVol()}, {kEffectTag, audio.getEffectVol()}}) {
        engine::Node* place = sliderPlace(tag);
        if (!place) {
            // A missing place costs one slider; the loop still makes the other.
            engine::complain("SettingLayer has no place for slider {}", tag);
            continue;
        }
        auto made = engine::ControlSlider::create(engine::Sprite::create(kTrack), engine::Sprite::create(kProgress),
                                                  engine::Sprite::create(kThumb));
        made->setAnchor({0, 0.5f});
        // The range comes before the value, which is a point within it: a volume of 0.7 is set as
        // 7 out of 10.
        made->setBounds(0, kSliderMaximum);
        made->setValue(volume * kSliderMaximum);
        // Only the player's own moves from here on are kept.
        made->addHandler(engine::ControlEvent::ValueChanged, [this](engine::Node* sender) { valueChanged(sender); });
        place->addChild(made, 0, tag);
    }
    if (mCheckedPlayerShowSprite)
        mCheckedPlayerShowSprite->setVisible(engine::settings().getBool(kShowOtherPlayer, true));
}

void SettingLayer::onEnter() {
    stage().modal(kTouchPriority,
                  {mMissionPanelCloseMenu.get(), mAccountButtom.get(), mFanKuiButtom.get(), slider(kMusicTag),
                   slider(kEffectTag), mShowOtherPlayerButton.get()},
                  kRestingPriority);
    // The observer is in place before the request goes out, so the reply cannot arrive unheard.
    stage().observe(&SettingLayer::onBack220, this);
    CCmd220{}.execute();
}

// Keeps the received details in the static fields, then fills the labels. On the built-in platform
// just the QQ label changes to the "nothing" text; the stored number is still the one received.
void SettingLayer::onBack220(const SCmd220& reply) {
    setting_contact_qq = reply.contactQq;
    setting_contact_phone = reply.contactPhone;
    setting_contact_web = reply.contactOfficialWebsite;
    const bool builtIn = PlatformIntergration::getInstance()->getPlatformType() == kBuiltInPlatform;
    setText(mQQLabelTTF, builtIn ? _("nothing") : setting_contact_qq);
    setText(mPhoneLabelTTF, setting_contact_phone);
    setText(mHomePageLabelTTF, setting_contact_web);
}

void SettingLayer::valueChanged(engine::Node* sender) {
    auto* moved = dynamic_cast<engine::ControlSlider*>(sender);
    if (!moved) return;
    // Turns the position back into a share, so 7 of 10 gives 0.7; a maximum of 0 gives 0 instead
    // of a division by zero.
    const float volume = moved->maximumValue() > 0 ? moved->value() / moved->maximumValue() : 0;
    AudioManager& audio = AudioManager::sharedAudioManager();
    if (moved->tag() == kMusicTag) {
        engine::settings().setFloat(kMusicKey, volume);
        audio.setMusicVol(volume);
    } else if (moved->tag() == kEffectTag) {
        engine::settings().setFloat(kEffectKey, volume);
        audio.setEffectVol(volume);
    }
}

void SettingLayer::showOtherPlayer(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (!mCheckedPlayerShowSprite) return;
    // The check mark's visibility is the switch's state, so the new value is its opposite. It is
    // stored before the post, so an observer that reads the setting already finds the new value.
    const bool show = !mCheckedPlayerShowSprite->isVisible();
    mCheckedPlayerShowSprite->setVisible(show);
    engine::settings().setBool(kShowOtherPlayer, show);
    engine::post(kShowOtherPlayer, show);
}

void SettingLayer::fankui(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The platform gives the name of a configuration constant, not the address itself; the address
    // is looked up under that name.
    const std::string key = PlatformIntergration::getInstance()->getFanKuiUrl();
    engine::post(platform_notice::kOpenUrlByWebView, GameConfig::sharedGameConfig().constantForKey(key));
}

void SettingLayer::account(engine::Node*) {
    engine::post(platform_notice::kRelogin);
}

void SettingLayer::onChangeUser(engine::Node*) {
    screens().runScene(scene_id::kLogin, true);
    AudioManager::sharedAudioManager().buttonEffect();
}

void SettingLayer::onMissionPanelClose(engine::Node*) {
    // Removal may release the layer, so what follows uses no member.
    removeFromParent();
    AudioManager::sharedAudioManager().buttonEffect();
}
