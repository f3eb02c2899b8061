#pragma once

class Store;

// Fills the empty tables of a new database with a small, believable hardware and garden shop, inside the caller's
// transaction: every reference valid.
void fillDemoShop(Store& store);
