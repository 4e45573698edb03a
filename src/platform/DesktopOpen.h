#pragma once
// Opening files and addresses with the desktop's default application, and
// starting programs; never through a shell or a command line.
#include <QString>
#include <QStringList>
#include <functional>

namespace yomi {

// Opens a file with its default application, or an http(s)/mailto address
// with the default browser or mailer. Never runs a command line. False when
// nothing could open it. With `failed`, the desktop's opener is watched: when
// it ends soon after saying that it could not open the file (no application
// for it), `failed` is called from the event loop.
[[nodiscard]] bool openWithDefault(const QString& fileOrUrl, std::function<void()> failed = {});

// Starts a program with its arguments, detached, without a shell. False when
// it could not be started.
[[nodiscard]] bool startProgram(const QString& program, const QStringList& arguments);

// Opens what the user named (a program, a document or an address) the way a
// desktop shell would: an address or a document with its default application,
// an executable file or a program on the PATH started with no arguments. No
// command line is ever interpreted. False when nothing could be opened.
[[nodiscard]] bool openNamedByUser(const QString& text);

}  // namespace yomi
