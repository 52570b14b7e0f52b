/*
 * Keeps one list of entries per name in a shared center, while each Observers keeps the names it
 * registered. Posting walks the list in order; removal only clears an entry's owner, and the entry
 * is erased once no post of that name is running.
 */
#include "engine/base/Notifications.h"

#include <algorithm>
#include <list>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"

namespace engine {
namespace {

struct Entry {
    const Observers* owner;  // null once removed
    Observers::Handler handler;
};

/// The observers of one name. While it is being posted, removed entries stay in place: one of them may be running.
struct Channel {
    std::list<Entry> entries;
    int posting = 0;

    void sweep() {
        if (posting == 0) entries.remove_if([](const Entry& entry) { return !entry.owner; });
    }
};

struct NotificationCenter {
    std::map<std::string, Channel, std::less<>> channels;
};

Channel* findChannel(std::string_view name) {
    // Creates no center, so an Observers destroyed after the center does not bring it back.
    auto* center = sharedIfCreated<NotificationCenter>();
    if (!center) return nullptr;
    const auto found = center->channels.find(name);
    return found == center->channels.end() ? nullptr : &found->second;
}

}  // namespace

void post(std::string_view name, const Payload& payload) {
    Channel* channel = findChannel(name);
    if (!channel) return;

    // As a destructor this also runs when a handler throws, so the count cannot stay raised and
    // block sweeping.
    struct Posting {
        Channel& channel;
        ~Posting() {
            --channel.posting;
            channel.sweep();
        }
    } posting{*channel};
    ++channel->posting;

    auto entry = channel->entries.begin();
    // The size is taken before the first call: with 2 entries, a third added by a handler goes to
    // the end and is not reached.
    for (size_t left = channel->entries.size(); left > 0; --left, ++entry) {
        if (entry->owner) entry->handler(payload);
    }
}

void Observers::addHandler(std::string_view name, Handler handler) {
    if (std::ranges::find(mNames, name) != mNames.end()) return;
    shared<NotificationCenter>().channels[mNames.emplace_back(name)].entries.push_back({this, std::move(handler)});
}

void Observers::remove(std::string_view name) {
    const auto known = std::ranges::find(mNames, name);
    if (known == mNames.end()) return;
    // Looked up before the erase, because clear passes a view of the very string that is erased.
    Channel* channel = findChannel(name);
    mNames.erase(known);
    if (!channel) return;
    for (Entry& entry : channel->entries) {
        if (entry.owner == this) entry.owner = nullptr;
    }
    channel->sweep();
}

void Observers::clear() {
    while (!mNames.empty()) remove(mNames.back());
}

size_t Observers::total() {
    size_t count = 0;
    for (const auto& [name, channel] : shared<NotificationCenter>().channels) count += channel.entries.size();
    return count;
}

void Observers::complainOfPayload(std::string_view name) {
    complain("notification \"{}\" does not carry what its observer expects", name);
}

}  // namespace engine
