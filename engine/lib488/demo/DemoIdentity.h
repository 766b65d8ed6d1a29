#pragma once
// Who the simulated counter says it is.

constexpr const char* kDemoManufacturer = "KORVALIS";
constexpr const char* kDemoModel = "ZK-941";
constexpr const char* kDemoSerialNumber = "000000";
constexpr const char* kDemoFirmwareVersion = "v0.0";
constexpr const char* kDemoIdentification = "KORVALIS, ZK-941, 000000, v0.00";
