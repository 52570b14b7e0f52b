// A small read-only box with a prop's name and description.
#pragma once

#include <cstdint>

#include "engine/nodes/Label.h"
#include "views/components/Screen.h"

class PropInfoNode : public Screen<engine::Node> {
public:
    static engine::Ref<PropInfoNode> createSelf(engine::Node* parent, bool add);

    void initWithPropId(uint16_t propId);
    /// Hangs the box down from `point`: to the right, or to the left when it would pass the window's right edge.
    void setPositionWithPosition(engine::Vec2 point);

    virtual engine::Label* getNameLabelTTF() const { return mNameLabelTTF; }
    virtual void setNameLabelTTF(engine::Label* label) { mNameLabelTTF = label; }

    void onBackRemove(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mDeseLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
};
