/* A slow share for the benchmarks: a FUSE file system that shows a local
 * folder as it is and waits a fixed time at each open and each read, as a
 * file server across a network does, so that the real synthese reads it.
 *
 *     slow_share SOURCE MOUNTPOINT DELAY_MICROSECONDS [fuse options...]
 *
 * Read-only. Stop it with "fusermount3 -u MOUNTPOINT". */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int source = -1;  /* the folder shown, opened once */
static useconds_t delay;

/* FUSE paths begin with '/': relative to the source folder. */
static const char *Relative(const char *path)
{
    return path[1] ? path + 1 : ".";
}

static void *Init(struct fuse_conn_info *connection, struct fuse_config *config)
{
    (void)connection;
    config->use_ino = 0;
    config->kernel_cache = 0; /* every open reads from the "server" again */
    return NULL;
}

static int GetAttr(const char *path, struct stat *status, struct fuse_file_info *file)
{
    (void)file;
    return fstatat(source, Relative(path), status, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

static int ReadDir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info *file,
                   enum fuse_readdir_flags flags)
{
    (void)offset, (void)file, (void)flags;
    const int folder = openat(source, Relative(path), O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return -errno;
    DIR *listing = fdopendir(folder);
    if (!listing) {
        close(folder);
        return -errno;
    }
    for (struct dirent *entry; (entry = readdir(listing));)
        if (fill(buffer, entry->d_name, NULL, 0, 0))
            break;
    closedir(listing);
    return 0;
}

static int Open(const char *path, struct fuse_file_info *file)
{
    if ((file->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    usleep(delay);
    const int handle = openat(source, Relative(path), O_RDONLY);
    if (handle < 0)
        return -errno;
    file->fh = (uint64_t)handle;
    return 0;
}

static int Read(const char *path, char *buffer, size_t size, off_t offset, struct fuse_file_info *file)
{
    (void)path;
    usleep(delay);
    const ssize_t got = pread((int)file->fh, buffer, size, offset);
    return got < 0 ? -errno : (int)got;
}

static int Release(const char *path, struct fuse_file_info *file)
{
    (void)path;
    close((int)file->fh);
    return 0;
}

static const struct fuse_operations operations = {
    .init = Init, .getattr = GetAttr, .readdir = ReadDir, .open = Open, .read = Read, .release = Release,
};

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: slow_share SOURCE MOUNTPOINT DELAY_MICROSECONDS [fuse options...]\n");
        return 2;
    }
    source = open(argv[1], O_RDONLY | O_DIRECTORY);
    if (source < 0) {
        perror(argv[1]);
        return 1;
    }
    delay = (useconds_t)strtoul(argv[3], NULL, 10);
    /* fuse_main's own arguments: the program, the mount point, then the options given. */
    char **fuseArgs = calloc((size_t)argc, sizeof *fuseArgs);
    int count = 0;
    fuseArgs[count++] = argv[0];
    fuseArgs[count++] = argv[2];
    for (int i = 4; i < argc; ++i)
        fuseArgs[count++] = argv[i];
    const int status = fuse_main(count, fuseArgs, &operations, NULL);
    free(fuseArgs);
    return status;
}
