#pragma once

// What only a database file (SqliteStore) reads of a store's options; a server store has no use for them.
struct FileOptions {
    int busyTimeoutMs = 5000; // how long a lock another program holds is waited for
    bool create = false; // create the file when missing; only the schema tool asks for this
    bool wal = true; // false keeps the file's own journal mode
    bool noticeWaits = true; // false: waits are not told (a store read on another thread than the program's)
};
