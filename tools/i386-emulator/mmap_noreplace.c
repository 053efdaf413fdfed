/* Preloaded into every i386 process that the emulator starts (see setup.sh).
 *
 * Why: qemu-i386 7.2 (Debian 12) does not know MAP_FIXED_NOREPLACE. It takes the
 * address as a mere hint and, when that range is busy, maps somewhere else and
 * reports success. Wine's 32-bit start asks for fixed ranges that way; each far
 * range it gets back is kept reserved, and it then retries the upper 2 GiB 64 KiB
 * at a time: some 65,000 mmap/munmap pairs, each slow inside qemu, 75-90 s per
 * process start. Here a request that did not land where asked is undone and fails
 * with EEXIST, which is what the Linux kernel answers; Wine then moves on at once.
 *
 * Built with no 32-bit headers or C library (gcc -m32 -nostdinc, ld -shared): the
 * few functions it calls are bound to the process's own C library at load time,
 * so the machine needs no i386 development packages. */
typedef __SIZE_TYPE__ size_t;
extern long syscall(long number, ...);
extern int *__errno_location(void);
extern char *getenv(const char *name);
extern int setenv(const char *name, const char *value, int overwrite);
extern int unsetenv(const char *name);

/* The i386 Linux values: fixed by the kernel's ABI. */
#define MAP_FIXED           0x10
#define MAP_FIXED_NOREPLACE 0x100000
#define MAP_FAILED          ((void *)-1)
#define NR_munmap           91
#define NR_mmap2            192
#define EEXIST              17
#define EINVAL              22
#define PAGE_SIZE           4096

static void *map(void *addr, size_t length, int prot, int flags, int fd, unsigned long long offset)
{
    void *mapped;
    if (offset % PAGE_SIZE != 0) {
        *__errno_location() = EINVAL;
        return MAP_FAILED;
    }
    /* mmap2 takes the offset in pages, which is how a 32-bit process reaches past 4 GiB. */
    mapped = (void *)syscall(NR_mmap2, addr, length, prot, flags, fd, (unsigned long)(offset / PAGE_SIZE));
    if ((flags & MAP_FIXED_NOREPLACE) && !(flags & MAP_FIXED) && addr != 0 &&
        mapped != MAP_FAILED && mapped != addr) {
        syscall(NR_munmap, mapped, length);
        *__errno_location() = EEXIST;
        return MAP_FAILED;
    }
    return mapped;
}

__attribute__((visibility("default")))
void *mmap(void *addr, size_t length, int prot, int flags, int fd, long offset)
{
    return map(addr, length, prot, flags, fd, (unsigned long long)(unsigned long)offset);
}

__attribute__((visibility("default")))
void *mmap64(void *addr, size_t length, int prot, int flags, int fd, long long offset)
{
    return map(addr, length, prot, flags, fd, (unsigned long long)offset);
}

/* The launcher puts this library in LD_PRELOAD; taken out again here, so that the
 * 64-bit programs an i386 process starts (wine64, wineserver, any Linux tool) do not
 * each print an error for a library they cannot load. An i386 child gets it back
 * from the launcher. */
static const char tag[] = "i386_mends";

static int names_this_library(const char *begin, const char *end)
{
    const size_t tag_length = sizeof tag - 1;
    for (; begin + tag_length <= end; ++begin) {
        size_t i = 0;
        while (i < tag_length && begin[i] == tag[i])
            ++i;
        if (i == tag_length)
            return 1;
    }
    return 0;
}

__attribute__((constructor)) static void leave_children_alone(void)
{
    const char *preload = getenv("LD_PRELOAD");
    const char *begin, *end;
    char kept[4096];
    size_t length = 0;
    if (preload == 0)
        return;
    for (begin = preload; *begin; begin = *end ? end + 1 : end) {
        for (end = begin; *end && *end != ':' && *end != ' '; ++end)
            ;
        if (end == begin || names_this_library(begin, end) || length + (size_t)(end - begin) + 2 > sizeof kept)
            continue;
        if (length)
            kept[length++] = ':';
        while (begin < end)
            kept[length++] = *begin++;
    }
    kept[length] = 0;
    if (length)
        setenv("LD_PRELOAD", kept, 1);
    else
        unsetenv("LD_PRELOAD");
}
