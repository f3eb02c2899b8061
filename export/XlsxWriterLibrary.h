#pragma once

#include <xlsxwriter.h>

// libxlsxwriter, loaded the first time a workbook is written rather than with the program: it brings libcrypto, whose
// loading the program's start would otherwise wait for. Its functions are called through this table, under their own
// names.
struct XlsxWriterLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::lxw_workbook_free) lxw_workbook_free;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::workbook_close) workbook_close;
    decltype(&::lxw_strerror) lxw_strerror;
    decltype(&::worksheet_write_number) worksheet_write_number;
};

// The library's functions, loaded on the first call; null when the library or one of them is missing.
const XlsxWriterLibrary* xlsxWriterLibrary();
