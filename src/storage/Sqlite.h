#pragma once
// The SQLCipher build of SQLite, with its key call declared. Include this instead of <sqlite3.h>.

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>
