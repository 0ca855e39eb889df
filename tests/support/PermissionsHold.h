#pragma once

// While one lives, the calling thread is held to the permissions of files and folders as any user
// is: the rights that let the system's administrator pass by them (reading, writing and searching
// any folder, acting on a file of another owner) are dropped from what the thread may use, and
// given back when it ends. A folder without its write permission then refuses the tests' files as
// it refuses a nurse's program. For a user who is not the administrator nothing changes.
#include <initializer_list>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class PermissionsHold
{
public:
    PermissionsHold()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            held[right / 32].effective &= ~(1U << (right % 32));
        m_dropped = ::syscall(SYS_capset, &m_header, held) == 0;
    }
    ~PermissionsHold()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

private:
    __user_cap_header_struct m_header = {};
    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};
