#pragma once

#include <functional>

class SqliteStore;

struct GeneratedSizes {
    long long goods, kinds, categories, suppliers, departments, forms, clients, receipts, receiptLines, transfers,
        sales, accruals, claims, acts, actLines;
};

// How many rows of each table a shop of the given scale holds; scale 1 is about ten years of one shop.
GeneratedSizes sizesForScale(double scale);

// Fills an empty database with a synthetic shop of that scale: the same rows for the same scale, every reference
// valid. `progress` is told the table being written and the share of all rows done so far (0 to 1).
void generateShop(SqliteStore& store, double scale, const std::function<void(const char* table, double done)>& progress);
