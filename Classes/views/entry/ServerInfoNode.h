#pragma once

#include "engine/base/Ref.h"
#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/System.h"
#include "views/components/Screen.h"

/// "SELECT_SERVER": the chosen `gameServer`, or no payload when the list has none.
inline constexpr char kSelectServer[] = "SELECT_SERVER";

/// One server of the list: its name, its prefix and its state badge. A tap chooses it.
class ServerInfoNode : public Screen<engine::Node> {
public:
    static engine::Ref<ServerInfoNode> createSelf(engine::Node* parent, bool add);

    void setServer(const gameServer& server);
    void select(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    gameServer mServer;
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mPrefixLabelTTF;
    engine::Ref<engine::Sprite> mStateSprite;
};
