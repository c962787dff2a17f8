// Whether other processes are still using a file: an advisory lock held on it, or a
// descriptor open for writing (a report its writer has not finished).
#pragma once

#include "platform/fs/file_stamp.h"

namespace tavro::fs {

// Another process holds a flock or fcntl lock on the file open on `fd`.
bool lockedByOther(int fd);

// Some descriptor holds the file open on `fd` (open for reading only) for writing. A
// read lease is refused exactly then; where no lease can be taken (the file is
// another user's), the open descriptors under /proc stand in.
bool openForWriting(int fd, const FileStamp& stamp);

// The /proc walk: a descriptor of any process that can be inspected has the file open
// for writing.
bool openForWritingInProc(const FileStamp& stamp);

}  // namespace tavro::fs
