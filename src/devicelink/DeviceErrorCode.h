#pragma once

// The codes with which the device reports its error conditions (in the module
// error counters of its status) and tags its log entries, and the texts shown
// when an error or an entry brings no text of its own.
//
// Two lookups, because the two sources know different codes: module errors
// use the small codes and the ASIO clock family, log entries the engine's
// mute state. The Ethernet input conditions exist twice (-10..-19 for module
// errors, -1010..-1020 for the device's own) with shared texts but different
// numbers.

#include <cstdint>

enum DeviceErrorCode : std::int32_t {
    // Module conditions.
    DeviceError_PrimaryPowerSupply = -1,
    DeviceError_SecondaryPowerSupply = -2,
    DeviceError_TwoPowerSuppliesRequired = -3,
    DeviceError_Temperature = -4,
    DeviceError_Fan = -5,
    DeviceError_PhantomPower = -6,
    DeviceError_EthIn_GpFifoOverrun = -10,
    DeviceError_EthIn_GpDescriptorsFifoOverrun = -11,
    DeviceError_EthIn_AudioPacketPending = -12,
    DeviceError_EthIn_AudioPipelineTooSmall = -13,
    DeviceError_EthIn_WrongSequenceNumber = -14,
    DeviceError_EthIn_Crc = -15,
    DeviceError_EthIn_QueueMux = -16,
    DeviceError_EthIn_AudioBufferTooSmall = -17,
    DeviceError_EthIn_SsrcMismatch = -18,
    DeviceError_EthIn_Unknown = -19,
    DeviceError_FpgaMemory_Timeout = -30,
    DeviceError_FpgaMemory_AudioMuted = -32,
    DeviceError_FpgaMemory_AudioUnmuted = -33,
    DeviceError_FpgaMemory_Unknown = -39,
    DeviceError_AnalogIn_RebootFpga = -50,
    DeviceError_Digilink_UnsupportedSlot = -60,
    DeviceError_IpAddressChanged = -70,

    // The device's own conditions.
    DeviceError_PowerSupply = -1001,
    DeviceError_TemperatureTooHigh = -1004,
    DeviceError_PhantomPowerFailure = -1006,
    DeviceError_InternalRouting = -1008,
    DeviceError_Eth_GpFifoOverrun = -1010,
    DeviceError_Eth_GpDescriptorsFifoOverrun = -1011,
    DeviceError_Eth_AudioPacketPending = -1012,
    DeviceError_Eth_AudioPipelineEmpty = -1013,
    DeviceError_Eth_AudioPipelineFull = -1014,
    DeviceError_Eth_CommandPipelineEmpty = -1015,
    DeviceError_Eth_CommandPipelineFull = -1016,
    DeviceError_Eth_SsrcMismatch = -1017,
    DeviceError_Eth_Crc = -1018,
    DeviceError_Eth_WrongSequenceNumber = -1019,
    DeviceError_Eth_Unknown = -1020,
    DeviceError_EthOut_InputDataOverrun = -1030,
    DeviceError_EthOut_Unknown = -1039,

    // The ASIO clock.
    DeviceError_AsioClock_Missing = -2000,
    DeviceError_AsioClock_Domain = -2001,
    DeviceError_AsioClock_SampleRate = -2002,
    DeviceError_AsioClock_Latency = -2003,

    // The engine's mute state.
    DeviceError_EngineMuted = -2050,
    DeviceError_EngineUnmuted = -2051,

    // The application's own log entries; they always carry a message.
    DeviceError_ApplicationLog = -2100,
};

// The text of a module error without a text of its own; "Unknown" for a code
// that module errors do not use.
const char* DeviceErrorText(std::int32_t code);

// The text of a log entry without a message; "Unknown" for a code that log
// entries do not use.
const char* LogCodeText(std::int32_t code);
