#pragma once

#include "app/headless.h"

namespace lsp {

class ConsoleDialogs;

// The headless modes built on sheets of screens: each a function from the request to
// the exit status.

// --storyboard: 0 when the sheet was written, 1 when an error was reported.
int RunStoryboard(const HeadlessRequest &request, const QString &programFolder, ConsoleDialogs &dialogs);
// --compare: one line per screen on standard output; 0 when every screen is within the
// threshold, 1 when one is not, a reference is missing or a file cannot be written,
// 2 when the reference folder does not exist.
int RunCompare(const HeadlessRequest &request, const QString &programFolder, ConsoleDialogs &dialogs);
// --gallery: 0 when every skin was rendered, 1 when one failed, 2 for usage errors.
int RunGallery(const HeadlessRequest &request);
// --merge: 0 when no joined skin had failed, 1 otherwise, 2 when nothing was found.
int RunMerge(const HeadlessRequest &request);
// The gallery's worker process.
int RunGalleryWorker(const HeadlessRequest &request, const QString &programFolder);

} // namespace lsp
