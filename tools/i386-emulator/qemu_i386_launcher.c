/* The binfmt_misc interpreter for i386 programs (see setup.sh).
 *
 * Why a program of its own: a binfmt_misc entry names one interpreter and passes it
 * no options, but the library that mends qemu (mmap_noreplace.c, thread_segments.c) must be
 * preloaded inside the emulated process, which only qemu's -E option reaches (an
 * LD_PRELOAD set outside would be read by qemu itself, a 64-bit program). Static,
 * because the flag F entry opens it once at registration and it must then need no
 * loader or library from any container or chroot it later runs in.
 *
 * The kernel calls it as {launcher, program path, program arguments...} (entry
 * without the P flag). RECENSEMENT_I386_PLAIN=1 runs qemu without the mends, to
 * compare. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifndef QEMU
#define QEMU "/usr/bin/qemu-i386-static"
#endif
#ifndef MEND
#define MEND "/usr/local/lib/recensement-i386/i386_mends.so"
#endif

int main(int argc, char **argv)
{
    static const char assignment[] = "LD_PRELOAD=" MEND;
    const char *inherited = getenv("LD_PRELOAD");
    char **qemu_argv = calloc((size_t)argc + 4, sizeof *qemu_argv);
    char *preload = malloc(sizeof assignment + 1 + (inherited ? strlen(inherited) : 0));
    int i, n = 0;
    if (qemu_argv == NULL || preload == NULL)
        return 127;
    strcpy(preload, assignment);
    /* Keep what the caller preloads for the guest, once. */
    if (inherited && *inherited && strstr(inherited, "i386_mends") == NULL) {
        strcat(preload, ":");
        strcat(preload, inherited);
    }
    qemu_argv[n++] = QEMU;
    if (getenv("RECENSEMENT_I386_PLAIN") == NULL && access(MEND, R_OK) == 0) {
        qemu_argv[n++] = "-E";
        qemu_argv[n++] = preload;
    }
    for (i = 1; i < argc; ++i)
        qemu_argv[n++] = argv[i];
    qemu_argv[n] = NULL;
    execv(QEMU, qemu_argv);
    perror("qemu_i386_launcher: " QEMU);
    return 127;
}
