#include "app/window_access.h"

#include "app/engine_access.h"
#include "settings/main_settings.h"

namespace tarnwick {

namespace {

// Numbered keys (Header1, Header2 ...) are read up to the first one missing.
constexpr int kMostNumbered = 100;

struct AccessKey {
    QStringView key;
    bool numbered;
    QString (*read)(AccessOptions&, const QString&);
};

const AccessKey AccessKeys[] = {
    {u"UserAgent", false, ReadUserAgent}, {u"Header", true, ReadHeader},
    {u"Cookie", true, ReadCookie},        {u"CookieFile", false, ReadCookieFile},
    {u"Timeout", false, ReadTimeout},     {u"ConnectTimeout", false, ReadConnectTimeout},
    {u"CaFile", false, ReadCaFile},       {u"Proxy", false, ReadProxy},
};

QString Stored(SettingsStore& store, const QString& key) {
    return store.Read(QString::fromUtf16(SettingsApplication), QStringLiteral("Access"), key,
                      QString());
}

void ReadKey(SettingsStore& store, const QString& key, const AccessKey& rule,
             AccessOptions& options, QStringList& problems) {
    const QString value = Stored(store, key);
    if (value.isEmpty()) return;
    if (const QString problem = rule.read(options, value); !problem.isEmpty())
        problems.append(QStringLiteral("The setting Access\\") + key + u' ' + problem +
                        QStringLiteral(", so it is left out."));
}

}  // namespace

EngineSettings WindowEngineSettings(SettingsStore& store, QStringList& problems) {
    AccessOptions options;
    for (const AccessKey& rule : AccessKeys) {
        if (!rule.numbered) {
            ReadKey(store, rule.key.toString(), rule, options, problems);
            continue;
        }
        for (int number = 1; number <= kMostNumbered; ++number) {
            const QString key = rule.key.toString() + QString::number(number);
            if (Stored(store, key).isEmpty()) break;
            ReadKey(store, key, rule, options, problems);
        }
    }
    EngineSettings engine;
    if (const QString problem = ApplyAccess(options, false, std::nullopt, engine);
        !problem.isEmpty()) {
        problems.append(problem + QStringLiteral(", so the cookie file is left out."));
        options.cookieFile.clear();
        engine = EngineSettings();
        ApplyAccess(options, false, std::nullopt, engine);
    }
    return engine;
}

}  // namespace tarnwick
