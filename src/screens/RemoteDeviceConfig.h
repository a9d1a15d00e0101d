#pragma once

// How the peering tables read another converter's configuration tree: by
// default a short-lived device client on the network; tests put a reader
// of their own in its place, so that a table needs no network.

#include "json/Json.h"

#include <QString>

#include <functional>
#include <string>

namespace Navigator::Quarna_PeeringWidget_private {

// The converter's whole tree ("$"), or an empty handle when it cannot be
// reached or sent nothing.
using RemoteConfigReader = std::function<SharedJsonDocument(const std::string& strAddress, const std::string& strPort)>;

// An empty reader puts the network reader back.
void SetRemoteConfigReader(RemoteConfigReader reader);
SharedJsonDocument ReadRemoteConfig(const std::string& strAddress, const std::string& strPort);

// The converter's sample rate as its tile shows it: "48kHz", "44.1kHz",
// "DXD/DSD" for 352.8 kHz; empty when the tree does not say.
QString SampleRateCaption(const JsonDocument* pConfig);

} // namespace Navigator::Quarna_PeeringWidget_private
