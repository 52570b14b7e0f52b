// The touch nodes under a popup or a dialog that would hear a touch before it.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

/// While a cover is up, what it covers and holds a more urgent priority than the cover's hears no touch: a list or a
/// button beneath would take the taps meant for the cover's buttons. Each node silenced hears again on `uncover`.
class CoveredTouches {
public:
    /// Silences every node in `root` (itself included) that swallows touches at a priority more urgent than
    /// `priority`. Nodes already silenced, or deaf of their own, are left as they are.
    void cover(engine::Node& root, int priority);
    /// Lets every node silenced since the last `uncover` hear touches again.
    void uncover();

private:
    std::vector<engine::Weak<engine::TouchNode>> mSilenced;
};
