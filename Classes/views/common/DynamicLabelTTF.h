// A number label that rolls to a new value instead of jumping: silver and gold on the home screen.
#pragma once

#include <string_view>

#include "engine/nodes/Label.h"

/// The value shown in the frame after `shown` on the way to `target`: a tenth of the way while more than 10 remain,
/// then steps of 1, and the target itself once fewer than 3 remain.
int nextDynamicValue(int shown, int target);

class DynamicLabelTTF : public engine::Label {
public:
    /// Shows "0" whatever the text, until a value is set.
    DynamicLabelTTF(std::string_view text = {}, std::string_view font = {}, float size = 12, engine::Size box = {},
                    engine::HAlign h = engine::HAlign::Center, engine::VAlign v = engine::VAlign::Top);
    static engine::Ref<DynamicLabelTTF> create(std::string_view text, std::string_view font, float size,
                                               engine::Size box = {}, engine::HAlign h = engine::HAlign::Center,
                                               engine::VAlign v = engine::VAlign::Top) {
        return engine::make<DynamicLabelTTF>(text, font, size, box, h, v);
    }
    /// With the face, size, box, alignments and colour of `definition`.
    static engine::Ref<DynamicLabelTTF> createWithFontDefinition(std::string_view text,
                                                                 const engine::FontDefinition& definition);

    /// Rolls to `value`; a value set while rolling is taken up on the way.
    void setDynamicValue(int value);
    int target() const { return mTarget; }
    bool isRunning() const { return mRunning; }
    void updateDynamicValue();

private:
    int mTarget = 0;
    bool mRunning = false;
};
