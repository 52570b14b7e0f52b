// The icon of one thing the player can own, a prop or a resource, with its count and name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Missions.h"
#include "views/components/Screen.h"

/// Told when a prop icon is tapped, with the icon (`PropNode` or `RubyNode`); the package and exchange screens answer.
inline constexpr char kPropOnClick[] = "PropOnClick";

/// What a tapped icon carries: the icon, watched, since the answer may come after it is gone.
struct PropClick {
    engine::Weak<engine::Node> icon;
};

namespace props {
/// Shows `picture` in `sprite`: a sheet frame of that name if one is loaded, else the picture file.
void showPicture(engine::Sprite* sprite, std::string_view picture);
/// A count as the icons show it: decimal, and a single blank for none when `blankForNone`.
std::string countText(uint32_t count, bool blankForNone);
}  // namespace props

/// What the prop and gem icons share: the button, icon, frame, name and count of their layouts, and the stack last
/// shown.
class PropIcon : public Screen<engine::Node> {
public:
    const playerProp& getPlayerProp() const { return mPlayerProp; }
    // The setters put another node in a member's place and keep it; the icon fills that one from then on.
    virtual engine::ControlButton* getButton() const { return mButton; }
    virtual void setButton(engine::ControlButton* button) { mButton = button; }
    virtual engine::Sprite* getRubySprite() const { return mRubySprite; }
    virtual void setRubySprite(engine::Sprite* sprite) { mRubySprite = sprite; }
    virtual engine::Sprite* getRubyFrameSprite() const { return mRubyFrameSprite; }
    virtual void setRubyFrameSprite(engine::Sprite* sprite) { mRubyFrameSprite = sprite; }
    virtual engine::Label* getRubyNameLabelTTF() const { return mRubyNameLabelTTF; }
    virtual void setRubyNameLabelTTF(engine::Label* label) { mRubyNameLabelTTF = label; }
    virtual engine::Label* getRubyNumLabelTTF() const { return mRubyNumLabelTTF; }
    virtual void setRubyNumLabelTTF(engine::Label* label) { mRubyNumLabelTTF = label; }

    /// Tells `kPropOnClick` with this icon.
    void onClick(engine::Node* sender);

protected:
    /// Binds the shared members and the "onClick" handler.
    void iconParts(LayoutParts& parts);
    /// Brings the pictures drawn for the design size to the resource tier's scale; labels and the button keep the
    /// layout's.
    static void fitPictures(std::initializer_list<engine::Sprite*> pictures);
    /// The icon re-made from a picture file, whatever sheet frame may bear the same name.
    void showIconFile(const std::string& file);
    /// A resource by its letter; the name shows a blank.
    void showResource(std::string_view letter, uint32_t count);
    /// A stack the player holds, kept.
    void showStack(const playerProp& prop);
    /// A prop kind and a count, a blank for 0.
    void showKind(uint32_t propId, uint32_t count);

    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Sprite> mRubySprite;
    engine::Ref<engine::Sprite> mRubyFrameSprite;
    engine::Ref<engine::Label> mRubyNameLabelTTF;
    engine::Ref<engine::Label> mRubyNumLabelTTF;
    playerProp mPlayerProp;
};

class PropNode : public PropIcon {
public:
    static engine::Ref<PropNode> createSelf(engine::Node* parent, bool add);

    /// The empty slot.
    void initEmpty();
    /// A resource by its letter; the kept record stays as it was.
    void initData(std::string_view letter, uint32_t count);
    /// A stack the player holds, kept for the popup that a tap opens.
    void initData(const playerProp& prop);
    /// A prop kind and a count (a blank for 0); no record is kept.
    void initData(uint32_t propId, uint32_t count);
    /// A prop kind's picture alone: its name and count emptied as well as hidden, since the icon's own timeline shows
    /// them again.
    void initPicture(uint32_t propId);

    virtual engine::Sprite* getRubySpriteBg() const { return mRubySpriteBg; }
    virtual void setRubySpriteBg(engine::Sprite* sprite) { mRubySpriteBg = sprite; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;

private:
    engine::Ref<engine::Sprite> mRubySpriteBg;
};
