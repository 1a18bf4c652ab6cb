#pragma once
// The commit the executable was built from: 12 hex digits, "-dirty" when
// tracked files had changed, "unknown" outside git. Written at build time
// (cmake/WriteBuildCommit.cmake) and linked into the executable only.

namespace app {

const char* BuildCommit();

}  // namespace app
