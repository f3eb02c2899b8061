/*
 * Loads libxlsxwriter at run time and fills a table of its functions. load() opens the library and
 * resolves each name; the table is handed out only when all were found, so callers need no check
 * per function. xlsxWriterLibrary() keeps the result for later calls.
 */
#include "XlsxWriterLibrary.h"

#include <QLibrary>

#include <optional>
#include <type_traits>

namespace {
std::optional<XlsxWriterLibrary> load()
{
    // Loaded for the rest of the program's life.
    QLibrary library(QStringLiteral("xlsxwriter"), 4);
    if (!library.load())
        return std::nullopt;
    XlsxWriterLibrary table{};
    bool found = true;
    const auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        // Once one name is missing, found stays false, whatever the later ones give.
        found = found && function;
    };
// Each function of the table, found by its own name.
#define TROVEL_BIND(name) bind(table.name, #name)
    TROVEL_BIND(workbook_new_opt);
    TROVEL_BIND(workbook_add_worksheet);
    TROVEL_BIND(workbook_add_format);
    TROVEL_BIND(format_set_bold);
    TROVEL_BIND(format_set_num_format);
    TROVEL_BIND(lxw_workbook_free);
    TROVEL_BIND(worksheet_write_string);
    TROVEL_BIND(worksheet_freeze_panes);
    TROVEL_BIND(worksheet_set_column);
    TROVEL_BIND(workbook_close);
    TROVEL_BIND(lxw_strerror);
    TROVEL_BIND(worksheet_write_number);
#undef TROVEL_BIND
    return found ? std::optional(table) : std::nullopt;
}
}

const XlsxWriterLibrary* xlsxWriterLibrary()
{
    // Initialised once, even with several threads calling; a failed load is remembered as well and
    // not tried again.
    static const std::optional<XlsxWriterLibrary> loaded = load();
    return loaded ? &*loaded : nullptr;
}
