// The column list of a static-data record: one short declaration per record, read by the loader and printed as the
// schema that the sample pack's build creates the database from, so that the two cannot drift apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <json/value.h>

namespace tables {

enum class ColumnKind { Integer, Real, Text, Json };

/// What the schema says of one column.
struct ColumnInfo {
    std::string name;  // the column's name in the database
    int position = 0;  // from 0, in table order
    ColumnKind kind = ColumnKind::Integer;
    int width = 0;  // bytes of an integer or floating field; 0 for text and JSON
};

/// The columns a field takes: a `std::array` field spans that many columns in a row.
template <class T>
struct FieldSpan : std::integral_constant<int, 1> {};
template <class T, std::size_t N>
struct FieldSpan<std::array<T, N>> : std::integral_constant<int, int(N)> {};

template <class T>
constexpr ColumnKind kindOf() {
    if constexpr (std::is_integral_v<T>)
        return ColumnKind::Integer;
    else if constexpr (std::is_floating_point_v<T>)
        return ColumnKind::Real;
    else if constexpr (std::is_same_v<T, std::string>)
        return ColumnKind::Text;
    else if constexpr (std::is_same_v<T, Json::Value>)
        return ColumnKind::Json;
    else
        return kindOf<typename T::value_type>();
}

template <class T>
constexpr int widthOf() {
    if constexpr (std::is_arithmetic_v<T>)
        return int(sizeof(T));
    else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>)
        return widthOf<typename T::value_type>();
    else
        return 0;
}

/// One field of a record and the name it is declared with; the database column is that name in snake case.
template <class Record, class T>
struct Column {
    std::string_view field;
    T Record::*member;
};

/// "levelDiffFrom" -> "level_diff_from", "position1Grant" -> "position1_grant".
std::string snakeCase(std::string_view field);

/// A column whose name in the database is not its field's in snake case: one that a query of the table names.
struct NamedColumn {
    std::string_view field;
    std::string_view name;
};

/// The columns of a record named apart from their fields: none, unless the record says them with YAV_COLUMN_NAMES.
template <class R>
constexpr std::array<NamedColumn, 0> columnNamesOf(const R*) {
    return {};
}

/// The database name of `field` among `named`, or its snake case.
template <std::size_t N>
std::string columnName(const std::array<NamedColumn, N>& named, std::string_view field) {
    for (const NamedColumn& column : named)
        if (column.field == field) return std::string(column.name);
    return snakeCase(field);
}

/// The record's table and its columns. The key column's name is the table's own ("alliance_logo_id"), whatever the
/// field is called.
template <class Record, class... T>
struct Columns {
    std::string_view table;
    std::string_view keyColumn;
    int keyPosition;
    std::tuple<Column<Record, T>...> columns;

    static constexpr int kCount = (FieldSpan<T>::value + ... + 0);
};

template <class Record, class... T>
constexpr auto columns(std::string_view table, std::string_view keyColumn, int keyPosition, Column<Record, T>... list) {
    return Columns<Record, T...>{table, keyColumn, keyPosition, {list...}};
}

}  // namespace tables

#define YAV_COLUMN_PARENS ()
#define YAV_COLUMN_EXPAND(...) YAV_COLUMN_EXPAND4(YAV_COLUMN_EXPAND4(__VA_ARGS__))
#define YAV_COLUMN_EXPAND4(...) YAV_COLUMN_EXPAND3(YAV_COLUMN_EXPAND3(YAV_COLUMN_EXPAND3(__VA_ARGS__)))
#define YAV_COLUMN_EXPAND3(...) YAV_COLUMN_EXPAND2(YAV_COLUMN_EXPAND2(YAV_COLUMN_EXPAND2(__VA_ARGS__)))
#define YAV_COLUMN_EXPAND2(...) YAV_COLUMN_EXPAND1(YAV_COLUMN_EXPAND1(YAV_COLUMN_EXPAND1(__VA_ARGS__)))
#define YAV_COLUMN_EXPAND1(...) __VA_ARGS__
#define YAV_COLUMN_EACH(R, ...) __VA_OPT__(YAV_COLUMN_EXPAND(YAV_COLUMN_STEP(R, __VA_ARGS__)))
#define YAV_COLUMN_STEP(R, field, ...)         \
    , ::tables::Column<R, decltype(R::field)>{ \
          #field, &R::field} __VA_OPT__(YAV_COLUMN_AGAIN YAV_COLUMN_PARENS(R, __VA_ARGS__))
#define YAV_COLUMN_AGAIN() YAV_COLUMN_STEP

/// Declares the columns of `record`, in table order: `YAV_COLUMNS(baseFame, "base_fame", "fame_id", 0, fameId, text1)`.
/// A field left out of the list is not a column (it is filled from elsewhere while loading).
/// A template, so that only the sources that read or make tables build the column lists.
#define YAV_COLUMNS(record, table, keyColumn, keyPosition, ...)                                     \
    template <class R>                                                                              \
    requires std::is_same_v<R, record>                                                              \
    constexpr auto columnsOf(const R*) {                                                            \
        return ::tables::columns<R>(table, keyColumn, keyPosition YAV_COLUMN_EACH(R, __VA_ARGS__)); \
    }

/// Names columns of `record` in the database apart from their fields:
/// `YAV_COLUMN_NAMES(baseCdNum, {"value6", "cd_num_order"})`, for a column that a query orders or selects by.
#define YAV_COLUMN_NAMES(record, ...)                               \
    template <class R>                                              \
    requires std::is_same_v<R, record>                              \
    constexpr auto columnNamesOf(const R*) {                        \
        return std::to_array<::tables::NamedColumn>({__VA_ARGS__}); \
    }
