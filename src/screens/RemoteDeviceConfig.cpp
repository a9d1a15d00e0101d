#include "screens/RemoteDeviceConfig.h"

#include "screens/PeeringJson.h"

#include "devicelink/remote/CRavennaDeviceClient.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Navigator::Quarna_PeeringWidget_private {

namespace {

RemoteConfigReader& Reader()
{
    static RemoteConfigReader s_reader;
    return s_reader;
}

SharedJsonDocument ReadOverNetwork(const std::string& strAddress, const std::string& strPort)
{
    CRavennaDeviceClient client(strAddress, strPort);
    // The client is stopped as soon as the tree is in, so it never holds a
    // long poll; with the long-poll client's own time-out, a converter that
    // takes connections and never answers would freeze the screen for every
    // one of its subscriptions (over a minute and a half).
    CRavennaDeviceClient::Timeouts timeouts;
    timeouts.pollRequestMs = timeouts.commandRequestMs;
    client.SetTimeouts(timeouts);
    if (!client.Start({})) {
        std::printf("unable to connect to the remote device!\n");
        return nullptr;
    }
    SharedJsonDocument ptrjsConfig;
    client.GetConfig(ptrjsConfig);
    client.Stop();
    return ptrjsConfig;
}

} // namespace

void SetRemoteConfigReader(RemoteConfigReader reader)
{
    Reader() = std::move(reader);
}

SharedJsonDocument ReadRemoteConfig(const std::string& strAddress, const std::string& strPort)
{
    if (Reader())
        return Reader()(strAddress, strPort);
    return ReadOverNetwork(strAddress, strPort);
}

QString SampleRateCaption(const JsonDocument* pConfig)
{
    if (!pConfig || !pConfig->IsObject())
        return QString();
    const JsonValue* pIos = PeeringMember(pConfig, "ios");
    if (!pIos || !pIos->IsArray() || pIos->Empty())
        return QString();
    const JsonValue* pRate = PeeringMember(PeeringMember(&(*pIos)[0], "configuration"), "sampleRate");
    if (!pRate)
        return QString();
    const std::int64_t s = std::max<std::int64_t>(JsonReadInt64(*pRate), 0);
    if (s == 352800)
        return QStringLiteral("DXD/DSD");
    QString qsCaption = QString::number(s / 1000);
    if (s % 1000 != 0)
        qsCaption += QLatin1Char('.') + QString::number((s % 1000) / 100);
    return qsCaption + QStringLiteral("kHz");
}

} // namespace Navigator::Quarna_PeeringWidget_private
