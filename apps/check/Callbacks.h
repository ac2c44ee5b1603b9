// lodra-check --callbacks: every callback name that descriptions use, with
// its file and line, so that a build can check a program against them.
#ifndef LODRA_APPS_CHECK_CALLBACKS_H
#define LODRA_APPS_CHECK_CALLBACKS_H

namespace lodra::apps {

// Runs `lodra-check --callbacks ARGS...` (the arguments after the option):
// prints FILE:LINE: NAME for each use, in document order, file after file.
// Returns the exit status: 0 when every file loaded cleanly, 1 when one has
// problems (written to standard error as FILE:LINE: MESSAGE), 2 for a usage
// error or a file that cannot be read.
int listCallbacks(int argc, char** argv);

}  // namespace lodra::apps

#endif
