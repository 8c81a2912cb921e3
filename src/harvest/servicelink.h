#pragma once

#include <QString>

namespace narute {

// Whether a link taken from a page may be requested: it goes to the scheme,
// host and port of the service's base address, carries no user information,
// and its path does not start with "//". A page that glues "@other-host/…"
// or a full address elsewhere to the base address would otherwise send the
// run to another server.
bool leadsToService(const QString &url, const QString &baseAddress);

} // namespace narute
