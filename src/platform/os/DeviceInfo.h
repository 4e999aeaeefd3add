#pragma once
// What the system says about the device, for support mails.
//
//   OperatingSystemDescription   kernel name, release and machine ("Linux 6.1.0-18-amd64 x86_64")
//   DeviceModel                  the board's product name (DMI), else the machine type

#include <string>

namespace quill {

std::string OperatingSystemDescription();
std::string DeviceModel();

}  // namespace quill
