#include "cli/startup_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int OpenClosedStandardStreams() {
    int closed = 0;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        closed |= 1 << fd;
        // The lowest free descriptor: fd itself, as the ones below it are open by now.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
    return closed;
}
