/*
 * Checks the access options one value at a time and stores those that pass. Each reader returns an
 * empty text on success or the end of an error sentence, and it tests before it stores, so a
 * refused value leaves the options unchanged. Headers and cookies add up over repeated calls,
 * while the other values replace the one before. SecretInFile stores nothing: it only judges
 * whether a setting may stand in a file, so the value still has to go through its reader.
 */
#include "app/access_options.h"

#include <QFileInfo>
#include <QUrl>

namespace tarnwick {

namespace {

// A line break would end the header and start another of the sender's choosing.
bool HoldsControl(const QString& text) {
    // The tab is the one character below 0x20 let through.
    for (QChar c : text)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f) return true;
    return false;
}

// RFC 9110's token: the characters a header's or a cookie's name may hold.
bool IsToken(const QString& text) {
    static const QString separators = QStringLiteral("()<>@,;:\\\"/[]?={} \t");
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || separators.contains(c)) return false;
    return true;
}

// The empty text means the file can be read. A folder exists too, so it needs its own test.
QString ReadableFileProblem(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return QStringLiteral("does not exist");
    if (file.isDir()) return QStringLiteral("is a folder, not a file");
    if (!file.isReadable()) return QStringLiteral("cannot be read");
    return {};
}

QString ReadSeconds(int& ms, const QString& value) {
    bool isNumber = false;
    const double seconds = value.toDouble(&isNumber);
    if (!isNumber || !(seconds >= 0.001) || seconds > 86'400 || !value[0].isDigit())
        return QStringLiteral("must be a number of seconds from 0.001 to 86400, like 30 or 2.5");
    // Adding 0.5 rounds to the nearest millisecond: 2.5 gives 2500, and the least value, 0.001,
    // gives 1, never 0. The largest gives 86,400,000, which fits an int.
    ms = static_cast<int>(seconds * 1000 + 0.5);
    return {};
}

// libcurl takes a proxy without a scheme as http.
QUrl ProxyUrl(const QString& value) {
    // Without the added scheme, "proxy:3128" would parse as the scheme "proxy" with no host.
    // Strict mode makes a malformed address invalid instead of repairing it.
    return QUrl(value.contains(QStringLiteral("://")) ? value : QStringLiteral("http://") + value,
                QUrl::StrictMode);
}

}  // namespace

QString ReadUserAgent(AccessOptions& options, const QString& value) {
    if (HoldsControl(value))
        return QStringLiteral("must not hold a line break or control character");
    options.userAgent = value;
    return {};
}

QString ReadHeader(AccessOptions& options, const QString& value) {
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0)
        return QStringLiteral("must be a name, a colon and a value, like 'X-Env: staging'");
    // The name is not trimmed, so "X-Env : a" is refused for its blank. Later colons belong to the
    // value.
    if (!IsToken(value.left(colon)))
        return QStringLiteral("must start with a header name of letters, digits and -, like X-Env");
    // Tested before the trimming below, so a line break at the end is refused too, not quietly cut
    // off.
    if (HoldsControl(value))
        return QStringLiteral("must not hold a line break or control character");
    options.headers.append(value.left(colon) + QStringLiteral(": ") +
                           value.mid(colon + 1).trimmed());
    return {};
}

QString ReadCookie(AccessOptions& options, const QString& value) {
    const qsizetype equals = value.indexOf(u'=');
    // The test for a missing "=" comes first because left(-1) would return the whole text as the
    // name. Only the first "=" divides: "a=b=c" is the cookie "a" with the value "b=c".
    if (equals < 0 || !IsToken(value.left(equals)))
        return QStringLiteral("must be a name, = and a value, like session=abc123");
    // In a Cookie header the semicolon separates cookies, so one inside a value would begin
    // another.
    if (HoldsControl(value) || value.contains(u';'))
        return QStringLiteral("must not hold a ; or a line break (give each cookie apart)");
    options.cookies.append(value);
    return {};
}

QString ReadCookieFile(AccessOptions& options, const QString& value) {
    if (const QString problem = ReadableFileProblem(value); !problem.isEmpty()) return problem;
    options.cookieFile = value;
    return {};
}

QString ReadAuth(AccessOptions& options, const QString& value) {
    if (value.contains(u':'))
        return QStringLiteral(
            "is a user name alone: the password comes from TARNWICK_PASSWORD or --netrc, never "
            "from the command line");
    if (HoldsControl(value))
        return QStringLiteral("must not hold a line break or control character");
    options.authUser = value;
    return {};
}

// The value is not read: the call itself switches the option on.
QString ReadNetrc(AccessOptions& options, const QString&) {
    options.netrc = true;
    return {};
}

QString ReadTimeout(AccessOptions& options, const QString& value) {
    return ReadSeconds(options.timeoutMs, value);
}

QString ReadConnectTimeout(AccessOptions& options, const QString& value) {
    return ReadSeconds(options.connectTimeoutMs, value);
}

QString ReadCaFile(AccessOptions& options, const QString& value) {
    if (const QString problem = ReadableFileProblem(value); !problem.isEmpty()) return problem;
    options.caFile = value;
    return {};
}

QString ReadInsecure(AccessOptions& options, const QString&) {
    options.insecure = true;
    return {};
}

QString ReadProxy(AccessOptions& options, const QString& value) {
    const QUrl url = ProxyUrl(value);
    if (!url.isValid() || url.host().isEmpty() || HoldsControl(value))
        return QStringLiteral("must be a proxy's address, like http://proxy.example.com:3128");
    options.proxy = value;
    return {};
}

QString SecretInFile(const QString& name, const QString& value) {
    if (name.contains(QStringLiteral("password"), Qt::CaseInsensitive))
        return QStringLiteral(
            "a password does not belong in a settings file: set TARNWICK_PASSWORD, or use "
            "--netrc");
    if (name == u"cookie")
        return QStringLiteral(
            "a cookie is a secret: give it with --cookie on the command line, or keep it in a "
            "--cookie-file outside the repository");
    if (name == u"header") {
        // Header names ignore case, and blanks around the name are dropped, so " authorization :
        // x" is caught as well. The message names the header but does not repeat its value.
        const QString header = value.section(u':', 0, 0).trimmed();
        for (const QString& secret : {QStringLiteral("Authorization"), QStringLiteral("Cookie"),
                                      QStringLiteral("Proxy-Authorization")})
            if (header.compare(secret, Qt::CaseInsensitive) == 0)
                return QStringLiteral("the header ") + secret +
                       QStringLiteral(" is a secret: give it with --header on the command line");
    }
    // A user name alone passes. "u:p@proxy:3128" is caught because ProxyUrl puts the scheme in
    // front, so that "p" is read as the password.
    if (name == u"proxy" && !ProxyUrl(value).password().isEmpty())
        return QStringLiteral(
            "a proxy with a password is a secret: give it with --proxy on the command line, or "
            "in https_proxy");
    return {};
}

}  // namespace tarnwick
