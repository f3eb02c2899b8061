#pragma once

#include <functional>

class Store;

struct GeneratedSizes {
    long long goods, kinds, categories, suppliers, departments, forms, clients, receipts, receiptLines, transfers,
        sales, accruals, claims, acts, actLines;
};

// How many rows of each table a shop of the given scale holds; scale 1 is about ten years of one shop.
GeneratedSizes sizesForScale(double scale);

// Fills the empty tables of a new database with a synthetic shop of that scale, inside the caller's transaction: the
// same rows for the same scale, every reference valid. `progress`, when given, is told the table being written and
// the share of all rows done so far (0 to 1).
void generateShop(Store& store, double scale, const std::function<void(const char* table, double done)>& progress);
