// The messages of the game's features, from sharing to the town map, for the decoders by number.
#pragma once

#include "net/protocol/Registry.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Chat.h"
#include "net/protocol/messages/Country.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Elite.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/messages/Function.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/messages/Mail.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/Recharge.h"
#include "net/protocol/messages/Refresh.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/Rob.h"
#include "net/protocol/messages/Share.h"
#include "net/protocol/messages/Sweep.h"
#include "net/protocol/messages/TeamWar.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/messages/Travel.h"
#include "net/protocol/messages/Work.h"

/// Every registered message of these features, in number order.
using GameMessages =
    wire::Types<SCmd30, SCmd40, SCmd371, SCmd380, SCmd381, SCmd390,                                                 //
                SCmd400, SCmd401, SCmd410, SCmd411, SCmd412, SCmd413, SCmd414, SCmd417, SCmd418, SCmd419, SCmd420,  //
                SCmd421, SCmd422, SCmd423, SCmd426, SCmd427, SCmd428, SCmd429, SCmd430, SCmd431, SCmd432, SCmd433,  //
                SCmd434, SCmd435, SCmd436,                                                                          //
                SCmd450, SCmd451, SCmd460, SCmd461, SCmd470, SCmd471, SCmd472, SCmd473, SCmd480, SCmd481, SCmd482,  //
                SCmd483, SCmd490, SCmd491, SCmd492, SCmd493,                                                        //
                SCmd500, SCmd502,                                                                                   //
                SCmd510, SCmd511, SCmd512, SCmd513, SCmd514, SCmd515, SCmd516, SCmd517, SCmd518, SCmd520, SCmd521,  //
                SCmd522, SCmd523, SCmd524, SCmd525,                                                                 //
                SCmd530, SCmd531, SCmd532, SCmd533, SCmd534, SCmd535, SCmd536, SCmd537, SCmd538, SCmd540, SCmd541,  //
                SCmd550, SCmd552, SCmd553, SCmd554, SCmd555, SCmd560, SCmd561, SCmd563, SCmd564, SCmd570, SCmd571,  //
                SCmd581, SCmd582, SCmd583, SCmd590, SCmd591, SCmd592, SCmd593, SCmd594,                             //
                SCmd600, SCmd610, SCmd611, SCmd613, SCmd614, SCmd620, SCmd621, SCmd622, SCmd630, SCmd631, SCmd641,  //
                SCmd650, SCmd651, SCmd660, SCmd661, SCmd662, SCmd663, SCmd664, SCmd665, SCmd666, SCmd667, SCmd670,
                SCmd671, SCmd672, SCmd673,                                                                          //
                SCmd680, SCmd681, SCmd682, SCmd684, SCmd685, SCmd690, SCmd692, SCmd693, SCmd694, SCmd700, SCmd710,  //
                SCmd711,                                                                                            //
                SCmd720, SCmd725, SCmd730, SCmd731, SCmd732, SCmd733, SCmd734, SCmd740, SCmd741, SCmd742, SCmd743,  //
                SCmd744,                                                                                            //
                SCmd900, SCmd919, SCmd920, SCmd921, SCmd922, SCmd923, SCmd924, SCmd992, SCmd993, SCmd994, SCmd995,  //
                SCmd996, SCmd997, SCmd998>;
