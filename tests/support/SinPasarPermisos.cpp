/*
 * Test aids that narrow what the current thread may do. SinPasarPermisos clears chosen
 * capabilities from the thread's effective set and restores the saved sets when destroyed;
 * comoUsuarioCorriente runs a step in a fresh thread under it. rechazarAperturas installs a
 * seccomp filter that makes openat fail with a chosen errno whenever the call's flags include all
 * the given bits.
 */
#include "SinPasarPermisos.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

SinPasarPermisos::SinPasarPermisos(std::initializer_list<int> capacidades) {
    m_cabecera.version = _LINUX_CAPABILITY_VERSION_3;
    m_cabecera.pid = 0;
    // If the current sets cannot be read, nothing is changed and the destructor restores nothing.
    if (::syscall(SYS_capget, &m_cabecera, m_antes) != 0) return;
    __user_cap_data_struct sin[2] = {m_antes[0], m_antes[1]};
    for (int c : capacidades)
        sin[CAP_TO_INDEX(c)].effective &= ~CAP_TO_MASK(c);
    m_cambiadas = ::syscall(SYS_capset, &m_cabecera, sin) == 0;
}

SinPasarPermisos::~SinPasarPermisos() {
    if (m_cambiadas) ::syscall(SYS_capset, &m_cabecera, m_antes);
}

void comoUsuarioCorriente(const std::function<void()>& paso) {
    // Linux capabilities belong to each thread, so dropping them in a fresh thread leaves the
    // test's own thread as it was.
    std::thread hilo([&] {
        SinPasarPermisos usuario;
        // A failed ASSERT returns from the lambda, so the step never runs without the drop.
        ASSERT_TRUE(usuario.retenido());
        paso();
    });
    hilo.join();
}

bool rechazarAperturas(unsigned flags, int error) {
    // An unprivileged thread may install a seccomp filter only after setting no_new_privs; the
    // filter cannot be removed afterwards.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    // Loads the syscall number; anything but openat jumps 4 ahead to allow. For openat, the flags
    // argument is masked with the given bits; if all of them are set, the call fails with the
    // errno, e.g. O_CREAT rejects only opens that create.
    sock_filter filtro[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, flags),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, flags, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The program length is the number of filter instructions.
    sock_fprog programa{static_cast<unsigned short>(std::size(filtro)), filtro};
    return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa) == 0;
}
