// The schema of every static table, as the records declare it. The sample pack's build creates the database from it.
#pragma once

#include <string>
#include <vector>

#include "data/tables/Columns.h"

namespace tables {

struct TableSchema {
    std::string name;
    std::string keyColumn;
    int keyPosition = 0;
    std::vector<ColumnInfo> columns;
};

/// Every table, in the order the records are declared.
const std::vector<TableSchema>& schema();

/// One line "table <name> <key column> <key position>" per table, each followed by a line
/// "column <name> <position> <integer|real|text|json> <width>" per column, fields apart by tabs.
std::string schemaText();

}  // namespace tables
