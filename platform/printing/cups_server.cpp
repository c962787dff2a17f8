#include "platform/printing/cups_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tavro::printing {
namespace {

constexpr int kIppPort = 631;
constexpr int kWaitMs = 250;  // as long as libcups waits for localhost

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Something takes connections at the address. A refusal on loopback comes at once;
// anything but a refusal within the wait counts as an answer.
bool accepts(const sockaddr* address, socklen_t length) {
  int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno != EAFNOSUPPORT;
  int err = ::connect(fd, address, length) == 0 ? 0 : errno;
  if (err == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    err = ::poll(&p, 1, kWaitMs) == 1 ? 0 : ETIMEDOUT;
    socklen_t size = sizeof err;
    if (err == 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &size) != 0) err = errno;
  }
  ::close(fd);
  return err != ECONNREFUSED && err != EADDRNOTAVAIL && err != ENETUNREACH;
}

bool localhostAccepts() {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  v4.sin_port = htons(kIppPort);
  v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_port = htons(kIppPort);
  v6.sin6_addr = in6addr_loopback;
  return accepts(reinterpret_cast<const sockaddr*>(&v4), sizeof v4) ||
         accepts(reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
}

}  // namespace

bool cupsServerMayAnswer() {
  // A server or port named outright, or a client configuration that may name one.
  if (isSet("CUPS_SERVER") || isSet("CUPS_SERVERROOT") || isSet("IPP_PORT")) return true;
  if (exists("/etc/cups/client.conf")) return true;
  if (const char* home = std::getenv("HOME"); home && *home) {
    if (exists(std::string(home) + "/.cups/client.conf") || exists(std::string(home) + "/.config/cups/client.conf"))
      return true;
  }
  // The local scheduler's socket, printers found on the network through the system bus,
  // or a scheduler on localhost.
  if (exists("/run/cups/cups.sock") || exists("/var/run/cups/cups.sock")) return true;
  if (isSet("DBUS_SYSTEM_BUS_ADDRESS") || exists("/run/dbus/system_bus_socket")) return true;
  return localhostAccepts();
}

}  // namespace tavro::printing
