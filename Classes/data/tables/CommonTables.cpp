/*
 * Defines the access and lookup parts of the common tables from one list, then BaseSkillGroup's by
 * hand.
 */
#include "data/tables/CommonTables.h"

namespace tables {

#define YAV_COMMON_TABLE_DEFINE(Class, record, key) \
    YAV_TABLE_ACCESS_DEFINE(Class)                  \
    YAV_TABLE_LOOKUP_DEFINE(Class)

YAV_COMMON_TABLES(YAV_COMMON_TABLE_DEFINE)
YAV_TABLE_ACCESS_DEFINE(BaseSkillGroup)
YAV_TABLE_LOOKUP_DEFINE(BaseSkillGroup)

}  // namespace tables
