/* Preloaded, with mmap_noreplace.c, into every i386 process the emulator starts (see setup.sh).
 *
 * Why: a 32-bit Linux thread reaches its C library's thread data through %gs, and a
 * 32-bit Wine thread its Windows thread block through %fs. Both select one of the three
 * thread-local slots of the GDT, which the kernel keeps per thread. qemu-i386 7.2 keeps
 * one GDT for the whole process: each new thread writes its own data into the slot that
 * every thread selects, and a thread that loads the segment again (Wine does on each
 * system call, the emulator on each return from a signal) finds the newest thread's data.
 * Two threads then share a malloc cache or an exception chain, and the process dies:
 * "qemu: uncaught target signal 11", "stack smashing detected", an illegal instruction.
 *
 * The LDT, unlike those slots, is one per process on the real kernel too. So:
 * - each thread's %gs moves to an LDT entry of its own, holding the same base;
 * - Wine's %fs: Wine takes a GDT slot when one is free, and otherwise gives each thread
 *   an LDT entry of its own, from entry 512 up when %gs is in the LDT. Here the free slots
 *   are taken first and the slot Wine's starter left in %fs is let go, so Wine takes its
 *   own per-thread road.
 * The C library writes a new thread's %gs slot as part of creating it, from the index in
 * the creator's %gs; pthread_create below therefore lends the creator its old slot for
 * that moment, with signals blocked, one creation at a time.
 *
 * Built like mmap_noreplace.c: no headers, no C library at link time. */
typedef __SIZE_TYPE__ size_t;
typedef unsigned long pthread_t;
typedef unsigned int pthread_key_t;
typedef struct { unsigned long words[32]; } signal_set; /* glibc's i386 sigset_t: 1,024 bits */

extern long syscall(long number, ...);
extern void *dlsym(void *handle, const char *name);
extern void *malloc(size_t size);
extern void free(void *pointer);
extern int sigfillset(signal_set *set);
extern int sched_yield(void);
extern int pthread_sigmask(int how, const signal_set *set, signal_set *old);
extern int pthread_key_create(pthread_key_t *key, void (*destructor)(void *));
extern int pthread_setspecific(pthread_key_t key, const void *value);

/* The i386 Linux values: fixed by the kernel's ABI. */
#define NR_modify_ldt        123
#define NR_set_thread_area   243
#define MODIFY_LDT_WRITE     0x11
#define SIG_SETMASK          2
#define RTLD_NEXT            ((void *)-1l)
#define SELECTOR_IN_LDT      4
#define USER_PRIVILEGE       3
#define FIRST_TLS_SLOT       6 /* the kernel's GDT_ENTRY_TLS_MIN on i386 */
#define LAST_TLS_SLOT        8

/* What set_thread_area and modify_ldt take (the kernel's struct user_desc). */
struct descriptor {
    unsigned int entry_number;
    unsigned int base;
    unsigned int limit;
    unsigned int flags;
};
/* 32-bit read-write data, limit counted in pages (4 GiB), usable: what the C library sets. */
#define DATA_4GB_FLAGS 0x51

/* Wine's own entries start at 512 once %gs is in the LDT; 0 is left alone. */
#define FIRST_ENTRY 1
#define ENTRIES     511

static volatile unsigned char entry_used[FIRST_ENTRY + ENTRIES];
static volatile unsigned int next_entry = FIRST_ENTRY;
static unsigned short gdt_gs;      /* the slot the C library chose; 0: nothing moved */
static pthread_key_t entry_key;
static volatile int creating;

static unsigned short gs_selector(void)
{
    unsigned short selector;
    __asm__ volatile("mov %%gs, %0" : "=r"(selector));
    return selector;
}

static unsigned short fs_selector(void)
{
    unsigned short selector;
    __asm__ volatile("mov %%fs, %0" : "=r"(selector));
    return selector;
}

static void load_gs(unsigned short selector)
{
    __asm__ volatile("mov %0, %%gs" : : "r"(selector) : "memory");
}

static void load_fs(unsigned short selector)
{
    __asm__ volatile("mov %0, %%fs" : : "r"(selector) : "memory");
}

/* The thread's own base: glibc's thread block begins with a pointer to itself. */
static unsigned int gs_base(void)
{
    unsigned int base;
    __asm__ volatile("movl %%gs:0, %0" : "=r"(base));
    return base;
}

static int in_tls_slot(unsigned short selector)
{
    unsigned int index = selector >> 3;
    return !(selector & SELECTOR_IN_LDT) && index >= FIRST_TLS_SLOT && index <= LAST_TLS_SLOT;
}

/* Next fit, so that an entry let go by an ending thread is taken again only after all
 * the others: that thread may still load it on its way out. */
static int take_entry(void)
{
    unsigned int tries;
    for (tries = 0; tries < ENTRIES; ++tries) {
        unsigned int entry = __sync_fetch_and_add(&next_entry, 1) % ENTRIES + FIRST_ENTRY;
        if (__sync_bool_compare_and_swap(&entry_used[entry], 0, 1))
            return (int)entry;
    }
    return -1;
}

static void let_go(void *entry)
{
    __sync_lock_release(&entry_used[(unsigned int)(size_t)entry]);
}

/* Points %gs at an LDT entry of this thread's own; 0 when none is left or the emulator
 * refuses it, and %gs then stays as it was. */
static int move_gs_to_ldt(void)
{
    unsigned int base = gs_base();
    struct descriptor ldt = { 0, base, 0xfffff, DATA_4GB_FLAGS };
    unsigned short previous = gs_selector();
    int entry = take_entry();
    if (entry < 0)
        return 0;
    ldt.entry_number = (unsigned int)entry;
    if (syscall(NR_modify_ldt, MODIFY_LDT_WRITE, &ldt, sizeof ldt) != 0) {
        let_go((void *)(size_t)entry);
        return 0;
    }
    load_gs((unsigned short)(entry << 3 | SELECTOR_IN_LDT | USER_PRIVILEGE));
    if (gs_base() != base) {
        load_gs(previous);
        return 0;
    }
    return entry;
}

/* Fills the free thread-local slots, so that Wine's request for one fails. */
static void take_free_tls_slots(void)
{
    int slot;
    for (slot = FIRST_TLS_SLOT; slot <= LAST_TLS_SLOT; ++slot) {
        struct descriptor any = { (unsigned int)-1, 0, 0, DATA_4GB_FLAGS };
        if (syscall(NR_set_thread_area, &any) != 0)
            return;
    }
}

__attribute__((constructor)) static void give_main_thread_its_own_segments(void)
{
    unsigned short selector = gs_selector();
    if (!in_tls_slot(selector) || pthread_key_create(&entry_key, let_go) != 0)
        return;
    if (!move_gs_to_ldt())
        return;
    gdt_gs = selector;
    take_free_tls_slots();
    if (in_tls_slot(fs_selector()))
        load_fs(0);
}

struct start {
    void *(*routine)(void *);
    void *argument;
    signal_set mask;
};

static void *begin_thread(void *argument)
{
    struct start start = *(struct start *)argument;
    int entry;
    free(argument);
    /* Signals are still blocked here: nothing loads %gs from the shared slot before the move. */
    entry = move_gs_to_ldt();
    if (entry)
        pthread_setspecific(entry_key, (void *)(size_t)entry);
    pthread_sigmask(SIG_SETMASK, &start.mask, 0);
    return start.routine(start.argument);
}

typedef int create_function(pthread_t *, const void *, void *(*)(void *), void *);

__attribute__((visibility("default")))
int pthread_create(pthread_t *thread, const void *attributes, void *(*routine)(void *), void *argument)
{
    static create_function *create;
    struct descriptor slot = { 0, 0, 0xfffff, DATA_4GB_FLAGS };
    struct start *start;
    signal_set all, previous;
    unsigned short own;
    int result;
    if (create == 0)
        create = (create_function *)dlsym(RTLD_NEXT, "pthread_create");
    if (gdt_gs == 0 || (own = gs_selector()) == gdt_gs)
        return create(thread, attributes, routine, argument);
    start = malloc(sizeof *start);
    if (start == 0)
        return 11; /* EAGAIN */
    start->routine = routine;
    start->argument = argument;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    start->mask = previous;
    while (__sync_lock_test_and_set(&creating, 1))
        sched_yield();
    /* The shared slot gets this thread's base before %gs selects it again. */
    slot.entry_number = gdt_gs >> 3;
    slot.base = gs_base();
    syscall(NR_set_thread_area, &slot);
    load_gs(gdt_gs);
    result = create(thread, attributes, begin_thread, start);
    load_gs(own);
    __sync_lock_release(&creating);
    pthread_sigmask(SIG_SETMASK, &previous, 0);
    if (result != 0)
        free(start);
    return result;
}
