#pragma once
// One server found by its beacon: the beacon text, the address it came from
// and, once the application has learnt it, the server's name.

#include <optional>
#include <string>
#include <utility>

namespace lan {

struct ServerDatas {
  ServerDatas(std::string data, std::string ip) : server_beaconDatas(std::move(data)), server_IP(std::move(ip)) {}

  std::string server_beaconDatas;
  std::string server_IP;
  std::optional<std::string> server_name;  // none until SetServerName names it
};

}  // namespace lan
