#pragma once

#include <QString>

#include <optional>

namespace narute {

// Where the team's shared store is: a PostgreSQL server, database and user,
// from an address like postgresql://user@host:port/database?sslmode=require.
// The query's settings (sslmode, sslrootcert, service, connect_timeout, …)
// go to libpq as they are. The password never comes from us: libpq reads it
// from ~/.pgpass (PGPASSFILE), a service file or PGPASSWORD.
struct StoreAddress
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString options; // libpq settings, "key=value" joined with ';' as Qt's driver takes them

    // host:port/database, as messages name the server.
    QString serverName() const;
};

struct StoreAddressParse
{
    std::optional<StoreAddress> address;
    QString error; // in Japanese, when the text is no usable address
};

StoreAddressParse parseStoreAddress(const QString &text);

} // namespace narute
