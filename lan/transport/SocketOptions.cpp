/*
 * Wraps setsockopt for native handles; a negative handle never reaches the system, so callers may
 * pass the handle of a closed connection.
 */
#include "lan/transport/SocketOptions.h"

#include <cerrno>

#include <sys/socket.h>
#include <sys/time.h>

namespace lan::detail {

std::error_code SocketOptions::SetFlag(int handle, int level, int name, bool value)
{
    if (handle < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    const int flag = value ? 1 : 0;
    if (::setsockopt(handle, level, name, &flag, sizeof flag) != 0)
        return {errno, std::system_category()};
    return {};
}

void SocketOptions::SetTimeout(int handle, int option, int milliseconds)
{
    if (handle < 0)
        return;
    timeval value{};
    // Splits into whole seconds and the rest in microseconds: 1500 gives 1 and 500000. Zero means
    // no time-out.
    value.tv_sec = milliseconds / 1000;
    value.tv_usec = (milliseconds % 1000) * 1000;
    ::setsockopt(handle, SOL_SOCKET, option, &value, sizeof value);
}

} // namespace lan::detail
