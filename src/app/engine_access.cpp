/*
 * Carries the access options into the engine's settings and finds the sign-in password in the
 * environment. ApplyAccess works from top to bottom and returns at the first problem, with the
 * settings before it already changed, so a caller must not start an engine from them after a
 * refusal.
 */
#include "app/engine_access.h"

#include <QFile>
#include <ctime>

#include "common/bounded_read.h"
#include "engine/http/cookie_file.h"

namespace tarnwick {

namespace {

std::vector<std::string> Utf8(const QStringList& texts) {
    std::vector<std::string> utf8;
    for (const QString& text : texts) utf8.push_back(text.toStdString());
    return utf8;
}

// Sets the engine's cookies only when the whole file was read and parsed; otherwise returns the
// reason and leaves them as they were.
QString ReadCookies(const QString& path, EngineSettings& engine) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("--cookie-file ") + path + QStringLiteral(" cannot be read: ") +
               file.errorString();
    // The limit is 16 << 20, or 16,777,216 bytes, and bounds what a wrongly named file can take in
    // memory.
    const std::optional<QByteArray> text = ReadAtMost(file, 16 << 20);
    if (!text)
        return QStringLiteral("--cookie-file ") + path +
               QStringLiteral(" is larger than 16 MiB, which no cookie file needs");
    std::string problem;
    auto cookies =
        ReadCookieText(std::string_view(text->constData(), static_cast<std::size_t>(text->size())),
                       std::time(nullptr), problem);
    if (!cookies)
        return QStringLiteral("--cookie-file ") + path + QStringLiteral(" is not a cookie file: ") +
               QString::fromStdString(problem);
    engine.access.fileCookies = std::move(*cookies);
    return {};
}

}  // namespace

QString ApplyAccess(const AccessOptions& options, bool startsAtHttps,
                    const std::optional<QString>& password, EngineSettings& engine) {
    // An empty option keeps the user agent that the settings already hold.
    if (!options.userAgent.isEmpty()) engine.userAgent = options.userAgent.toStdString();
    engine.access.headers = Utf8(options.headers);
    engine.access.cookies = Utf8(options.cookies);
    if (!options.cookieFile.isEmpty())
        if (const QString problem = ReadCookies(options.cookieFile, engine); !problem.isEmpty())
            return problem;
    engine.access.netrc = options.netrc;
    if (!options.authUser.isEmpty()) {
        // Without a password, --netrc is enough: sign-in is then turned on with the user's name
        // and an empty password in the credentials.
        if (!password && !options.netrc)
            return QStringLiteral(
                "--auth needs the password in TARNWICK_PASSWORD, or --netrc to take it from "
                "~/.netrc");
        engine.access.signIn = true;
        engine.access.credentials = {options.authUser.toStdString(),
                                     password ? password->toStdString() : std::string()};
    }
    engine.access.httpsOnly = startsAtHttps;
    engine.totalTimeout = std::chrono::milliseconds(options.timeoutMs);
    engine.connectTimeout = std::chrono::milliseconds(options.connectTimeoutMs);
    engine.caFile = options.caFile.toStdString();
    engine.verifyTls = !options.insecure;
    engine.proxy = options.proxy.toStdString();
    return {};
}

std::optional<QString> PasswordFromEnvironment() {
    const QString password = qEnvironmentVariable("TARNWICK_PASSWORD");
    // An empty variable counts as unset, so --auth with an empty password is refused unless
    // --netrc is given.
    if (password.isEmpty()) return std::nullopt;
    return password;
}

}  // namespace tarnwick
