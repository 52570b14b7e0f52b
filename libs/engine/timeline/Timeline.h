#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/actions/Easing.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

/// What a key of a timeline sets.
enum class Property { Position, Scale, Rotation, Opacity, Color, Visible, Frame };

/// Position and scale are points, rotation and opacity numbers, a frame one of `findFrame`'s.
using KeyValue = std::variant<float, Vec2, Color, bool, Ref<Object>>;

struct Key {
    float time = 0;
    KeyValue value;
    /// How the value goes on to the next key. Visibility and frames change at the next key, whatever it says.
    Easing easing = easing::linear;
};

/// One property of one node.
struct Track {
    Weak<Node> node;
    Property property = Property::Position;
    std::vector<Key> keys;  // in order of time, at least one

    /// Before the first key, its value; after the last, the last's.
    KeyValue valueAt(float time) const;
    /// Whether the track sets its property as time goes on from `from` to `to`: when it comes to a key, and between two
    /// keys of a property that goes on from one to the next (not visibility and frames, which change at keys).
    bool changes(float from, float to) const;
};

/// A handler called when a timeline comes to its time.
struct Cue {
    float time = 0;
    std::function<void()> call;
};

/// A named animation of a layout: the values of some properties of some of its nodes over time, and calls.
class Timeline : public Object {
public:
    Timeline(std::string name, float length) : mName(std::move(name)), mLength(length) {}

    const std::string& name() const { return mName; }
    float length() const { return mLength; }
    /// The timeline of the same layout that starts when this one comes to its end; empty for none.
    const std::string& next() const { return mNext; }
    void setNext(std::string name) { mNext = std::move(name); }
    void addTrack(Track track);
    /// Kept in order of time; equal times in order of adding.
    void addCue(Cue cue);
    const std::vector<Cue>& cues() const { return mCues; }

    /// Sets every track to its value at `time`: exactly its last key's value from that key's time on.
    void apply(float time) const;
    /// Sets to their values at `to` only the tracks that change on the way from `from`, so that a value that code set
    /// in between stays while its track is still: a track with keys at 0 alone, all of a timeline of length 0, sets
    /// nothing after the start.
    void apply(float from, float to) const;

private:
    std::string mName;
    float mLength;
    std::string mNext;
    std::vector<Track> mTracks;
    std::vector<Cue> mCues;
};

/// The timelines of one layout's root, which it plays on that root's clock: one at a time, paused while the root is
/// off the stage.
class TimelineManager : public Object {
public:
    /// `source` names the layout in complaints.
    TimelineManager(Node* root, std::string source);

    Node* root() const;
    void add(Ref<Timeline> timeline);
    bool has(std::string_view name) const;
    Timeline* find(std::string_view name) const;

    /// The timeline that a layout plays as soon as it is loaded; empty for none.
    const std::string& autoPlay() const { return mAutoPlay; }
    void setAutoPlay(std::string name) { mAutoPlay = std::move(name); }

    /// Starts the named timeline from its beginning, in place of any that runs. Its values at time 0 are set at once,
    /// within this call, also while the root is off the stage; after that a track sets its property only as the
    /// timeline comes to its keys or goes between two of them (`Timeline::apply(from, to)`), so that what the caller
    /// sets right after this call stays until then. An unknown name changes nothing but complains.
    void play(std::string_view name);
    void stop();
    /// Empty while none runs.
    const std::string& running() const { return mRunning; }

    /// Hears the name of every timeline that comes to its end (not of one stopped or replaced), and may play the next.
    /// When it plays none, the finished timeline's `next` starts.
    void setCompletionHandler(std::function<void(const std::string& name)> handler) {
        mCompletion = std::move(handler);
    }

private:
    class Playing;
    void finished(const std::string& name);

    Weak<Node> mRoot;
    std::string mSource;
    std::vector<Ref<Timeline>> mTimelines;
    std::string mAutoPlay;
    std::string mRunning;
    std::function<void(const std::string&)> mCompletion;
};

/// The timelines that a layout gave `root`, or null.
TimelineManager* timelinesOf(const Node* root);

}  // namespace engine
