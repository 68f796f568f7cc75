// Replacing a stored file so that a crash at any moment leaves either the old
// file or the whole new one, whatever stands in the folder.
#pragma once

#include <filesystem>
#include <string>

namespace Zenro {
namespace Terminal {

// Writes text over the file at path: into a temporary file of its own beside
// the target ("<name>.<uuid>.tmp", created exclusively, so neither a file nor
// a link planted under any name is ever opened or followed), flushed to the
// disk, then renamed over the target. A path that is a link is written
// through: the file the link leads to is replaced, atomically, and the link
// stays as it is, so a model kept elsewhere through a link stays there. A
// link that leads to nothing is refused, since the trader's file is not where
// the link says. false, with the reason, when the file is left as it was.
bool ReplaceFileAtomically(const std::filesystem::path& path, const std::string& text, std::wstring& error);

// The path as a message shows it.
std::wstring PathText(const std::filesystem::path& path);

}  // namespace Terminal
}  // namespace Zenro
