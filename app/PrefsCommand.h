#pragma once
// `deadlanes prefs list | get KEY | set KEY VALUE [--int|--float] | delete KEY`:
// reads and edits the preference store in the data folder, for players and tests.
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Prefs;
}

namespace app {

/// True for the commands that change the store (set, delete); they must not run beside the game.
bool PrefsCommandWrites(const std::vector<std::string>& args);

/// Runs one prefs command on `prefs`; prints to `out`/`err`; returns the exit status.
int RunPrefsCommand(engine::Prefs& prefs, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace app
