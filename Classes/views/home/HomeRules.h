// The home screen's rules that are not about nodes: where a notice icon goes, which mails count as unread, how far
// the experience ring reaches.
#pragma once

#include <cstdint>
#include <map>

#include "net/protocol/records/Mail.h"

namespace home {

/// The left edge of the notice icon at `index` (from 0) across a row centred on `centre`: the first at the centre,
/// then one width to the left, one to the right, two to the left, two to the right and so on.
float noticeIconX(int index, float centre, float width);

/// How a row that spans [left, right] is drawn in a room of [0, width]: x becomes x * scale + shift. A row that fits
/// stays as it is; one that sticks out is moved in, and one wider than the room is shrunk to fill it.
struct RowFit {
    float scale = 1;
    float shift = 0;
};
RowFit fitRow(float left, float right, float width);

/// The mails of the kinds that the player is asked to read (2, 3, 5, 8, 9, 11) that are still unread.
int unreadMailCount(const std::map<uint32_t, playerMsg>& mails);

/// The share of a circle, in per cent, that the experience ring reaches: 24 % for none, 87 % for a full level. A
/// level that needs no experience (or a table row that is missing) shows an empty ring; more than a level shows full.
float experienceRingPercent(uint32_t experience, int32_t levelExperience);

}  // namespace home
