/*
 * Plays keyframed values onto scene nodes and calls handlers at set times. A manager finds a
 * timeline by name and runs it as a tagged action on its root; each frame that action moves its
 * clock on, applies the tracks that change in the step, then calls the cues now due. At the end it
 * reports back to the manager, which tells the completion handler and may start the follow-up
 * timeline. Cues and the completion handler can re-enter the manager, so the action and the
 * manager hold references to themselves while these run.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/Frames.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Twenty frames of 0.05 s must make a second, whatever the rounding.
constexpr double kSlack = 1e-4;

/// The tag of the action that plays a root's timelines.
constexpr int kPlayingTag = -0x54494d45;

// Clamps before rounding, so an easing that overshoots cannot wrap around: 260 gives 255 and -3
// gives 0.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f)));
}

// Mixes only when both keys hold the same kind of value. For a color channel from 200 to 100 at
// progress 0.25, the difference is taken as int, so -100 * 0.25 gives 175.
KeyValue blend(const KeyValue& from, const KeyValue& to, float progress) {
    if (const auto* a = std::get_if<float>(&from); a && std::holds_alternative<float>(to)) {
        return *a + (std::get<float>(to) - *a) * progress;
    }
    if (const auto* a = std::get_if<Vec2>(&from); a && std::holds_alternative<Vec2>(to)) {
        return *a + (std::get<Vec2>(to) - *a) * progress;
    }
    if (const auto* a = std::get_if<Color>(&from); a && std::holds_alternative<Color>(to)) {
        const Color& b = std::get<Color>(to);
        const auto mix = [progress](uint8_t x, uint8_t y) { return channel(x + (y - x) * progress); };
        return Color{mix(a->r, b.r), mix(a->g, b.g), mix(a->b, b.b), mix(a->a, b.a)};
    }
    return from;  // what cannot be mixed changes at the next key
}

// A value of a kind that does not fit the property is ignored, and the node stays as it is.
void set(Node& node, Property property, const KeyValue& value) {
    switch (property) {
        case Property::Position:
            if (const auto* point = std::get_if<Vec2>(&value)) node.setPosition(*point);
            break;
        case Property::Scale:
            if (const auto* scale = std::get_if<Vec2>(&value)) {
                node.setScaleX(scale->x);
                node.setScaleY(scale->y);
            }
            break;
        case Property::Rotation:
            if (const auto* degrees = std::get_if<float>(&value)) node.setRotation(*degrees);
            break;
        case Property::Opacity:
            if (const auto* opacity = std::get_if<float>(&value)) node.setOpacity(channel(*opacity));
            break;
        case Property::Color:
            if (const auto* color = std::get_if<Color>(&value)) node.setColor(*color);
            break;
        case Property::Visible:
            if (const auto* visible = std::get_if<bool>(&value)) node.setVisible(*visible);
            break;
        case Property::Frame:
            if (auto* sprite = dynamic_cast<FrameShowing*>(&node);
                sprite && std::holds_alternative<Ref<Object>>(value)) {
                sprite->showFrame(std::get<Ref<Object>>(value));
            }
            break;
    }
}

/// Whether the property goes on from one key to the next; the others change at a key.
bool gradual(Property property) {
    return property != Property::Visible && property != Property::Frame;
}

}  // namespace

void Timeline::addTrack(Track track) {
    // Stable, so keys of equal time stay in the order given and the last of them holds from that
    // time on.
    std::stable_sort(track.keys.begin(), track.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    // valueAt and changes read the first and last key unchecked, so a track without keys must not
    // get in.
    if (!track.keys.empty()) mTracks.push_back(std::move(track));
}

void Timeline::addCue(Cue cue) {
    const auto place = std::upper_bound(mCues.begin(), mCues.end(), cue.time,
                                        [](float time, const Cue& other) { return time < other.time; });
    mCues.insert(place, std::move(cue));
}

KeyValue Track::valueAt(float time) const {
    // Strictly later: at a key's own time that key is already the previous one. With keys at 0, 1
    // and 2, time 1 finds the key at 2 and progress is 0.
    const auto next = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key& key = *std::prev(next);
    // Never divides by zero, since key.time <= time < next->time.
    const float progress = (time - key.time) / (next->time - key.time);
    return blend(key.value, next->value, key.easing(progress));
}

bool Track::changes(float from, float to) const {
    // Open at `from`, closed at `to`, so steps that follow each other meet a key once: one at 0.5
    // belongs to the step 0.4 to 0.5, not to 0.5 to 0.6.
    const bool reachesKey =
        std::any_of(keys.begin(), keys.end(), [&](const Key& key) { return key.time > from && key.time <= to; });
    // With keys at 1 and 3, the step 1.5 to 1.6 reaches no key but lies between them, so a gradual
    // property still moves.
    return reachesKey || (gradual(property) && keys.front().time < to && keys.back().time > from);
}

void Timeline::apply(float time) const {
    for (const auto& track : mTracks) {
        if (Node* node = track.node) set(*node, track.property, track.valueAt(time));
    }
}

void Timeline::apply(float from, float to) const {
    for (const auto& track : mTracks) {
        Node* node = track.node;
        if (node && track.changes(from, to)) set(*node, track.property, track.valueAt(to));
    }
}

/// Plays one timeline on the root's clock.
class TimelineManager::Playing : public Action {
public:
    Playing(TimelineManager& manager, Ref<Timeline> timeline) : mManager(&manager), mTimeline(std::move(timeline)) {}

    void start(Node&) override {
        mElapsed = 0;
        mApplied = 0;
        mNextCue = 0;
        mAborted = false;
        // Sets every track, as later steps leave out keys at their own start and would miss those
        // at 0.
        mTimeline->apply(0);
    }

    std::optional<float> advance(Node&, float seconds) override {
        // A handler below may make the root drop this action; the reference keeps its members
        // valid until the return.
        const Ref<Action> self = this;
        const Ref<Timeline> timeline = mTimeline;
        mElapsed += seconds;
        const bool ends = mElapsed + kSlack >= timeline->length();
        // The last step lands exactly on the length, however far the clock overshot.
        const float now = ends ? timeline->length() : static_cast<float>(mElapsed);
        // What code set on a node since stays until the timeline comes to a key of that property, or moves it.
        timeline->apply(mApplied, now);
        mApplied = now;

        // A handler may stop this timeline, play another or remove the root.
        const auto& cues = timeline->cues();
        // The last step also calls cues timed beyond the length.
        while (mNextCue < cues.size() && (ends || cues[mNextCue].time <= mElapsed + kSlack)) {
            // Copied, and the index moved on first, because the handler may add cues and so move
            // the vector's elements.
            const auto call = cues[mNextCue++].call;
            if (call) call();
            if (mAborted) return 0.f;
        }
        if (!ends) return std::nullopt;
        if (TimelineManager* manager = mManager) manager->finished(timeline->name());
        // The time left over: a length of 1 with 1.03 elapsed gives 0.03. An end reached within
        // the slack would give a negative number, hence the max.
        return static_cast<float>(std::max(0.0, mElapsed - timeline->length()));
    }

    void abort() override { mAborted = true; }

private:
    Weak<TimelineManager> mManager;
    Ref<Timeline> mTimeline;
    double mElapsed = 0;
    float mApplied = 0;  // the time of the values last set
    size_t mNextCue = 0;
    bool mAborted = false;
};

TimelineManager::TimelineManager(Node* root, std::string source) : mRoot(root), mSource(std::move(source)) {}

Node* TimelineManager::root() const {
    return mRoot;
}

void TimelineManager::add(Ref<Timeline> timeline) {
    if (!timeline) return;
    const auto same = std::find_if(mTimelines.begin(), mTimelines.end(),
                                   [&](const Ref<Timeline>& other) { return other->name() == timeline->name(); });
    // Takes the old one's place in the list; a run already under way keeps its own reference and
    // plays on with the old timeline.
    if (same != mTimelines.end()) {
        *same = std::move(timeline);
    } else {
        mTimelines.push_back(std::move(timeline));
    }
}

Timeline* TimelineManager::find(std::string_view name) const {
    const auto found = std::find_if(mTimelines.begin(), mTimelines.end(),
                                    [&](const Ref<Timeline>& timeline) { return timeline->name() == name; });
    return found == mTimelines.end() ? nullptr : found->get();
}

bool TimelineManager::has(std::string_view name) const {
    return find(name) != nullptr;
}

void TimelineManager::play(std::string_view name) {
    Timeline* timeline = find(name);
    if (!timeline) return complain("{} has no timeline named \"{}\"", mSource, name);
    Node* root = mRoot;
    if (!root) return;
    root->stopActionByTag(kPlayingTag);
    mRunning = timeline->name();
    root->runAction(make<Playing>(*this, timeline), kPlayingTag);
}

void TimelineManager::stop() {
    if (Node* root = mRoot) root->stopActionByTag(kPlayingTag);
    // Cleared here because an aborted action does not report to the manager.
    mRunning.clear();
}

void TimelineManager::finished(const std::string& name) {
    const Ref<TimelineManager> self = this;
    mRunning.clear();
    if (mCompletion) mCompletion(name);
    // Cleared before the handler ran, so a name here means that the handler started a timeline,
    // which takes precedence over `next`.
    if (!mRunning.empty()) return;
    // Looked up only now, since the handler may have replaced the timeline of that name.
    const Timeline* ended = find(name);
    if (ended && !ended->next().empty()) play(ended->next());
}

TimelineManager* timelinesOf(const Node* root) {
    return root ? dynamic_cast<TimelineManager*>(root->userObject()) : nullptr;
}

}  // namespace engine
