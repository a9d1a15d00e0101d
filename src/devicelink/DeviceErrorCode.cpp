#include "devicelink/DeviceErrorCode.h"

namespace {

constexpr const char* kUnknown = "Unknown";

// Texts of the codes that both lookups know.
const char* SharedText(std::int32_t code)
{
    switch (code) {
    case DeviceError_EthOut_Unknown: return "Ethernet output: Unknown error";
    case DeviceError_EthOut_InputDataOverrun: return "Ethernet output: Input data overrun";
    case DeviceError_Eth_Unknown: return "Ethernet input: Unknown error";
    case DeviceError_Eth_WrongSequenceNumber: return "Ethernet input: Wrong sequence number";
    case DeviceError_Eth_Crc: return "Ethernet input: CRC error";
    case DeviceError_Eth_SsrcMismatch: return "Ethernet input: SSRC mismatch";
    case DeviceError_Eth_CommandPipelineFull: return "Ethernet input: Command pipeline full";
    case DeviceError_Eth_CommandPipelineEmpty: return "Ethernet input: Command pipeline empty";
    case DeviceError_Eth_AudioPipelineFull: return "Ethernet input: Audio pipeline full";
    case DeviceError_Eth_AudioPipelineEmpty: return "Ethernet input: Audio pipeline empty";
    case DeviceError_Eth_AudioPacketPending: return "Ethernet input: Audio packet still pending";
    case DeviceError_Eth_GpDescriptorsFifoOverrun: return "Ethernet input: GP descriptors fifo overrun";
    case DeviceError_Eth_GpFifoOverrun: return "Ethernet input: GP fifo overrun";
    case DeviceError_InternalRouting:
        return "Internal audio routing has failed. Please contact Orvelle's tech support providing a debug report "
               "and a description of the actions that led to this error.";
    case DeviceError_PhantomPowerFailure: return "48V power failure: all A/D 48V forced off until next reboot.";
    case DeviceError_TemperatureTooHigh: return "Temperature too high";
    case DeviceError_PowerSupply: return "Power supply failure";
    default: return nullptr;
    }
}

} // namespace

const char* DeviceErrorText(std::int32_t code)
{
    if (const char* text = SharedText(code))
        return text;
    switch (code) {
    case DeviceError_AsioClock_Latency:
        return "ASIO Clock error: latency of the master Pellan/Tiro and ASIO driver must be set accordingly.";
    case DeviceError_AsioClock_SampleRate: return "ASIO Clock sample rate doesn't match driver's sample rate";
    case DeviceError_AsioClock_Domain: return "ASIO Clock domain doesn't match driver's domain";
    case DeviceError_AsioClock_Missing:
        return "ASIO Clock missing; is there an Pellan/Tiro/SEVRA properly configured on the network?";
    case DeviceError_IpAddressChanged: return "IP address has changed; reboot required";
    case DeviceError_Digilink_UnsupportedSlot: return "Digilink: Module in unsupported slot, use 3 or 6";
    case DeviceError_AnalogIn_RebootFpga: return "AnalogIn: Reboot FPGA failed";
    case DeviceError_FpgaMemory_Unknown: return "FPGA memory: Unknown error";
    case DeviceError_FpgaMemory_AudioUnmuted: return "FPGA memory: Audio unmuted";
    case DeviceError_FpgaMemory_AudioMuted: return "FPGA memory: Audio muted";
    case DeviceError_FpgaMemory_Timeout: return "FPGA memory: Timeout";
    case DeviceError_EthIn_Unknown: return "Ethernet input: Unknown error";
    case DeviceError_EthIn_SsrcMismatch: return "Ethernet input: SSRC mismatch";
    case DeviceError_EthIn_AudioBufferTooSmall: return "Ethernet input: Audio buffer too small";
    case DeviceError_EthIn_QueueMux: return "Ethernet input: Queue mux error";
    case DeviceError_EthIn_Crc: return "Ethernet input: CRC error";
    case DeviceError_EthIn_WrongSequenceNumber: return "Ethernet input: Wrong sequence number";
    case DeviceError_EthIn_AudioPipelineTooSmall: return "Ethernet input: Audio pipeline too small";
    case DeviceError_EthIn_AudioPacketPending: return "Ethernet input: Audio packet still pending";
    case DeviceError_EthIn_GpDescriptorsFifoOverrun: return "Ethernet input: GP descriptors fifo overrun";
    case DeviceError_EthIn_GpFifoOverrun: return "Ethernet input: GP fifo overrun";
    case DeviceError_PhantomPower: return "48V power failure: all A/D 48V forced off until next reboot.";
    case DeviceError_Fan: return "Fan failure";
    case DeviceError_Temperature: return "Temperature too high";
    case DeviceError_TwoPowerSuppliesRequired: return "Two power supplies required";
    case DeviceError_SecondaryPowerSupply: return "Secondary power supply failure";
    case DeviceError_PrimaryPowerSupply: return "Primary power supply failure";
    default: return kUnknown;
    }
}

const char* LogCodeText(std::int32_t code)
{
    if (const char* text = SharedText(code))
        return text;
    switch (code) {
    case DeviceError_EngineUnmuted: return "Engine unmuted";
    case DeviceError_EngineMuted: return "Engine muted";
    default: return kUnknown;
    }
}
