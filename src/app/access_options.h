#pragma once

// The options of how a crawl reaches its site: the identity it shows, what it signs in with,
// its timeouts, certificates and proxy. Read alike from the command line, a --config file and
// the window's settings file.

#include <QString>
#include <QStringList>

namespace tarnwick {

struct AccessOptions {
    QString userAgent;  // empty: the program's own
    QStringList headers;
    QStringList cookies;
    QString cookieFile;
    QString authUser;
    bool netrc = false;
    int timeoutMs = 30'000;
    int connectTimeoutMs = 10'000;
    QString caFile;
    bool insecure = false;
    QString proxy;  // empty: the environment's
};

// Each takes one value into the options; the reason when the value cannot stand.
QString ReadUserAgent(AccessOptions& options, const QString& value);
QString ReadHeader(AccessOptions& options, const QString& value);
QString ReadCookie(AccessOptions& options, const QString& value);
QString ReadCookieFile(AccessOptions& options, const QString& value);
QString ReadAuth(AccessOptions& options, const QString& value);
QString ReadNetrc(AccessOptions& options, const QString& value);
QString ReadTimeout(AccessOptions& options, const QString& value);
QString ReadConnectTimeout(AccessOptions& options, const QString& value);
QString ReadCaFile(AccessOptions& options, const QString& value);
QString ReadInsecure(AccessOptions& options, const QString& value);
QString ReadProxy(AccessOptions& options, const QString& value);

// Why a line of a settings file kept in a repository would give a secret away: a password, a
// cookie, a header that signs in, a proxy with a password; empty when it would not.
QString SecretInFile(const QString& name, const QString& value);

}  // namespace tarnwick
