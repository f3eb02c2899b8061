#pragma once

// The shop works in Russian. A user without a locale of their own (C or POSIX, as a bare session or a service has)
// gets dates and numbers in the Russian forms (15.12.2026, 1 234,50); any other locale the user chose stays in
// force. Called once at start-up, before anything is formatted, by the program and by the tools that print the
// shop's documents.
void useShopLocale();
