#pragma once
// Tests only (and benchmarks): what the file writers let a test see or
// change. Production code never includes this header.

namespace yomi::fileseams {

// Every write of this process fails with errno err once failAfterBytes more
// bytes are written (-1: no fault).
void injectWriteFault(long long failAfterBytes, int err);

// The folder flushes this process made so far.
long long folderSyncCount();

// Waits until the work the writers handed to their own thread so far (the
// release of replaced files) is done: so that
// a benchmark does not measure it with what follows, and a test sees it done.
void waitForReplacedFiles();

// The symbolic links this process followed by reading them (below the
// guarded folder; the kernel follows every other).
long long linksFollowed();

// hook(fd) runs after every step that makes a temporary file or changes a
// file's owner, mode or ACL, with the file open as fd (nullptr: none).
void setAccessStepHook(void (*hook)(int fd));

}  // namespace yomi::fileseams
