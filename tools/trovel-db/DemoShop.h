#pragma once

class Store;

// Fills an empty database with a small, believable hardware and garden shop: every reference valid.
void fillDemoShop(Store& store);
