#include "screens/RemoteDeviceConfig.h"

#include "screens/PeeringJson.h"

#include "devicelink/remote/CRavennaDeviceClient.h"
#include "devicelink/remote/io_service_helper.h"
#include "devicelink/remote/proxy_request_handler.h"
#include "devicelink/remote/ravenna_client_base.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

namespace Navigator::Quarna_PeeringWidget_private {

namespace {

RemoteConfigReader& Reader()
{
    static RemoteConfigReader s_reader;
    return s_reader;
}

// False when nothing listens, or when the converter leaves a handshake
// unanswered. The device client carries on past unanswered requests (its
// handshakes and subscriptions, then the update), each waited for in turn
// while the screen is frozen: a converter that takes connections and never
// answers would cost all of them, where one tells enough.
bool AnswersHandshake(const std::string& strAddress, const std::string& strPort,
                      const CRavennaDeviceClient::Timeouts& timeouts)
{
    io_service_helper io(1, "");
    try {
        ravenna::client_base probe(strAddress, strPort, std::make_shared<proxy_request_handler>(), io,
                                   timeouts.connectMs, timeouts.commandRequestMs, 0, false);
        JsonDocument reply;
        if (probe.handshake(reply)) {
            probe.disconnect();
            return true;
        }
        // No reply leaves it null; a refusal is an answer, and the client's
        // own start tells what comes of it.
        return !reply.IsNull();
    } catch (const std::exception&) {
        return false;
    }
}

SharedJsonDocument ReadOverNetwork(const std::string& strAddress, const std::string& strPort)
{
    // The client is stopped as soon as the tree is in, so it never holds a
    // long poll; with the long-poll client's own time-out, a converter that
    // answers slowly would freeze the screen for every one of its
    // subscriptions.
    CRavennaDeviceClient::Timeouts timeouts;
    timeouts.pollRequestMs = timeouts.commandRequestMs;
    if (!AnswersHandshake(strAddress, strPort, timeouts)) {
        std::printf("unable to connect to the remote device!\n");
        return nullptr;
    }
    CRavennaDeviceClient client(strAddress, strPort);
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
